/*
 * Tests the two guilds that are joined through an initiation quest: rank changes, promotion
 * messages, services, and the marking of their halls in town. The guilds reach the world through
 * the functions in SecretGuild::World(), which the fixture replaces with ones that read its lists
 * and record what gets marked. The last test runs a whole membership through GuildManager, with
 * the town-entry and load events raised by hand.
 */
#include "GuildFixture.h"

#include "save/SaveLoadManager.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/SilentBrotherhood.h"
#include "social/guilds/ThievesGuild.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Comes to 145,900. Later days are written as offsets from it, such as D + 28.
constexpr int32_t D = 405 * 360 + 100;

// The thieves guild and the brotherhood in a town whose directory and
// region the test sets: halls by faction, places left to reveal.
class SecretGuildTest : public fixtures::GuildFixture
{
protected:
    // Replaces the shared world functions with lambdas that hold this, which is why the destructor
    // must reset them before the lists are gone.
    SecretGuildTest()
    {
        SecretGuild::Surroundings& world = SecretGuild::World();
        // Places are handed out from the end of the list, so the last name is revealed first. An
        // empty list gives a place without a name, which the guilds take to mean that nothing is
        // left.
        world.DiscoverRandomLocation = [this] {
            KMLocation place;
            if (!unknownPlaces.empty())
            {
                place.Name = unknownPlaces.back();
                unknownPlaces.pop_back();
            }
            return place;
        };
        // Keys come back in the order of town, and the expected hall lists rely on that order.
        world.BuildingsOfFaction = [this](int32_t factionId) {
            std::vector<int32_t> keys;
            for (const auto& [key, faction] : town)
                if (faction == factionId)
                    keys.push_back(key);
            return keys;
        };
        world.DiscoverBuilding = [this](int32_t key, const std::string& name) { marked.push_back({key, name}); };
        SetDay(D);
    }

    ~SecretGuildTest() override { SecretGuild::ResetWorld(); }

    size_t Notes() { return player->Notebook().GetNotes().size(); }

    std::vector<std::string> unknownPlaces;
    std::vector<std::pair<int32_t, int32_t>> town; // building key, faction
    std::vector<std::pair<int32_t, std::string>> marked;
};

TEST_F(SecretGuildTest, AMemberIsDemotedToRankZeroAtWorstNeverExpelled)
{
    ThievesGuild guild;
    guild.Join();
    guild.SetRank(3);
    SetReputation(ThievesGuild::FactionId, -5);
    // One update 28 days after joining takes the member from rank 3 straight to 0. Another 28 days
    // later there is nowhere further to fall, so no message comes back and the membership stands.
    SetDay(D + 28);
    EXPECT_TRUE(guild.UpdateRank(*player).has_value());
    EXPECT_EQ(guild.Rank(), 0);
    SetDay(D + 56);
    EXPECT_FALSE(guild.UpdateRank(*player).has_value());
    EXPECT_EQ(guild.Rank(), 0);
    EXPECT_TRUE(guild.HallAccessAnytime());
    EXPECT_THROW(guild.TokensEligible(*player), UnsupportedGuildOperation);
    EXPECT_THROW(guild.TokensIneligible(*player), UnsupportedGuildOperation);
}

TEST_F(SecretGuildTest, ThievesRevealAPlaceAtRanksSixAndEightWhenOneIsLeft)
{
    ThievesGuild guild;
    const std::pair<int32_t, int32_t> plain[] = {{1, 5235}, {2, 5226}, {3, 5235}, {4, 5227}, {9, 5235}};
    for (const auto& [rank, id] : plain)
        EXPECT_EQ(guild.GetPromotionMsgId(rank), id) << rank;
    const size_t before = Notes();
    // Asking for the message is also what reveals a place. With none left, rank 6 falls back to
    // the plain 5235 and writes no note.
    EXPECT_EQ(guild.GetPromotionMsgId(6), 5235) << "every place is known";
    EXPECT_EQ(Notes(), before);

    unknownPlaces = {"Old Barrow", "Cold Hollow"};
    EXPECT_EQ(guild.GetPromotionMsgId(6), 5228);
    EXPECT_EQ(guild.RevealedDungeon().Name, "Cold Hollow");
    // The guild remembers the place it revealed last, so the macro source now names Old Barrow,
    // while Cold Hollow went to rank 6.
    EXPECT_EQ(guild.GetPromotionMsgId(8), 5229);
    ASSERT_EQ(Notes(), before + 2);
    EXPECT_EQ(guild.GetMacroDataSource()->Dungeon(), "Old Barrow");
}

TEST_F(SecretGuildTest, EveryBrotherhoodPromotionRevealsAPlace)
{
    SilentBrotherhood guild;
    // One name for each promotion below. A promotion that failed to reveal would leave a name over
    // and a note short.
    unknownPlaces = {"A", "B", "C", "D", "E", "F"};
    const std::pair<int32_t, int32_t> promotions[] = {{1, 6611}, {2, 666}, {3, 6612}, {5, 6613}, {7, 6614}, {9, 666}};
    const size_t before = Notes();
    for (const auto& [rank, id] : promotions)
        EXPECT_EQ(guild.GetPromotionMsgId(rank), id) << rank;
    EXPECT_EQ(Notes(), before + 6);
    EXPECT_TRUE(unknownPlaces.empty());

    // The title is worked out when asked for, from the rank and the player's present gender, so a
    // change of gender shows without a new promotion.
    guild.SetRank(8);
    EXPECT_EQ(guild.GetTitle(), "Dark Brother");
    player->SetGender(Genders::Female);
    EXPECT_EQ(guild.GetTitle(), "Dark Sister");
    guild.SetRank(-1);
    EXPECT_EQ(guild.GetTitle(), "Non-member");
}

TEST_F(SecretGuildTest, ServicesOpenByRank)
{
    struct Case
    {
        bool thieves;
        int32_t rank;
        GuildServices service;
        bool allowed;
    };
    // Mostly pairs on either side of a threshold: the thieves' magic items open at rank 2, the
    // brotherhood's soul gems at 5. Rank -1 is a non-member, to whom the brotherhood still opens
    // its quests.
    const Case cases[] = {
        {true, 1, GuildServices::SellMagicItems, false}, {true, 2, GuildServices::SellMagicItems, true},
        {true, 3, GuildServices::Spymaster, false},      {true, 4, GuildServices::Spymaster, true},
        {true, 9, GuildServices::BuyPotions, false},     {true, -1, GuildServices::Training, false},
        {false, 0, GuildServices::BuyPotions, false},    {false, 1, GuildServices::BuyPotions, true},
        {false, 3, GuildServices::MakePotions, true},    {false, 4, GuildServices::BuySoulgems, false},
        {false, 5, GuildServices::BuySoulgems, true},    {false, 6, GuildServices::Spymaster, false},
        {false, 7, GuildServices::Spymaster, true},      {false, 9, GuildServices::SellMagicItems, false},
        {false, -1, GuildServices::Quests, true},
    };
    for (const Case& c : cases)
    {
        ThievesGuild thieves;
        SilentBrotherhood brotherhood;
        // The two guilds are different types, so one branch must be cast to the base for the
        // conditional to yield a common reference.
        SecretGuild& guild = c.thieves ? static_cast<SecretGuild&>(thieves) : brotherhood;
        guild.SetRank(c.rank);
        EXPECT_EQ(guild.CanAccessService(c.service), c.allowed)
            << (c.thieves ? "thieves" : "brotherhood") << " rank " << c.rank << " service "
            << static_cast<int32_t>(c.service);
    }
}

TEST_F(SecretGuildTest, MembersMarkTheirHallsOnEachTownEntryUntilAGameIsLoaded)
{
    // Faction 42 is the thieves guild and 108 the brotherhood. Building 11 belongs to neither and
    // must never be marked.
    town = {{10, 42}, {11, 40}, {12, 42}, {13, 108}};
    GuildManager manager;
    // A failed initiation gives no membership, and so nothing reacts to entering the town.
    manager.QuestEnded(ThievesGuild::InitiationQuestName, false);
    EXPECT_FALSE(manager.HasJoined(G::GeneralPopulace));
    KMLocation somewhere;
    PlayerGPS::OnEnterLocationRect().Raise(somewhere);
    EXPECT_TRUE(marked.empty()) << "no member, nobody listens";

    manager.QuestEnded(ThievesGuild::InitiationQuestName, true);
    GuildManager::GuildPtr thieves = manager.GetGuild(G::GeneralPopulace);
    EXPECT_EQ(thieves->Rank(), 0);
    EXPECT_EQ(thieves->GetGuildData().lastRankChange, D);
    const std::vector<std::pair<int32_t, std::string>> halls{{10, "The Thieves Guild"}, {12, "The Thieves Guild"}};
    EXPECT_EQ(marked, halls) << "joining marks the halls of this town";

    marked.clear();
    PlayerGPS::OnEnterLocationRect().Raise(somewhere);
    EXPECT_EQ(marked, halls);

    // Starting a load must silence the old guild object, or it would go on marking halls in the
    // loaded game.
    SaveLoadManager::OnStartLoad().Raise(SaveData_v1{});
    marked.clear();
    PlayerGPS::OnEnterLocationRect().Raise(somewhere);
    EXPECT_TRUE(marked.empty()) << "the previous game's guild stopped listening";

    // The restored object listens again, without marking at once.
    manager.RestoreMembershipData(manager.GetMembershipData(false), false);
    EXPECT_TRUE(marked.empty());
    PlayerGPS::OnEnterLocationRect().Raise(somewhere);
    EXPECT_EQ(marked, halls);

    manager.RemoveMembership(*manager.GetGuild(G::GeneralPopulace)); // leaving stops it too
    marked.clear();
    PlayerGPS::OnEnterLocationRect().Raise(somewhere);
    EXPECT_TRUE(marked.empty());

    // Joining marks at once again, this time the single brotherhood hall, key 13. The thieves'
    // halls stay out because that guild was left.
    manager.QuestEnded(SilentBrotherhood::InitiationQuestName, true);
    EXPECT_EQ(marked, (std::vector<std::pair<int32_t, std::string>>{{13, "The Brotherhood"}}));
}

} // namespace
} // namespace km
