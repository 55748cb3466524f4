/*
 * Gives the HUD null-tolerant access to the player's parts: most getters pass a small lambda to
 * Lookup, which turns a missing manager or a failed search into nullptr, while Entity asks
 * GameRulesServices and IsPaused asks GameManager directly.
 */
#include "ui/hud/HUDPlayer.h"

#include "core/game/GameManager.h"
#include "engine/render/Camera.h"
#include "player/PlayerMouseLook.h"
#include "scene/GameRulesServices.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "world/streaming/PlayerGPS.h"

#include <exception>

namespace km {

namespace {

// A game manager lookup; nullptr when the scene lacks what it looks for.
template <class F>
auto Lookup(F lookup) -> decltype(lookup(*GameManager::Instance()))
{
    // The instance is tested before Instance() is called, and a search that throws ends in nullptr
    // too, so callers need only a null test.
    if (!GameManager::HasInstance())
        return nullptr;
    try
    {
        return lookup(*GameManager::Instance());
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

} // namespace

IPlayerEntity* HUDPlayer::Entity() { return GameRulesServices::Player(); }

SceneObject* HUDPlayer::Object()
{
    return Lookup([](GameManager& manager) { return manager.PlayerObject(); });
}

VitalsChangeDetector* HUDPlayer::Detector()
{
    return Lookup([](GameManager& manager) { return manager.VitalsChangeDetector<VitalsChangeDetector>(); });
}

PlayerGPS* HUDPlayer::GPS()
{
    return Lookup([](GameManager& manager) { return manager.PlayerGPS<PlayerGPS>(); });
}

Camera* HUDPlayer::MainCamera()
{
    return Lookup([](GameManager& manager) { return manager.MainCamera<Camera>(); });
}

bool HUDPlayer::CursorActive()
{
    const PlayerMouseLook* look = Lookup([](GameManager& manager) { return manager.PlayerMouseLook<PlayerMouseLook>(); });
    return look && look->cursorActive;
}

bool HUDPlayer::IsPaused() { return GameManager::IsGamePaused(); }

float HUDPlayer::Fraction(int32_t current, int32_t maximum)
{
    // The casts come before the division: 20 of 50 gives 0.4, where integers would give 0. The
    // result is not clamped, so 60 of 50 gives 1.2.
    return maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
}

} // namespace km
