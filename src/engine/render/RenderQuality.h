#pragma once

#include <cstdint>

namespace km {

// Quality settings of the renderer: how far the directional shadow map
// reaches, its resolution level and the quality preset (kept for the
// settings windows; the pipeline draws the same at every level).
class RenderQuality
{
public:
    // Scene units from the camera covered by the shadow map.
    static float shadowDistance();
    static void SetShadowDistance(float distance);
    // 0 to 3 (512, 1024, 2048 or 4096 texels); others are clamped.
    static int32_t shadowResolution();
    static void SetShadowResolution(int32_t level);
    // Edge of the shadow map in texels for the current level.
    static int32_t ShadowMapSize();
    // 0 to 5; others are clamped.
    static int32_t qualityLevel();
    static void SetQualityLevel(int32_t level);
    static void Reset();
};

} // namespace km
