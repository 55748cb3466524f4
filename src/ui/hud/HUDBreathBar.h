#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "ui/elements/Panel.h"

#include <memory>
#include <optional>

namespace km {

class VerticalProgress;

// The player's breath: one vertical bar as tall as the player's live
// Endurance in native units, right of the middle of the screen, yellow,
// turning dark red when less than (live Endurance >> 3) + 4 breath is left.
// Its scale is set by the HUD each frame. Without a player entity the bar
// stays full; a maximum breath of 0 shows an empty bar. Main thread only.
class HUDBreathBar : public Panel
{
public:
    static constexpr int32_t nativeBarWidth = 4;
    static constexpr int32_t nativeBreathBarWidth = 6;
    static constexpr int32_t borderSize = 10;
    static constexpr Color32 normalBreathColor{247, 239, 41, 255};
    static constexpr Color32 shortOnBreathColor{148, 12, 0, 255};

    HUDBreathBar();
    ~HUDBreathBar() override;

    // An owner's placement of the bar (parent units).
    std::optional<Vector2> CustomBreathBarPosition, CustomBreathBarSize;

    // The bar's amount; setting it lays the bar out at once.
    float Breath() const;
    void SetBreath(float value);

    // While enabled: the children, then the bar's place, size, amount and colour.
    void Update() override;

    VerticalProgress& Bar() const { return *breathBar; }

private:
    void Layout();

    std::shared_ptr<VerticalProgress> breathBar;
};

} // namespace km
