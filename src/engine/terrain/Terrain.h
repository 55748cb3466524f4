#pragma once

#include "engine/Connection.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/Handle.h"
#include "engine/terrain/TreeInstance.h"
#include "engine/terrain/TreePrototype.h"

#include <memory>
#include <vector>

namespace km {

class Camera;
class Material;
class Mesh;
class TerrainHeights;
class Texture2D;
struct TerrainMaps;

// Draws a terrain tile: its height field (TerrainHeights) spread from the
// object's position over the field's size, drawn with one material (a
// terrain shader such as "Korvanmere/Tilemap"). The object's rotation and
// scale do not apply. All tiles of one resolution share one grid mesh per
// level of detail; each tile keeps its heights and normals in two small
// textures of its own, which are rebuilt when the field changes. A camera
// sees a tile through the coarsest level whose error, seen from the
// camera's distance to the tile, stays within the pixel error; every level
// keeps all the samples along the tile's edges, so that tiles of different
// levels meet without cracks. A TerrainCollider on the same object
// gets the field's heights and size whenever the field is set or changes,
// so that rays meet the surface drawn.
//
// Trees: instances of a few prototypes, each drawn with its prototype's
// meshes and materials (no object per tree) while the camera is within the
// tree distance of it. While a wind zone blows, each tree leans with the
// wind where it stands (WindZone::WindAt), by its prototype's bendFactor.
class Terrain final : public RenderComponent
{
public:
    Terrain() = default;
    // The copy shares the data, material and neighbours; it draws with maps of its own.
    Terrain(const Terrain& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Terrain>(*this); }

    const std::shared_ptr<TerrainHeights>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainHeights> data);
    const std::shared_ptr<Material>& materialTemplate() const { return material_; }
    void SetMaterialTemplate(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // The screen pixels by which a coarser level may miss the surface
    // (0: every sample is always drawn).
    float heightmapPixelError() const { return heightmapPixelError_; }
    void SetHeightmapPixelError(float error) { heightmapPixelError_ = error; }
    float basemapDistance() const { return basemapDistance_; }
    void SetBasemapDistance(float distance) { basemapDistance_ = distance; }

    // Gives the field to the object's TerrainCollider now (done by itself on
    // every change; nothing without a collider or data).
    void SyncCollider();

    // The tiles beside this one (nullptr where there is none).
    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    Terrain* leftNeighbor() const { return left_.Get(); }
    Terrain* topNeighbor() const { return top_.Get(); }
    Terrain* rightNeighbor() const { return right_.Get(); }
    Terrain* bottomNeighbor() const { return bottom_.Get(); }

    // Height of the drawn surface under a world position, above the
    // object's position (positions beyond the tile read its edge); 0
    // without terrain data.
    float HeightAt(const Vector3& worldPosition) const;
    // The same for a field whose tile stands at `tilePosition` (on any thread).
    static float SurfaceHeightAt(const TerrainHeights& data, const Vector3& tilePosition,
                                 const Vector3& worldPosition);
    // The world-space box around the tile's surface.
    Bounds bounds() const;

    // The grid of `resolution` x `resolution` vertices in 0..1 on x and z
    // that every tile of that resolution draws.
    static const std::shared_ptr<Mesh>& GridMesh(int32_t resolution);
    // The same surface at a level of detail (0 is GridMesh; up to
    // TerrainMaps::MaxLevel): cells of 2^level samples, split along the
    // same diagonal, except those on the tile's edges, which fan from their
    // centre to every edge sample.
    static const std::shared_ptr<Mesh>& LodMesh(int32_t resolution, int32_t level);
    // The level the camera sees the tile with (0 without data); the maps
    // are brought up to date first.
    int32_t LevelFor(const Camera& camera);
    // The tile's height and normal maps, brought up to date (nullptr without data).
    Texture2D* heightmapTexture();
    Texture2D* normalmapTexture();
    // Takes maps built (TerrainMaps::Build, on any thread) from the field's
    // samples as they are now, instead of building them when next drawn.
    // Throws std::invalid_argument for maps of another resolution or size;
    // nothing without data.
    void SetMaps(TerrainMaps maps);

    // --- trees ---
    const std::vector<TreePrototype>& treePrototypes() const { return treePrototypes_; }
    // Takes the list; RefreshPrototypes makes the instances draw with it.
    void SetTreePrototypes(std::vector<TreePrototype> prototypes) { treePrototypes_ = std::move(prototypes); }
    // Reads the prototypes' meshes and materials again.
    void RefreshPrototypes();
    const std::vector<TreeInstance>& treeInstances() const { return treeInstances_; }
    int32_t treeInstanceCount() const { return static_cast<int32_t>(treeInstances_.size()); }
    void SetTreeInstances(std::vector<TreeInstance> instances) { treeInstances_ = std::move(instances); }
    void AddTreeInstance(const TreeInstance& instance) { treeInstances_.push_back(instance); }
    float treeDistance() const { return treeDistance_; }
    void SetTreeDistance(float distance) { treeDistance_ = distance; }
    // Kept for the settings that name them; every tree within the tree
    // distance is drawn with its full meshes.
    float treeBillboardDistance() const { return treeBillboardDistance_; }
    void SetTreeBillboardDistance(float distance) { treeBillboardDistance_ = distance; }
    int32_t treeMaximumFullLODCount() const { return treeMaximumFullLODCount_; }
    void SetTreeMaximumFullLODCount(int32_t count) { treeMaximumFullLODCount_ = count; }
    float treeCrossFadeLength() const { return treeCrossFadeLength_; }
    void SetTreeCrossFadeLength(float length) { treeCrossFadeLength_ = length; }
    // Where an instance stands in the world (on the surface).
    Vector3 TreeWorldPosition(const TreeInstance& tree) const;

    void CollectItems(std::vector<RenderItem>& items) override;

protected:
    void Awake() override { Watch(); }
    void Start() override { SyncCollider(); }

private:
    // One mesh renderer of a prototype, placed relative to its root.
    struct TreePart
    {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
        Matrix4x4 matrix;
    };

    void Refresh();
    void CollectSurface(std::vector<RenderItem>& items, const Camera* camera);
    void CollectTrees(std::vector<RenderItem>& items, const Camera& camera);
    void TakeMaps(TerrainMaps maps);
    void Watch();

    std::shared_ptr<TerrainHeights> data_;
    Connection dataChanged_;
    std::shared_ptr<Material> material_;
    float heightmapPixelError_ = 5.0f;
    float basemapDistance_ = 10000.0f;
    Handle<Terrain> left_, top_, right_, bottom_;
    std::shared_ptr<Texture2D> heightmap_;
    std::shared_ptr<Texture2D> normalmap_;
    uint32_t builtVersion_ = 0;
    const TerrainHeights* builtFrom_ = nullptr;
    // Lowest and highest sample, of the field's version boundsVersion_.
    // The levels' errors of the built maps.
    std::vector<float> lodErrors_;
    mutable float lowest_ = 0.0f;
    mutable float highest_ = 0.0f;
    mutable uint32_t boundsVersion_ = 0;
    mutable const TerrainHeights* boundsFrom_ = nullptr;
    std::vector<TreePrototype> treePrototypes_;
    std::vector<std::vector<TreePart>> treeParts_;
    std::vector<TreeInstance> treeInstances_;
    float treeDistance_ = 5000.0f;
    float treeBillboardDistance_ = 50.0f;
    int32_t treeMaximumFullLODCount_ = 50;
    float treeCrossFadeLength_ = 5.0f;
};

} // namespace km
