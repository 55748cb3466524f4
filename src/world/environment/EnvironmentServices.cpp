/*
 * Keeps the callbacks and events through which the environment hears from the systems above it, as
 * state shared by the whole process. The callbacks start empty and are tested before use, as
 * LightSource does; the events live inside their accessors and come into being at the first call.
 * Reset brings both kinds back to the unregistered state.
 */
#include "world/environment/EnvironmentServices.h"

#include "core/game/GameManager.h"
#include "engine/render/Camera.h"
#include "utility/HookLedger.h"
#include "world/environment/ILightSourceItem.h"
#include "world/environment/SunlightManager.h"
#include "world/environment/ambient/AmbientEffectsPlayer.h"
#include "world/environment/sky/KorvanmereSky.h"
#include "world/environment/weather/WeatherManager.h"

namespace km {

// Calling an empty std::function throws std::bad_function_call, so code that uses one of these
// hooks directly has to test it first.
std::function<std::shared_ptr<ILightSourceItem>()> EnvironmentServices::PlayerLightSource;
std::function<void()> EnvironmentServices::ClearPlayerLightSource;
std::function<void(const ILightSourceItem&)> EnvironmentServices::RemovePlayerItem;

Event<>& EnvironmentServices::OnTransitionInterior()
{
    // A static inside the function is built at the first call, so a subscriber that runs during
    // static initialisation already finds a live event.
    static Event<> event;
    return event;
}

Event<>& EnvironmentServices::OnTransitionExterior()
{
    static Event<> event;
    return event;
}

Event<>& EnvironmentServices::OnTransitionDungeonInterior()
{
    static Event<> event;
    return event;
}

Event<>& EnvironmentServices::OnTransitionDungeonExterior()
{
    static Event<> event;
    return event;
}

Event<>& EnvironmentServices::OnRespawnerComplete()
{
    static Event<> event;
    return event;
}

Event<WeatherType>& EnvironmentServices::OnLoad()
{
    static Event<WeatherType> event;
    return event;
}

std::shared_ptr<ILightSourceItem> EnvironmentServices::LightSource()
{
    return PlayerLightSource ? PlayerLightSource() : nullptr;
}

void EnvironmentServices::RegisterWithGame()
{
    // The readers capture nothing and ask the manager they are handed, so a value is fetched when
    // the reader runs, not at registration.
    GameManager::RegisterPropertyReader(GameManager::Property::MainCamera,
                                        [](GameManager& manager) { return manager.MainCamera(); });
    GameManager::RegisterPropertyReader(GameManager::Property::SunlightManager,
                                        [](GameManager& manager) { return manager.SunlightManager(); });
    GameManager::RegisterPropertyReader(GameManager::Property::WeatherManager,
                                        [](GameManager& manager) { return manager.WeatherManager(); });
    GameManager::RegisterPropertyReader(GameManager::Property::SkyRig,
                                        [](GameManager& manager) { return manager.SkyRig(); });
}

void EnvironmentServices::Reset()
{
    // Assigning nullptr empties the hook, after which LightSource answers nullptr again.
    PlayerLightSource = nullptr;
    ClearPlayerLightSource = nullptr;
    RemovePlayerItem = nullptr;
    OnTransitionInterior().Clear();
    OnTransitionExterior().Clear();
    OnTransitionDungeonInterior().Clear();
    OnTransitionDungeonExterior().Clear();
    OnRespawnerComplete().Clear();
    OnLoad().Clear();
    // These two events belong to other classes; subscribers left on them would carry over into the
    // next test.
    WeatherManager::OnWeatherChange().Clear();
    AmbientEffectsPlayer::OnPlayEffect().Clear();
}

void EnvironmentServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("PlayerLightSource", PlayerLightSource);
    ledger.Add("ClearPlayerLightSource", ClearPlayerLightSource);
    ledger.Add("RemovePlayerItem", RemovePlayerItem);
}

} // namespace km
