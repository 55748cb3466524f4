#pragma once

namespace km {

// Brings the built-in game extensions into the game: each enters the mod
// code seam under its package's fixed GUID, so that its Start entry point
// runs when the mod manager starts that package. Downloaded mods stay
// assets only.
class ExtensionsRegistration
{
public:
    // The travel extension's package GUID.
    static constexpr const char* TravelOptionsGUID = "korvanmere.travel-options";
    // The archaeologists extension's package GUID.
    static constexpr const char* ArchaeologistsGUID = "korvanmere.archaeologists";
    // The animated townspeople extension's package GUID.
    static constexpr const char* AnimatedPeopleGUID = "korvanmere.animated-people";

    // Registers the extensions' code providers. The game calls it once at start-up.
    static void RegisterWithGame();
    // Clears the extensions' statics (between tests).
    static void ResetStatics();
};

} // namespace km
