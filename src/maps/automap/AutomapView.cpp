// The automap's view state: the render modes (global keywords) and the
// slice height above which the copy is cut away.
#include "maps/automap/Automap.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderPropertyId.h"

#include <limits>

namespace km {

// Sets both keywords on each call, so leaving a mode also switches its keyword off; Cutout is both
// off. Solid shares the transparent keyword and differs in UpdateSlicingPositionY, which is not
// called here.
void Automap::SetRenderMode(AutomapRenderMode mode)
{
    currentAutomapRenderMode = mode;
    ShaderGlobals::SetKeyword(wireframeKeyword, mode == AutomapRenderMode::Wireframe);
    ShaderGlobals::SetKeyword(transparentKeyword,
                              mode == AutomapRenderMode::Transparent || mode == AutomapRenderMode::Solid);
}

// Wraps from 3 to 0, so Cutout follows Solid; a fifth mode would need the 4 raised.
void Automap::SwitchToNextAutomapRenderMode()
{
    SetRenderMode(static_cast<AutomapRenderMode>((static_cast<int32_t>(currentAutomapRenderMode) + 1) % 4));
}

float Automap::SlicingWorldPositionY() const
{
    return ShaderGlobals::Find(ShaderPropertyId::Of(slicePropertyName)) ? ShaderGlobals::Get<float>(slicePropertyName)
                                                                      : 0.0f;
}

void Automap::UpdateSlicingPositionY()
{
    // The largest float lies above all geometry, so nothing is cut. Otherwise the cut follows the
    // eye: an eye at 10 with a bias of 2 gives 12.
    float height = std::numeric_limits<float>::max();
    if (currentAutomapRenderMode != AutomapRenderMode::Solid && !KorvanmereCore::Settings().AutomapAlwaysMaxOutSliceLevel())
        height = EyePosition().y + slicingBiasY;
    ShaderGlobals::Set(slicePropertyName, ShaderValue(height));
}

} // namespace km
