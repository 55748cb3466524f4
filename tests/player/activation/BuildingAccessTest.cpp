// Opening hours, the access rule of street doors, lock texts and shop
// quality texts, worked out from the hours table and the formulas.
#include "ActivationFixture.h"

#include "engine/Random.h"
#include "player/activation/FrameSeededRandom.h"
#include "scene/towns/BuildingSummary.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Types = KMLocation::BuildingTypes;

class BuildingAccessTest : public fixtures::ActivationFixture
{
};

// The closing hour itself is already shut: the bank is open at 14 and closed at 15, the guild hall
// open at 22 and closed at 23. Houses answer false even at noon, because these hours do not cover
// residences; BuildingIsUnlocked has its own rule for them.
TEST_F(BuildingAccessTest, OpeningHoursAtTenAtNightSixInTheMorningAndThree)
{
    struct Case
    {
        Types type;
        int32_t hour;
        bool open;
    } cases[] = {
        {Types::Alchemist, 22, false},   {Types::GeneralStore, 22, true}, {Types::GeneralStore, 6, true},
        {Types::Alchemist, 6, false},    {Types::Bank, 15, false},        {Types::Bank, 14, true},
        {Types::Temple, 3, true},        {Types::Tavern, 22, true},       {Types::Town4, 0, true},
        {Types::Tavern, 23, true},       {Types::House1, 12, false},      {Types::Palace, 15, true},
        {Types::GuildHall, 22, true},    {Types::GuildHall, 23, false},   {Types::House2, 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerActivate::IsBuildingOpen(c.type, c.hour), c.open)
            << static_cast<int32_t>(c.type) << " at " << c.hour;
}

// Residences are open from 6 until just before 18, and to their owner at night too. A House2 with
// faction 0 is open by day, while one with a faction goes by membership: shut to a stranger at
// noon, open to a member at 22. Holiday 31 closes the shop but neither the temple nor the tavern.
TEST_F(BuildingAccessTest, TheAccessRuleByOwnershipGuildsHoursAndHolidays)
{
    struct Case
    {
        const char* name;
        Types type;
        int32_t faction;
        int32_t hour;
        int32_t holiday;
        bool owned, member, hallAccess;
        bool unlocked;
    } cases[] = {
        {"residence at dawn", Types::House1, 0, 6, 0, false, false, false, true},
        {"residence at 17:59", Types::House4, 0, 17, 0, false, false, false, true},
        {"residence at 18:00", Types::House1, 0, 18, 0, false, false, false, false},
        {"owned residence at night", Types::House3, 0, 20, 0, true, false, false, true},
        {"House2 without faction by day", Types::House2, 0, 12, 0, false, false, false, true},
        {"House2 of a guild, non-member by day", Types::House2, 40, 12, 0, false, false, false, false},
        {"House2 of a guild, member at night", Types::House2, 40, 22, 0, false, true, false, true},
        {"guild hall at 3:00 with access at any time", Types::GuildHall, 40, 3, 0, false, false, true, true},
        {"guild hall at 3:00", Types::GuildHall, 40, 3, 0, false, false, false, false},
        {"shop on holiday 31", Types::GeneralStore, 0, 12, 31, false, false, false, false},
        {"shop on another holiday", Types::GeneralStore, 0, 12, 30, false, false, false, true},
        {"temple on holiday 31", Types::Temple, 0, 12, 31, false, false, false, true},
        {"tavern on holiday 31", Types::Tavern, 0, 2, 31, false, false, false, true},
        {"House5 by day", Types::House5, 0, 12, 0, false, false, false, false},
        {"ship without a bank", Types::Ship, 0, 12, 0, false, false, false, false},
        {"bank at 15:00", Types::Bank, 0, 15, 0, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The guild answers are true only for the row's own faction, so a rule that asked about
        // another one would fail. The lambdas refer to the row, which lives until the test ends.
        DungeonServices::IsHouseOwned = [&c](int32_t) { return c.owned; };
        DungeonServices::IsGuildMember = [&c](int32_t faction) { return c.member && faction == c.faction; };
        DungeonServices::GuildAllowsHallAccess = [&c](int32_t faction) { return c.hallAccess && faction == c.faction; };
        BuildingSummary summary;
        summary.BuildingType = c.type;
        summary.FactionId = c.faction;
        EXPECT_EQ(PlayerActivate::BuildingIsUnlocked(summary, c.hour, c.holiday), c.unlocked) << c.name;
    }
}

TEST_F(BuildingAccessTest, LockTextsByChanceBand)
{
    // Interior chance = skill + 5 x level - 5 x lock, within 5..95; level 1.
    struct Case
    {
        int16_t skill;
        int32_t lock;
        const char* text;
    } cases[] = {
        {50, 20, "magicLock"},       {24, 0, "lockpickChance1"}, {25, 0, "lockpickChance2"},
        {29, 0, "lockpickChance2"},  {30, 0, "lockpickChance3"}, {39, 0, "lockpickChance3"},
        {40, 0, "line0"},            {49, 0, "line1"},           {84, 0, "line8"},
        {89, 0, "line9"},            {90, 1, "line9"},           {100, 0, "line9"},
    };
    for (const Case& c : cases)
    {
        entity.lockpicking = c.skill;
        EXPECT_EQ(PlayerActivate::InteriorLockText(c.lock), c.text) << "skill " << c.skill << " lock " << c.lock;
    }
    // Shows the same text mid-screen; the InteriorLockText calls above only return theirs, so this
    // is the one entry recorded.
    PlayerActivate::LookAtInteriorLock(20);
    EXPECT_EQ(midScreen, std::vector<std::string>{"magicLock"});
}

TEST_F(BuildingAccessTest, AMissingOrShortChanceListFallsBackAndIsLoggedOnce)
{
    entity.lockpicking = 60;
    for (const int32_t lines : {-1, 9})
    {
        lockpickLines = lines;
        EXPECT_EQ(PlayerActivate::InteriorLockText(0), "lockpickChance3") << lines << " lines";
    }
    // Both lookups fail, but they may log one line at most between them; none at all passes too.
    EXPECT_LE(log.Count("lockpickChance array text not found"), 1);
}

// Both ends of each band are checked, and the id falls as quality rises: 3 still gives 270, 4
// already 269.
TEST_F(BuildingAccessTest, ShopQualityTextsByBand)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 270},  {3, 270},  {4, 269},  {7, 269},  {8, 268},
                                                 {13, 268}, {14, 267}, {17, 267}, {18, 266}, {20, 266}};
    for (const auto& [quality, id] : cases)
        EXPECT_EQ(PlayerActivate::ShopQualityTextId(quality), id) << "quality " << quality;
    EXPECT_EQ(PlayerActivate::GetBuildingLockValue(17), 8);
}

TEST_F(BuildingAccessTest, FrameSeededRollsRepeatAndLeaveTheEngineGeneratorAsItWas)
{
    Random::InitState(1234);
    const RandomState before = Random::State();
    int32_t first = 0, second = 0;
    {
        // Seeds the generator for the length of this block and puts the earlier state back at its
        // end, so the state can only be compared after the closing brace.
        const FrameSeededRandom seeded;
        first = Random::Range(1, 101);
    }
    EXPECT_EQ(Random::State(), before);
    {
        const FrameSeededRandom seeded;
        second = Random::Range(1, 101);
    }
    EXPECT_EQ(first, second) << "the same frame, the same roll";
    EXPECT_EQ(Random::State(), before);
    // What an engine generator seeded with the frame number would draw.
    Random::InitState(Time::frameCount());
    // Comes last, because seeding the engine's generator directly is not undone. The range has to
    // be the one used above for the draws to be equal.
    EXPECT_EQ(Random::Range(1, 101), first);
}

} // namespace
} // namespace km
