// Time passing for the player: the daily work, the cycles of the regional
// simulation, and the random encounters and city guards of every elapsed
// game minute (a long rest or journey is caught up in one frame).
#include "classic_data/tables/MobileTypes.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "player/transport/TransportManager.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "utility/Dice100.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace km {

namespace {

// Encounters are rolled in the first 12 minutes of every 144.
constexpr uint32_t EncounterWindow = 12;
// Daytime outdoors: minute of day 360 (06:00) to 1080 (18:00), inclusive.
constexpr uint32_t DayStartMinute = 360;
constexpr uint32_t DayEndMinute = 1080;

// The first multiple of `cycle` at or after `minute` (may lie past 32 bits).
uint64_t NextMultiple(uint32_t minute, uint32_t cycle)
{
    // The sum is taken in 64 bits so that a minute near the 32-bit limit cannot wrap to a small
    // result. For a cycle of 144, minute 145 gives 288, and 288 gives 288 itself.
    return (static_cast<uint64_t>(minute) + cycle - 1) / cycle * cycle;
}

} // namespace

bool PlayerEntity::HasCurrentLocation() const
{
    if (!GameManager::HasInstance())
        return false;
    const km::PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    return gps && gps->HasCurrentLocation();
}

// Gathers the place afresh at each call. Without a game manager, GPS or transport manager the
// matching fields keep their defaults.
PlayerEntity::Whereabouts PlayerEntity::ReadWhereabouts() const
{
    Whereabouts where;
    const PlayerPlace place = GameServices::Place();
    where.inside = place.inside;
    where.insideDungeon = place.insideDungeon;
    if (GameManager::HasInstance())
    {
        if (const km::PlayerGPS* gps = GameManager::Instance()->PlayerGPS())
            where.inLocationRect = gps->IsPlayerInLocationRect();
        if (const km::TransportManager* transport = GameManager::Instance()->TransportManager())
            where.onShip = transport->IsOnShip();
    }
    return where;
}

bool PlayerEntity::PlaceFoeSpawner(bool lineOfSightCheck, MobileTypes foeType, float minDistance, float maxDistance)
{
    // A failure to build the spawner is logged and reported as no foe, so the exception does not
    // break off the minute loop in PassTime.
    try
    {
        return SceneObjectHelper::CreateFoeSpawner(lineOfSightCheck, foeType, 1, minDistance, maxDistance, nullptr,
                                                   false) != nullptr;
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Could not place a random foe: {0}", error.what()));
        return false;
    }
}

void PlayerEntity::RollClimateWeathers()
{
    WeatherManager* weather = GameManager::HasInstance() ? GameManager::Instance()->WeatherManager() : nullptr;
    if (!weather)
        return;
    weather->SetClimateWeathers();
    weather->SetUpdateWeatherFromClimateArray(true);
}

// Needs now >= last, since the differences are unsigned; Update lowers its stored minute before
// calling when the clock was set back. The steps run in a fixed order: daily work, world cycles,
// then encounters and guards.
void PlayerEntity::PassTime(uint32_t last, uint32_t now, const Motion& motion)
{
    // The daily work, once per frame for all the midnights crossed.
    const uint32_t days = now / MinutesPerDay - last / MinutesPerDay;
    if (days >= 1)
    {
        FormulaHelper::UpdateRegionalPrices(regionData, static_cast<int32_t>(days));
        RollClimateWeathers();
        RemoveExpiredRentedRooms();
        if (RulesServices::CheckOverdueLoans)
            RulesServices::CheckOverdueLoans(last);
    }

    // This stands before the spawn check below, so reputations and factions keep moving even in a
    // frame whose spawns are suppressed.
    RunMinuteCycles(last, now);

    // The flag works once: it drops the encounters and guard rolls of the whole elapsed span, then
    // clears itself.
    if (preventEnemySpawns)
    {
        preventEnemySpawns = false;
        return;
    }
    if (now == last)
        return;
    const int32_t region = CurrentRegionIndex();
    // Region and ship are read once and hold for the whole span, however many minutes are caught
    // up.
    const bool rollsEncounters = !motion.swimming && !ReadWhereabouts().onShip;
    for (uint32_t i = 0; i < now - last; ++i)
    {
        // The minutes tested are last + 1 to now: from 100 to 103 they are 101, 102 and 103. A
        // placed foe ends the catch-up, so that minute and those after it get no guard rolls, and
        // a long rest brings at most one random foe.
        if (rollsEncounters && IntermittentEnemySpawn(last + i + 1))
            break;
        GuardRolls(region);
        if (i == 0)
            MakeNPCGuardsIntoEnemiesIfGuardsSpawned();
    }
}

void PlayerEntity::RunMinuteCycles(uint32_t last, uint32_t now)
{
    // Each minute from `last` to `now` - 1 is seen once; the loop jumps
    // from one due minute to the next.
    uint32_t minute = last;
    while (minute < now)
    {
        // The earliest due minute of the four cycles. Jumping straight to it keeps the cost tied
        // to the number of due events and not to the minutes slept or travelled.
        const uint64_t due = std::min({NextMultiple(minute, NormalizeReputationsMinutes),
                                       NextMultiple(minute, FactionPowerMinutes),
                                       NextMultiple(minute, RegionConditionsMinutes),
                                       NextMultiple(minute, CureQuestMinutes)});
        // Compared in 64 bits before the cast below, so a due minute past the 32-bit range ends
        // the loop instead of wrapping round to an early minute.
        if (due >= now)
            break;
        minute = static_cast<uint32_t>(due);
        // Several cycles can fall on one minute, so these are separate tests, run from reputations
        // down to the cure quest. The prevent flag skips the reputation step for the whole span,
        // as Update clears it only after PassTime.
        if (minute % NormalizeReputationsMinutes == 0 && !preventNormalizingReputations)
            NormalizeReputations();
        if (minute % FactionPowerMinutes == 0)
            RegionPowerAndConditionsUpdate(false);
        if (minute % RegionConditionsMinutes == 0)
        {
            RegionPowerAndConditionsUpdate(true);
            if (RulesServices::StartRacialOverrideQuest)
                RulesServices::StartRacialOverrideQuest(false);
        }
        if (minute % CureQuestMinutes == 0 && RulesServices::StartRacialOverrideQuest)
            RulesServices::StartRacialOverrideQuest(true);
        // Steps past the minute just handled; otherwise NextMultiple would return the same minute
        // again and the loop would never end.
        ++minute;
    }
}

void PlayerEntity::GuardRolls(int32_t region)
{
    // A player outside the known regions draws no guards, and the check keeps the array access
    // below in range.
    if (region < 0 || region >= RegionCount)
        return;
    const RegionDataRecord& record = regionData[static_cast<size_t>(region)];
    // The two causes are rolled independently, so a region with a legal reputation of -11 or less
    // and the punishment bit set can call guards twice in the same minute.
    if (record.LegalRep <= -11 && Dice100::SuccessRoll(5))
    {
        crimeCommitted = Crimes::Criminal_Conspiracy;
        SpawnCityGuards(false);
    }
    if ((record.SeverePunishmentFlags & 1) != 0 && Dice100::SuccessRoll(10))
    {
        crimeCommitted = Crimes::Criminal_Conspiracy;
        SpawnCityGuards(false);
    }
}

bool PlayerEntity::IntermittentEnemySpawn(uint32_t Minutes)
{
    // The first division numbers the 12-minute windows, the remainder keeps every twelfth. Minute
    // 150 is in window 12, 12 % 12 = 0, so it may roll; minute 160 is in window 13 and may not.
    if ((Minutes / EncounterWindow) % EncounterWindow != 0 || preventEnemySpawns)
        return false;
    const Whereabouts where = ReadWhereabouts();
    if (!where.inside)
    {
        const uint32_t minuteOfDay = Minutes % MinutesPerDay;
        const bool day = minuteOfDay >= DayStartMinute && minuteOfDay <= DayEndMinute;
        if (where.inLocationRect)
        {
            // Inside a location's bounds the day is free of encounters and the roll is not even
            // made. Here and below, a roll of 0 is the one that brings a foe.
            if (day || FormulaHelper::RollRandomSpawn_LocationNight() != 0)
                return false;
        }
        else if ((day ? FormulaHelper::RollRandomSpawn_WildernessDay()
                      : FormulaHelper::RollRandomSpawn_WildernessNight()) != 0)
            return false;
        return SpawnRandomFoe(true, 10.0f, 20.0f);
    }
    // Indoors, foes come only to a player resting in a dungeon; other interiors always return
    // false.
    if (where.insideDungeon && isResting && FormulaHelper::RollRandomSpawn_Dungeon() == 0)
        return SpawnRandomFoe(false, 8.0f, 20.0f);
    return false;
}

// Returns false when no chooser is installed, when it picks no foe, or when placing fails.
// PassTime then carries on with the next minute as if the roll had missed.
bool PlayerEntity::SpawnRandomFoe(bool lineOfSightCheck, float minDistance, float maxDistance)
{
    if (!RulesServices::ChooseRandomEnemy)
        return false;
    const MobileTypes foe = RulesServices::ChooseRandomEnemy(false);
    if (foe == MobileTypes::None)
        return false;
    return PlaceFoeSpawner(lineOfSightCheck, foe, minDistance, maxDistance);
}

} // namespace km
