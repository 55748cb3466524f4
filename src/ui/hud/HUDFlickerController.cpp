/*
 * Turns the player's health and the latest vitals change into one background colour for the parent
 * panel. NextCycle picks a condition, restarts or stops the two flickers from the detector's
 * health loss and gain, advances those the condition needs, and writes the tint if it changed.
 * Both flickers keep their state between calls, so NextCycle has to be called once a frame.
 */
#include "ui/hud/HUDFlickerController.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "scene/GameRulesServices.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "ui/root/UIServices.h"

namespace km {

namespace {

float SquaredDistance(const Color& a, const Color& b)
{
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

HUDFlickerController::HUDFlickerController() : vitalsDetector(HUDPlayer::Detector())
{
    flickerFast.Init();
    flickerSlow.Init();
}

HUDFlickerController::~HUDFlickerController() = default;

bool HUDFlickerController::IsBelowThreshold(float threshold) const
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    return entity && HUDPlayer::Fraction(entity->CurrentHealth(), entity->MaxHealth()) < threshold;
}

HUDFlickerController::PlayerCondition HUDFlickerController::GetPlayerCondition() const
{
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity)
        return PlayerCondition::Normal;
    // Most severe first: at 15% health both fraction tests hold, and the earlier one decides.
    if (entity->CurrentHealth() < 1)
        return PlayerCondition::Dead;
    if (IsBelowThreshold(woundedThreshold))
        return PlayerCondition::Wounded;
    if (IsBelowThreshold(injuredThreshold))
        return PlayerCondition::Injured;
    return PlayerCondition::Normal;
}

void HUDFlickerController::NextCycle()
{
    BaseScreenComponent* panel = Parent();
    if (!panel || !KorvanmereCore::Settings().NearDeathWarning() || UIServices::IsFadeInProgress() ||
        panel->BackgroundColor().a > 0.9f)
        return;

    const PlayerCondition condition = GetPlayerCondition();
    const VitalsChangeDetector* detector = vitalsDetector.Get();
    // A new hit restarts the red flash.
    if (detector && detector->HealthLost() > 0 && flickerFast.IsTimedOut)
        flickerFast.Init();
    if (detector && condition != PlayerCondition::Wounded && detector->HealthGain() > 0)
        flickerSlow.IsTimedOut = true;

    float red = 0.0f, alpha = 0.0f;
    switch (condition)
    {
    case PlayerCondition::Dead:
        return; // the tint keeps its last colour
    case PlayerCondition::Wounded:
        flickerFast.Cycle();
        // The slow pulse is timed out while the flash runs, which makes its Cycle set alpha to 0,
        // so the pulse starts from 0 when the flash ends.
        flickerSlow.IsTimedOut = !flickerFast.IsTimedOut;
        flickerSlow.Cycle();
        if (flickerFast.IsTimedOut)
            red = flickerSlow.RedValue, alpha = flickerSlow.AlphaValue;
        else
            red = flickerFast.RedValue, alpha = flickerFast.AlphaValue;
        break;
    case PlayerCondition::Injured:
        flickerFast.Cycle();
        red = flickerFast.RedValue, alpha = flickerFast.AlphaValue;
        break;
    // Red and alpha stay 0, which clears the tint. The flash is not advanced here, so one that is
    // still pending shows when health falls below 40%.
    case PlayerCondition::Normal:
        break;
    }
    const Color tint(red, 0.0f, 0.0f, alpha);
    // Skips the write for a colour within 0.00001 of the present one.
    if (SquaredDistance(tint, panel->BackgroundColor()) >= 1e-10f)
        panel->SetBackgroundColor(tint);
}

} // namespace km
