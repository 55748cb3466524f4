#pragma once

#include "engine/Event.h"
#include "classic_data/world/KMLocation.h"
#include "engine/audio/AudioClip.h"
#include "world/music/SongFiles.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// What the song player and the music selection ask of the subsystems above
// the world. Each subsystem registers its part at start-up; with nothing
// registered there is no replacement music (every song plays from its
// built-in MIDI file), no movie ever starts, the building the player is in
// is a plain house and the player is never under arrest.
struct MusicServices
{
    // The building the player is in, as the player's enter/exit component
    // knows it.
    struct Building
    {
        KMLocation::BuildingTypes buildingType = KMLocation::BuildingTypes::None;
        uint32_t factionId = 0;
    };

    // --- asset replacement ---
    // A replacement of the song as a streamed clip (a file named after the
    // member with ".ogg", from the loose files or a mod). The clip reports
    // its progress in loadState(); the player starts it once it is loaded.
    static std::function<bool(SongFiles song, AudioClipPtr& clip)> TryImportSong;
    // The bytes of a replacement MIDI file for a song file name ("02.mid"
    // asks for "song_02.mid").
    static std::function<bool(const std::string& filename, std::vector<uint8_t>& bytes)> TryImportMidiSong;

    // --- movies ---
    // Raised by the movie player when a movie starts and when it ends.
    static Event<>& OnVideoStart();
    static Event<>& OnVideoEnd();

    // --- the player's enter/exit component ---
    // The building the player is in (read while the player is inside one).
    static std::function<Building()> PlayerBuilding;

    // --- the player entity ---
    // The player is under arrest.
    static std::function<bool()> PlayerArrested;

    // The registered answer, or false when nothing is registered.
    static bool ImportSong(SongFiles song, AudioClipPtr& clip);
    static bool ImportMidiSong(const std::string& filename, std::vector<uint8_t>& bytes);
    // The registered answer, or a house of no faction.
    static Building CurrentBuilding();
    // The registered answer, or false.
    static bool IsPlayerArrested();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and clears the events (used between tests).
    static void Reset();
};

} // namespace km
