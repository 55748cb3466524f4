#include "engine/terrain/Terrain.h"

#include "engine/math/Color32.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/TerrainHeights.h"
#include "engine/terrain/TerrainMaps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace km {

namespace {

std::shared_ptr<Texture2D> MakeMap(int32_t resolution, const char* name)
{
    auto texture = std::make_shared<Texture2D>(resolution, resolution, TextureFormat::RGBA32, false, true);
    texture->SetName(name);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

} // namespace

Terrain::Terrain(const Terrain& other)
    : RenderComponent(other), data_(other.data_), material_(other.material_),
      heightmapPixelError_(other.heightmapPixelError_), basemapDistance_(other.basemapDistance_),
      left_(other.left_), top_(other.top_), right_(other.right_), bottom_(other.bottom_)
{
}

void Terrain::Watch()
{
    dataChanged_ = data_ ? data_->changed().Add([this] { SyncCollider(); }) : Connection();
}

void Terrain::SetTerrainData(std::shared_ptr<TerrainHeights> data)
{
    data_ = std::move(data);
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

float Terrain::SurfaceHeightAt(const TerrainHeights& data, const Vector3& tilePosition, const Vector3& worldPosition)
{
    const Vector3 local = worldPosition - tilePosition;
    const Vector3& size = data.size();
    return data.GetSurfaceHeight(local.x / size.x, local.z / size.z);
}

const std::shared_ptr<Mesh>& Terrain::GridMesh(int32_t resolution)
{
    static std::map<int32_t, std::shared_ptr<Mesh>> meshes;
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
            const int32_t v00 = y * resolution + x, v10 = v00 + 1, v01 = v00 + resolution, v11 = v01 + 1;
            triangles.insert(triangles.end(), {v00, v01, v10, v10, v01, v11});
        }
    mesh->SetIndexFormat(n * n > 65536 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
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
    if (!data_ || !material_)
        return;
    Refresh();
    const Vector3& size = data_->size();
    ShaderPropertyBlock& block = propertyOverrides();
    block.Set("_TerrainHeightmap", std::static_pointer_cast<Texture>(heightmap_));
    block.Set("_TerrainNormalmap", std::static_pointer_cast<Texture>(normalmap_));
    block.Set("_TerrainSize",
              Vector4(size.x, size.y, size.z, static_cast<float>(data_->heightmapResolution())));
    RenderItem item = MakeItem();
    item.mesh = GridMesh(data_->heightmapResolution()).get();
    item.material = material_.get();
    item.matrix = Matrix4x4::Translate(transform().position());
    item.bounds = bounds();
    items.push_back(item);
}

} // namespace km
