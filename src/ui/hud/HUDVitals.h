#pragma once

#include "engine/Connection.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "ui/elements/Panel.h"

#include <memory>
#include <optional>

namespace km {

class VerticalProgress;
class VerticalProgressSmoother;
class VitalsChangeDetector;

// The three classic vertical bars of health, fatigue and magicka. The small
// HUD keeps one instance at the bottom-left corner (top-left with the
// setting HUDGoesOnTop), 10 pixels in, its scale set by the HUD each frame;
// the large HUD keeps another and places its bars itself (the Custom...
// positions and sizes).
//
// With the setting EnableVitalsIndicators on (read at construction) each
// bar shows a recent loss as a dark band that slides down after it and a
// recent gain as a light bar that the main bar slides up into (the smooth
// changes of VerticalProgressSmoother); otherwise only the three main bars
// exist and they show current / maximum every frame. With the setting
// SwapHealthAndFatigueColors the health and fatigue pictures and band
// colours change places. Without a player entity the bars stay full; a
// maximum of 0 shows an empty bar. Main thread only.
class HUDVitals : public Panel
{
public:
    static constexpr const char* healthBarFilename = "MAIN03I0.IMG";
    static constexpr const char* fatigueBarFilename = "MAIN04I0.IMG";
    static constexpr const char* magickaBarFilename = "MAIN05I0.IMG";
    static constexpr int32_t nativeBarWidth = 4;
    static constexpr int32_t nativeBarHeight = 32;
    static constexpr int32_t borderSize = 10;

    static constexpr Color healthLossColor{0.0f, 0.22f, 0.0f, 1.0f};
    static constexpr Color fatigueLossColor{0.44f, 0.0f, 0.0f, 1.0f};
    static constexpr Color magickaLossColor{0.0f, 0.0f, 0.44f, 1.0f};
    static constexpr Color healthGainColor{0.6f, 1.0f, 0.6f, 1.0f};
    static constexpr Color fatigueGainColor{1.0f, 0.5f, 0.5f, 1.0f};
    static constexpr Color magickaGainColor{0.7f, 0.7f, 1.0f, 1.0f};

    // Reads the player's vitals detector from the game manager.
    HUDVitals();
    ~HUDVitals() override;

    // --- an owner's placement of the main bars (parent units) ---
    std::optional<Vector2> CustomHealthBarPosition, CustomHealthBarSize;
    std::optional<Vector2> CustomFatigueBarPosition, CustomFatigueBarSize;
    std::optional<Vector2> CustomMagickaBarPosition, CustomMagickaBarSize;

    // The amounts (0..1) of the gain bars.
    float Health() const;
    void SetHealth(float value);
    float Fatigue() const;
    void SetFatigue(float value);
    float Magicka() const;
    void SetMagicka(float value);

    // One value for all nine bars (the parent: the bars move into that
    // panel's children).
    void SetAllHorizontalAlignment(km::HorizontalAlignment alignment);
    void SetAllVerticalAlignment(km::VerticalAlignment alignment);
    void SetAllAutoSize(AutoSizeModes mode);
    void SetAllParent(Panel* panel);

    // While enabled: the children, the layout, then the bars advance
    // (indicators on) or take current / maximum (off).
    void Update() override;

    // --- the bars, for owners and tests ---
    bool IndicatorsEnabled() const { return indicators; }
    VerticalProgressSmoother& HealthBar() const { return *healthBar; }
    VerticalProgressSmoother& FatigueBar() const { return *fatigueBar; }
    VerticalProgressSmoother& MagickaBar() const { return *magickaBar; }
    VerticalProgressSmoother& HealthBarLoss() const { return *healthBarLoss; }
    VerticalProgressSmoother& FatigueBarLoss() const { return *fatigueBarLoss; }
    VerticalProgressSmoother& MagickaBarLoss() const { return *magickaBarLoss; }
    VerticalProgress& HealthBarGain() const { return *healthBarGain; }
    VerticalProgress& FatigueBarGain() const { return *fatigueBarGain; }
    VerticalProgress& MagickaBarGain() const { return *magickaBarGain; }

private:
    enum class Vital
    {
        Health,
        Fatigue,
        Magicka,
    };
    struct Bars
    {
        VerticalProgressSmoother* main;
        VerticalProgressSmoother* loss;
        VerticalProgress* gain;
    };
    Bars BarsOf(Vital vital) const;
    template <class F>
    void ForEachBar(F f) const;
    void Layout();
    void Synchronise();
    void Advance();
    void OnVitalChanged(Vital vital);

    std::shared_ptr<VerticalProgressSmoother> healthBar, fatigueBar, magickaBar;
    std::shared_ptr<VerticalProgressSmoother> healthBarLoss, fatigueBarLoss, magickaBarLoss;
    std::shared_ptr<VerticalProgress> healthBarGain, fatigueBarGain, magickaBarGain;
    bool indicators = false;
    Handle<VitalsChangeDetector> vitalsDetector;
    Connection onReset, onHealthChanged, onFatigueChanged, onMagickaChanged;
};

} // namespace km
