// The player's region records: condition flags, the new game's state, the
// drift of reputations, and the room rentals.
#include "classic_data/character/RegionDataRecord.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "rules/player/RegionDataFlags.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <algorithm>
#include <vector>

namespace km {

namespace {

// The inclusive range a flag's value is drawn from; {0, 0} for flags that
// have none (and are never turned on).
struct ValueRange
{
    uint8_t min;
    uint8_t max;
};

// The index is the flag's numeric value, so the rows must keep the order of RegionDataFlags, and a
// new flag needs its row at the same place.
constexpr std::array<ValueRange, 29> kValueRanges{{
    {5, 10},  {5, 10}, {5, 10},  {5, 10}, // war
    {5, 30},  {5, 30}, {5, 30},           // plague
    {5, 30},  {5, 30}, {5, 30},           // famine
    {5, 10},                              // witch burnings
    {1, 10},                              // crime wave
    {10, 100},                            // new ruler
    {10, 20},                             // bad harvest
    {1, 20},  {1, 1},  {1, 1},  {1, 1},   // the thieves' guild master
    {10, 100},                            // persecuted temple
    {10, 20}, {10, 20},                   // prices
    {1, 1},   {1, 1},  {1, 1},            // holidays
    {5, 30},  {1, 1},                     // the mad wizard
    {0, 0},   {0, 0},  {0, 0},
}};

constexpr int32_t RegionSlots = 29;
constexpr int32_t InitialSimulationSteps = 12;

// Without a core the time is 0, so GetRemainingHours then counts a rental's whole expiry time as
// still left.
uint64_t NowInSeconds()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToSeconds() : 0;
}

} // namespace

// Flags that share a group exclude one another: if the group is marked, all its flags are cleared
// before this one is set, which is how one stage replaces the previous. Turning on a flag that is
// already on draws a new value. Unknown flags and those with a maximum of 0 are ignored.
void TurnOnConditionFlag(RegionDataRecord& record, RegionDataFlags flag)
{
    const auto id = static_cast<int32_t>(flag);
    if (id < 0 || id >= RegionSlots || kValueRanges[static_cast<size_t>(id)].max == 0)
        return;
    const uint8_t group = flagsToFlags2Map[static_cast<size_t>(id)];
    if (record.Flags2[group])
        for (int32_t i = 0; i < RegionSlots; ++i)
            if (flagsToFlags2Map[static_cast<size_t>(i)] == group)
                record.Flags[static_cast<size_t>(i)] = false;
    const ValueRange range = kValueRanges[static_cast<size_t>(id)];
    // The upper bound is exclusive, so 1 is added: a range of 5 to 10 calls for 5 and 11.
    record.Values[static_cast<size_t>(id)] = static_cast<uint8_t>(Random::Range(range.min, range.max + 1));
    record.Flags[static_cast<size_t>(id)] = true;
    record.Flags2[group] = true;
}

void TurnOffConditionFlag(RegionDataRecord& record, RegionDataFlags flag)
{
    const auto id = static_cast<int32_t>(flag);
    if (id < 0 || id >= RegionSlots)
        return;
    record.Flags[static_cast<size_t>(id)] = false;
    // Clearing the mark of the whole group fits only while at most one of its flags is on. The
    // drawn value stays in the record.
    record.Flags2[flagsToFlags2Map[static_cast<size_t>(id)]] = false;
}

void PlayerEntity::TurnOnConditionFlag(int32_t regionID, RegionDataFlags flagID)
{
    if (regionID >= 0 && regionID < RegionCount)
        km::TurnOnConditionFlag(regionData[static_cast<size_t>(regionID)], flagID);
}

void PlayerEntity::TurnOffConditionFlag(int32_t regionID, RegionDataFlags flagID)
{
    if (regionID >= 0 && regionID < RegionCount)
        km::TurnOffConditionFlag(regionData[static_cast<size_t>(regionID)], flagID);
}

void PlayerEntity::InitializeRegionData()
{
    FormulaHelper::RandomizeInitialRegionalPrices(regionData);
    for (RegionDataRecord& region : regionData)
    {
        // The prices are drawn first and carried over the reset, which would otherwise wipe them.
        // The simulation comes last because it writes flags into the cleared records.
        const uint16_t price = region.PriceAdjustment;
        region = RegionDataRecord{};
        region.PriceAdjustment = price;
    }
    for (int32_t i = 0; i < InitialSimulationSteps; ++i)
    {
        // Each of the 12 steps shifts power twice, once alone and once with the conditions, so a
        // new game starts after 24 updates.
        RegionPowerAndConditionsUpdate(false);
        RegionPowerAndConditionsUpdate(true);
    }
}

void PlayerEntity::ClampLegalReputations()
{
    for (RegionDataRecord& region : regionData)
        region.LegalRep = std::clamp<int16_t>(region.LegalRep, -100, 100);
}

void PlayerEntity::NormalizeReputations()
{
    // Clamping first means a reputation of 150 becomes 100 and then 99, and not 149. Each value
    // then moves one point towards 0 and rests there.
    ClampLegalReputations();
    for (RegionDataRecord& region : regionData)
    {
        if (region.LegalRep < 0)
            ++region.LegalRep;
        else if (region.LegalRep > 0)
            --region.LegalRep;
    }
    // The ids are copied first so that changing reputations cannot disturb the walk over the
    // dictionary.
    std::vector<int32_t> ids;
    ids.reserve(factionData.FactionDict().size());
    for (const auto& [id, faction] : factionData.FactionDict())
        ids.push_back(id);
    for (const int32_t id : ids)
    {
        const int32_t reputation = factionData.GetReputation(id);
        if (reputation < 0)
            factionData.ChangeReputation(id, 1, false);
        else if (reputation >= 1)
            factionData.ChangeReputation(id, -1, false);
    }
}

// The pointer leads into the player's own list and holds only until that list changes; null means
// no such rental. GetRentedRooms returns copies instead.
const RoomRental_v1* PlayerEntity::GetRentedRoom(int32_t mapId, int32_t buildingKey) const
{
    for (const RoomRental_v1& room : rentedRooms)
        if (room.mapID == mapId && room.buildingKey == buildingKey)
            return &room;
    return nullptr;
}

std::vector<RoomRental_v1> PlayerEntity::GetRentedRooms(int32_t mapId) const
{
    std::vector<RoomRental_v1> rooms;
    for (const RoomRental_v1& room : rentedRooms)
        if (room.mapID == mapId)
            rooms.push_back(room);
    return rooms;
}

int32_t PlayerEntity::GetRemainingHours(const RoomRental_v1* room)
{
    if (!room)
        return -1;
    // Both times are made signed before subtracting, so an expired rental gives a negative number
    // instead of wrapping round. 3601 seconds left give 2 hours, 3600 give 1, and -1800 give 0.
    const int64_t left = static_cast<int64_t>(room->expiryTime) - static_cast<int64_t>(NowInSeconds());
    // The ceiling of a signed division by 3600.
    const int64_t hours = left / 3600 + (left % 3600 > 0 ? 1 : 0);
    return static_cast<int32_t>(hours);
}

void PlayerEntity::RemoveExpiredRentedRooms()
{
    std::vector<RoomRental_v1> expired;
    std::erase_if(rentedRooms, [&expired](const RoomRental_v1& room) {
        // One second left still rounds up to an hour, so a room goes only once its time is fully
        // used up. The copies keep the map and building ids for the scene removal after the erase,
        // and the list is trimmed even when that hook is unset.
        if (GetRemainingHours(&room) >= 1)
            return false;
        expired.push_back(room);
        return true;
    });
    if (!RulesServices::RemovePermanentScene)
        return;
    for (const RoomRental_v1& room : expired)
        RulesServices::RemovePermanentScene(KorvanmereInterior::GetSceneName(room.mapID, room.buildingKey));
}

} // namespace km
