/*
 * Saves the global fog flag and clears it before rendering, so the post-render call can restore
 * it.
 */
#include "scene/retro/NoFogCamera.h"

#include "engine/render/SceneLighting.h"

namespace km {

void NoFogCamera::OnPreRender(Camera&)
{
    doWeHaveFogInScene_ = SceneLighting::fog();
    SceneLighting::SetFog(false);
}

void NoFogCamera::OnPostRender(Camera&) { SceneLighting::SetFog(doWeHaveFogInScene_); }

} // namespace km
