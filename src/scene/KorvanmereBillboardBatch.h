#pragma once

#include "engine/jobs/BoundedList.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeBuffer.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderComponent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/readers/CachedMaterial.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace km {

class KorvanmereCore;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;

// Up to 16,250 sprites of one texture archive (or of one custom material)
// drawn as a single mesh of camera-facing quads: trees and bushes of a
// nature archive, street lamps, animals. Each quad is four vertices at the
// sprite's centre whose tangent holds (width, height, corner x, corner y);
// the batch shader spreads the corners towards the camera. The mesh is
// built by jobs on the worker threads over native buffers and uploaded in
// the next frame; animated archives (lights, animals) rewrite only the
// texture coordinates.
//
// Typical use: SetMaterial(archive), Clear, many AddItem or one
// AddItemsAsync, Apply; the mesh shows in the next frame. Main thread only.
// The object gets a MeshFilter and a MeshRenderer when it has none.
class KorvanmereBillboardBatch : public Component
{
public:
    static constexpr int32_t maxBillboardCount = 16250; // 65,000 vertices: within 16-bit indices
    static constexpr int32_t vertsPerQuad = 4;
    static constexpr int32_t indicesPerQuad = 6;
    static constexpr int32_t animalFps = 5;
    static constexpr int32_t lightFps = 12;
    // Sprites per job batch.
    static constexpr int32_t batchSize = 128;

    static constexpr const char* notReadyMessage =
        "KorvanmereBillboardBatch: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
    static constexpr const char* noMaterialMessage =
        "KorvanmereBillboardBatch: Must call SetMaterial() before adding items.";
    static constexpr const char* maximumSizeMessage = "KorvanmereBillboardBatch: Maximum batch size reached.";
    static constexpr const char* customMaterialError =
        "Cannot use with custom material. Use AddItem(Rect rect, Vector2 size, Vector2 scale, Vector3 "
        "localPosition) overload instead.";
    static constexpr const char* autoMaterialError =
        "Cannot use with auto material. Use AddItem(int record, Vector3 localPosition) overload instead.";

    // One sprite of the batch.
    struct BillboardItem
    {
        int32_t record = 0;   // texture record in the archive (0 for custom items)
        Vector3 position;     // base point in the batch's local space (BlockOrigin included)
        int32_t totalFrames = 0;
        int32_t currentFrame = 0;
        Rect customRect;      // UV rectangle of a custom item
        Vector2 customSize;   // classic size of a custom item
        Vector2 customScale;  // classic scale of a custom item
    };

    // A sprite to add by record.
    struct BasicInfo
    {
        int32_t textureRecord = 0;
        Vector3 localPosition;
        BasicInfo() = default;
        BasicInfo(int32_t record, const Vector3& position) : textureRecord(record), localPosition(position) {}
    };

    // A sprite to add with the custom material.
    struct CustomInfo
    {
        Rect rect;
        Vector2 size;
        Vector2 scale;
        Vector3 localPosition;
    };

    // The jobs (BillboardBatchJobs.h).
    struct AddItemsJob;
    struct AddCustomItemsJob;
    struct GetBatchDataJob;
    struct GetCustomMaterialBatchDataJob;
    struct VertexJob;
    struct UVJob;
    struct CustomRectUVJob;
    struct TangentJob;
    struct Indices16Job;
    struct NormalsJob;
    struct BoundsJob;
    struct AnimateUVJob;

    // --- settings ---
    // Added to every item's position.
    Vector3 BlockOrigin;
    int32_t TextureArchive = 504;
    // Animation rate; 0 (or below) is not animated.
    float FramesPerSecond = 0.0f;
    // Items start on a random frame.
    bool RandomStartFrame = true;
    // Shadows of archives other than the lights.
    ShadowCastingMode ShadowCasting = ShadowCastingMode::TwoSided;
    // The editor preview grid.
    int32_t RandomWidth = 16;
    int32_t RandomDepth = 16;
    float RandomSpacing = 256 * 0.025f;

    KorvanmereBillboardBatch();
    ~KorvanmereBillboardBatch() override;
    KorvanmereBillboardBatch(const KorvanmereBillboardBatch&) = delete;
    KorvanmereBillboardBatch& operator=(const KorvanmereBillboardBatch&) = delete;

    // A custom material is set.
    bool IsCustom() const { return customMaterial != nullptr; }
    // The sprites held (or scheduled to be added).
    int32_t Count() const { return itemCount; }

    // The atlas material of an archive; nothing when that archive is set
    // already, unless forced.
    void SetMaterial(int32_t archive, bool force = false);
    // Switches to a custom material: its main texture on the batch shader.
    void SetMaterial(const std::shared_ptr<Material>& material);

    // Removes every item; the mesh keeps its content until the next Apply.
    void Clear();

    // One sprite of the archive. Throws std::runtime_error on a custom batch.
    void AddItem(const BasicInfo& item);
    void AddItem(int32_t record, const Vector3& localPosition);
    // AddItem for each, in order (with the same draws), at once.
    void AddItems(std::span<const BasicInfo> items);
    // Many sprites of the archive, added by a parallel job after
    // `dependency`; as many as there is room for. The items are copied (or,
    // as a native buffer, taken over) and freed after the add. Throws
    // std::runtime_error on a custom batch; an empty handle without a material.
    JobHandle AddItemsAsync(std::span<const BasicInfo> items, const JobHandle& dependency = {});
    JobHandle AddItemsAsync(NativeBuffer<BasicInfo> items, const JobHandle& dependency = {});

    // One sprite of the custom material. Throws std::runtime_error without one.
    void AddItem(const CustomInfo& item);
    void AddItem(const Rect& rect, const Vector2& size, const Vector2& scale, const Vector3& localPosition);
    JobHandle AddItemsAsync(std::span<const CustomInfo> items, const JobHandle& dependency = {});
    JobHandle AddItemsAsync(NativeBuffer<CustomInfo> items, const JobHandle& dependency = {});

    // Rebuilds the mesh from the items (shown from the next frame) and
    // names the object after the archive or the custom material.
    void Apply();

    // Editor helpers: no items; a random grid of the archive's records.
    void EditorClearBillboards();
    void EditorRandomLayout();

    // Size in scene units of a sprite of a classic size and scale:
    // (size + trunc(size x scale / 256)) x 0.025 per axis.
    static Vector2 GetScaledBillboardSize(const Vector2& size, const Vector2& scale);

    // --- state, read by tests and diagnostics ---
    const CachedMaterial& cachedAtlas() const { return cachedMaterial; }
    const std::shared_ptr<Material>& customMaterialInUse() const { return customMaterial; }
    const std::shared_ptr<Mesh>& mesh() const { return billboardMesh; }
    // The items, once the pending jobs are done (waits for them).
    std::span<const BillboardItem> Items();
    // True while the animation routine runs.
    bool IsAnimating() const { return static_cast<bool>(animation); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ReadyCheck();
    // Waits for the build, add and animation jobs.
    void CompleteJobs();
    // What jobs scheduled now must wait for.
    JobHandle Pending() const;
    void AllocateUnmanagedMemory();
    void DeallocateUnmanagedMemory();
    // Which records of the atlas the jobs may read (every frame inside the
    // atlas rectangles, a size and a scale).
    void IndexAtlasRecords();
    bool RecordInAtlas(int32_t record) const;
    // Logs, once per batch, that records outside the atlas were refused.
    void RefuseRecord(int32_t record);
    // Drops items whose record the atlas does not hold and brings frames
    // within their record (after a material change).
    void CheckItemsAgainstAtlas();
    void RequireArchiveMaterial() const;
    void RequireCustomMaterial() const;
    // Room for this many more items; logs when the batch is full.
    int32_t RoomFor(int32_t requested);
    JobHandle ScheduleAdd(NativeBuffer<BasicInfo> items, int32_t count, const JobHandle& dependency);
    JobHandle ScheduleCustomAdd(NativeBuffer<CustomInfo> items, int32_t count, const JobHandle& dependency);
    std::shared_ptr<Material> MakeBatchMaterial(const std::shared_ptr<Material>& source) const;

    void CreateMesh();
    void CreateMeshForCustomMaterial();
    void ResizeMeshBuffers(int32_t quads);
    // The jobs that turn the data job's centres and sizes into quads, with
    // the UVs of `uv`; they become Dependency and free the two arrays.
    template <typename UvJob>
    void ScheduleQuadJobs(int32_t count, const JobHandle& dataDone, NativeBuffer<Vector3> origin,
                          NativeBuffer<Vector2> size, const UvJob& uv);
    void PrepareMesh(const char* name);
    // Uploads the whole mesh, or the UVs only, in the next frame.
    void ScheduleNextFramePush(bool wholeMesh);
    void PushNewMeshData();
    void PushUVData();

    Routine AnimateBillboards();
    void StopAnimation();

    std::shared_ptr<Material> customMaterial;
    CachedMaterial cachedMaterial;
    // Per atlas record: 1 when the jobs may read it.
    std::vector<uint8_t> recordInAtlas;
    std::shared_ptr<Mesh> billboardMesh;
    bool isUnmanagedMemoryAllocated = false;
    BoundedList<BillboardItem> billboardData;
    NativeBuffer<Vector3> meshVertices;
    NativeBuffer<Vector3> meshNormals;
    NativeBuffer<uint16_t> meshIndices;
    NativeBuffer<Vector4> meshTangents;
    NativeBuffer<Vector2> meshUVs;
    NativeBuffer<Bounds> meshAABB;
    JobHandle Dependency;
    JobHandle UvAnimationDependency;

    Handle<KorvanmereCore> kmCore;
    int32_t currentArchive = -1;
    float lastFramesPerSecond = 0.0f;
    bool restartAnims = true;
    Handle<MeshRenderer> meshRenderer;
    Handle<MeshFilter> meshFilter;
    // Items held plus items that scheduled adds will append.
    int32_t itemCount = 0;
    bool refusedRecordLogged = false;
    // Uploads waiting for the next frame.
    bool meshPushPending = false;
    bool uvPushPending = false;
    bool pushScheduled = false;
    RunningRoutine animation;
};

} // namespace km
