#pragma once

#include "classic_data/saves/RumorFile.h"

#include <cstdint>
#include <functional>
#include <string>

namespace km {

class HookLedger;

class MapsFile;

// What opening a classic save asks of the subsystems above the classic data
// library. Each is registered by the subsystem that owns it; a hand-off with
// nothing registered is skipped.
struct ClassicSaveServices
{
    // The world map reader of the content reader (registered by the content
    // root); null while there is none.
    static std::function<MapsFile*()> MapFileReader;
    // Forgets every location and building the player has discovered.
    static std::function<void()> ClearDiscoveryData;
    // Marks a location discovered by region and location name.
    static std::function<void(const std::string& regionName, const std::string& locationName)> DiscoverLocation;
    // Hands one classic rumour to the conversation engine.
    static std::function<void(const RumorFile::KorvanmereRumor& rumor)> ImportClassicRumor;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
