/*
 * Pins down the rules inside the guild classes: which rank a player reaches, when it may change,
 * and what each rank opens or costs. Rank tests follow one path: JoinedMages joins on day D, the
 * test sets skills, reputation and a later day, and UpdateRank compares them with the stored rank
 * and date. Rank -1 stands for not being a member, and 0 to 9 are the ranks of members. Other
 * tests call SetRank directly to reach a rank without earning it.
 */
#include "GuildFixture.h"

#include "social/guilds/FightersGuild.h"
#include "social/guilds/MagesGuild.h"
#include "social/guilds/NonMemberGuild.h"

#include <gtest/gtest.h>

namespace km {
namespace {

constexpr int32_t D = 405 * 360 + 100;

class GuildRankTest : public fixtures::GuildFixture
{
protected:
    // The day has to be set before Join, which stamps the membership with the current day. The
    // guild comes back at rank 0 with D as its last change.
    MagesGuild JoinedMages()
    {
        SetDay(D);
        MagesGuild guild;
        guild.Join();
        return guild;
    }
};

TEST_F(GuildRankTest, TheRankReachedFollowsReputationAndTheHighAndLowSkillCounts)
{
    struct Case
    {
        const char* name;
        int32_t reputation;
        std::initializer_list<std::pair<S, int16_t>> skills;
        // Rank after one update 28 days after joining; -1 means expelled.
        int32_t expected;
    };
    // A rank needs one skill at its high mark and a second at least at its low mark. For rank 0
    // the marks are 22 and 4: skills of 21 and 4 give no high skill and fail, 22 and 4 pass. Two
    // skills of 90 count as two high ones and need no low one, while a single 60 is not counted
    // again as low.
    const Case cases[] = {
        {"25 with 40 and 10 stops on reputation at 3", 25, {{S::Destruction, 40}, {S::Alteration, 10}}, 2},
        {"95 with one skill has high + low 1", 95, {{S::Destruction, 100}, {S::Alteration, 3}}, -1},
        {"-1 with every skill at 100 fails at once", -1,
         {{S::Destruction, 100}, {S::Alteration, 100}, {S::Illusion, 100}}, -1},
        {"rank 0 needs 22 and 4, not 15 and 1", 0, {{S::Destruction, 21}, {S::Alteration, 4}}, -1},
        {"exactly 22 and 4 reach rank 0", 5, {{S::Destruction, 22}, {S::Alteration, 4}}, 0},
        {"two high skills count as high + low 2", 95, {{S::Destruction, 90}, {S::Alteration, 90}}, 9},
        {"skills outside the guild do not count", 95, {{S::Destruction, 90}, {S::LongBlade, 90}}, -1},
        {"a skill counts once: high 1, low 0", 50, {{S::Destruction, 60}}, -1},
    };
    for (const Case& c : cases)
    {
        // A new guild for each row puts the clock back to D and the rank back to 0, so the jump to
        // D + 28 lets the update through every time.
        MagesGuild guild = JoinedMages();
        SetSkills(c.skills);
        SetReputation(MagesGuild::FactionId, c.reputation);
        SetDay(D + 28);
        guild.UpdateRank(*player);
        EXPECT_EQ(guild.Rank(), c.expected) << c.name;
    }
}

TEST_F(GuildRankTest, ARankChangesAtMostOnceInTwentyEightDaysAndOnlyWhenItDiffers)
{
    MagesGuild guild = JoinedMages();
    SetSkills({{S::Destruction, 40}, {S::Alteration, 10}});
    SetReputation(MagesGuild::FactionId, 25);
    // Rank 2 is already earned on the first day, but the update gives no value and leaves rank 0
    // for days 0 to 27 after joining.
    for (int32_t day = D; day <= D + 27; ++day)
    {
        SetDay(day);
        EXPECT_FALSE(guild.UpdateRank(*player).has_value()) << "day D + " << day - D;
        EXPECT_EQ(guild.Rank(), 0);
    }
    SetDay(D + 28);
    // One update goes straight from rank 0 to 2; ranks are not climbed one at a time.
    EXPECT_TRUE(guild.UpdateRank(*player).has_value());
    EXPECT_EQ(guild.Rank(), 2);
    EXPECT_EQ(guild.LastRankChange(), D + 28);

    // The same qualifying rank later keeps the day of the last change.
    SetDay(D + 70);
    EXPECT_FALSE(guild.UpdateRank(*player).has_value());
    EXPECT_EQ(guild.LastRankChange(), D + 28);

    // A lower qualifying rank demotes (not an expulsion).
    SetReputation(MagesGuild::FactionId, 12);
    // This succeeds on the same day as the refused update above, since an update without a change
    // does not restart the wait. The last change was at D + 28, 42 days earlier.
    EXPECT_TRUE(guild.UpdateRank(*player).has_value());
    EXPECT_EQ(guild.Rank(), 1);
    EXPECT_EQ(guild.LastRankChange(), D + 70);
}

TEST_F(GuildRankTest, DayNumbersAndImportedTimesCountThreeHundredSixtyDaysAYear)
{
    // Months and days count from 0 but day numbers from 1, hence the extra 1. Month 11, day 29
    // gives 11 * 30 + 29 + 1 = 360, the last day of the year, and the game start gives 0 * 30 + 3
    // + 1 = 4.
    EXPECT_EQ(Guild::CalculateDaySinceZero(KorvanmereDateTime(405, 0, 0, 0, 0, 0)), 405 * 360 + 1);
    EXPECT_EQ(Guild::CalculateDaySinceZero(KorvanmereDateTime(405, 11, 29, 23, 0, 0)), 405 * 360 + 360);
    MagesGuild guild;
    guild.ImportLastRankChange(KorvanmereDateTime::classicGameStartTime); // 405, month 0, day 3
    EXPECT_EQ(guild.LastRankChange(), 405 * 360 + 4);
}

TEST_F(GuildRankTest, EligibilityAndTrainingPriceFollowReputationSkillsAndMembership)
{
    MagesGuild guild;
    SetSkills({{S::Destruction, 40}, {S::Alteration, 10}});
    EXPECT_TRUE(guild.IsEligibleToJoin(*player));
    // Joining asks for what rank 0 asks: reputation 0 is enough and -1 is not, and a second skill
    // of 3 misses the low mark of 4.
    SetReputation(MagesGuild::FactionId, -1);
    EXPECT_FALSE(guild.IsEligibleToJoin(*player));
    SetReputation(MagesGuild::FactionId, 0);
    SetSkills({{S::Destruction, 40}, {S::Alteration, 3}});
    EXPECT_FALSE(guild.IsEligibleToJoin(*player));

    player->SetLevel(10);
    EXPECT_EQ(guild.GetTrainingPrice(), 4000);
    guild.Join();
    EXPECT_EQ(guild.GetTrainingPrice(), 1000);
    EXPECT_EQ(NonMemberGuild(true).GetTrainingPrice(), 4000);
}

TEST_F(GuildRankTest, SavedDataCarriesRankAndDayOnly)
{
    MagesGuild guild = JoinedMages();
    // SetRank leaves the date alone, so the saved day is still D.
    guild.SetRank(4);
    const GuildMembership_v1 data = guild.GetGuildData();
    EXPECT_EQ(data, (GuildMembership_v1{4, D, 0, 0}));
    MagesGuild restored;
    // The last two fields of the record mean nothing to this guild: 99 and 5 are ignored on
    // restore and written back as 0. Knightly orders keep their faction and flags there.
    restored.RestoreGuildData({7, D + 3, 99, 5});
    EXPECT_EQ(restored.GetGuildData(), (GuildMembership_v1{7, D + 3, 0, 0}));
}

TEST_F(GuildRankTest, AffiliationAndTitleComeFromTheFactionAndTheRankList)
{
    MagesGuild guild = JoinedMages();
    EXPECT_EQ(guild.GetAffiliation(), "The Mages Guild");
    EXPECT_EQ(guild.GetGuildName(), "The Mages Guild");
    guild.SetRank(12); // out of range: clamped for the title, not a crash
    EXPECT_EQ(guild.GetTitle(), guild.RankTitles()[9]);
    NonMemberGuild none(false);
    EXPECT_EQ(none.GetTitle(), player->Name());
    EXPECT_EQ(none.GetAffiliation(), "Unknown guild");
}

TEST_F(GuildRankTest, FightersScaleRewardsUpAndRepairsDownByRank)
{
    struct Case
    {
        int32_t rank;
        int32_t reward;
        int32_t repair;
    };
    // Rewards grow and repairs shrink by about a tenth per rank, and the fractions are not exact
    // tenths. The figures fit 256ths rounded down: a tenth becomes 25/256, and 1000 * 25 / 256 is
    // 97, so rank 1 adds 97 and not 100.
    const Case cases[] = {{0, 1000, 1000}, {1, 1097, 898}, {5, 1500, 500}, {9, 1898, 97}};
    for (const Case& c : cases)
    {
        FightersGuild guild;
        guild.SetRank(c.rank);
        EXPECT_EQ(guild.AlterReward(1000), c.reward) << "rank " << c.rank;
        EXPECT_EQ(guild.ReducedRepairCost(1000), c.repair) << "rank " << c.rank;
    }
    // Resting depends on membership: a new guild refuses it until Join is called.
    FightersGuild guild;
    EXPECT_FALSE(guild.CanRest());
    guild.Join();
    EXPECT_TRUE(guild.CanRest());
    EXPECT_TRUE(guild.CanAccessService(GuildServices::Repair));
    EXPECT_FALSE(guild.CanAccessService(GuildServices::BuyMagicItems));
}

TEST_F(GuildRankTest, MagesPromotionMessagesAndServicesOpenByRank)
{
    // Ranks 2, 3, 6 and 8 have messages of their own; the other five share 5236.
    const std::pair<int32_t, int32_t> promotions[] = {{1, 5236}, {2, 5230}, {3, 5231}, {4, 5236}, {5, 5236},
                                                      {6, 5233}, {7, 5236}, {8, 5234}, {9, 5236}};
    for (const auto& [rank, id] : promotions)
        EXPECT_EQ(MagesGuild::GetPromotionMsgId(rank), id) << "rank " << rank;

    struct Case
    {
        GuildServices service;
        int32_t firstRank; // -1: open to everyone; 10: never
    };
    const Case cases[] = {
        {GuildServices::Quests, -1},        {GuildServices::BuySpellsMages, -1}, {GuildServices::Training, 0},
        {GuildServices::MakeSpells, 0},     {GuildServices::BuyMagicItems, 3},   {GuildServices::BuySoulgems, 4},
        {GuildServices::MakeMagicItems, 5}, {GuildServices::VoraiSummoning, 6},  {GuildServices::Teleport, 8},
        {GuildServices::Repair, 10},        {GuildServices::Donate, 10},
    };
    // The two special values of firstRank need no branch: every rank from -1 up is at least -1,
    // and none reaches 10.
    for (const Case& c : cases)
        for (int32_t rank = -1; rank <= 9; ++rank)
        {
            MagesGuild guild;
            guild.SetRank(rank);
            EXPECT_EQ(guild.CanAccessService(c.service), rank >= c.firstRank)
                << "service " << static_cast<int32_t>(c.service) << " rank " << rank;
        }

    MagesGuild seventh;
    seventh.SetRank(7);
    // The variant opens teleport at rank 7, one rank before the plain guild does.
    MagesGuildTO travelling;
    travelling.SetRank(7);
    EXPECT_FALSE(seventh.CanAccessService(GuildServices::Teleport));
    EXPECT_TRUE(travelling.CanAccessService(GuildServices::Teleport));
    seventh.SetRank(1);
    EXPECT_FALSE(seventh.CanAccessLibrary());
    seventh.SetRank(2);
    EXPECT_TRUE(seventh.CanAccessLibrary());
    EXPECT_FALSE(seventh.HallAccessAnytime());
    seventh.SetRank(6);
    EXPECT_TRUE(seventh.HallAccessAnytime());
}

TEST_F(GuildRankTest, TheNonMemberStandInOpensOnlyPublicServicesAndRefusesRankQuestions)
{
    NonMemberGuild guildStandIn(false);
    NonMemberGuild templeStandIn(true);
    EXPECT_FALSE(guildStandIn.CanAccessService(GuildServices::Training));
    EXPECT_TRUE(templeStandIn.CanAccessService(GuildServices::Training));
    for (GuildServices open : {GuildServices::Quests, GuildServices::Identify, GuildServices::Donate,
                               GuildServices::CureDisease, GuildServices::BuySpellsMages})
        EXPECT_TRUE(guildStandIn.CanAccessService(open));
    EXPECT_FALSE(guildStandIn.CanAccessService(GuildServices::Repair));
    EXPECT_FALSE(guildStandIn.UpdateRank(*player).has_value());
    EXPECT_THROW(guildStandIn.RankTitles(), UnsupportedGuildOperation);
    EXPECT_THROW(guildStandIn.Join(), UnsupportedGuildOperation);
    EXPECT_THROW(guildStandIn.TokensWelcome(), UnsupportedGuildOperation);
}

} // namespace
} // namespace km
