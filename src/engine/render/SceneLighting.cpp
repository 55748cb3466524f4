/*
 * Keeps the ambient light and fog in one process-wide struct that the setters write and the
 * getters read. Values are stored as given, without clamping.
 */
#include "engine/render/SceneLighting.h"

namespace km {

namespace {

struct LightingState
{
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    // Off by default, but the other fog values are ready for use: switched on as is, fog lets
    // e^(-(0.01 * 100)^2), about 37%, of a surface show at distance 100.
    bool fog = false;
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;
    float start = 0.0f;
    float end = 300.0f;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
};

LightingState& State()
{
    static LightingState state;
    return state;
}

} // namespace

// The reference is to the live state, so it shows later changes; copy the colour to keep the old
// one.
const Color& SceneLighting::ambientLight() { return State().ambient; }
void SceneLighting::SetAmbientLight(const Color& color) { State().ambient = color; }
bool SceneLighting::fog() { return State().fog; }
void SceneLighting::SetFog(bool on) { State().fog = on; }
FogMode SceneLighting::fogMode() { return State().mode; }
void SceneLighting::SetFogMode(FogMode mode) { State().mode = mode; }
float SceneLighting::fogDensity() { return State().density; }
void SceneLighting::SetFogDensity(float density) { State().density = density; }
float SceneLighting::fogStartDistance() { return State().start; }
void SceneLighting::SetFogStartDistance(float distance) { State().start = distance; }
float SceneLighting::fogEndDistance() { return State().end; }
void SceneLighting::SetFogEndDistance(float distance) { State().end = distance; }
const Color& SceneLighting::fogColor() { return State().color; }
void SceneLighting::SetFogColor(const Color& color) { State().color = color; }
void SceneLighting::Reset() { State() = LightingState{}; }

} // namespace km
