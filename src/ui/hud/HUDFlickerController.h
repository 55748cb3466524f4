#pragma once

#include "engine/scene/Handle.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/hud/HUDFlickerFast.h"
#include "ui/hud/HUDFlickerSlow.h"

#include <cstdint>

namespace km {

class VitalsChangeDetector;

// The near-death warning (setting NearDeathWarning): it tints the HUD's
// full-screen parent panel, the surface the screen fade also uses. An
// injured player (below 40% health) sees a red flash after each hit; a
// badly wounded one (below 20%) the red flash followed by a slow dark pulse
// that lasts until healed; at death the tint stays as it was. Nothing is
// touched while a screen fade runs or the panel is nearly opaque. An element
// of the HUD's parent panel that draws nothing itself. Main thread only.
class HUDFlickerController : public BaseScreenComponent
{
public:
    enum class PlayerCondition : int32_t
    {
        Normal = 0,
        Injured = 1,
        Wounded = 2,
        Dead = 3,
    };

    static constexpr float injuredThreshold = 0.4f;
    static constexpr float woundedThreshold = 0.2f;

    // Reads the player's vitals detector from the game manager.
    HUDFlickerController();
    ~HUDFlickerController() override;

    // One frame of the warning (the HUD calls it).
    void NextCycle();
    // Normal without a player entity.
    PlayerCondition GetPlayerCondition() const;
    // Health / maximum below the fraction.
    bool IsBelowThreshold(float threshold) const;

    const HUDFlickerFast& FlickerFast() const { return flickerFast; }
    const HUDFlickerSlow& FlickerSlow() const { return flickerSlow; }

private:
    Handle<VitalsChangeDetector> vitalsDetector;
    HUDFlickerFast flickerFast;
    HUDFlickerSlow flickerSlow;
};

} // namespace km
