#pragma once

#include <functional>
#include <memory>

namespace km {

class ILightSourceItem;

// What the environment asks of the subsystems above the world. Each
// registers its part at start-up; with nothing registered the player
// carries no light source item.
struct EnvironmentServices
{
    // --- the player entity ---
    // The equipped light source (the entity's lightSource); nullptr without one.
    static std::function<std::shared_ptr<ILightSourceItem>()> PlayerLightSource;
    // Clears the entity's light source.
    static std::function<void()> ClearPlayerLightSource;
    // Removes the item from the player's items.
    static std::function<void(const ILightSourceItem& item)> RemovePlayerItem;

    // The registered answer, or nullptr when nothing is registered.
    static std::shared_ptr<ILightSourceItem> LightSource();

    // Gives the game manager's start-up report the main camera and the sun.
    static void RegisterWithGame();
    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
