#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/LiveList.h"
#include "engine/render/ShaderPropertyBlock.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace km {

class Material;
class Mesh;

enum class ShadowCastingMode
{
    Off,
    On,
    TwoSided, // casts from both faces of each triangle
};

// One sub-mesh a renderer draws this frame.
struct RenderItem
{
    const Mesh* mesh = nullptr;
    int32_t subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 matrix = Matrix4x4::identity();
    // World-space box, for culling and sorting.
    Bounds bounds;
    const ShaderPropertyBlock* properties = nullptr;
    uint32_t object = 0;
    int32_t layer = 0;
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
};

// Base of the components the render pipeline draws (mesh renderers, terrain,
// particles). Each frame every camera asks the enabled ones on active objects
// of its layers for their items, then culls and sorts them.
class RenderComponent : public Component, public LiveList<RenderComponent>
{
public:
    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    // Values drawn with on top of this renderer's materials (per-renderer
    // overrides such as a block's _WaterLevel).
    ShaderPropertyBlock& propertyOverrides() { return properties_; }
    const ShaderPropertyBlock& propertyOverrides() const { return properties_; }

    // Appends what to draw now; called once per camera and frame while the
    // renderer is active and enabled.
    virtual void CollectItems(std::vector<RenderItem>& items) = 0;

protected:
    // An item with this renderer's object, layer, shadow settings and overrides.
    RenderItem MakeItem() const;

private:
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    ShaderPropertyBlock properties_;
};

} // namespace km
