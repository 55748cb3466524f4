/*
 * Shows the player's remaining breath as a vertical bar whose height follows live Endurance. Each
 * enabled update places the bar first, then takes its amount and colour from the player entity;
 * without an entity all of these stay as they were.
 */
#include "ui/hud/HUDBreathBar.h"

#include "scene/GameRulesServices.h"
#include "ui/elements/VerticalProgress.h"
#include "ui/hud/HUDPlayer.h"

namespace km {

HUDBreathBar::HUDBreathBar() : breathBar(std::make_shared<VerticalProgress>())
{
    SetBackgroundColor(Color::clear());
    SetHorizontalAlignment(km::HorizontalAlignment::Left);
    // At the bottom even when the vitals go on top.
    SetVerticalAlignment(km::VerticalAlignment::Bottom);
    SetMargins(Margins::All, borderSize);
    breathBar->SetColor(normalBreathColor);
    Components().Add(breathBar);
}

HUDBreathBar::~HUDBreathBar() = default;

float HUDBreathBar::Breath() const { return breathBar->Amount(); }

// The value lasts until the next enabled Update with a player entity, which overwrites it.
void HUDBreathBar::SetBreath(float value)
{
    breathBar->SetAmount(value);
    Layout();
}

void HUDBreathBar::Update()
{
    if (!Enabled())
        return;
    Panel::Update();
    Layout();
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity)
        return;
    breathBar->SetAmount(HUDPlayer::Fraction(entity->CurrentBreath(), entity->MaxBreath()));
    // With Endurance 50 the threshold is 6 + 4 = 10: a breath of 9 turns the bar red, 10 does not.
    const bool shortOfBreath = entity->CurrentBreath() < (entity->LiveEndurance() >> 3) + 4;
    breathBar->SetColor(shortOfBreath ? shortOnBreathColor : normalBreathColor);
}

void HUDBreathBar::Layout()
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity)
        return;
    const float e = static_cast<float>(entity->LiveEndurance());
    const Vector2 s = Scale();
    // Subtracting the height keeps the lower edge fixed: at scale 1, Endurance 50 puts the top 142
    // above the panel's position and the bottom 92 above it.
    breathBar->SetPosition(CustomBreathBarPosition ? *CustomBreathBarPosition
                                                   : Position() + Vector2(306.0f * s.x, -92.0f * s.y - e * s.y));
    breathBar->SetSize(CustomBreathBarSize ? *CustomBreathBarSize : Vector2(6.0f * s.x, e * s.y));
}

} // namespace km
