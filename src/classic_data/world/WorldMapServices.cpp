/*
 * Defines the static hooks through which the world map reader reaches other subsystems. They start
 * empty, and calling an empty std::function throws, so a caller has to test a hook before using
 * it.
 */
#include "classic_data/world/WorldMapServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(int32_t, KMRegion&)> WorldMapServices::GetKMRegionAdditionalLocationData;
std::function<bool(int32_t, int32_t, KMLocation&)> WorldMapServices::GetKMLocationReplacementData;
std::function<bool(int32_t)> WorldMapServices::IsMainStoryDungeon;
std::function<WorldMapServices::QuestSmallerDungeonsState(int32_t)>
    WorldMapServices::GetDungeonQuestSmallerDungeonsState;
std::function<bool()> WorldMapServices::SmallerDungeons;

// A hook added to the struct has to be cleared here too, or it would outlive a reset.
void WorldMapServices::Reset()
{
    GetKMRegionAdditionalLocationData = nullptr;
    GetKMLocationReplacementData = nullptr;
    IsMainStoryDungeon = nullptr;
    GetDungeonQuestSmallerDungeonsState = nullptr;
    SmallerDungeons = nullptr;
}

// The names are plain strings and must be kept in step with the members by hand.
void WorldMapServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("GetKMRegionAdditionalLocationData", GetKMRegionAdditionalLocationData);
    ledger.Add("GetKMLocationReplacementData", GetKMLocationReplacementData);
    ledger.Add("IsMainStoryDungeon", IsMainStoryDungeon);
    ledger.Add("GetDungeonQuestSmallerDungeonsState", GetDungeonQuestSmallerDungeonsState);
    ledger.Add("SmallerDungeons", SmallerDungeons);
}

} // namespace km
