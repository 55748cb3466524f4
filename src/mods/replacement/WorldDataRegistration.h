#pragma once

namespace km {

// Fills the hooks of the world data, variant, sound, song, movie and book
// replacement, and registers the save owner of the world variants.
class WorldDataRegistration
{
public:
    static void RegisterWithGame();
    // Empties the replacement tables (between tests).
    static void ResetStatics();
};

} // namespace km
