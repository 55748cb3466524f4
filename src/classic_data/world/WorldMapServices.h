#pragma once

#include <cstdint>
#include <functional>

namespace km {

class HookLedger;

struct KMRegion;
struct KMLocation;

// What the world map reader asks of the subsystems above it: the mod
// system's world-data replacement, the main-story dungeon test, the quest
// machine's smaller-dungeon choice and the SmallerDungeons setting. Each is
// registered by the subsystem that owns it; with nothing registered the
// reader behaves as with no mods installed, no quests running and the
// setting off.
struct WorldMapServices
{
    // A quest's choice for the dungeons it uses.
    enum class QuestSmallerDungeonsState : int32_t
    {
        NotSet = 0,
        Disabled = 1,
        Enabled = 2,
    };

    // Appends the locations that mods add to a region; the result is ignored.
    static std::function<bool(int32_t regionIndex, KMRegion& region)> GetKMRegionAdditionalLocationData;
    // True with the complete replacement when mods replace a location.
    static std::function<bool(int32_t regionIndex, int32_t locationIndex, KMLocation& location)>
        GetKMLocationReplacementData;
    // True for the map ids of the main-story dungeons, which are never shrunk.
    static std::function<bool(int32_t mapId)> IsMainStoryDungeon;
    // The smaller-dungeon state of the quest of the first dungeon site link
    // for a map id; NotSet when there is no link or no such quest.
    static std::function<QuestSmallerDungeonsState(int32_t mapId)> GetDungeonQuestSmallerDungeonsState;
    // The SmallerDungeons setting.
    static std::function<bool()> SmallerDungeons;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
