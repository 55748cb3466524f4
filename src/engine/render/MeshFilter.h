#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

class Mesh;

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter final : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshFilter>(*this); }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace km
