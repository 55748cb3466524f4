// The talk manager's pool of townspeople with work: drawn from the people
// of the town's named buildings when the player comes to a new location,
// and the questor named to the player who asks for work.
#include "social/talk/TalkManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/towns/RMBLayout.h"
#include "utility/KMRandom.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <random>

namespace km {

namespace {

using SG = FactionFile::SocialGroups;

// The three counters of one social group for the log.
struct GroupCount
{
    // Candidates are counted before the random draw and the other two after it, so allocated +
    // noBuilding cannot exceed candidates. Children and repeated name seeds that win the draw show
    // up only as candidates.
    int32_t candidates = 0, allocated = 0, noBuilding = 0;
};

// Index 2 takes everything that is neither merchant nor commoner. The caller lets only the three
// groups through, so there it means nobility. The log at the end of PopulateWorkPool relies on
// this order.
int32_t CountIndex(SG group) { return group == SG::Merchants ? 0 : group == SG::Commoners ? 1 : 2; }

} // namespace

// Runs at the end of GetBuildingList, whose names it copies. It walks from each building's key to
// its block and record, and tries the people of that interior as questors.
void TalkManager::PopulateWorkPool()
{
    StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    const BuildingDirectory* directory = world ? world->GetCurrentBuildingDirectory() : nullptr;
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    if (!directory || !gps)
        return;
    const int32_t locationIndex = gps->CurrentLocationIndex();
    // The pool is drawn once per location. Without this return, each rebuild of the location list
    // would draw again, and questors taken out by RemoveNpcQuestor could come back.
    if (locationIndex == exteriorUsedForQuestors)
        return;
    npcsWithWork.Clear();
    std::array<GroupCount, 3> counts{};
    const KMLocation& location = directory->LocationData();
    RMBLayout::LocationBlocks blocks;
    try
    {
        blocks = RMBLayout::GetLocationBuildingData(location);
    }
    catch (const std::exception& error)
    {
        // Without blocks the loop below has nothing to visit. The location is still marked as
        // done, so the pool stays empty until the player reaches another one.
        Log::Error(fmt::format("TalkManager: no work pool for {0}: {1}", location.Name, error.what()));
    }
    const int32_t width = location.Exterior.ExteriorData.Width;
    const int32_t mapId = location.MapTableData.MapId;
    for (const BuildingSummary& summary : blocks ? directory->Buildings() : std::vector<BuildingSummary>{})
    {
        int32_t layoutX = 0, layoutY = 0, recordIndex = 0;
        BuildingDirectory::ReverseBuildingKey(summary.buildingKey, layoutX, layoutY, recordIndex);
        // Blocks are stored row by row: with a width of 4, column 2 of row 1 is block 1 * 4 + 2 =
        // 6. A negative result becomes a huge size_t and fails the test that follows.
        const size_t blockIndex = static_cast<size_t>(layoutY * width + layoutX);
        if (blockIndex >= blocks->size())
            continue;
        const auto& records = (*blocks)[blockIndex].RmbBlock.SubRecords;
        if (recordIndex < 0 || recordIndex >= static_cast<int32_t>(records.size()))
            continue;
        std::string buildingName;
        for (const BuildingInfo& building : listBuildings)
            if (building.buildingKey == summary.buildingKey)
                buildingName = building.name;
        for (const KMBlock::RmbBlockPeopleRecord& person : records[static_cast<size_t>(recordIndex)].Interior.BlockPeopleRecords)
        {
            FactionFile::FactionData faction;
            // The faction is worked out from the person's own id together with the building type.
            // The id of that result, not the raw one, goes into the layout data below.
            GetStaticNPCFactionData(person.FactionID, summary.BuildingType, faction);
            const auto group = static_cast<SG>(faction.sgroup);
            if (group != SG::Commoners && group != SG::Merchants && group != SG::Nobility)
                continue;
            GroupCount& count = counts[static_cast<size_t>(CountIndex(group))];
            ++count.candidates;
            // Only a draw of 3 keeps the candidate, any other value drops it.
            if (Random::Range(0, 4) != 3)
                continue;
            NpcWorkEntry entry;
            StaticNPC::SetLayoutData(entry.npc, person.XPos, person.YPos, person.ZPos, person.Flags, faction.id,
                                     person.TextureArchive, person.TextureRecord, person.Position, mapId,
                                     locationIndex, summary.buildingKey);
            entry.npc.context = StaticNPC::Context::Building;
            entry.npc.locationID = static_cast<int32_t>(directory->LocationID());
            // The name seed is the key of the pool, so a second person with the same seed is
            // passed over and the first stays. The test needs the layout data, which supplies that
            // seed.
            if (StaticNPC::IsChildNPCData(entry.npc) || npcsWithWork.Contains(entry.npc.nameSeed))
                continue;
            entry.npc.buildingKey = summary.buildingKey;
            entry.npc.nameBank = gps->GetNameBankOfCurrentRegion();
            entry.socialGroup = group;
            entry.buildingName = buildingName;
            // The player is told the questor's building by name, so a person in a building without
            // one is counted but not added.
            if (!RMBLayout::IsNamedBuilding(summary.BuildingType))
            {
                ++count.noBuilding;
                continue;
            }
            // Copied first because the entry is moved into the pool in the next statement and must
            // not be read afterwards.
            const int32_t seed = entry.npc.nameSeed;
            npcsWithWork.Set(seed, std::move(entry));
            // Makes GetQuestorName speak of the entry just added. After the loop the last one
            // added remains selected until SetRandomQuestor picks another.
            selectedNpcWorkKey = seed;
            ++count.allocated;
            // The name for the log reseeds the classic generator; its state is kept.
            const uint32_t generatorSeed = KMRandom::Seed();
            const std::string questorName = GetQuestorName();
            KMRandom::SetSeed(generatorSeed);
            Log::Message(fmt::format("Added {4} questor: ns={0} bk={1} name={2} building={3} factionId={5}", seed,
                                     summary.buildingKey, questorName, buildingName,
                                     static_cast<int32_t>(group), faction.id));
        }
    }
    exteriorUsedForQuestors = locationIndex;
    const GroupCount& m = counts[0];
    const GroupCount& c = counts[1];
    const GroupCount& n = counts[2];
    // "Merchants: 2(+1)/9" means nine candidates, two of them in the pool and one more drawn but
    // in a building without a name.
    Log::Message(fmt::format("Populated work available from NPCs. (allocated+noBuilding/candidates) Merchants: "
                             "{0}(+{6})/{1}, Commoners: {2}(+{7})/{3}, Nobles: {4}(+{8})/{5}",
                             m.allocated, m.candidates, c.allocated, c.candidates, n.allocated, n.candidates,
                             m.noBuilding, c.noBuilding, n.noBuilding));
}

// The pointer leads into the pool itself, so it must not be kept across a change to the pool. It
// is null only when the pool is empty.
const TalkManager::NpcWorkEntry* TalkManager::SelectedQuestor() const
{
    if (const NpcWorkEntry* entry = npcsWithWork.Find(selectedNpcWorkKey))
        return entry;
    // The chosen questor left the pool: the pool's first entry speaks for it.
    return npcsWithWork.empty() ? nullptr : &npcsWithWork[0].second;
}

// Moves the selection that the questor getters read. The local generator is seeded from the clock,
// so the pick does not disturb the state of KMRandom, on which names depend.
void TalkManager::SetRandomQuestor()
{
    // Needed before the distribution is made: with an empty pool, size() - 1 would wrap around to
    // the largest size_t.
    if (npcsWithWork.empty())
        return;
    std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<size_t> pick(0, npcsWithWork.size() - 1);
    auto it = npcsWithWork.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(pick(generator)));
    selectedNpcWorkKey = it->first;
    Log::Message(fmt::format("TalkManager: Picked random questor. Key: {0}, Pool Size: {1}", selectedNpcWorkKey,
                             npcsWithWork.size()));
}

// Seeds KMRandom with the questor's name seed, so the same person gets the same name at each call.
// The generator is left in that state; a caller that needs the old one saves and restores it, as
// PopulateWorkPool does.
std::string TalkManager::GetQuestorName()
{
    const NpcWorkEntry* entry = SelectedQuestor();
    if (!entry || !KorvanmereCore::HasInstance())
        return {};
    KMRandom::SetSeed(static_cast<uint32_t>(entry->npc.nameSeed));
    return KorvanmereCore::Instance()->NameHelper().FullName(entry->npc.nameBank, entry->npc.gender);
}

// Falls back to male when the pool is empty.
Genders TalkManager::GetQuestorGender()
{
    const NpcWorkEntry* entry = SelectedQuestor();
    return entry ? entry->npc.gender : Genders::Male;
}

// Gives the building name stored when the pool was drawn, or an empty string without a questor.
std::string TalkManager::GetQuestorLocation()
{
    const NpcWorkEntry* entry = SelectedQuestor();
    return entry ? entry->buildingName : std::string();
}

// Leaves the selected key alone. If the selected questor is the one removed, SelectedQuestor turns
// to the first entry left.
void TalkManager::RemoveNpcQuestor(int32_t nameSeed) { npcsWithWork.Remove(nameSeed); }

} // namespace km
