#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/models/Arch3dFile.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "scene/readers/CachedMaterial.h"
#include "scene/readers/ModelCombiner.h"
#include "scene/readers/ModelData.h"
#include "scene/readers/ModelDataLoader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class CollisionMesh;
class KorvanmereCore;

// Turns the classic 3D models of "ARCH3D.BSA" into scene meshes. A model is
// converted once per id (scene-scale vertices, unit normals, texture
// coordinates from its textures' sizes, 32-bit triangle indices grouped by
// texture, door planes) and kept until ClearCache; every mesh asked for is a
// new copy of that data, owned by the caller, with one sub-mesh per texture
// and the cached materials of those textures. It also makes the merged mesh
// of a model combiner, the quads of sprites and the flat ground of a town
// block. A component of the content root, reached as
// KorvanmereCore::MeshReader(); main thread only.
//
// Every operation first checks that the content root is ready; when it is
// not, it logs "MeshReader: KorvanmereCore component is not ready. Have you
// set your Vessa2 path?" and answers none or false.
class MeshReader : public Component
{
public:
    // Scene units per classic unit.
    static constexpr float GlobalScale = 0.025f;

    // What callers pass as solveTangents and lightmapUVs.
    bool AddMeshTangents = true;
    bool AddMeshLightmapUVs = false;

    // Finds the content root and, when it is ready, opens the model archive.
    bool IsReady();

    // The model's data, converted on first use; false for a model the
    // archive does not hold or cannot read.
    bool GetModelData(uint32_t id, ModelData& modelData);

    // A new mesh of the model (named with its id) with the cached material
    // and texture key of each sub-mesh's texture; hasAnimationsOut is set when
    // any texture has more than one frame. An unknown id logs
    // "Unknown ModelID {0}." and gives nullptr.
    std::unique_ptr<Mesh> GetMesh(KorvanmereCore* kmCore, uint32_t modelID,
                                  std::vector<CachedMaterial>& cachedMaterialsOut,
                                  std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut,
                                  bool solveTangents = false, bool lightmapUVs = false);

    // The mesh of the model shared by every object that shows it: built on
    // first use (as GetMesh) and kept with the model data until ClearCache,
    // so that a model placed many times is one mesh and one collision mesh.
    // nullptr (logged) for an unknown id.
    std::shared_ptr<Mesh> GetSharedMesh(KorvanmereCore* kmCore, uint32_t modelID,
                                        std::vector<CachedMaterial>& cachedMaterialsOut,
                                        std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut,
                                        bool solveTangents = false);
    // The triangles of the model's shared mesh for mesh colliders; nullptr
    // for an unknown id.
    std::shared_ptr<const CollisionMesh> GetSharedCollisionMesh(uint32_t modelID);
    // Every triangle of every sub-mesh of a mesh, for a mesh collider.
    static std::shared_ptr<const CollisionMesh> MakeCollisionMesh(const Mesh& mesh);

    // The same for the sealed model of a combiner, named "CombinedMesh";
    // nullptr while the combiner is open.
    std::unique_ptr<Mesh> GetCombinedMesh(KorvanmereCore* kmCore, const ModelCombiner& combiner,
                                          std::vector<CachedMaterial>& cachedMaterialsOut,
                                          std::vector<int32_t>& textureKeysOut, bool& hasAnimationsOut,
                                          bool solveTangents = false, bool lightmapUVs = false);

    // The quad of a sprite texture record, its texture coordinates from the
    // rectangle, its size from the record's classic size and scale; sizeOut
    // is that size in scene units.
    std::unique_ptr<Mesh> GetBillboardMesh(const Rect& rect, int32_t archive, int32_t record, Vector2& sizeOut);
    // A quad of the size with texture coordinates 0..1.
    std::unique_ptr<Mesh> GetSimpleBillboardMesh(const Vector2& size);
    // The scaled classic size of a sprite record in classic units; (0, 0)
    // when the record has no material.
    Vector2 GetScaledBillboardSize(int32_t archive, int32_t record);

    // The flat ground of a town block, 102.4 scene units square, and its
    // tile map: entry i × 16 + j is the tile [j, 15 − i] as (t, 0, 0, t) with
    // t the tile-set number of the record and its rotation and flip.
    std::unique_ptr<Mesh> GetSimpleGroundPlaneMesh(const KMBlock::RmbFldGroundData& blockData,
                                                   std::vector<Color32>& tileMap, bool solveTangents = false,
                                                   bool lightmapUVs = false);
    // The tile map alone.
    static std::vector<Color32> MakeGroundTileMap(const KMBlock::RmbFldGroundData& blockData);

    // Forgets every converted model and the archive's read records.
    void ClearCache();

private:
    // A converted model and, once a mesh with tangents was asked for, its tangents.
    struct CachedModel
    {
        ModelData data;
        std::vector<Vector4> tangents;
        std::shared_ptr<Mesh> sharedMesh; // with tangents when sharedWithTangents
        bool sharedWithTangents = false;
        std::shared_ptr<const CollisionMesh> collisionMesh;
    };

    CachedModel* FindModel(uint32_t id);
    Vector2 TextureSize(int32_t archive, int32_t record);
    template <typename SubMeshes>
    void CollectMaterials(KorvanmereCore* kmCore, const SubMeshes& subMeshes,
                          std::vector<CachedMaterial>& cachedMaterialsOut, std::vector<int32_t>& textureKeysOut,
                          bool& hasAnimationsOut);
    std::optional<Vector2> ScaledSize(int32_t archive, int32_t record, bool preferAtlas);

    KorvanmereCore* kmCore = nullptr;
    Arch3dFile arch3dFile;
    bool arch3dOpen = false;
    std::string failedFolder;
    std::unordered_map<uint32_t, CachedModel> modelDict;
    ModelDataLoader loader{[this](int32_t archive, int32_t record) { return TextureSize(archive, record); }};
};

} // namespace km
