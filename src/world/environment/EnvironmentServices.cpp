#include "world/environment/EnvironmentServices.h"

#include "core/game/GameManager.h"
#include "engine/render/Camera.h"
#include "world/environment/ILightSourceItem.h"
#include "world/environment/SunlightManager.h"

namespace km {

std::function<std::shared_ptr<ILightSourceItem>()> EnvironmentServices::PlayerLightSource;
std::function<void()> EnvironmentServices::ClearPlayerLightSource;
std::function<void(const ILightSourceItem&)> EnvironmentServices::RemovePlayerItem;

std::shared_ptr<ILightSourceItem> EnvironmentServices::LightSource()
{
    return PlayerLightSource ? PlayerLightSource() : nullptr;
}

void EnvironmentServices::RegisterWithGame()
{
    GameManager::RegisterPropertyReader(GameManager::Property::MainCamera,
                                        [](GameManager& manager) { return manager.MainCamera(); });
    GameManager::RegisterPropertyReader(GameManager::Property::SunlightManager,
                                        [](GameManager& manager) { return manager.SunlightManager(); });
}

void EnvironmentServices::Reset()
{
    PlayerLightSource = nullptr;
    ClearPlayerLightSource = nullptr;
    RemovePlayerItem = nullptr;
}

} // namespace km
