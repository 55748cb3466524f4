#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <array>
#include <cstdint>

namespace km {

class Texture;

// Scene values a camera draws with: what the built-in km_ uniforms of every
// shader read (see GLPrograms). Without them a device draws unlit: white
// ambient, no lights, no fog, no shadows.
struct CameraUniforms
{
    static constexpr int32_t MaxDirectionalLights = 4;

    Vector4 cameraPosition = Vector4(0, 0, 0, 1);
    // x near plane, y far plane, z 1 / far, w 1 for orthographic cameras.
    Vector4 projectionParams = Vector4(0.3f, 1000.0f, 0.001f, 0.0f);
    Color ambient = Color::white();
    // x mode (0 off, 1 linear, 2 exponential, 3 exponential squared),
    // y density, z start, w end.
    Vector4 fog = Vector4(0, 0, 0, 0);
    Color fogColor = Color::gray();
    int32_t directionalLightCount = 0;
    // xyz: the direction towards the light (world space).
    std::array<Vector4, MaxDirectionalLights> directionalLightDirection{};
    // rgb: colour times intensity.
    std::array<Vector4, MaxDirectionalLights> directionalLightColor{};
    // World position to shadow-map coordinates: x, y in 0..1, z the depth
    // stored in the map (0..1).
    Matrix4x4 worldToShadow = Matrix4x4::identity();
    // x strength (0: no shadows), y depth bias, z how far receivers are moved
    // along their normal (scene units), w filter (0 hard, 1 soft). The
    // shadows fall on the first directional light.
    Vector4 shadowParams = Vector4(0, 0, 0, 0);
    // The packed-depth map of the first directional light, or nullptr.
    const Texture* shadowMap = nullptr;
};

// Values of one draw: the point lights that reach the object and whether it
// takes shadows.
struct DrawUniforms
{
    static constexpr int32_t MaxPointLights = 8;

    bool receiveShadows = true;
    int32_t pointLightCount = 0;
    // xyz: world position, w: range.
    std::array<Vector4, MaxPointLights> pointLightPosition{};
    // rgb: colour times intensity.
    std::array<Vector4, MaxPointLights> pointLightColor{};
};

} // namespace km
