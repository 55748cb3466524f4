#pragma once

#include "windows/services/spells/ModSpellIconPackSource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// What the windows ask of the libraries beside them. With nothing
// registered the local clock is read from the system clock, and the pause
// menu's entry of the mods' settings is disabled (no mod's settings change
// during play).
struct WindowsServices
{
    // --- the mods' live settings (mods) ---
    // The titles of the mods whose settings can change during play, in load order.
    static std::function<std::vector<std::string>()> LiveSettingsMods;
    // Pushes the settings window of the mod of that title, its changes reaching the mod at once.
    static std::function<void(const std::string& title)> OpenModSettings;

    // --- the mods' spell icon packs (mods) ---
    // The enabled mods that contribute spell icon packs, last loaded first;
    // without it the spell icons come from the folders only.
    static std::function<std::vector<ModSpellIconPackSource>()> ModSpellIconPacks;

    // --- the local clock (save) ---
    // The millisecond part (0 to 999) of the current local time: the seed of
    // a biography answered at random.
    static std::function<int32_t()> LocalTimeMilliseconds;

    // --- the quest machine (quests) ---
    // One tick of the quest machine (the rest window's, after each 10 game
    // minutes); without it no quest moves on while the player rests.
    static std::function<void()> TickQuests;

    // The registered answer, else the system clock's millisecond part.
    static int32_t CurrentLocalMilliseconds();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
