/*
 * Looks up classic models by id, converts each once and hands out render meshes, collision meshes,
 * sprite quads and the ground of a town block. IsReady comes first on the model paths: it finds
 * the content root and opens the archive that FindModel then reads. FindModel puts the converted
 * data in modelDict, and the model mesh methods work on that entry, adding tangents, a shared mesh
 * and collision triangles when first needed. CollectMaterials fills the caller's material lists in
 * sub-mesh order, and the render meshes are put together by ModelMeshBuilder::Build.
 */
#include "scene/readers/MeshReader.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/scene/SceneObject.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/MeshTangents.h"
#include "scene/readers/ModelMeshBuilder.h"

#include <fmt/format.h>

#include <filesystem>
#include <utility>

namespace km {

// The content root's accessor, declared with the root and defined here so
// that the core does not depend on the scene readers.
km::MeshReader& KorvanmereCore::MeshReader()
{
    // The component is added on the first call and found again on later ones. The km:: qualifier
    // is needed because, inside this function, plain MeshReader names the accessor itself and not
    // the class.
    if (km::MeshReader* reader = GetComponent<km::MeshReader>())
        return *reader;
    return *sceneObject().AddComponent<km::MeshReader>();
}

namespace {

constexpr const char* notReadyMessage =
    "MeshReader: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

// The sub-mesh ranges of model data or of a combined model.
template <typename SubMeshes>
std::vector<ModelMeshBuilder::Range> RangesOf(const SubMeshes& subMeshes)
{
    // Range i describes sub-mesh i, the same order CollectMaterials uses for its lists, so a
    // material's position is also its sub-mesh number. PrimitiveCount counts triangles, not
    // indices.
    std::vector<ModelMeshBuilder::Range> ranges;
    ranges.reserve(subMeshes.size());
    for (const auto& subMesh : subMeshes)
        ranges.push_back({subMesh.StartIndex, subMesh.PrimitiveCount});
    return ranges;
}

// Both sprite quads: corners (±half, ±half, 0), normals up and forward.
std::unique_ptr<Mesh> Quad(std::string name, const Vector2& half, const Rect& uv)
{
    // The texture's left edge (uv.x) goes to the +x corners, so u grows towards −x. With the
    // rectangle (0, 0, 1, 1), the corner (+half.x, +half.y) gets (0, 1) and the corner (−half.x,
    // −half.y) gets (1, 0).
    const Vector3 vertices[] = {{half.x, half.y, 0}, {-half.x, half.y, 0}, {half.x, -half.y, 0}, {-half.x, -half.y, 0}};
    const Vector3 normal = Vector3(0, 1, 1).normalized();
    const Vector3 normals[] = {normal, normal, normal, normal};
    const Vector2 uvs[] = {{uv.x, uv.y + uv.height},
                           {uv.x + uv.width, uv.y + uv.height},
                           {uv.x, uv.y},
                           {uv.x + uv.width, uv.y}};
    // The two triangles share the diagonal between corners 1 and 2, and both run the same way
    // round, so they face the same side. The range below is two triangles starting at index 0.
    const int32_t indices[] = {0, 1, 2, 3, 2, 1};
    const ModelMeshBuilder::Range ranges[] = {{0, 2}};
    return ModelMeshBuilder::Build(std::move(name), vertices, normals, uvs, indices, ranges);
}

} // namespace

bool MeshReader::IsReady()
{
    // The root is looked up until one is found and then kept; the other methods use kmCore
    // directly and rely on this having run.
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    if (!kmCore->IsReady())
    {
        KorvanmereCore::LogMessage(notReadyMessage);
        return false;
    }
    // Once the archive is open this block is skipped, so a folder set later does not change the
    // archive in use.
    if (!arch3dOpen)
    {
        // Without a data folder the bare name finds a built-in resource of that name.
        const std::string& folder = kmCore->Vessa2Path();
        const std::string path = folder.empty() ? Arch3dFile::Filename()
                                                : (std::filesystem::path(folder) / Arch3dFile::Filename()).string();
        // While the archive is closed, each call tries the load again; failedFolder only keeps the
        // warning from being repeated for the same folder.
        arch3dOpen = arch3dFile.Load(path, FileUsage::UseMemory, true);
        // A missing archive leaves every model unknown; it is tried again
        // only over another folder.
        if (!arch3dOpen && failedFolder != folder)
        {
            failedFolder = folder;
            Log::Warning(fmt::format("MeshReader: could not open model archive '{0}'.", path));
        }
    }
    // True means that the content root is ready, not that the archive is open. Sprite quads need
    // no archive and still work without it, while FindModel tests arch3dOpen for itself.
    return true;
}

// The loader calls this through the lambda given to it in the class, while FindModel converts a
// model. kmCore is set by then, because FindModel calls IsReady before it loads. A texture without
// a material or without sizes gives (0, 0).
Vector2 MeshReader::TextureSize(int32_t archive, int32_t record)
{
    CachedMaterial material;
    if (!kmCore->MaterialReader().GetCachedMaterial(archive, record, 0, material, -1) || material.recordSizes.empty())
        return {};
    return material.recordSizes[0];
}

// The returned pointer leads into modelDict. An unordered_map keeps its elements in place when
// others are added, so the pointer survives further lookups, but ClearCache ends its life.
// Failures are not remembered: an id that is missing or has no vertices is looked up again on the
// next call.
MeshReader::CachedModel* MeshReader::FindModel(uint32_t id)
{
    if (!IsReady())
        return nullptr;
    if (auto it = modelDict.find(id); it != modelDict.end())
        return &it->second;
    const int32_t record = arch3dOpen ? arch3dFile.GetRecordIndex(id) : -1;
    if (record == -1)
        return nullptr;
    const KMMesh mesh = arch3dFile.GetMesh(record);
    if (mesh.TotalVertices <= 0)
        return nullptr;
    // The initialisers follow the member order of CachedModel: data, tangents, shared mesh, its
    // tangent flag, collision mesh. Only the data is filled here; the rest waits until a caller
    // needs it.
    CachedModel model{loader.Load(mesh, GlobalScale), {}, nullptr, false, nullptr};
    return &modelDict.emplace(id, std::move(model)).first->second;
}

bool MeshReader::GetModelData(uint32_t id, ModelData& modelData)
{
    // Cleared first, so that a failed lookup does not leave the caller with the data of an earlier
    // model.
    modelData = ModelData{};
    const CachedModel* found = FindModel(id);
    if (!found)
        return false;
    modelData = found->data;
    return true;
}

// Works for the sub-meshes of a single model and of a combined one, which are different types with
// the same texture fields. A null root falls back to kmCore, so IsReady must have run before.
// hasAnimationsOut is only ever raised here, and callers must set it to false first.
template <typename SubMeshes>
void MeshReader::CollectMaterials(KorvanmereCore* root, const SubMeshes& subMeshes,
                                  std::vector<CachedMaterial>& cachedMaterialsOut,
                                  std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut)
{
    km::MaterialReader& materials = (root ? root : kmCore)->MaterialReader();
    cachedMaterialsOut.resize(subMeshes.size());
    textureKeysOut.resize(subMeshes.size());
    for (size_t i = 0; i < subMeshes.size(); ++i)
    {
        const auto& subMesh = subMeshes[i];
        textureKeysOut[i] = km::MaterialReader::MakeTextureKey(subMesh.TextureArchive, subMesh.TextureRecord, 0);
        // The result is not checked: the lists are already sized to the sub-meshes, so a texture
        // without a material still keeps its slot and later entries stay in line.
        materials.GetCachedMaterial(subMesh.TextureArchive, subMesh.TextureRecord, 0, cachedMaterialsOut[i], -1);
        if (cachedMaterialsOut[i].singleFrameCount > 1)
            hasAnimationsOut = true;
    }
}

std::unique_ptr<Mesh> MeshReader::GetMesh(KorvanmereCore* root, uint32_t modelID,
                                          std::vector<CachedMaterial>& cachedMaterialsOut,
                                          std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut,
                                          bool solveTangents, bool /*lightmapUVs: the meshes keep no second UV set*/)
{
    // The outputs are emptied before the first early return, so on failure the caller gets empty
    // lists and false along with nullptr.
    cachedMaterialsOut.clear();
    textureKeysOut.clear();
    hasAnimationsOut = false;
    if (!IsReady())
        return nullptr;
    CachedModel* model = FindModel(modelID);
    if (!model)
    {
        KorvanmereCore::LogMessage(fmt::format("Unknown ModelID {0}.", modelID), true);
        return nullptr;
    }
    const ModelData& data = model->data;
    CollectMaterials(root, data.SubMeshes, cachedMaterialsOut, textureKeysOut, hasAnimationsOut);
    // The tangents depend on the model alone: solved once, then copied like the rest.
    if (solveTangents && model->tangents.empty())
        model->tangents = MeshTangents::Solve(data.Vertices, data.Normals, data.UVs, data.Indices);
    // The tangents may be cached from an earlier call, so they are passed on only when this caller
    // asked for them; otherwise an empty span stands for none.
    return ModelMeshBuilder::Build(std::to_string(modelID), data.Vertices, data.Normals, data.UVs, data.Indices,
                                   RangesOf(data.SubMeshes),
                                   solveTangents ? std::span<const Vector4>(model->tangents) : std::span<const Vector4>());
}

std::shared_ptr<Mesh> MeshReader::GetSharedMesh(KorvanmereCore* root, uint32_t modelID,
                                                std::vector<CachedMaterial>& cachedMaterialsOut,
                                                std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut,
                                                bool solveTangents)
{
    cachedMaterialsOut.clear();
    textureKeysOut.clear();
    hasAnimationsOut = false;
    if (!IsReady())
        return nullptr;
    CachedModel* model = FindModel(modelID);
    if (!model)
    {
        KorvanmereCore::LogMessage(fmt::format("Unknown ModelID {0}.", modelID), true);
        return nullptr;
    }
    // Done on each call, even when the mesh exists already, because the lists belong to the caller
    // and are not kept with the model.
    CollectMaterials(root, model->data.SubMeshes, cachedMaterialsOut, textureKeysOut, hasAnimationsOut);
    // A mesh with tangents serves callers that want none too.
    if (!model->sharedMesh || (solveTangents && !model->sharedWithTangents))
    {
        // GetMesh wants lists to fill, but the caller's are complete by now, so these are thrown
        // away. The model pointer stays valid across the call, since GetMesh finds the same entry
        // again.
        std::vector<CachedMaterial> materials;
        std::vector<int32_t> keys;
        bool animated = false;
        // A first request without tangents builds a plain mesh, a later one with tangents replaces
        // it, and a third without them reuses the replacement. Objects that hold the plain mesh
        // keep it alive through their own shared_ptr.
        model->sharedMesh = GetMesh(root, modelID, materials, keys, animated, solveTangents);
        model->sharedWithTangents = solveTangents;
    }
    return model->sharedMesh;
}

std::shared_ptr<const CollisionMesh> MeshReader::GetSharedCollisionMesh(uint32_t modelID)
{
    // Unlike the mesh methods, this does not log an unknown id. The triangles are kept once made,
    // even if the shared mesh is later rebuilt with tangents, since both builds take positions and
    // indices from the same model data.
    CachedModel* model = FindModel(modelID);
    if (!model)
        return nullptr;
    if (!model->collisionMesh)
    {
        if (!model->sharedMesh)
        {
            std::vector<CachedMaterial> materials;
            std::vector<int32_t> keys;
            bool animated = false;
            // The null root makes CollectMaterials use kmCore, which FindModel has already set.
            // AddMeshTangents is passed so that a drawing caller using the same setting need not
            // have the mesh rebuilt.
            GetSharedMesh(nullptr, modelID, materials, keys, animated, AddMeshTangents);
        }
        // The drawn triangles, which the mesh builder checked already.
        if (model->sharedMesh)
            model->collisionMesh = MakeCollisionMesh(*model->sharedMesh);
    }
    return model->collisionMesh;
}

std::shared_ptr<const CollisionMesh> MeshReader::MakeCollisionMesh(const Mesh& mesh)
{
    // The index lists are joined in sub-mesh order over the one vertex list of the mesh, so the
    // indices need no shifting; the division by texture is lost.
    std::vector<int32_t> indices;
    indices.reserve(static_cast<size_t>(mesh.indexCount()));
    for (int32_t i = 0; i < mesh.subMeshCount(); ++i)
    {
        const std::vector<int32_t> triangles = mesh.GetTriangles(i);
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    return std::make_shared<const CollisionMesh>(mesh.vertices(), std::move(indices));
}

std::unique_ptr<Mesh> MeshReader::GetCombinedMesh(KorvanmereCore* root, const ModelCombiner& combiner,
                                                  std::vector<CachedMaterial>& cachedMaterialsOut,
                                                  std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut,
                                                  bool solveTangents, bool /*lightmapUVs*/)
{
    cachedMaterialsOut.clear();
    textureKeysOut.clear();
    hasAnimationsOut = false;
    if (!IsReady())
        return nullptr;
    // Points into the combiner, so the combiner must not be reopened while the mesh is being
    // built. Nothing is cached for combined models: each call solves the tangents again and builds
    // another mesh.
    const ModelCombiner::CombinedModel* model = combiner.GetCombinedModel();
    if (!model)
        return nullptr;
    CollectMaterials(root, model->SubMeshes, cachedMaterialsOut, textureKeysOut, hasAnimationsOut);
    std::vector<Vector4> tangents;
    if (solveTangents)
        tangents = MeshTangents::Solve(model->Vertices, model->Normals, model->UVs, model->Indices);
    return ModelMeshBuilder::Build("CombinedMesh", model->Vertices, model->Normals, model->UVs, model->Indices,
                                   RangesOf(model->SubMeshes), tangents);
}

// Gives the size in classic units, and nullopt when the record has no usable material. kmCore is
// not tested here, so callers must have set it.
std::optional<Vector2> MeshReader::ScaledSize(int32_t archive, int32_t record, bool preferAtlas)
{
    km::MaterialReader& materials = kmCore->MaterialReader();
    Vector2 size, scale;
    CachedMaterial atlas;
    // The order of the tests matters: the call fills atlas before its arrays are measured, and the
    // sign is tested before record is cast to an unsigned index.
    const bool inAtlas = preferAtlas && materials.GetCachedMaterialAtlas(archive, atlas) && record >= 0 &&
                         static_cast<size_t>(record) < atlas.recordSizes.size() &&
                         static_cast<size_t>(record) < atlas.recordScales.size();
    if (inAtlas)
    {
        size = atlas.recordSizes[static_cast<size_t>(record)];
        scale = atlas.recordScales[static_cast<size_t>(record)];
    }
    else
    {
        // Not in an atlas (or outside its arrays): the record's own material.
        CachedMaterial own;
        if (!materials.GetCachedMaterial(archive, record, 0, own, -1) || own.recordSizes.empty() ||
            own.recordScales.empty())
            return std::nullopt;
        size = own.recordSizes[0];
        scale = own.recordScales[0];
    }
    // The scale changes the size by size × scale / 256, cut towards zero.
    const auto change = [](float s, float k) { return static_cast<float>(static_cast<int32_t>(s * (k / 256.0f))); };
    return Vector2(size.x + change(size.x, scale.x), size.y + change(size.y, scale.y));
}

std::unique_ptr<Mesh> MeshReader::GetBillboardMesh(const Rect& rect, int32_t archive, int32_t record, Vector2& sizeOut)
{
    sizeOut = {};
    if (!IsReady())
        return nullptr;
    // A record without a material counts as size (0, 0), so sizeOut stays zero and the four
    // corners fall together. A scaled size of 40 × 80 gives sizeOut (1, 2) and corners at ±0.5 and
    // ±1.
    const Vector2 scaled = ScaledSize(archive, record, true).value_or(Vector2());
    sizeOut = scaled * GlobalScale;
    return Quad("BillboardMesh", scaled * 0.5f * GlobalScale, rect);
}

std::unique_ptr<Mesh> MeshReader::GetSimpleBillboardMesh(const Vector2& size)
{
    if (!IsReady())
        return nullptr;
    // The size is taken as scene units already, so GlobalScale is not applied.
    return Quad("SimpleBillboardMesh", size * 0.5f, Rect(0, 0, 1, 1));
}

Vector2 MeshReader::GetScaledBillboardSize(int32_t archive, int32_t record)
{
    // Needs only the content root, so it goes round IsReady and does not open the archive. The
    // atlas is not consulted either: the size comes from the record's own material.
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    if (!kmCore)
        return {};
    return ScaledSize(archive, record, false).value_or(Vector2());
}

std::vector<Color32> MeshReader::MakeGroundTileMap(const KMBlock::RmbFldGroundData& blockData)
{
    // The tile set holds the four variants of every record in the order
    // plain, rotated, flipped, both; records from 56 up show tile 8. Tiles
    // a damaged block lacks show tile 8 too.
    std::vector<Color32> tileMap(256, Color32(8, 0, 0, 8));
    const auto& tiles = blockData.GroundTiles;
    for (int32_t i = 0; i < 16; ++i)
        for (int32_t j = 0; j < 16; ++j)
        {
            // Rows are turned over: the first 16 entries (i = 0) come from y = 15 and the last 16
            // from y = 0.
            const int32_t x = j, y = 15 - i;
            if (x >= tiles.Width || y >= tiles.Height)
                continue;
            const KMBlock::RmbGroundTiles& tile = tiles(x, y);
            if (tile.TextureRecord < 0 || tile.TextureRecord >= 56)
                continue;
            const int32_t variant = (tile.IsRotated ? 1 : 0) + (tile.IsFlipped ? 2 : 0);
            // Record 10, rotated and flipped, gives 10 × 4 + 3 = 43. The highest record let
            // through is 55, which gives at most 223, so the number fits in a byte.
            const auto t = static_cast<uint8_t>(tile.TextureRecord * 4 + variant);
            tileMap[static_cast<size_t>(i * 16 + j)] = Color32(t, 0, 0, t);
        }
    return tileMap;
}

std::unique_ptr<Mesh> MeshReader::GetSimpleGroundPlaneMesh(const KMBlock::RmbFldGroundData& blockData,
                                                           std::vector<Color32>& tileMap, bool solveTangents,
                                                           bool /*lightmapUVs*/)
{
    tileMap = MakeGroundTileMap(blockData);
    const float a = KorvanmereGroundPlane::GroundOffset * GlobalScale;
    const float b = KorvanmereGroundPlane::TileSize * GlobalScale * 16.0f;
    // A square in the x-z plane at height a, with one corner over the origin and reaching b along
    // +x and +z. Its texture coordinates run from 0 to 1 once over the whole block, not once per
    // tile.
    const Vector3 vertices[] = {{0, a, 0}, {0, a, b}, {b, a, b}, {b, a, 0}};
    const Vector3 normals[] = {Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()};
    const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int32_t indices[] = {0, 1, 2, 0, 2, 3};
    const ModelMeshBuilder::Range ranges[] = {{0, 2}};
    std::vector<Vector4> tangents;
    if (solveTangents)
        tangents = MeshTangents::Solve(vertices, normals, uvs, indices);
    return ModelMeshBuilder::Build("SimpleGroundPlaneMesh", vertices, normals, uvs, indices, ranges, tangents);
}

// Meshes handed out earlier live on with their holders; only the cache's references go. Pointers
// from FindModel are invalid afterwards. The archive stays open, so the next request can convert a
// model again without a new load.
void MeshReader::ClearCache()
{
    modelDict.clear();
    loader.ForgetWarnings();
    if (arch3dOpen)
        arch3dFile.DiscardAllRecords();
}

} // namespace km
