#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderUniforms.h"

#include <cstdint>
#include <vector>

namespace km {

class Light;

// The lights of one camera's frame: the directional lights that go to every
// object and, per object, the point lights that reach it most strongly.
class ForwardLights
{
public:
    // Takes the lights that light any layer of `cullingMask`; directional
    // ones (at most four, the first with shadows first) go into `uniforms`.
    void Gather(int32_t cullingMask, CameraUniforms& uniforms);
    // The directional light that casts the shadow map, or nullptr.
    const Light* shadowLight() const { return shadowLight_; }
    // Fills the point lights of an object with this box and layer: those
    // whose range reaches the box, the strongest first, at most eight.
    void SelectPointLights(const Bounds& bounds, int32_t layer, DrawUniforms& uniforms);

private:
    struct PointLight
    {
        Vector3 position;
        float range;
        float intensity;
        int32_t mask;
        Vector4 color;
    };
    struct Candidate
    {
        float importance;
        int32_t index;
    };

    std::vector<PointLight> points_;
    std::vector<Candidate> candidates_;
    const Light* shadowLight_ = nullptr;
};

} // namespace km
