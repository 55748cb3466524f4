/*
 * Turns a height field into render items: one for the tile's surface and one per drawn sub-mesh of
 * each tree in range. Flat grid meshes are cached and shared by tiles, while the heights travel in
 * textures. Those textures and the bounds are stamped with the field's address and version, so a
 * change only makes them stale and the next use rebuilds them. The collider instead follows the
 * field at once, through the connection made in Watch.
 */
#include "engine/terrain/Terrain.h"

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBounds.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindZone.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/TerrainHeights.h"
#include "engine/terrain/TerrainMaps.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace km {

namespace {

// Each unit of wind leans a tree's crown by this part of its height along
// the wind, times its prototype's bendFactor; the base stays where it stands.
constexpr float TreeLeanPerWind = 0.1f;

std::shared_ptr<Texture2D> MakeMap(int32_t resolution, const char* name)
{
    auto texture = std::make_shared<Texture2D>(resolution, resolution, TextureFormat::RGBA32, false, true);
    texture->SetName(name);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

} // namespace

// Maps, bounds and their stamps stay at their defaults, so the copy builds its own on first use.
// The connection is left out too, as its callback captures the source's this; Awake makes a new
// one.
Terrain::Terrain(const Terrain& other)
    : RenderComponent(other), data_(other.data_), material_(other.material_),
      heightmapPixelError_(other.heightmapPixelError_), basemapDistance_(other.basemapDistance_),
      left_(other.left_), top_(other.top_), right_(other.right_), bottom_(other.bottom_),
      treePrototypes_(other.treePrototypes_), treeParts_(other.treeParts_), treeInstances_(other.treeInstances_),
      treeDistance_(other.treeDistance_), treeBillboardDistance_(other.treeBillboardDistance_),
      treeMaximumFullLODCount_(other.treeMaximumFullLODCount_), treeCrossFadeLength_(other.treeCrossFadeLength_)
{
}

void Terrain::Watch()
{
    dataChanged_ = data_ ? data_->changed().Add([this] { SyncCollider(); }) : Connection();
}

void Terrain::SetTerrainData(std::shared_ptr<TerrainHeights> data)
{
    data_ = std::move(data);
    // A new field could be allocated at the old one's address with an equal version, so the stamp
    // is cleared to force a rebuild.
    builtFrom_ = nullptr;
    Watch();
    SyncCollider();
}

void Terrain::SyncCollider()
{
    if (!data_)
        return;
    if (TerrainCollider* collider = GetComponent<TerrainCollider>())
        collider->SetHeights(data_->heights(), data_->heightmapResolution(), data_->heightmapResolution(),
                             data_->size());
}

void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

float Terrain::HeightAt(const Vector3& worldPosition) const
{
    if (!data_)
        return 0.0f;
    return SurfaceHeightAt(*data_, transform().position(), worldPosition);
}

// Only x and z of the position count. On a tile at x = 100 that is 200 wide, x = 150 becomes u =
// 0.25. The tile's own y is not added, so callers that need a world height add it themselves.
float Terrain::SurfaceHeightAt(const TerrainHeights& data, const Vector3& tilePosition, const Vector3& worldPosition)
{
    const Vector3 local = worldPosition - tilePosition;
    const Vector3& size = data.size();
    return data.GetSurfaceHeight(local.x / size.x, local.z / size.z);
}

const std::shared_ptr<Mesh>& Terrain::GridMesh(int32_t resolution)
{
    static std::map<int32_t, std::shared_ptr<Mesh>> meshes;
    // operator[] makes an empty entry on first request, filled below. A std::map does not move its
    // elements, so returned references stay valid as other resolutions are added.
    std::shared_ptr<Mesh>& mesh = meshes[resolution];
    if (mesh)
        return mesh;
    mesh = std::make_shared<Mesh>();
    mesh->SetName("Terrain grid " + std::to_string(resolution));
    const auto n = static_cast<size_t>(resolution);
    const auto cells = static_cast<float>(resolution - 1);
    std::vector<Vector3> vertices(n * n);
    std::vector<Vector2> uvs(n * n);
    for (size_t y = 0; y < n; ++y)
        for (size_t x = 0; x < n; ++x)
        {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
            vertices[y * n + x] = {u, 0.0f, v};
            uvs[y * n + x] = {u, v};
        }
    // Two triangles a cell, split from corner (x, y + 1) to (x + 1, y),
    // clockwise seen from above.
    std::vector<int32_t> triangles;
    triangles.reserve((n - 1) * (n - 1) * 6);
    for (int32_t y = 0; y + 1 < resolution; ++y)
        for (int32_t x = 0; x + 1 < resolution; ++x)
        {
            // With resolution 3, cell (0, 0) has v00 = 0, v10 = 1, v01 = 3 and v11 = 4, giving
            // triangles 0, 3, 1 and 1, 3, 4. TerrainHeights::GetSurfaceHeight assumes this same
            // diagonal, so both must change together.
            const int32_t v00 = y * resolution + x, v10 = v00 + 1, v01 = v00 + resolution, v11 = v01 + 1;
            triangles.insert(triangles.end(), {v00, v01, v10, v10, v01, v11});
        }
    // 16-bit indices reach 65535, so 256 x 256 = 65536 vertices still fit, while 257 x 257 = 66049
    // need 32 bits.
    mesh->SetIndexFormat(n * n > 65536 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

const std::shared_ptr<Mesh>& Terrain::LodMesh(int32_t resolution, int32_t level)
{
    level = std::clamp(level, 0, TerrainMaps::MaxLevel(resolution));
    if (level == 0)
        return GridMesh(resolution);
    static std::map<std::pair<int32_t, int32_t>, std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Mesh>& mesh = meshes[{resolution, level}];
    if (mesh)
        return mesh;
    const int32_t cells = resolution - 1;
    // The edge tests below compare x + step with cells, so step must divide cells evenly;
    // otherwise the right and top sides would go unrecognised and cells would run past the tile.
    // Resolution 9 at level 2 has cells = 8 and step = 4: four cells, each touching an edge.
    const int32_t step = 1 << level;
    const auto last = static_cast<float>(cells);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::map<std::pair<int32_t, int32_t>, int32_t> indexOf;
    const auto vertex = [&](int32_t x, int32_t y) {
        const auto [it, added] = indexOf.try_emplace({x, y}, static_cast<int32_t>(vertices.size()));
        if (added)
        {
            const float u = static_cast<float>(x) / last, v = static_cast<float>(y) / last;
            vertices.push_back({u, 0.0f, v});
            uvs.push_back({u, v});
        }
        return it->second;
    };
    std::vector<int32_t> triangles;
    std::vector<int32_t> ring;
    for (int32_t y = 0; y < cells; y += step)
        for (int32_t x = 0; x < cells; x += step)
        {
            const bool left = x == 0, bottom = y == 0, right = x + step == cells, top = y + step == cells;
            if (!left && !bottom && !right && !top)
            {
                // As the grid: split from corner (x, y + step) to (x + step, y), clockwise seen from above.
                const int32_t v00 = vertex(x, y), v01 = vertex(x, y + step), v10 = vertex(x + step, y),
                              v11 = vertex(x + step, y + step);
                triangles.insert(triangles.end(), {v00, v01, v10, v10, v01, v11});
                continue;
            }
            // Round the cell clockwise from its corner (x, y): up the left
            // side, along the top, down the right, back along the bottom;
            // every sample on a tile edge, the corners elsewhere.
            ring.clear();
            // Each side stops short of its last corner, which the next side adds, so no corner
            // appears twice. At resolution 9 and level 2, cell (0, 0) gets 4 vertices on the left,
            // 1 on top, 1 on the right and 4 on the bottom, hence 10 triangles.
            for (int32_t i = 0; i < step; i += left ? 1 : step)
                ring.push_back(vertex(x, y + i));
            for (int32_t i = 0; i < step; i += top ? 1 : step)
                ring.push_back(vertex(x + i, y + step));
            for (int32_t i = step; i > 0; i -= right ? 1 : step)
                ring.push_back(vertex(x + step, y + i));
            for (int32_t i = step; i > 0; i -= bottom ? 1 : step)
                ring.push_back(vertex(x + i, y));
            // step is at least 2 here, since level 0 has returned above, so the centre falls on a
            // whole sample.
            const int32_t centre = vertex(x + step / 2, y + step / 2);
            for (size_t i = 0; i < ring.size(); ++i)
                triangles.insert(triangles.end(), {centre, ring[i], ring[(i + 1) % ring.size()]});
        }
    mesh = std::make_shared<Mesh>();
    mesh->SetName("Terrain grid " + std::to_string(resolution) + " level " + std::to_string(level));
    mesh->SetIndexFormat(vertices.size() > 65536 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

int32_t Terrain::LevelFor(const Camera& camera)
{
    if (!data_ || !(heightmapPixelError_ > 0.0f))
        return 0;
    Refresh();
    if (lodErrors_.empty())
        return 0;
    // The tile's nearest point to the camera.
    const Bounds box = bounds();
    const Vector3 eye = camera.transform().position();
    const Vector3 nearest = Vector3::Max(box.min(), Vector3::Min(eye, box.max()));
    const float distance = Vector3::Distance(eye, nearest);
    // An eye inside the box gets full detail, which also keeps the perspective formula below from
    // dividing by 0.
    if (!(distance > 0.0f))
        return 0;
    // With 1080 pixels, a 60 degree field of view and a distance of 100, perUnit below is about
    // 9.35. A level error of 0.5 then covers 4.7 pixels and passes the default limit of 5, while
    // 0.6 covers 5.6 and fails.
    const auto pixels = static_cast<float>(camera.pixelHeight());
    // Screen pixels per scene unit at that distance.
    const float perUnit = camera.orthographic()
                              ? pixels / (2.0f * camera.orthographicSize())
                              : pixels / (2.0f * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad) * distance);
    // Tries the coarsest level first and takes the first that passes. Entry level - 1 belongs to
    // level, as level 0 draws every sample and has no error stored.
    for (auto level = static_cast<int32_t>(lodErrors_.size()); level > 0; --level)
        if (lodErrors_[static_cast<size_t>(level - 1)] * perUnit <= heightmapPixelError_)
            return level;
    return 0;
}

void Terrain::Refresh()
{
    if (!data_ || (builtFrom_ == data_.get() && builtVersion_ == data_->version()))
        return;
    TakeMaps(TerrainMaps::Build(*data_));
}

void Terrain::SetMaps(TerrainMaps maps)
{
    if (!data_)
        return;
    const Vector3& size = data_->size();
    // Only resolution and size are compared. Maps built from older samples would pass and then
    // count as current until the next change, so the caller must build them from the present
    // samples.
    if (maps.resolution != data_->heightmapResolution() || maps.size.x != size.x || maps.size.y != size.y ||
        maps.size.z != size.z)
        throw std::invalid_argument("Terrain maps of " + std::to_string(maps.resolution) +
                                    " samples an edge were built for another height field");
    TakeMaps(std::move(maps));
}

void Terrain::TakeMaps(TerrainMaps maps)
{
    const int32_t n = maps.resolution;
    if (!heightmap_ || heightmap_->width() != n)
    {
        heightmap_ = MakeMap(n, "Terrain heights");
        normalmap_ = MakeMap(n, "Terrain normals");
    }
    heightmap_->SetPixels32(std::move(maps.heights));
    normalmap_->SetPixels32(std::move(maps.normals));
    builtFrom_ = data_.get();
    builtVersion_ = data_->version();
    lowest_ = maps.lowest;
    highest_ = maps.highest;
    lodErrors_ = std::move(maps.lodErrors);
    // The maps bring the lowest and highest sample with them, so stamping the bounds too spares
    // bounds() its scan of the field.
    boundsFrom_ = data_.get();
    boundsVersion_ = data_->version();
}

Texture2D* Terrain::heightmapTexture()
{
    Refresh();
    return data_ ? heightmap_.get() : nullptr;
}

Texture2D* Terrain::normalmapTexture()
{
    Refresh();
    return data_ ? normalmap_.get() : nullptr;
}

Bounds Terrain::bounds() const
{
    const Vector3 origin = transform().position();
    if (!data_)
        return Bounds(origin, Vector3::zero());
    // Scans the samples itself rather than calling Refresh, so asking for bounds does not build
    // textures. A field has at least 2 x 2 samples, so minmax_element has something to find.
    if (boundsFrom_ != data_.get() || boundsVersion_ != data_->version())
    {
        const auto [lowest, highest] = std::minmax_element(data_->heights().begin(), data_->heights().end());
        lowest_ = *lowest;
        highest_ = *highest;
        boundsFrom_ = data_.get();
        boundsVersion_ = data_->version();
    }
    const Vector3& size = data_->size();
    Bounds box;
    box.SetMinMax(origin + Vector3(0.0f, lowest_ * size.y, 0.0f),
                  origin + Vector3(size.x, highest_ * size.y, size.z));
    return box;
}

void Terrain::CollectItems(std::vector<RenderItem>& items)
{
    if (!data_)
        return;
    // Without a current camera the surface is still collected, at full detail, but trees are left
    // out since their distance cannot be measured.
    const Camera* camera = Camera::current();
    if (material_)
        CollectSurface(items, camera);
    if (camera && !treeInstances_.empty())
        CollectTrees(items, *camera);
}

void Terrain::CollectSurface(std::vector<RenderItem>& items, const Camera* camera)
{
    Refresh();
    const Vector3& size = data_->size();
    ShaderPropertyBlock& block = propertyOverrides();
    block.Set("_TerrainHeightmap", std::static_pointer_cast<Texture>(heightmap_));
    block.Set("_TerrainNormalmap", std::static_pointer_cast<Texture>(normalmap_));
    block.Set("_TerrainSize",
              Vector4(size.x, size.y, size.z, static_cast<float>(data_->heightmapResolution())));
    RenderItem item = MakeItem();
    item.mesh = LodMesh(data_->heightmapResolution(), camera ? LevelFor(*camera) : 0).get();
    item.material = material_.get();
    // The mesh spans only 0..1 and is flat, so the size goes in _TerrainSize and the bounds are
    // given explicitly instead of being taken from the mesh.
    item.matrix = Matrix4x4::Translate(transform().position());
    item.bounds = bounds();
    items.push_back(item);
}

void Terrain::RefreshPrototypes()
{
    treeParts_.clear();
    for (const TreePrototype& prototype : treePrototypes_)
    {
        // Added before the prefab is tested, so that treeParts_ keeps the prototypes' indices even
        // where a prefab is gone and its list stays empty.
        std::vector<TreePart>& parts = treeParts_.emplace_back();
        SceneObject* root = prototype.prefab.Get();
        if (!root)
            continue;
        const Matrix4x4 toRoot = root->transform().worldToLocalMatrix();
        std::vector<Transform*> pending{&root->transform()};
        while (!pending.empty())
        {
            Transform* node = pending.back();
            pending.pop_back();
            for (int32_t i = node->childCount() - 1; i >= 0; --i)
                pending.push_back(node->GetChild(i));
            const auto* filter = node->sceneObject().GetComponent<MeshFilter>();
            const auto* renderer = node->sceneObject().GetComponent<MeshRenderer>();
            if (filter && renderer && filter->sharedMesh())
                parts.push_back({filter->sharedMesh(), renderer->sharedMaterials(), toRoot * node->localToWorldMatrix()});
        }
    }
}

Vector3 Terrain::TreeWorldPosition(const TreeInstance& tree) const
{
    const Vector3 size = data_ ? data_->size() : Vector3::zero();
    // The instance's x and z are fractions of the tile: 0.2 on a tile at x = 100 that is 500 wide
    // stands at x = 200. Its y is not read.
    Vector3 world = transform().position() + Vector3(tree.position.x * size.x, 0.0f, tree.position.z * size.z);
    world.y += HeightAt(world);
    return world;
}

void Terrain::CollectTrees(std::vector<RenderItem>& items, const Camera& camera)
{
    // Only the counts are compared, so a new list of equal length keeps drawing the old parts
    // until RefreshPrototypes is called.
    if (treeParts_.size() != treePrototypes_.size())
        RefreshPrototypes();
    const Vector3 eye = camera.transform().position();
    const bool windy = WindZone::AnyBlowing();
    const float now = Time::time();
    for (const TreeInstance& tree : treeInstances_)
    {
        if (tree.prototypeIndex < 0 || static_cast<size_t>(tree.prototypeIndex) >= treeParts_.size())
            continue;
        const Vector3 world = TreeWorldPosition(tree);
        if (Vector3::Distance(eye, world) > treeDistance_)
            continue;
        const Quaternion turn = Quaternion::Euler(0.0f, tree.rotation, 0.0f);
        const Vector3 scale(tree.widthScale, tree.heightScale, tree.widthScale);
        Matrix4x4 placed = Matrix4x4::TRS(world, turn, scale);
        const float bend = treePrototypes_[static_cast<size_t>(tree.prototypeIndex)].bendFactor;
        if (windy && bend != 0.0f)
        {
            // A shear in world axes: a point moves along the wind by its height above the base.
            const Vector3 wind = WindZone::WindAt(world, now) * (bend * TreeLeanPerWind);
            Matrix4x4 lean = Matrix4x4::identity();
            // With bendFactor 1 and a wind of 2 along x, wind.x is 0.2 here, so a point 10 above
            // the base moves by 2.
            lean(0, 1) = wind.x;
            lean(2, 1) = wind.z;
            // The shear comes after the turn and before the move: earlier, it would lean along the
            // tree's own turned axes; later, it would measure height from the world's zero instead
            // of the base.
            placed = Matrix4x4::Translate(world) * lean * Matrix4x4::Rotate(turn) * Matrix4x4::Scale(scale);
        }
        for (const TreePart& part : treeParts_[static_cast<size_t>(tree.prototypeIndex)])
            for (int32_t subMesh = 0; subMesh < part.mesh->subMeshCount(); ++subMesh)
            {
                const size_t slot = static_cast<size_t>(subMesh);
                if (slot >= part.materials.size() || !part.materials[slot])
                    continue;
                RenderItem item = MakeItem();
                // The terrain's property block carries the surface's maps and size, so tree items
                // go without it.
                item.properties = nullptr;
                item.mesh = part.mesh.get();
                item.subMesh = subMesh;
                item.material = part.materials[slot].get();
                item.matrix = placed * part.matrix;
                item.bounds = WorldBounds(part.mesh->bounds(), item.matrix);
                items.push_back(item);
            }
    }
}

} // namespace km
