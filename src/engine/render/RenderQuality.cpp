/*
 * Holds the quality settings in one process-wide struct. The setters clamp what they store, so
 * readers get values in range and ShadowMapSize can shift by the level without a check.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace km {

namespace {

struct QualityState
{
    float shadowDistance = 150.0f;
    int32_t shadowResolution = 2;
    int32_t qualityLevel = 5;
};

QualityState& State()
{
    static QualityState state;
    return state;
}

} // namespace

float RenderQuality::shadowDistance() { return State().shadowDistance; }
// A negative distance is stored as 0.
void RenderQuality::SetShadowDistance(float distance) { State().shadowDistance = std::max(distance, 0.0f); }
int32_t RenderQuality::shadowResolution() { return State().shadowResolution; }
void RenderQuality::SetShadowResolution(int32_t level) { State().shadowResolution = std::clamp(level, 0, 3); }
// Each level doubles the edge: the default level 2 gives 512 << 2 = 2048.
int32_t RenderQuality::ShadowMapSize() { return 512 << State().shadowResolution; }
int32_t RenderQuality::qualityLevel() { return State().qualityLevel; }
void RenderQuality::SetQualityLevel(int32_t level) { State().qualityLevel = std::clamp(level, 0, 5); }
void RenderQuality::Reset() { State() = QualityState{}; }

} // namespace km
