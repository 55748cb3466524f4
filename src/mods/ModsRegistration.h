#pragma once

#include <filesystem>

namespace km {

class SceneObject;

// Brings the mod system into the game: the hooks it fills (the content
// root's cache pruning, the world's wait for the mods' start, the save's mod
// lists and version test, the mobiles' mod templates) and the ModManager on
// the start-up scene's content root object.
class ModsRegistration
{
public:
    // Fills the hooks. The game calls it once at start-up.
    static void RegisterWithGame();
    // Puts the ModManager beside the content root, on an object of its own that is kept across scenes.
    static void BuildStartupScene(SceneObject& contentRoot);
    // The folder the next ModManager searches instead of the assets' "Mods"
    // (tests and tools).
    static void UseModFolder(const std::filesystem::path& folder);
    // Clears the mod system's statics (between tests).
    static void ResetStatics();
};

} // namespace km
