/*
 * Turns an object's mesh and a list of materials into render items, one for each sub-mesh that has
 * a material. ownsMaterial_ runs parallel to materials_ and tells which entries are private
 * copies, so each method that replaces a material also resets its flag. Shared and own materials
 * sit in the same list, so drawing picks up a private copy as soon as it is made.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace km {

// The flags start out false, so changing a material through the new renderer copies it first.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : RenderComponent(other), materials_(other.materials_), ownsMaterial_(other.materials_.size(), false)
{
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const
{
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials_.empty())
    {
        materials_.push_back(std::move(material));
        ownsMaterial_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    ownsMaterial_[0] = false;
}

// Copies an entry the first time only; later calls return the same copy, so values set on it
// persist. `index` must be below materials_.size().
Material* MeshRenderer::OwnCopy(size_t index)
{
    if (!materials_[index])
        return nullptr;
    if (!ownsMaterial_[index])
    {
        materials_[index] = std::make_shared<Material>(*materials_[index]);
        ownsMaterial_[index] = true;
    }
    return materials_[index].get();
}

Material* MeshRenderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials()
{
    for (size_t i = 0; i < materials_.size(); ++i)
        OwnCopy(i);
    return materials_;
}

Bounds MeshRenderer::bounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh())
        return Bounds(transform().position(), Vector3::zero());
    return WorldBounds(filter->sharedMesh()->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::CollectItems(std::vector<RenderItem>& items)
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || materials_.empty())
        return;
    RenderItem item = MakeItem();
    item.mesh = mesh;
    item.matrix = transform().localToWorldMatrix();
    item.bounds = WorldBounds(mesh->bounds(), item.matrix);
    // With three sub-meshes and two materials, two items come out.
    const auto count = std::min(static_cast<size_t>(mesh->subMeshCount()), materials_.size());
    for (size_t i = 0; i < count; ++i)
    {
        // A null material skips its sub-mesh without shifting the pairing of those after it.
        if (!materials_[i])
            continue;
        item.subMesh = static_cast<int32_t>(i);
        // Items hold plain pointers, so the mesh and materials must outlive the use of the list.
        item.material = materials_[i].get();
        items.push_back(item);
    }
}

} // namespace km
