#pragma once

#include "player/transitions/PlayerPositionData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;
class KorvanmereEntityBehaviour;

// What magic asks of the libraries above it, by provider. With nothing
// registered: mods bring no "SpellRecords.json", so the standard spells are
// the classic table alone, saved bundles cast by enemies come back without
// their caster, and the teleport spell can neither set an anchor nor move
// the player (it logs that it found no player position).
// their caster, and the curses start and end no quest (the first ask of
// each kind is logged).
struct MagicServices
{
    // One text asset of an enabled mod.
    struct ModTextAsset
    {
        std::string modTitle;
        std::string text;
    };

    // --- mods ---
    // The text assets of that name in the enabled mods, in load order.
    static std::function<std::vector<ModTextAsset>(const std::string& assetName)> FindModTextAssets;

    // --- save ---
    // The enemy registered under a load id, for saved bundles' casters:
    // none when no enemy has that id; an enemy without an entity behaviour
    // answers nullptr.
    static std::function<std::optional<KorvanmereEntityBehaviour*>(uint64_t loadID)> EnemyOfLoadID;
    // The player's position record as a save would write it now.
    static std::function<PlayerPositionData_v1()> GetPlayerPositionData;
    // Puts the player back at a saved position record.
    static std::function<void(const PlayerPositionData_v1& data)> RestorePlayerPosition;

    // --- windows ---
    // Opens the merchant window in its identify mode as a spell: each item
    // succeeds by the chance, each use costs the spell points.
    static std::function<void(int32_t chance, int32_t cost)> OpenIdentifySpellWindow;

    // --- quests ---
    // Starts the quest of that name on behalf of a faction (0 for none).
    static std::function<void(const std::string& questName, int32_t factionId)> StartQuest;
    // Asks the quest lists for a quest of the guild group for a member of
    // the faction at that reputation and level, and starts it; false when
    // the lists offer none.
    static std::function<bool(int32_t guildGroup, int32_t factionId, int32_t reputation, int32_t level)>
        StartGuildQuest;
    // Whether any quest of that name is held, active or not.
    static std::function<bool(const std::string& questName)> HasQuest;
    // Tombstones every quest of that name, active or not.
    static std::function<void(const std::string& questName)> TombstoneQuests;
    // Tombstones every active quest whose name starts with the prefix.
    static std::function<void(const std::string& prefix)> TombstoneActiveQuestsStartingWith;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
