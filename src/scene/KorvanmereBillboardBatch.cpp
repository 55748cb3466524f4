#include "scene/KorvanmereBillboardBatch.h"

#include "classic_data/blocks/BlocksFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/LogOnce.h"
#include "engine/Random.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/Texture.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "scene/BillboardBatchJobs.h"
#include "scene/RootReady.h"
#include "scene/readers/MaterialReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>

namespace km {

namespace {

constexpr int32_t lightArchive = 210;
constexpr int32_t animalArchive = 201;
constexpr int32_t natureArchives = 500;

// A texture value the material itself holds (not the shader's default).
std::shared_ptr<Texture> OwnTexture(const Material& material, const char* name)
{
    const ShaderValue* value = material.Find(ShaderPropertyId::Of(name));
    return value ? material.Get<std::shared_ptr<Texture>>(name) : nullptr;
}

template <typename T>
void Resize(NativeBuffer<T>& buffer, int32_t length)
{
    // Not cleared: the quad jobs write every element.
    if (!buffer.IsCreated() || buffer.Length() != length)
        buffer = NativeBuffer<T>(length, Allocator::Persistent, false);
}

uint32_t MillisecondTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int32_t ProcessorCount()
{
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

} // namespace

KorvanmereBillboardBatch::KorvanmereBillboardBatch() = default;

KorvanmereBillboardBatch::~KorvanmereBillboardBatch()
{
    try
    {
        DeallocateUnmanagedMemory();
    }
    catch (const std::exception& e)
    {
        Log::Exception(e);
    }
}

// ------------------------------------------------------------------ lifecycle

void KorvanmereBillboardBatch::Awake()
{
    meshFilter = GetComponent<MeshFilter>();
    if (!meshFilter)
        meshFilter = sceneObject().AddComponent<MeshFilter>();
    meshRenderer = GetComponent<MeshRenderer>();
    if (!meshRenderer)
        meshRenderer = sceneObject().AddComponent<MeshRenderer>();
    AllocateUnmanagedMemory();
}

void KorvanmereBillboardBatch::OnEnable()
{
    // An upload that a deactivation stopped goes out in the next frame.
    if (meshPushPending || uvPushPending)
        ScheduleNextFramePush(meshPushPending);
}

void KorvanmereBillboardBatch::Update()
{
    if (!(FramesPerSecond > 0.0f))
    {
        StopAnimation();
        restartAnims = true;
        return;
    }
    if (restartAnims && cachedMaterial.key != 0 && !customMaterial)
    {
        restartAnims = false;
        animation = StartRoutine(AnimateBillboards());
    }
}

void KorvanmereBillboardBatch::OnDisable()
{
    StopAnimation();
    restartAnims = true;
    // Deactivation stops every routine of the object, the upload's too.
    if (!sceneObject().activeInHierarchy())
        pushScheduled = false;
}

void KorvanmereBillboardBatch::OnDestroy()
{
    DeallocateUnmanagedMemory();
}

bool KorvanmereBillboardBatch::ReadyCheck()
{
    return RootReady(kmCore, notReadyMessage);
}

// ------------------------------------------------------------------ jobs and memory

void KorvanmereBillboardBatch::CompleteJobs()
{
    JobHandle build = std::exchange(Dependency, {});
    JobHandle animate = std::exchange(UvAnimationDependency, {});
    std::exception_ptr error;
    try
    {
        build.Complete();
    }
    catch (...)
    {
        error = std::current_exception();
    }
    try
    {
        animate.Complete();
    }
    catch (...)
    {
        if (!error)
            error = std::current_exception();
    }
    // With every add done (or given up) the list holds the true count.
    if (isUnmanagedMemoryAllocated)
        itemCount = billboardData.Length();
    if (error)
        std::rethrow_exception(error);
}

JobHandle KorvanmereBillboardBatch::Pending() const
{
    return Jobs::WhenAll(Dependency, UvAnimationDependency);
}

void KorvanmereBillboardBatch::AllocateUnmanagedMemory()
{
    if (isUnmanagedMemoryAllocated)
        return;
    billboardData = BoundedList<BillboardItem>(maxBillboardCount, Allocator::Persistent);
    meshVertices = NativeBuffer<Vector3>(0, Allocator::Persistent);
    meshNormals = NativeBuffer<Vector3>(0, Allocator::Persistent);
    meshIndices = NativeBuffer<uint16_t>(0, Allocator::Persistent);
    meshTangents = NativeBuffer<Vector4>(0, Allocator::Persistent);
    meshUVs = NativeBuffer<Vector2>(0, Allocator::Persistent);
    meshAABB = NativeBuffer<Bounds>(1, Allocator::Persistent);
    isUnmanagedMemoryAllocated = true;
    itemCount = 0;
}

void KorvanmereBillboardBatch::DeallocateUnmanagedMemory()
{
    if (!isUnmanagedMemoryAllocated)
        return;
    // Jobs in flight write into these buffers: they finish first, even when
    // one of them failed.
    std::exception_ptr error;
    try
    {
        CompleteJobs();
    }
    catch (...)
    {
        error = std::current_exception();
    }
    billboardData.Dispose();
    meshVertices.Dispose();
    meshNormals.Dispose();
    meshIndices.Dispose();
    meshTangents.Dispose();
    meshUVs.Dispose();
    meshAABB.Dispose();
    isUnmanagedMemoryAllocated = false;
    itemCount = 0;
    if (error)
        std::rethrow_exception(error);
}

// ------------------------------------------------------------------ materials

void KorvanmereBillboardBatch::SetMaterial(int32_t archive, bool force)
{
    if (!ReadyCheck())
        return;
    if (archive == currentArchive && !force)
        return;
    // Jobs read the atlas tables that are about to change.
    CompleteJobs();

    MaterialReader& reader = kmCore->MaterialReader();
    const int32_t maxAtlasSize = KorvanmereCore::Settings().AssetInjection() ? 4096 : 2048;
    std::vector<Rect> rects;
    std::vector<RecordIndex> indices;
    const std::shared_ptr<Material> atlas =
        reader.GetMaterialAtlas(archive, 0, 4, maxAtlasSize, rects, indices, 4, true, 0, false, true);
    CachedMaterial cached;
    if (!atlas || !reader.GetCachedMaterialAtlas(archive, cached))
    {
        LogOnce::Error(fmt::format("KorvanmereBillboardBatch: archive {0} gives no atlas.", archive));
        return;
    }
    cachedMaterial = std::move(cached);
    IndexAtlasRecords();

    std::shared_ptr<Material> material = MakeBatchMaterial(atlas);
    if (std::shared_ptr<Texture> normal = OwnTexture(*atlas, MaterialReader::Uniforms::BumpMap))
    {
        material->Set(MaterialReader::Uniforms::BumpMap, std::move(normal));
        material->SetKeyword("_NORMALMAP", true);
    }
    if (std::shared_ptr<Texture> emission = OwnTexture(*atlas, MaterialReader::Uniforms::EmissionMap))
    {
        material->Set(MaterialReader::Uniforms::EmissionMap, std::move(emission));
        material->Set(MaterialReader::Uniforms::EmissionColor,
                      atlas->Get<Color>(MaterialReader::Uniforms::EmissionColor));
        material->SetKeyword("_EMISSION", true);
    }
    if (MeshRenderer* renderer = meshRenderer.Get())
    {
        renderer->SetSharedMaterial(std::move(material));
        renderer->SetReceiveShadows(false);
        renderer->SetShadowCastingMode(archive == lightArchive ? ShadowCastingMode::Off : ShadowCasting);
    }
    if (archive == lightArchive)
        FramesPerSecond = static_cast<float>(lightFps);
    else
        FramesPerSecond = archive == animalArchive ? static_cast<float>(animalFps) : 0.0f;

    customMaterial.reset();
    TextureArchive = currentArchive = archive;
    CheckItemsAgainstAtlas();
}

void KorvanmereBillboardBatch::SetMaterial(const std::shared_ptr<Material>& material)
{
    if (!ReadyCheck())
        return;
    if (!material)
    {
        Log::Error("KorvanmereBillboardBatch: SetMaterial() was given no material.");
        return;
    }
    CompleteJobs();
    customMaterial = material;
    if (MeshRenderer* renderer = meshRenderer.Get())
    {
        renderer->SetSharedMaterial(MakeBatchMaterial(material));
        renderer->SetReceiveShadows(false);
    }
    FramesPerSecond = 0.0f;
    // The archive's atlas is no longer in use: setting it again must rebuild it.
    currentArchive = -1;
}

std::shared_ptr<Material> KorvanmereBillboardBatch::MakeBatchMaterial(const std::shared_ptr<Material>& source) const
{
    const char* shader = KorvanmereCore::Settings().NatureBillboardShadows()
                             ? MaterialReader::_KorvanmereBillboardBatchShaderName
                             : MaterialReader::_KorvanmereBillboardBatchNoShadowsShaderName;
    std::shared_ptr<Material> material = MaterialReader::CreateMaterial(shader);
    material->Set(MaterialReader::Uniforms::MainTex,
                  source->Get<std::shared_ptr<Texture>>(MaterialReader::Uniforms::MainTex));
    return material;
}

void KorvanmereBillboardBatch::IndexAtlasRecords()
{
    const CachedMaterial& atlas = cachedMaterial;
    const size_t records = atlas.atlasFrameCounts.size();
    recordInAtlas.assign(records, 0);
    for (size_t r = 0; r < records; ++r)
    {
        if (r >= atlas.atlasIndices.size() || r >= atlas.recordSizes.size() || r >= atlas.recordScales.size())
            continue;
        const int64_t frames = atlas.atlasFrameCounts[r];
        const int64_t start = atlas.atlasIndices[r].startIndex;
        // Frame 0 is read even of a record without frames.
        if (frames >= 0 && start >= 0 && start + std::max<int64_t>(frames, 1) <= std::ssize(atlas.atlasRects))
            recordInAtlas[r] = 1;
    }
}

bool KorvanmereBillboardBatch::RecordInAtlas(int32_t record) const
{
    return record >= 0 && record < std::ssize(recordInAtlas) && recordInAtlas[static_cast<size_t>(record)] != 0;
}

void KorvanmereBillboardBatch::RefuseRecord(int32_t record)
{
    if (refusedRecordLogged)
        return;
    refusedRecordLogged = true;
    Log::Error(fmt::format("KorvanmereBillboardBatch: record {0} is not in the atlas of archive {1}; such "
                           "items are left out.",
                           record, currentArchive));
}

void KorvanmereBillboardBatch::CheckItemsAgainstAtlas()
{
    if (!isUnmanagedMemoryAllocated || billboardData.Length() == 0)
        return;
    std::span<BillboardItem> items = billboardData.span();
    std::vector<BillboardItem> kept;
    kept.reserve(items.size());
    for (BillboardItem item : items)
    {
        if (!RecordInAtlas(item.record))
        {
            RefuseRecord(item.record);
            continue;
        }
        item.totalFrames = cachedMaterial.atlasFrameCounts[static_cast<size_t>(item.record)];
        if (item.currentFrame < 0 || item.currentFrame >= std::max(item.totalFrames, 1))
            item.currentFrame = 0;
        kept.push_back(item);
    }
    billboardData.Clear();
    for (const BillboardItem& item : kept)
        billboardData.TryAppend(item);
    itemCount = billboardData.Length();
}

// ------------------------------------------------------------------ items

void KorvanmereBillboardBatch::Clear()
{
    CompleteJobs();
    if (isUnmanagedMemoryAllocated)
        billboardData.Clear();
    itemCount = 0;
}

void KorvanmereBillboardBatch::RequireArchiveMaterial() const
{
    if (customMaterial)
        throw std::runtime_error(customMaterialError);
}

void KorvanmereBillboardBatch::RequireCustomMaterial() const
{
    if (!customMaterial)
        throw std::runtime_error(autoMaterialError);
}

int32_t KorvanmereBillboardBatch::RoomFor(int32_t requested)
{
    const int32_t room = maxBillboardCount - itemCount;
    if (room <= 0)
    {
        Log::Warning(maximumSizeMessage);
        return 0;
    }
    return std::min(requested, room);
}

void KorvanmereBillboardBatch::AddItem(const BasicInfo& item)
{
    AddItem(item.textureRecord, item.localPosition);
}

void KorvanmereBillboardBatch::AddItem(int32_t record, const Vector3& localPosition)
{
    const BasicInfo info(record, localPosition);
    AddItems({&info, 1});
}

void KorvanmereBillboardBatch::AddItems(std::span<const BasicInfo> items)
{
    if (items.empty())
        return;
    CompleteJobs();
    AllocateUnmanagedMemory();
    RequireArchiveMaterial();
    // Without a material no item can be added: said once for the batch.
    if (cachedMaterial.key == 0)
    {
        LogOnce::Error(noMaterialMessage);
        return;
    }
    for (const BasicInfo& info : items)
    {
        if (RoomFor(1) == 0)
            continue;
        const int32_t record = info.textureRecord;
        if (!RecordInAtlas(record))
        {
            RefuseRecord(record);
            continue;
        }
        BillboardItem item;
        item.record = record;
        item.position = info.localPosition + BlockOrigin;
        item.totalFrames = cachedMaterial.atlasFrameCounts[static_cast<size_t>(record)];
        item.currentFrame = RandomStartFrame && item.totalFrames > 0 ? Random::Range(0, item.totalFrames) : 0;
        billboardData.TryAppend(item);
        ++itemCount;
    }
}

JobHandle KorvanmereBillboardBatch::AddItemsAsync(std::span<const BasicInfo> items, const JobHandle& dependency)
{
    RequireArchiveMaterial();
    if (cachedMaterial.key == 0)
    {
        LogOnce::Error(noMaterialMessage);
        return {};
    }
    return AddItemsAsync(NativeBuffer<BasicInfo>::CopyOf(items, Allocator::PerUpdate), dependency);
}

JobHandle KorvanmereBillboardBatch::AddItemsAsync(NativeBuffer<BasicInfo> items, const JobHandle& dependency)
{
    RequireArchiveMaterial();
    if (cachedMaterial.key == 0)
    {
        LogOnce::Error(noMaterialMessage);
        return {};
    }
    AllocateUnmanagedMemory();
    const int32_t room = RoomFor(items.Length());
    // The records are checked here, before the job reads the atlas by them:
    // the items inside move to the front, as many as there is room for.
    int32_t count = 0;
    for (int32_t i = 0; i < items.Length() && count < room; ++i)
    {
        if (RecordInAtlas(items[i].textureRecord))
            items[count++] = items[i];
        else
            RefuseRecord(items[i].textureRecord);
    }
    if (count > 0)
        return ScheduleAdd(std::move(items), count, dependency);
    return Dependency;
}

JobHandle KorvanmereBillboardBatch::ScheduleAdd(NativeBuffer<BasicInfo> items, int32_t count,
                                                const JobHandle& dependency)
{
    AddItemsJob job;
    job.items = items.data();
    job.atlasFrameCounts = cachedMaterial.atlasFrameCounts.data();
    job.billboardData = &billboardData;
    job.blockOrigin = BlockOrigin;
    job.seed = MillisecondTicks() * static_cast<uint32_t>(GetInstanceID());
    job.randomStartFrame = RandomStartFrame;
    Dependency = Jobs::ScheduleParallelFor(
        count, batchSize, [job](int32_t i) { job.Execute(i); }, Jobs::WhenAll(Pending(), dependency));
    Jobs::ReleaseAfter(std::move(items), Dependency);
    itemCount += count;
    return Dependency;
}

void KorvanmereBillboardBatch::AddItem(const CustomInfo& item)
{
    AddItem(item.rect, item.size, item.scale, item.localPosition);
}

void KorvanmereBillboardBatch::AddItem(const Rect& rect, const Vector2& size, const Vector2& scale,
                                       const Vector3& localPosition)
{
    CompleteJobs();
    AllocateUnmanagedMemory();
    RequireCustomMaterial();
    if (RoomFor(1) == 0)
        return;
    BillboardItem item;
    item.position = localPosition + BlockOrigin;
    item.customRect = rect;
    item.customSize = size;
    item.customScale = scale;
    billboardData.TryAppend(item);
    ++itemCount;
}

JobHandle KorvanmereBillboardBatch::AddItemsAsync(std::span<const CustomInfo> items, const JobHandle& dependency)
{
    RequireCustomMaterial();
    return AddItemsAsync(NativeBuffer<CustomInfo>::CopyOf(items, Allocator::PerUpdate), dependency);
}

JobHandle KorvanmereBillboardBatch::AddItemsAsync(NativeBuffer<CustomInfo> items, const JobHandle& dependency)
{
    RequireCustomMaterial();
    AllocateUnmanagedMemory();
    const int32_t count = RoomFor(items.Length());
    if (count > 0)
        return ScheduleCustomAdd(std::move(items), count, dependency);
    return Dependency;
}

JobHandle KorvanmereBillboardBatch::ScheduleCustomAdd(NativeBuffer<CustomInfo> items, int32_t count,
                                                      const JobHandle& dependency)
{
    AddCustomItemsJob job;
    job.items = items.data();
    job.billboardData = &billboardData;
    job.blockOrigin = BlockOrigin;
    Dependency = Jobs::ScheduleParallelFor(
        count, batchSize, [job](int32_t i) { job.Execute(i); }, Jobs::WhenAll(Pending(), dependency));
    Jobs::ReleaseAfter(std::move(items), Dependency);
    itemCount += count;
    return Dependency;
}

std::span<const KorvanmereBillboardBatch::BillboardItem> KorvanmereBillboardBatch::Items()
{
    CompleteJobs();
    if (!isUnmanagedMemoryAllocated)
        return {};
    return billboardData.span();
}

// ------------------------------------------------------------------ mesh

void KorvanmereBillboardBatch::Apply()
{
    CompleteJobs();
    AllocateUnmanagedMemory();
    if (customMaterial)
    {
        CreateMeshForCustomMaterial();
        sceneObject().SetName("KorvanmereBillboardBatch [CustomMaterial]");
    }
    else
    {
        CreateMesh();
        sceneObject().SetName(fmt::format("KorvanmereBillboardBatch [{0}]", TextureArchive));
    }
}

void KorvanmereBillboardBatch::ResizeMeshBuffers(int32_t quads)
{
    // The jobs that used the old buffers are done (Apply waited for them).
    const int32_t vertices = quads * vertsPerQuad;
    Resize(meshVertices, vertices);
    Resize(meshNormals, vertices);
    Resize(meshTangents, vertices);
    Resize(meshUVs, vertices);
    Resize(meshIndices, quads * indicesPerQuad);
}

void KorvanmereBillboardBatch::CreateMesh()
{
    const int32_t count = billboardData.Length();
    ResizeMeshBuffers(count);
    NativeBuffer<Vector3> origin(count, Allocator::PerUpdate, false);
    NativeBuffer<Vector2> size(count, Allocator::PerUpdate, false);
    NativeBuffer<Rect> uvRect(count, Allocator::PerUpdate, false);

    GetBatchDataJob data;
    data.items = billboardData.span().data();
    data.recordSizes = cachedMaterial.recordSizes.data();
    data.recordScales = cachedMaterial.recordScales.data();
    data.atlasRects = cachedMaterial.atlasRects.data();
    data.atlasIndices = cachedMaterial.atlasIndices.data();
    data.origin = origin.data();
    data.size = size.data();
    data.uvRect = uvRect.data();
    const JobHandle dataDone = Jobs::ScheduleParallelFor(count, batchSize, [data](int32_t i) { data.Execute(i); });
    ScheduleQuadJobs(count, dataDone, std::move(origin), std::move(size), UVJob{uvRect.data(), meshUVs.data()});
    Jobs::ReleaseAfter(std::move(uvRect), Dependency);

    PrepareMesh("BillboardBatchMesh");
}

void KorvanmereBillboardBatch::CreateMeshForCustomMaterial()
{
    const int32_t count = billboardData.Length();
    ResizeMeshBuffers(count);
    NativeBuffer<Vector3> origin(count, Allocator::PerUpdate, false);
    NativeBuffer<Vector2> size(count, Allocator::PerUpdate, false);

    GetCustomMaterialBatchDataJob data;
    data.items = billboardData.span().data();
    data.origin = origin.data();
    data.size = size.data();
    const JobHandle dataDone = Jobs::ScheduleParallelFor(count, batchSize, [data](int32_t i) { data.Execute(i); });
    ScheduleQuadJobs(count, dataDone, std::move(origin), std::move(size), CustomRectUVJob{data.items, meshUVs.data()});

    PrepareMesh("BillboardBatchMesh [CustomPath]");
}

template <typename UvJob>
void KorvanmereBillboardBatch::ScheduleQuadJobs(int32_t count, const JobHandle& dataDone, NativeBuffer<Vector3> origin,
                                                NativeBuffer<Vector2> size, const UvJob& uv)
{
    const BoundsJob bounds{origin.data(), size.data(), count, meshAABB.data()};
    const VertexJob vertex{origin.data(), meshVertices.data()};
    const TangentJob tangent{size.data(), meshTangents.data()};
    const Indices16Job indices{meshIndices.data()};
    const NormalsJob normals{meshNormals.data()};
    const int32_t vertices = count * vertsPerQuad;
    // Sizes, centres and rectangles first; indices and normals need none.
    Dependency = Jobs::WhenAll({
        Jobs::Schedule([bounds] { bounds.Execute(); }, dataDone),
        Jobs::ScheduleParallelFor(count, batchSize, [vertex](int32_t i) { vertex.Execute(i); }, dataDone),
        Jobs::ScheduleParallelFor(count, batchSize, [uv](int32_t i) { uv.Execute(i); }, dataDone),
        Jobs::ScheduleParallelFor(count, batchSize, [tangent](int32_t i) { tangent.Execute(i); }, dataDone),
        Jobs::ScheduleParallelFor(count, batchSize, [indices](int32_t i) { indices.Execute(i); }),
        Jobs::ScheduleParallelFor(vertices, NormalsJob::BatchSize(vertices, ProcessorCount()),
                                  [normals](int32_t v) { normals.Execute(v); }),
    });
    Jobs::ReleaseAfter(std::move(origin), Dependency);
    Jobs::ReleaseAfter(std::move(size), Dependency);
}

void KorvanmereBillboardBatch::PrepareMesh(const char* name)
{
    if (!billboardMesh)
    {
        billboardMesh = std::make_shared<Mesh>();
        billboardMesh->SetName(name);
    }
    else
    {
        billboardMesh->Clear(billboardMesh->vertexCount() == meshVertices.Length());
    }
    if (MeshFilter* filter = meshFilter.Get())
        filter->SetSharedMesh(billboardMesh);
    ScheduleNextFramePush(true);
}

void KorvanmereBillboardBatch::ScheduleNextFramePush(bool wholeMesh)
{
    if (wholeMesh)
        meshPushPending = true;
    else
        uvPushPending = true;
    // An inactive object runs no routines: OnEnable schedules the upload.
    if (pushScheduled || !sceneObject().activeInHierarchy())
        return;
    pushScheduled = true;
    // The call holds only a weak handle: a batch destroyed before the next
    // frame is skipped.
    const Handle<KorvanmereBillboardBatch> self(this);
    Invoke(
        [self] {
            KorvanmereBillboardBatch* batch = self.Get();
            if (!batch)
                return;
            batch->pushScheduled = false;
            if (batch->meshPushPending)
                batch->PushNewMeshData();
            else if (batch->uvPushPending)
                batch->PushUVData();
        },
        0.0f);
}

void KorvanmereBillboardBatch::PushNewMeshData()
{
    meshPushPending = false;
    uvPushPending = false;
    CompleteJobs();
    if (!billboardMesh || !isUnmanagedMemoryAllocated)
        return;
    Mesh& mesh = *billboardMesh;
    mesh.SetVertices(meshVertices.span());
    mesh.SetNormals(meshNormals.span());
    mesh.SetTangents(meshTangents.span());
    mesh.SetUVs(meshUVs.span());
    mesh.SetIndexFormat(IndexFormat::UInt16);
    mesh.SetIndexBufferData(std::span<const uint16_t>(meshIndices.span()));
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, SubMesh{0, meshIndices.Length()});
    mesh.SetBounds(meshAABB[0]);
    // The mesh holds them now; only the texture coordinates are worked on
    // again (by the animation), the rest is made afresh by the next Apply.
    // A batch that does not animate (trees, the most of them) keeps no
    // working copy of its coordinates: an animation started later takes
    // them back from the mesh.
    meshVertices.Dispose();
    meshNormals.Dispose();
    meshTangents.Dispose();
    meshIndices.Dispose();
    if (!(FramesPerSecond > 0.0f))
        meshUVs.Dispose();
}

void KorvanmereBillboardBatch::PushUVData()
{
    uvPushPending = false;
    JobHandle animate = std::exchange(UvAnimationDependency, {});
    animate.Complete();
    if (billboardMesh && isUnmanagedMemoryAllocated && billboardMesh->vertexCount() == meshUVs.Length())
        billboardMesh->SetUVs(meshUVs.span());
}

// ------------------------------------------------------------------ animation

void KorvanmereBillboardBatch::StopAnimation()
{
    if (animation)
        StopRoutine(animation);
    animation = {};
}

Routine KorvanmereBillboardBatch::AnimateBillboards()
{
    for (;;)
    {
        if (FramesPerSecond != lastFramesPerSecond)
            lastFramesPerSecond = FramesPerSecond;
        const float rate = lastFramesPerSecond;
        if (!(rate > 0.0f))
        {
            animation = {};
            restartAnims = true;
            co_return;
        }
        if (!meshUVs.IsCreated() && isUnmanagedMemoryAllocated && billboardMesh && !billboardMesh->uv().empty())
        {
            const std::vector<Vector2>& uv = billboardMesh->uv();
            meshUVs = NativeBuffer<Vector2>(static_cast<int32_t>(uv.size()), Allocator::Persistent, false);
            std::copy(uv.begin(), uv.end(), meshUVs.data());
        }
        const int32_t quads = std::min(meshUVs.Length() / vertsPerQuad, itemCount);
        if (cachedMaterial.key != 0 && !customMaterial && quads > 0)
        {
            AnimateUVJob job;
            job.items = billboardData.span().data();
            job.atlasRects = cachedMaterial.atlasRects.data();
            job.atlasIndices = cachedMaterial.atlasIndices.data();
            job.uvs = meshUVs.data();
            const BoundedList<BillboardItem>* list = &billboardData;
            // Items scheduled to be added are in the list by the time this runs;
            // an add that never ran (its dependency failed) left none.
            UvAnimationDependency = Jobs::ScheduleBatches(
                quads, batchSize,
                [job, list](int32_t begin, int32_t end) {
                    end = std::min(end, list->Length());
                    for (int32_t i = begin; i < end; ++i)
                        job.Execute(i);
                },
                Pending());
            ScheduleNextFramePush(false);
        }
        co_await WaitForSeconds(1.0f / rate);
    }
}

// ------------------------------------------------------------------ editor and sizes

void KorvanmereBillboardBatch::EditorClearBillboards()
{
    Clear();
    Apply();
}

void KorvanmereBillboardBatch::EditorRandomLayout()
{
    SetMaterial(TextureArchive, true);
    Clear();
    if (cachedMaterial.key == 0 || customMaterial)
        return;
    const int32_t records = static_cast<int32_t>(cachedMaterial.atlasIndices.size());
    const int32_t first = TextureArchive >= natureArchives ? 1 : 0;
    if (records <= first)
    {
        Apply();
        return;
    }
    std::vector<BasicInfo> items;
    items.reserve(static_cast<size_t>(std::max(0, RandomWidth)) * static_cast<size_t>(std::max(0, RandomDepth)));
    for (int32_t r = 0; r < RandomDepth; ++r)
        for (int32_t j = 0; j < RandomWidth; ++j)
            items.emplace_back(Random::Range(first, records),
                               Vector3(RandomSpacing * static_cast<float>(j), 0.0f, RandomSpacing * static_cast<float>(r)));
    AddItemsAsync(items);
    Apply();
}

Vector2 KorvanmereBillboardBatch::GetScaledBillboardSize(const Vector2& size, const Vector2& scale)
{
    const auto axis = [](float extent, float factor) {
        return (extent + std::trunc(extent * factor / BlocksFile::ScaleDivisor)) * 0.025f;
    };
    return {axis(size.x, scale.x), axis(size.y, scale.y)};
}

} // namespace km
