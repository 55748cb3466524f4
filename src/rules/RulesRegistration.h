#pragma once

namespace km {

// Registers the rules' answers into the seams of the libraries below them.
// The game calls it once at start-up.
class RulesRegistration
{
public:
    static void RegisterWithGame();
    // Loads the item catalogue when the game scene is built (once per run).
    static void LoadCatalogue();
};

} // namespace km
