/*
 * Shows the player's health, fatigue and magicka as vertical bars, with optional bands for recent
 * changes. Each vital has a main, a loss and a gain bar, and BarsOf hands out that trio so most
 * code can treat the vitals alike. An enabled Update lays the bars out, then either copies the
 * current fractions in (Synchronise) or moves running changes on by a step (Advance). Those
 * changes begin in OnVitalChanged, called by the vitals detector, and a detector reset ends them
 * through Synchronise.
 */
#include "ui/hud/HUDVitals.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "scene/GameRulesServices.h"
#include "ui/elements/VerticalProgressSmoother.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

// Builds all nine bars whatever the settings say, so BarsOf never yields a null pointer, but adds
// the loss and gain bars as children only with indicators on. The settings are read once, so a
// later change does not reach this instance.
HUDVitals::HUDVitals()
    : healthBar(std::make_shared<VerticalProgressSmoother>()),
      fatigueBar(std::make_shared<VerticalProgressSmoother>()),
      magickaBar(std::make_shared<VerticalProgressSmoother>()),
      healthBarLoss(std::make_shared<VerticalProgressSmoother>()),
      fatigueBarLoss(std::make_shared<VerticalProgressSmoother>()),
      magickaBarLoss(std::make_shared<VerticalProgressSmoother>()),
      healthBarGain(std::make_shared<VerticalProgress>()),
      fatigueBarGain(std::make_shared<VerticalProgress>()),
      magickaBarGain(std::make_shared<VerticalProgress>())
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    indicators = settings.EnableVitalsIndicators();
    const bool swap = settings.SwapHealthAndFatigueColors();

    // Health and fatigue change places with the swap setting; magicka never does.
    healthBar->ProgressTexture =
        KorvanmereUI::GetTextureFromImg(swap ? fatigueBarFilename : healthBarFilename, TextureFormat::ARGB32, true);
    fatigueBar->ProgressTexture =
        KorvanmereUI::GetTextureFromImg(swap ? healthBarFilename : fatigueBarFilename, TextureFormat::ARGB32, true);
    magickaBar->ProgressTexture = KorvanmereUI::GetTextureFromImg(magickaBarFilename, TextureFormat::ARGB32, true);
    healthBarLoss->SetColor(swap ? fatigueLossColor : healthLossColor);
    fatigueBarLoss->SetColor(swap ? healthLossColor : fatigueLossColor);
    magickaBarLoss->SetColor(magickaLossColor);
    healthBarGain->SetColor(swap ? fatigueGainColor : healthGainColor);
    fatigueBarGain->SetColor(swap ? healthGainColor : fatigueGainColor);
    magickaBarGain->SetColor(magickaGainColor);

    SetBackgroundColor(Color::clear());
    SetHorizontalAlignment(km::HorizontalAlignment::Left);
    const km::VerticalAlignment vertical =
        settings.HUDGoesOnTop() ? km::VerticalAlignment::Top : km::VerticalAlignment::Bottom;
    SetVerticalAlignment(vertical);
    SetMargins(Margins::All, borderSize);
    for (VerticalProgress* bar : {healthBar.get(), fatigueBar.get(), magickaBar.get()})
        bar->SetVerticalAlignment(vertical);
    // Loss bars go in ahead of gain bars, so a gain bar covers its loss bar where both reach the
    // same level, as they do after a gain.
    if (indicators)
    {
        // Under the main bars, which draw on top.
        for (const std::shared_ptr<VerticalProgress>& bar :
             std::initializer_list<std::shared_ptr<VerticalProgress>>{healthBarLoss, fatigueBarLoss, magickaBarLoss,
                                                                       healthBarGain, fatigueBarGain, magickaBarGain})
        {
            bar->SetVerticalAlignment(vertical);
            Components().Add(bar);
        }
    }
    Components().Add(healthBar);
    Components().Add(fatigueBar);
    Components().Add(magickaBar);

    onReset = VitalsChangeDetector::OnReset().Add([this] { Synchronise(); });
    // The detector is looked up only here, so it must exist before this panel is built; otherwise
    // the three change handlers are never connected and no loss or gain slides.
    vitalsDetector = HUDPlayer::Detector();
    if (VitalsChangeDetector* detector = vitalsDetector.Get())
    {
        onHealthChanged = detector->HealthChanged().Add([this](VitalsChangeDetector*) { OnVitalChanged(Vital::Health); });
        onFatigueChanged =
            detector->FatigueChanged().Add([this](VitalsChangeDetector*) { OnVitalChanged(Vital::Fatigue); });
        onMagickaChanged =
            detector->MagickaChanged().Add([this](VitalsChangeDetector*) { OnVitalChanged(Vital::Magicka); });
    }
}

HUDVitals::~HUDVitals() = default;

// These accessors use the gain bar, which jumps to a new level while the main bar may still be
// sliding. With indicators on, a value set here lasts until Advance or a change event writes the
// entity's fraction over it.
float HUDVitals::Health() const { return healthBarGain->Amount(); }
void HUDVitals::SetHealth(float value) { healthBarGain->SetAmount(value); }
float HUDVitals::Fatigue() const { return fatigueBarGain->Amount(); }
void HUDVitals::SetFatigue(float value) { fatigueBarGain->SetAmount(value); }
float HUDVitals::Magicka() const { return magickaBarGain->Amount(); }
void HUDVitals::SetMagicka(float value) { magickaBarGain->SetAmount(value); }

// The pointers are borrowed from the shared members. Magicka leaves the switch for the final
// return, so every path returns a trio.
HUDVitals::Bars HUDVitals::BarsOf(Vital vital) const
{
    switch (vital)
    {
    case Vital::Health:
        return {healthBar.get(), healthBarLoss.get(), healthBarGain.get()};
    case Vital::Fatigue:
        return {fatigueBar.get(), fatigueBarLoss.get(), fatigueBarGain.get()};
    case Vital::Magicka:
        break;
    }
    return {magickaBar.get(), magickaBarLoss.get(), magickaBarGain.get()};
}

// Also visits loss and gain bars that are not children because indicators are off.
template <class F>
void HUDVitals::ForEachBar(F f) const
{
    for (Vital vital : {Vital::Health, Vital::Fatigue, Vital::Magicka})
    {
        const Bars bars = BarsOf(vital);
        f(*bars.main);
        f(*bars.loss);
        f(*bars.gain);
    }
}

void HUDVitals::SetAllHorizontalAlignment(km::HorizontalAlignment alignment)
{
    ForEachBar([&](VerticalProgress& bar) { bar.SetHorizontalAlignment(alignment); });
}

void HUDVitals::SetAllVerticalAlignment(km::VerticalAlignment alignment)
{
    ForEachBar([&](VerticalProgress& bar) { bar.SetVerticalAlignment(alignment); });
}

void HUDVitals::SetAllAutoSize(AutoSizeModes mode)
{
    ForEachBar([&](VerticalProgress& bar) { bar.SetAutoSize(mode); });
}

// Moves only bars that are still children here, so a repeated call finds none. This panel keeps
// its own pointers and goes on placing and filling the moved bars.
void HUDVitals::SetAllParent(Panel* panel)
{
    if (!panel || panel == this)
        return;
    // The bars this panel holds move to the other panel, in their order.
    std::vector<std::shared_ptr<BaseScreenComponent>> bars;
    // Gathered first, because removing children inside this loop would change the container being
    // walked.
    for (const std::shared_ptr<BaseScreenComponent>& child : Components())
        if (dynamic_cast<VerticalProgress*>(child.get()))
            bars.push_back(child);
    for (const std::shared_ptr<BaseScreenComponent>& bar : bars)
    {
        Components().Remove(bar.get());
        panel->Components().Add(bar);
    }
}

// While disabled, nothing is laid out or stepped, but change events still reach OnVitalChanged and
// their slides wait for the next enabled frame.
void HUDVitals::Update()
{
    if (!Enabled())
        return;
    Panel::Update();
    Layout();
    if (indicators)
        Advance();
    else
        Synchronise();
}

// Three bars and two gaps, each one bar wide, make the panel 5 * w across. At a scale of 2, w is 8
// and h is 64, so the panel is 40 wide and the bars start 0, 16 and 32 from the origin.
void HUDVitals::Layout()
{
    const Vector2 scale = Scale();
    const float w = static_cast<float>(nativeBarWidth) * scale.x;
    const float h = static_cast<float>(nativeBarHeight) * scale.y;
    SetSize(Vector2(5.0f * w, h));
    const Vector2 origin = Position();
    const struct
    {
        Vital vital;
        const std::optional<Vector2>& position;
        const std::optional<Vector2>& size;
        float x;
    } placements[] = {
        {Vital::Health, CustomHealthBarPosition, CustomHealthBarSize, 0.0f},
        {Vital::Fatigue, CustomFatigueBarPosition, CustomFatigueBarSize, 2.0f * w},
        {Vital::Magicka, CustomMagickaBarPosition, CustomMagickaBarSize, 4.0f * w},
    };
    for (const auto& p : placements)
    {
        const Bars bars = BarsOf(p.vital);
        // A custom position is used as given, without the origin added; position and size can be
        // overridden separately.
        bars.main->SetPosition(p.position ? *p.position : origin + Vector2(p.x, 0.0f));
        bars.main->SetSize(p.size ? *p.size : Vector2(w, h));
        if (!indicators)
            continue;
        for (VerticalProgress* bar : {static_cast<VerticalProgress*>(bars.loss), bars.gain})
        {
            bar->SetPosition(bars.main->Position());
            bar->SetSize(bars.main->Size());
        }
    }
}

// Without an entity the bars keep their last amounts. This runs every frame with indicators off,
// and on a detector reset in both modes.
void HUDVitals::Synchronise()
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity)
        return;
    // A running change would write its old target over the synchronised level.
    for (Vital vital : {Vital::Health, Vital::Fatigue, Vital::Magicka})
    {
        const Bars bars = BarsOf(vital);
        bars.main->StopSmoothChange();
        bars.loss->StopSmoothChange();
    }
    healthBar->SetAmount(HUDPlayer::Fraction(entity->CurrentHealth(), entity->MaxHealth()));
    fatigueBar->SetAmount(HUDPlayer::Fraction(entity->CurrentFatigue(), entity->MaxFatigue()));
    magickaBar->SetAmount(HUDPlayer::Fraction(entity->CurrentMagicka(), entity->MaxMagicka()));
    if (!indicators)
        return;
    for (Vital vital : {Vital::Health, Vital::Fatigue, Vital::Magicka})
    {
        const Bars bars = BarsOf(vital);
        bars.gain->SetAmount(bars.main->Amount());
        bars.loss->SetAmount(bars.main->Amount());
    }
}

// Only the gain bars take the entity's level directly; main and loss bars step the changes
// OnVitalChanged began, even without an entity.
void HUDVitals::Advance()
{
    if (const IPlayerEntity* entity = HUDPlayer::Entity())
    {
        healthBarGain->SetAmount(HUDPlayer::Fraction(entity->CurrentHealth(), entity->MaxHealth()));
        fatigueBarGain->SetAmount(HUDPlayer::Fraction(entity->CurrentFatigue(), entity->MaxFatigue()));
        magickaBarGain->SetAmount(HUDPlayer::Fraction(entity->CurrentMagicka(), entity->MaxMagicka()));
    }
    for (Vital vital : {Vital::Health, Vital::Fatigue, Vital::Magicka})
    {
        const Bars bars = BarsOf(vital);
        bars.loss->Cycle();
        bars.main->Cycle();
    }
}

void HUDVitals::OnVitalChanged(Vital vital)
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    const VitalsChangeDetector* detector = vitalsDetector.Get();
    if (!indicators || !entity || !detector)
        return;
    const Bars bars = BarsOf(vital);
    int32_t lost = 0;
    float lostPercent = 0.0f;
    switch (vital)
    {
    case Vital::Health:
        bars.gain->SetAmount(HUDPlayer::Fraction(entity->CurrentHealth(), entity->MaxHealth()));
        lost = detector->HealthLost();
        lostPercent = detector->HealthLostPercent();
        break;
    case Vital::Fatigue:
        bars.gain->SetAmount(HUDPlayer::Fraction(entity->CurrentFatigue(), entity->MaxFatigue()));
        lost = detector->FatigueLost();
        lostPercent = detector->FatigueLostPercent();
        break;
    case Vital::Magicka:
        bars.gain->SetAmount(HUDPlayer::Fraction(entity->CurrentMagicka(), entity->MaxMagicka()));
        lost = detector->MagickaLost();
        lostPercent = detector->MagickaLostPercent();
        break;
    }
    if (lost == 0)
        return;
    if (lost > 0)
        bars.main->SetAmount(bars.main->Amount() - lostPercent); // drops at once
    else
        bars.loss->SetAmount(bars.loss->Amount() - lostPercent); // rises by the gain at once
    // Both head for the gain bar's level, so that bar must be set first. The bar that has just
    // jumped is included because it may have been in mid-slide and so have missed the true
    // fraction.
    bars.main->BeginSmoothChange(bars.gain->Amount());
    bars.loss->BeginSmoothChange(bars.gain->Amount());
}

} // namespace km
