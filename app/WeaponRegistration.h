#pragma once

namespace km {

class SceneObject;

// The player's first-person weapons in the game: the head bob, recoil and
// weapon manager on the player, the on-screen weapon ("Right Hand Weapon"),
// the casting hands and the crosshair; and the hooks that join them to the
// rules, the interface and the start-up steps.
struct WeaponRegistration
{
    // Adds the components to the player and its camera.
    static void AddPlayerWeapons(SceneObject& player, SceneObject& mainCamera);
    // Registers the hooks.
    static void RegisterWithGame();
};

} // namespace km
