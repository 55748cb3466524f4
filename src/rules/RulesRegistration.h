#pragma once

namespace km {

class KorvanmereEntityBehaviour;
class SceneObject;

// Registers the rules' answers into the seams of the libraries below them.
// The game calls it once at start-up.
class RulesRegistration
{
public:
    static void RegisterWithGame();
    // Loads the item catalogue when the game scene is built (once per run).
    static void LoadCatalogue();
    // Puts the player's entity on the player object: an entity behaviour of
    // the player's type and the concealment component.
    static void AddPlayerEntity(SceneObject& player);
    // Fills the start of a game's hooks of the player entity (StartServices):
    // the new character, its starting gear and level-up sums, god mode, the
    // career, and the import of a classic save's character.
    static void RegisterStart();
    // The player object's PlayerDeath hears of the death of every entity the
    // behaviour carries.
    static void ConnectPlayerDeath(KorvanmereEntityBehaviour& behaviour);

private:
    // The seams the player's entity answers.
    static void RegisterPlayer();
    // What activation, the HUD, the interface's messages and the streaming
    // world ask of the player's entity and of loot.
    static void RegisterActivationAndHUD();
};

} // namespace km
