/*
 * Keeps the last seen vitals as baselines and derives each frame's losses from them. Update
 * chooses between two paths: ResetVitals when the baselines are absent or a maximum has moved,
 * otherwise DeltaPass, which compares, raises the events and stores the new baselines. The
 * game-wide events hooked up in Start lead to ResetVitals too.
 */
#include "ui/hud/VitalsChangeDetector.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "scene/GameRulesServices.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

namespace {

float Percent(int32_t lost, int32_t maximum)
{
    return maximum != 0 ? static_cast<float>(lost) / static_cast<float>(maximum) : 0.0f;
}

} // namespace

Event<>& VitalsChangeDetector::OnReset()
{
    static Event<> event;
    return event;
}

void VitalsChangeDetector::Start()
{
    const auto reset = [this] { ResetVitals(); };
    onInitWorld = StreamingWorld::OnInitWorld().Add(reset);
    onLoad = GameServices::OnLoad().Add(reset);
    onCourtScreen = HUDServices::OnCourtScreen().Add(reset);
    onLargeHUDToggle = KorvanmereHUD::OnLargeHUDToggle().Add(reset);
    if (HUDPlayer::Entity())
        ResetVitals();
}

void VitalsChangeDetector::ResetVitals()
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity)
        return;
    previousMaxHealth = entity->MaxHealth();
    previousMaxFatigue = entity->MaxFatigue();
    previousMaxMagicka = entity->MaxMagicka();
    previousHealth = entity->CurrentHealth();
    previousFatigue = entity->CurrentFatigue();
    previousMagicka = entity->CurrentMagicka();
    hasBaselines = true;
    // Baselines now equal the current values, so this pass sets each loss and fraction to 0 and
    // raises no change event.
    DeltaPass();
    OnReset().Raise();
}

void VitalsChangeDetector::Update()
{
    if (GameManager::IsGamePaused())
        return;
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity)
        return;
    // If the maximum health goes from 50 to 60 and health from 40 to 50 in one frame, this resets
    // and no gain of 10 is reported.
    if (!hasBaselines || entity->MaxHealth() != previousMaxHealth || entity->MaxFatigue() != previousMaxFatigue ||
        entity->MaxMagicka() != previousMaxMagicka)
    {
        ResetVitals();
        return;
    }
    DeltaPass();
}

// Needs a player entity, which both callers check first. Health falling from 40 to 30 of 50 gives
// a loss of 10 and a fraction of 0.2.
void VitalsChangeDetector::DeltaPass()
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    const int32_t h = entity->CurrentHealth(), f = entity->CurrentFatigue(), m = entity->CurrentMagicka();
    healthLost = previousHealth - h;
    fatigueLost = previousFatigue - f;
    magickaLost = previousMagicka - m;
    healthLostPercent = Percent(healthLost, entity->MaxHealth());
    fatigueLostPercent = Percent(fatigueLost, entity->MaxFatigue());
    magickaLostPercent = Percent(magickaLost, entity->MaxMagicka());
    if (h != previousHealth)
        healthChanged.Raise(this);
    if (fatigueLost != 0)
        fatigueChanged.Raise(this);
    if (magickaLost != 0)
        magickaChanged.Raise(this);
    // The values read at the top are stored, so if a handler changes a vital during the events,
    // the next pass still sees that change.
    previousHealth = h;
    previousFatigue = f;
    previousMagicka = m;
}

} // namespace km
