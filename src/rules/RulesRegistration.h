#pragma once

namespace km {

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
    // A new character becomes the player: a new document (the Mage's
    // career, a Zizaru man, "Nameless") assigned at level 1 with rolled
    // health and full vitals, the clock's minute and the level-up sums
    // taken, and its summary logged.
    static void StartNewCharacter();

private:
    // The seams the player's entity answers.
    static void RegisterPlayer();
};

} // namespace km
