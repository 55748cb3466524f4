/*
 * Takes a GuildManager through the life of a membership: joining, lookup by group or faction,
 * saving, restoring and expulsion. Joining has two steps, because JoinGuild hands out a guild
 * object and AddMembership stores it; the Join helper does both. The day, reputation, skills and
 * vampire flag that the tests set on the fixture decide what the manager and its guilds answer.
 * The console tests further down drive the same manager through command arguments and compare the
 * answer texts.
 */
#include "GuildFixture.h"

#include "social/guilds/FightersGuild.h"
#include "social/guilds/MagesGuild.h"
#include "social/guilds/NonMemberGuild.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Day 100 of year 405 at 360 days a year, which is 145900. Expected dates are written as offsets
// from it.
constexpr int32_t D = 405 * 360 + 100;

class GuildManagerTest : public fixtures::GuildFixture
{
protected:
    GuildManagerTest() { SetDay(D); }

    // Returns the same object that the manager stores, so a test can act on the guild directly and
    // then ask the manager what changed.
    GuildManager::GuildPtr Join(G group)
    {
        GuildManager::GuildPtr guild = manager.JoinGuild(group);
        manager.AddMembership(group, guild);
        return guild;
    }

    GuildManager manager;
};

TEST_F(GuildManagerTest, JoiningStoresAMemberAtRankZeroTodayAndBuildingsFindIt)
{
    GuildManager::GuildPtr offered = manager.JoinGuild(G::MagesGuild);
    ASSERT_NE(offered, nullptr);
    EXPECT_FALSE(offered->IsMember());
    EXPECT_FALSE(manager.HasJoined(G::MagesGuild));
    EXPECT_EQ(manager.GetGuild(G::MagesGuild), GuildManager::GuildNotMember());

    manager.AddMembership(G::MagesGuild, offered);
    EXPECT_TRUE(manager.HasJoined(G::MagesGuild));
    EXPECT_EQ(offered->GetGuildData(), (GuildMembership_v1{0, D, 0, 0}));
    // Asking to join again gives back the stored membership, not a fresh guild that would lose its
    // rank.
    EXPECT_EQ(manager.JoinGuild(G::MagesGuild), offered);
    EXPECT_EQ(manager.GetGuild(G::MagesGuild, 40), offered);
    EXPECT_EQ(manager.GetGuild(40), offered);
    EXPECT_EQ(manager.GetGuild(41), GuildManager::GuildNotMember());
    EXPECT_EQ(manager.JoinGuild(G::Bards), nullptr);
    EXPECT_EQ(manager.GetGuild(G::HolyOrder, 35), GuildManager::TempleNotMember());
    EXPECT_EQ(manager.GetGuild(G::KnightlyOrder, 35), GuildManager::GuildNotMember());

    manager.RemoveMembership(*offered);
    EXPECT_FALSE(manager.HasJoined(G::MagesGuild));
}

TEST_F(GuildManagerTest, GuildGroupsOfFactions)
{
    // Faction 20 lands in the same group as 40, the guild's own id. Both 510 and the unknown 999
    // give None, so callers have to expect a faction without a group.
    const std::pair<int32_t, G> cases[] = {
        {40, G::MagesGuild}, {41, G::FightersGuild}, {510, G::None}, {20, G::MagesGuild}, {999, G::None}};
    for (const auto& [faction, group] : cases)
        EXPECT_EQ(manager.GetGuildGroup(faction), group) << "faction " << faction;
    // The reverse direction gives 0 where a group has no id to offer, as for HolyOrder and
    // KnightlyOrder, whose guilds are joined with a faction id of their own.
    const std::pair<G, int32_t> factionIds[] = {{G::SilentBrotherHood, 108}, {G::GeneralPopulace, 42},
                                                {G::KnightlyOrder, 0},       {G::MagesGuild, 40},
                                                {G::FightersGuild, 41},      {G::HolyOrder, 0},
                                                {G::Bards, 0}};
    for (const auto& [group, id] : factionIds)
        EXPECT_EQ(GuildManager::GetGuildFactionId(group), id) << static_cast<int32_t>(group);
}

TEST_F(GuildManagerTest, AVampireSeesASeparateSetAndBothAreSaved)
{
    Join(G::MagesGuild);
    // Flipping the flag switches which set the manager reads and writes. The Mages Guild joined
    // before is hidden, not lost, and shows up again once the flag is cleared.
    vampire = true;
    EXPECT_FALSE(manager.HasJoined(G::MagesGuild));
    Join(G::FightersGuild);
    EXPECT_TRUE(manager.HasJoined(G::FightersGuild));
    vampire = false;
    EXPECT_TRUE(manager.HasJoined(G::MagesGuild));
    EXPECT_FALSE(manager.HasJoined(G::FightersGuild));

    // These are copies taken by value, so they survive the clearing below. The saved keys are
    // group numbers, 10 for the Mages Guild and 11 for the Fighters Guild.
    const auto normal = manager.GetMembershipData(false);
    const auto undead = manager.GetMembershipData(true);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal.begin()->first, 10);
    ASSERT_EQ(undead.size(), 1u);
    EXPECT_EQ(undead.begin()->first, 11);

    manager.ClearMembershipData();
    EXPECT_TRUE(manager.GetMemberships().empty());
    manager.RestoreMembershipData(normal, false);
    manager.RestoreMembershipData(undead, true);
    EXPECT_EQ(manager.GetMembershipData(false), normal);
    EXPECT_EQ(manager.GetMembershipData(true), undead);
}

TEST_F(GuildManagerTest, RestoringSkipsGroupsWithoutAGuildAndClampsRanks)
{
    std::map<int32_t, GuildMembership_v1> data;
    // Rank 14 comes back as 9 and -7 as -1, the two ends of the rank range, while the date D - 3
    // is kept. Key 5 is dropped, which leaves two entries out of three.
    data[10] = {14, D - 3, 0, 0};
    data[5] = {2, D, 0, 0}; // Bards: no guild class
    data[11] = {-7, D, 0, 0};
    manager.RestoreMembershipData(data, false);
    const auto restored = manager.GetMembershipData(false);
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored.at(10), (GuildMembership_v1{9, D - 3, 0, 0}));
    EXPECT_EQ(restored.at(11).rank, -1);
}

TEST_F(GuildManagerTest, BenefitsChainOverMembershipsAndAnUpdateThatExpelsRemovesTheMembership)
{
    // With no memberships the input passes through unchanged: 600 stays 600 and 30 stays 30.
    EXPECT_EQ(manager.FastTravel(600), 600);
    EXPECT_EQ(manager.DeepBreath(30), 30);
    EXPECT_FALSE(manager.AvoidDeath());
    EXPECT_FALSE(manager.FreeShipTravel());

    GuildManager::GuildPtr mages = Join(G::MagesGuild);
    // One strong skill is not enough even at reputation 95, because a second guild skill has to
    // count too. The date moves on 28 days because an earlier update would leave the rank alone.
    SetSkills({{S::Destruction, 100}});
    SetReputation(40, 95);
    SetDay(D + 28);
    // An expulsion counts as a rank change, so a value is returned. The update runs on the guild
    // itself, yet the manager has dropped the membership afterwards; the local pointer keeps the
    // guild alive for the rank check.
    EXPECT_TRUE(mages->UpdateRank(*player).has_value());
    EXPECT_EQ(mages->Rank(), -1);
    EXPECT_FALSE(manager.HasJoined(G::MagesGuild));
}

TEST_F(GuildManagerTest, CustomClassesReplaceTheBuiltInOnceAndTheInitiationsWaitForSuccess)
{
    auto creator = [](int32_t) { return std::make_shared<MagesGuildTO>(); };
    EXPECT_TRUE(GuildManager::RegisterCustomGuild(G::MagesGuild, creator, 40));
    // The first registration for a group wins. Had this one replaced it, the creator returning
    // nullptr would break the JoinGuild check below.
    EXPECT_FALSE(GuildManager::RegisterCustomGuild(G::MagesGuild, [](int32_t) { return nullptr; }, 1));
    EXPECT_TRUE(GuildManager::RegisterCustomGuild(G::GGroup0, [](int32_t) { return std::make_shared<FightersGuild>(); },
                                                  1000));
    EXPECT_EQ(GuildManager::GetGuildFactionId(G::GGroup0), 1000);
    EXPECT_NE(dynamic_cast<MagesGuildTO*>(manager.JoinGuild(G::MagesGuild).get()), nullptr);

    // Neither ending may create a membership. The first reports failure, and the second reports
    // success for a quest that starts no membership.
    manager.QuestEnded("O0A0AL00", false);
    manager.QuestEnded("S0000999", true);
    EXPECT_TRUE(manager.GetMemberships().empty());
}

} // namespace
} // namespace km

#include "social/guilds/GuildConsoleCommands.h"

namespace km {
namespace {

using Commands = GuildConsoleCommands;

TEST_F(GuildManagerTest, TheConsoleJoinsGuildsAndSetsRanksWithReputation)
{
    // The order of the rows matters, since they share one manager: the second MagesGuild row is
    // refused because the one before it joined. Group names are case-sensitive, so "magesguild" is
    // unknown.
    const std::pair<std::vector<std::string>, std::string> joins[] = {
        {{"magesguild"}, "Not a recognised guild group, see FactionFile.GuildGroups enum."},
        {{"Bards"}, "No guild of that group can be joined."},
        {{"HolyOrder"}, "Need a faction id for temples & knightly orders."},
        {{"HolyOrder", "3x"}, "Faction id must be a whole number."},
        {{"HolyOrder", "40"}, "There is no Divine that matches the factionId: 40"},
        {{"HolyOrder", "82"}, "Guild joined."},
        {{"KnightlyOrder", "407"}, "There is no Order that matches the factionId: 407"},
        {{"KnightlyOrder", "409"}, "Guild joined."},
        {{"MagesGuild"}, "Guild MagesGuild joined."},
        {{"MagesGuild"}, "Already a member."},
    };
    for (const auto& [args, answer] : joins)
        EXPECT_EQ(Commands::GuildJoin(manager, args), answer) << args[0];
    EXPECT_EQ(manager.GetGuild(G::HolyOrder)->GetFactionId(), 24) << "the temple's deity, not the temple";
    EXPECT_NE(Commands::GuildJoin(manager, {}).find("guildjoin guildGroupName [factionId]"), std::string::npos);

    // Text that is no number gets the same answer as a rank outside 1 to 9. A valid rank still
    // needs a membership, which the Fighters Guild row lacks.
    const std::pair<std::vector<std::string>, std::string> ranks[] = {
        {{"MagesGuild", "0"}, "Rank must be between 1 and 9."},
        {{"MagesGuild", "10"}, "Rank must be between 1 and 9."},
        {{"MagesGuild", "two"}, "Rank must be between 1 and 9."},
        {{"FightersGuild", "3"}, "Not a member of that guild."},
        {{"Nobody", "3"}, "Not a recognised guild group, see FactionFile.GuildGroups enum."},
    };
    for (const auto& [args, answer] : ranks)
        EXPECT_EQ(Commands::GuildRank(manager, args), answer) << args[0] << " " << args[1];

    // Setting rank 5 lifts the reputation from 12 to 50. The date of the last change stays at D
    // although today is D + 5, so the command does not restart the wait for the next change.
    SetReputation(40, 12);
    SetDay(D + 5);
    EXPECT_EQ(Commands::GuildRank(manager, {"MagesGuild", "5"}), "Rank & reputation updated.");
    EXPECT_EQ(player->FactionData().GetReputation(40), 50);
    EXPECT_EQ(manager.GetGuild(G::MagesGuild)->Rank(), 5);
    EXPECT_EQ(manager.GetGuild(G::MagesGuild)->GetGuildData().lastRankChange, D);
}

} // namespace
} // namespace km
