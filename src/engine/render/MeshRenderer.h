#pragma once

#include "engine/render/RenderComponent.h"

#include <memory>
#include <vector>

namespace km {

class Material;

// Draws the mesh of the object's MeshFilter: sub-mesh i with material i
// (sub-meshes without a material, and materials without a sub-mesh, draw
// nothing). Materials are shared between renderers; material() and
// materials() give this renderer copies of its own, made on first use.
class MeshRenderer final : public RenderComponent
{
public:
    MeshRenderer() = default;
    // The copy shares the materials, its own copies included, until it asks for its own.
    MeshRenderer(const MeshRenderer& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its first material (nullptr without one);
    // the first call copies the shared material.
    Material* material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    // The mesh's bounds in world space (empty at the object without a mesh).
    Bounds bounds() const;

    void CollectItems(std::vector<RenderItem>& items) override;

private:
    Material* OwnCopy(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
};

} // namespace km
