/*
 * Moves the world clock under a player entity and checks what a single update does with the
 * minutes that went by: daily work, simulation and quest cycles, encounters, guard rolls and
 * rented rooms. The fixture puts counters and recording lists behind the static service hooks and
 * the dice, and Frame sets both ends of the time span before it runs the update. The tests compare
 * those records with minutes worked out by hand, 1440 to the day. Counters add up over a whole
 * test, so a loop over cases clears the ones it compares in its body.
 */
#include "classic_data/tables/MobileTypes.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerFixture.h"
#include "rules/player/RegionDataFlags.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Flag = RegionDataFlags;

// The player's update driven minute by minute (or many minutes per frame)
// over the world clock, with the dice and the seams recorded.
class TimePassingTest : public fixtures::PlayerFixture
{
protected:
    static constexpr int32_t Region = 3;

    TimePassingTest()
    {
        // Refreshed once by either kind of simulation step, so steps - fullSteps leaves the steps
        // that moved power only.
        RulesServices::RefreshRumorMill = [this] { ++steps; };
        // A full step closes with seven rumours, texts 1450 to 1456. Counting just the first of
        // them gives one per full step instead of seven.
        RulesServices::AddNonQuestRumor = [this](int32_t, int32_t, int32_t, int32_t, int32_t text) {
            if (text == 1450)
                ++fullSteps;
        };
        RulesServices::StartRacialOverrideQuest = [this](bool cure) { ++(cure ? cureQuests : formQuests); };
        RulesServices::CheckOverdueLoans = [this](uint32_t since) { loanChecks.push_back(since); };
        RulesServices::RemovePermanentScene = [this](const std::string& scene) { droppedScenes.push_back(scene); };
        // The upper bound is ignored: dice = 0 gives the lowest draw of whatever range is asked
        // for, dice = 99 the highest of a range of a hundred. Counting the draws shows how often
        // something was rolled even when the roll had no effect.
        Dice100::SetSource([this](int32_t min, int32_t) {
            ++draws;
            return min + dice;
        });
    }

    // The frame that brings the clock from `last` to `now`.
    void Frame(uint32_t last, uint32_t now)
    {
        // Both ends must be in place before Update, which works out the elapsed minutes from the
        // stored last minute and the world clock.
        player->SetLastGameMinutes(last);
        SetMinute(now);
        player->Update(nullptr);
    }

    // Every roll of the encounter formulas answers 0 (a foe comes) and is named.
    void FoesComeOnEveryRoll()
    {
        for (const char* roll : {"RollRandomSpawn_LocationNight", "RollRandomSpawn_WildernessDay",
                                 "RollRandomSpawn_WildernessNight", "RollRandomSpawn_Dungeon"})
            FormulaHelper::RegisterOverride(MakeMod("dice", 1), roll, std::function<int32_t()>([this, roll] {
                                                // The name is recorded as well, so that a test can
                                                // tell which formula was asked and not merely that a
                                                // foe came.
                                                rolls.push_back(roll);
                                                return 0;
                                            }));
        // Needed beside the rolls: with no enemy chooser set, a successful roll still brings no
        // foe.
        RulesServices::ChooseRandomEnemy = [](bool) { return MobileTypes::Orc; };
    }

    int32_t dice = 0;
    int32_t draws = 0;
    int32_t steps = 0;
    int32_t fullSteps = 0;
    int32_t formQuests = 0;
    int32_t cureQuests = 0;
    std::vector<uint32_t> loanChecks;
    std::vector<std::string> droppedScenes;
    std::vector<std::string> rolls;
};

// The span touches three days and crosses two midnights. Prices depend on the number of days gone
// by, while weather, loans and rentals need one look per frame, however long it was.
TEST_F(TimePassingTest, AFrameOverTwoMidnightsMovesPricesTwiceAndDoesTheRestOnce)
{
    // The merchants and the region's province, equally strong: a roll of 0
    // raises the price level by 2 % each day.
    PersistentFactionData::FactionDictionary factions;
    factions[510] = {.id = 510, .type = 2, .region = -1, .power = 50};
    factions[300] = {.id = 300, .type = 7, .region = Region, .power = 50};
    player->FactionData().SetFactionDict(factions);
    player->RegionData()[Region].PriceAdjustment = 1000;
    // 10 minutes before midnight of day 700 to 5 past midnight of day 702.
    const uint32_t last = 700 * 1440 + 1430;
    const uint32_t now = 702 * 1440 + 5;
    // The clock is set to the start of the span first, so that the rentals' ends are counted from
    // there. The frame then runs 1455 minutes, or 24 h 15 min: the first rental had one hour left
    // and ends, the second had 48 hours (7200 x 24 seconds) and keeps 23 h 45 min.
    SetMinute(last);
    const uint64_t second = core->WorldTime().Now().ToSeconds();
    player->RentedRooms() = {{"The Gilded Stag", 7, 0x10203, 2, second + 3600},
                             {"The Black Kettle", 7, 0x10204, 1, second + 7200 * 24}};

    Frame(last, now);

    // Two steps of 2 % lead from 1000 over 1020 to 1040; a single step for the whole frame would
    // stop at 1020.
    EXPECT_EQ(player->RegionData()[Region].PriceAdjustment, 1040);
    EXPECT_EQ(player->weatherRolls, 1);
    // The loan check is handed the minute before the frame, not the current one, so it knows the
    // whole span it has to look at.
    EXPECT_EQ(loanChecks, std::vector<uint32_t>{last});
    ASSERT_EQ(player->RentedRooms().size(), 1u);
    EXPECT_EQ(player->RentedRooms()[0].name, "The Black Kettle");
    EXPECT_EQ(droppedScenes, std::vector<std::string>{KorvanmereInterior::GetSceneName(7, 0x10203)});
    EXPECT_EQ(player->LastGameMinutes(), now);

    // Within one day nothing of the daily work happens.
    Frame(now, now + 600);
    EXPECT_EQ(player->RegionData()[Region].PriceAdjustment, 1040);
    EXPECT_EQ(player->weatherRolls, 1);
}

// The cycles cover the minutes from last up to but not including now. A frame that starts on a
// cycle's minute therefore runs it, and one that ends there leaves it to the next frame, so that
// no cycle is run twice or lost between two frames.
TEST_F(TimePassingTest, CyclesRunAtTheirMinutesIncludingTheFirstOne)
{
    struct Case
    {
        const char* what;
        uint32_t last, now;
        int32_t powerSteps, fullSteps, normalized, formQuests, cureQuests;
        bool preventNormalizing = false;
    };
    // The cycle minutes are multiples of 1440: 10080 is 7 days, 54720 is 38, 120960 is 84 and
    // 161280 is 112. The last case starts at minute 1 to leave out minute 0 and ends one past day
    // 76 to take that day in: the weeks 7 to 70 give 10 power steps, days 38 and 76 give two full
    // steps and two form quests.
    const std::vector<Case> cases = {
        {"a rest over minute 10080", 10079, 10081, 1, 0, 0, 0, 0},
        {"a rest that starts on minute 10080", 10080, 10081, 1, 0, 0, 0, 0},
        {"the next 7 days' minute is not reached", 10081, 20160, 0, 0, 0, 0, 0},
        {"38 days", 54719, 54721, 0, 1, 0, 1, 0},
        {"84 days (also 12 weeks)", 120959, 120961, 1, 0, 0, 0, 1},
        {"112 days (also 16 weeks)", 161279, 161281, 1, 0, 1, 0, 0},
        {"112 days while normalizing is prevented", 161279, 161281, 1, 0, 0, 0, 0, true},
        {"minute 0: every cycle", 0, 1, 1, 1, 1, 1, 1},
        {"76 days caught up in one frame", 1, 76 * 1440 + 1, 10, 2, 0, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        steps = fullSteps = formQuests = cureQuests = 0;
        // Normalizing moves the reputation one point, here from 5 to 4. It is set again for each
        // case because the player is shared by them.
        player->RegionData()[10].LegalRep = 5;
        player->SetPreventNormalizingReputations(c.preventNormalizing);
        Frame(c.last, c.now);
        EXPECT_EQ(steps - fullSteps, c.powerSteps);
        EXPECT_EQ(fullSteps, c.fullSteps);
        EXPECT_EQ(player->RegionData()[10].LegalRep, 5 - c.normalized);
        EXPECT_EQ(formQuests, c.formQuests);
        EXPECT_EQ(cureQuests, c.cureQuests);
    }
}

// Asks minute by minute over three windows of 144. With rolls that always succeed, the minutes
// that bring a foe are exactly those at which a roll is allowed: 0 to 11, 144 to 155 and 288 to
// 299.
TEST_F(TimePassingTest, EncountersAreRolledOnlyInTheFirst12MinutesOf144)
{
    FoesComeOnEveryRoll();
    std::vector<uint32_t> foeMinutes;
    for (uint32_t m = 0; m < 3 * 144; ++m)
        if (player->IntermittentEnemySpawn(m))
            foeMinutes.push_back(m);
    std::vector<uint32_t> expected;
    for (uint32_t k = 0; k < 3; ++k)
        for (uint32_t m = 144 * k; m < 144 * k + 12; ++m)
            expected.push_back(m);
    EXPECT_EQ(foeMinutes, expected);
}

TEST_F(TimePassingTest, EncountersComeByDayNightTownWildernessAndDungeonRest)
{
    FoesComeOnEveryRoll();
    // Both times are multiples of 144 (43200 = 300 x 144, and noon is 5 x 144 later), so they open
    // an encounter window. A case without a foe is then due to the place or the hour, not to the
    // minute.
    const uint32_t night = 1440 * 30;        // 00:00
    const uint32_t day = 1440 * 30 + 144 * 5; // 12:00
    struct Case
    {
        const char* what;
        uint32_t minute;
        fixtures::TestPlayer::Whereabouts where;
        bool resting;
        std::vector<std::string> rolls;
        bool foe;
        bool lineOfSight;
        float minDistance;
    };
    const std::vector<Case> cases = {
        {"wilderness by day", day, {}, false, {"RollRandomSpawn_WildernessDay"}, true, true, 10.0f},
        {"wilderness by night", night, {}, false, {"RollRandomSpawn_WildernessNight"}, true, true, 10.0f},
        {"town by day: never", day, {.inLocationRect = true}, false, {}, false},
        {"town by night", night, {.inLocationRect = true}, false, {"RollRandomSpawn_LocationNight"}, true, true, 10.0f},
        {"in a building: never", night, {.inside = true}, true, {}, false},
        {"in a dungeon awake: never", night, {.inside = true, .insideDungeon = true}, false, {}, false},
        {"resting in a dungeon", night, {.inside = true, .insideDungeon = true}, true, {"RollRandomSpawn_Dungeon"},
         true, false, 8.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        rolls.clear();
        player->foes.clear();
        player->where = c.where;
        player->SetIsResting(c.resting);
        EXPECT_EQ(player->IntermittentEnemySpawn(c.minute), c.foe);
        // Where no encounter is possible the list stays empty: the formula is not even asked.
        EXPECT_EQ(rolls, c.rolls);
        ASSERT_EQ(player->foes.size(), c.foe ? 1u : 0u);
        if (c.foe)
        {
            EXPECT_EQ(player->foes[0].type, MobileTypes::Orc);
            EXPECT_EQ(player->foes[0].lineOfSight, c.lineOfSight);
            EXPECT_EQ(player->foes[0].minDistance, c.minDistance);
            EXPECT_EQ(player->foes[0].maxDistance, 20.0f);
        }
    }

    // No foe without the encounter tables, nor while spawns are prevented.
    player->where = {};
    player->foes.clear();
    player->SetPreventEnemySpawns(true);
    EXPECT_FALSE(player->IntermittentEnemySpawn(night));
    // Switched back by hand, since a direct call does not go through the update that clears the
    // flag. The two checks below would otherwise pass for the wrong reason.
    player->SetPreventEnemySpawns(false);
    RulesServices::ChooseRandomEnemy = [](bool) { return MobileTypes::None; };
    EXPECT_FALSE(player->IntermittentEnemySpawn(night));
    RulesServices::ChooseRandomEnemy = nullptr;
    EXPECT_FALSE(player->IntermittentEnemySpawn(night));
    EXPECT_TRUE(player->foes.empty());
}

// Encounters look at the minutes after last, up to and including now, and a foe is tried before
// the guards of the same minute. The first foe stops the loop, so the rest of the window brings no
// second one, yet the last minute still moves on to now and the skipped minutes are not replayed.
TEST_F(TimePassingTest, AnEncounterEndsTheCatchUpButTheClockStillCatchesUp)
{
    FoesComeOnEveryRoll();
    // A wanted criminal: every elapsed minute rolls the guards once.
    player->RegionData()[Region].LegalRep = -11;
    dice = 99; // the guards never come

    struct Case
    {
        const char* what;
        uint32_t last;
        bool swimming;
        bool onShip;
        bool preventSpawns;
        int32_t guardRolls;
        size_t foes;
    };
    // Minute 144 x 100 begins an encounter window.
    const uint32_t window = 144 * 100;
    // From window - 41 the foe comes at the 41st elapsed minute, after 40 guard rolls. From window
    // - 1 it comes at the first, before any. Where encounters are ruled out by water or ship, the
    // 100 minutes give 100 rolls.
    const std::vector<Case> cases = {
        {"a foe at the first elapsed minute", window - 1, false, false, false, 0, 1},
        {"a foe later, after the guard rolls of the minutes before", window - 41, false, false, false, 40, 1},
        {"swimming: no encounters, every minute's guards", window - 1, true, false, false, 100, 0},
        {"aboard the ship: likewise", window - 1, false, true, false, 100, 0},
        {"spawns prevented: nothing at all", window - 1, false, false, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        draws = 0;
        player->foes.clear();
        player->motion.swimming = c.swimming;
        player->where.onShip = c.onShip;
        player->SetPreventEnemySpawns(c.preventSpawns);
        Frame(c.last, c.last + 100);
        EXPECT_EQ(draws, c.guardRolls);
        EXPECT_EQ(player->foes.size(), c.foes);
        EXPECT_EQ(player->LastGameMinutes(), c.last + 100);
        // The prevention lasts for one frame: the update clears it, so it has to be set again
        // before another.
        EXPECT_FALSE(player->PreventEnemySpawns());
    }
}

// A rental counts as ended when fewer than one hour remains after rounding up, which means at its
// very second: 1 second left still gives 1, 0 left gives 0.
TEST_F(TimePassingTest, RemainingHoursRoundUpAndEndedRentalsAreRemoved)
{
    const uint64_t now = core->WorldTime().Now().ToSeconds();
    struct Case
    {
        const char* what;
        int64_t endsIn;
        int32_t hours;
    };
    const std::vector<Case> cases = {
        {"30 minutes left", 1800, 1}, {"exactly an hour", 3600, 1}, {"an hour and a second", 3601, 2},
        {"ends now", 0, 0},          {"ended an hour ago", -3600, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The sum is made in signed numbers because endsIn can be negative, and cast back to the
        // unsigned seconds the record holds.
        const RoomRental_v1 room{"The Gilded Stag", 7, 9, 0, static_cast<uint64_t>(static_cast<int64_t>(now) + c.endsIn)};
        EXPECT_EQ(PlayerEntity::GetRemainingHours(&room), c.hours);
        player->RentedRooms() = {room};
        player->RemoveExpiredRentedRooms();
        EXPECT_EQ(player->RentedRooms().size(), c.hours >= 1 ? 1u : 0u);
    }
    EXPECT_EQ(PlayerEntity::GetRemainingHours(nullptr), -1);
    // One scene for each of the two ended rentals; the three that were kept dropped none.
    EXPECT_EQ(droppedScenes.size(), 2u);

    player->RentedRooms() = {{"A", 7, 1, 0, now + 99999}, {"B", 8, 1, 0, now + 99999}, {"C", 7, 2, 0, now + 99999}};
    ASSERT_NE(player->GetRentedRoom(7, 2), nullptr);
    EXPECT_EQ(player->GetRentedRoom(7, 2)->name, "C");
    // Map 8 and building 2 both occur in the list, but not in the same rental, and a room must
    // match on both.
    EXPECT_EQ(player->GetRentedRoom(8, 2), nullptr);
    const std::vector<RoomRental_v1> inSeven = player->GetRentedRooms(7);
    ASSERT_EQ(inSeven.size(), 2u);
    EXPECT_EQ(inSeven[0].name, "A");
    EXPECT_EQ(inSeven[1].name, "C");
    EXPECT_TRUE(player->GetRentedRooms(9).empty());
}

} // namespace
} // namespace km
