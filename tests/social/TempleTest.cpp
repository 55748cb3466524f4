/*
 * Checks the rules of temple guilds: which deity a faction belongs to, what each rank opens, and
 * how a deity's benefits grow with rank. Most tests build a temple directly at a chosen rank and
 * question it, without a guild manager. The last one goes through GuildManager to check joining,
 * restoring and lookup by deity. Death saves depend on two static hooks in Temple, which the
 * fixture clears after each test.
 */
#include "GuildFixture.h"

#include "social/guilds/GuildManager.h"
#include "social/guilds/Temple.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using D = Temple::Divines;
using Svc = GuildServices;

class TempleTest : public fixtures::GuildFixture
{
protected:
    // The hooks are static and outlive the test, while the lambdas put in them refer to its local
    // variables. Clearing them keeps a later test from calling into variables that are gone.
    ~TempleTest() override
    {
        Temple::DrawDeathChance = nullptr;
        Temple::PlayerSubmerged = nullptr;
    }

    // Sets the rank directly, so a test can use any rank, including -1 for a non-member.
    static Temple At(D deity, int32_t rank)
    {
        Temple temple(deity);
        temple.SetRank(rank);
        return temple;
    }
};

TEST_F(TempleTest, TheDeityOfAFactionIsItselfOrItsParentElseTheLookupFails)
{
    EXPECT_EQ(Temple::GetDivine(21), D::Dudud);
    EXPECT_EQ(Temple::GetDivine(82), D::Reza);
    EXPECT_EQ(Temple::GetDivineLocalized(82), "Reza");
    // Neither number leads to a deity, directly or through a parent. Such a lookup throws instead
    // of returning a default.
    for (int32_t factionId : {40, 9999})
    {
        try
        {
            Temple::GetDivine(factionId);
            ADD_FAILURE() << factionId << " named a deity";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      "There is no Divine that matches the factionId: " + std::to_string(factionId));
        }
    }
}

TEST_F(TempleTest, PromotionsNameTheFirstPrivilegeTheRankOpens)
{
    struct Case
    {
        D deity;
        int32_t rank;
        int32_t expected;
    };
    // The ranks have to agree with the service test below: Vivorozu opens magic items at 3, Dudud
    // soul gems at 4 and Rozurodu summoning at 8 in both tables.
    const Case cases[] = {
        {D::Rozurodu, 1, Temple::PromotionHealingId},    // opens healing and potions: healing wins
        {D::Dudud, 4, Temple::PromotionMakePotionsId},   // opens potion making and soul gems
        {D::Dudud, 0, Temple::PromotionHealingId},       {D::Dudud, 3, Temple::PromotionLibraryId},
        {D::Vivorozu, 3, Temple::PromotionBuyMagicId},   {D::Vivorozu, 5, Temple::PromotionMakeMagicId},
        {D::Rizizero, 6, Temple::PromotionMakeSpellsId}, {D::Rozurodu, 8, Temple::PromotionSummoningId},
        {D::Reza, 9, Temple::PromotionHighestId},        {D::Reza, 3, 5244},
        {D::Zazedazi, 1, 5248},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Temple::GetRankData(c.deity).GetPromotionMsgId(c.rank), c.expected)
            << Temple::DivineName(c.deity) << " rank " << c.rank;
}

TEST_F(TempleTest, ServicesOpenAtTheDeitysRanksAndUnofferedOnesLetEveryMemberThrough)
{
    struct Case
    {
        D deity;
        int32_t rank;
        Svc service;
        bool allowed;
    };
    // Most pairs sit on either side of the opening rank, such as 2 and 3 for Vivorozu's magic
    // items. Training and curing are open even at rank -1, while repair and teleport stay closed
    // at rank 9.
    const Case cases[] = {
        {D::Vivorozu, 2, Svc::BuyMagicItems, false}, {D::Vivorozu, 3, Svc::BuyMagicItems, true},
        {D::Rizizero, 2, Svc::BuySpells, false},     {D::Rizizero, 3, Svc::BuySpells, true},
        {D::Reza, 0, Svc::BuySpells, true},          // -1: the temple never offers it
        {D::Dudud, 3, Svc::BuySoulgems, false},      {D::Dudud, 4, Svc::BuySoulgems, true},
        {D::Reza, -1, Svc::Training, true},          {D::Reza, -1, Svc::CureDisease, true},
        {D::Reza, 9, Svc::Repair, false},            {D::Reza, 9, Svc::Teleport, false},
        {D::Rozurodu, 7, Svc::VoraiSummoning, false}, {D::Rozurodu, 8, Svc::VoraiSummoning, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.deity, c.rank).CanAccessService(c.service), c.allowed)
            << Temple::DivineName(c.deity) << " rank " << c.rank << " service " << static_cast<int32_t>(c.service);

    EXPECT_TRUE(At(D::Vivorozu, 0).CanAccessLibrary());
    // One rank below the 3 at which Dudud's promotion message announces the library.
    EXPECT_FALSE(At(D::Dudud, 2).CanAccessLibrary());
    EXPECT_TRUE(At(D::Dudud, 0).FreeHealing());
    EXPECT_FALSE(At(D::Varuvuz, 1).FreeHealing());
}

TEST_F(TempleTest, DeityBenefitsScaleWithRankInSinglePrecision)
{
    // At rank 5 half the price is left. Reza has no such benefit, so the next line gets the full
    // 100 back.
    EXPECT_EQ(At(D::Dudud, 5).ReducedCureCost(100), 50);
    EXPECT_EQ(At(D::Reza, 5).ReducedCureCost(100), 100);
    // The share paid is 95 percent less one per rank: 600 * 0.95 = 570 at rank 0, 600 * 0.94 = 564
    // at rank 1 and 600 * 0.86 = 516 at rank 9.
    EXPECT_EQ(At(D::Vararud, 0).FastTravel(600), 570);
    EXPECT_EQ(At(D::Vararud, 9).FastTravel(600), 516);
    EXPECT_EQ(At(D::Vararud, 1).FastTravel(600), 564);
    EXPECT_EQ(At(D::Reza, 9).FastTravel(600), 600);
    // Rank 9 adds nine tenths: 60 + 54 = 114. Rank 0 adds nothing.
    EXPECT_EQ(At(D::Rizizero, 9).DeepBreath(60), 114);
    EXPECT_EQ(At(D::Rizizero, 0).DeepBreath(60), 60);
    EXPECT_EQ(At(D::Dudud, 9).DeepBreath(60), 60);
}

TEST_F(TempleTest, ZazedaziSavesWithRankInFiftyButNeverUnderWater)
{
    int32_t draw = 0;
    bool submerged = false;
    // Both lambdas capture by reference, so assigning draw or submerged below changes the outcome
    // of the next AvoidDeath().
    Temple::DrawDeathChance = [&] { return draw; };
    Temple::PlayerSubmerged = [&] { return submerged; };

    EXPECT_FALSE(At(D::Zazedazi, 0).AvoidDeath()); // 0 is not below rank 0
    EXPECT_TRUE(At(D::Zazedazi, 9).AvoidDeath());
    // The draw must be strictly below the rank, so 9 fails at rank 9 just as 0 fails at rank 0.
    draw = 9;
    EXPECT_FALSE(At(D::Zazedazi, 9).AvoidDeath());
    draw = 0;
    submerged = true;
    EXPECT_FALSE(At(D::Zazedazi, 9).AvoidDeath());
    // Dry again and with the winning draw of 0, so the refusal that follows is due to the deity
    // alone.
    submerged = false;
    EXPECT_FALSE(At(D::Reza, 9).AvoidDeath());
}

TEST_F(TempleTest, TitlesOfFemaleMembersAndNonMembers)
{
    EXPECT_EQ(At(D::Reza, 6).GetTitle(), "Brother");
    EXPECT_EQ(At(D::Reza, -1).GetTitle(), "Non-member");
    // The title follows the player's gender at the time of the call, so rank 6 changes from
    // "Brother" to "Sister".
    player->SetGender(Genders::Female);
    EXPECT_EQ(At(D::Reza, 6).GetTitle(), "Sister");
    EXPECT_EQ(At(D::Reza, 9).GetTitle(), "Matriarch");
    EXPECT_EQ(At(D::Reza, 5).GetTitle(), "Disciple");
}

TEST_F(TempleTest, TheSaveRecordCarriesTheDeity)
{
    Temple reza = At(D::Reza, 4);
    const GuildMembership_v1 data = reza.GetGuildData();
    // The variant field holds the deity's faction ID, which is how the restored temple learns whom
    // it serves.
    EXPECT_EQ(data.variant, 24);
    // Starts as a different deity on purpose: the restore must replace deity, rank and training
    // skills, not just the rank.
    Temple restored(D::Dudud);
    restored.RestoreGuildData(data);
    EXPECT_EQ(restored.Deity(), D::Reza);
    EXPECT_EQ(restored.Rank(), 4);
    EXPECT_EQ(restored.TrainingSkills(), Temple::GetTrainingSkills(D::Reza));
    EXPECT_EQ(static_cast<int32_t>(restored.BlessingStat()), static_cast<int32_t>(KMCareer::Stats::Personality));
    EXPECT_EQ(static_cast<int32_t>(At(D::Dudud, 0).BlessingStat()), Temple::NoStat);
}

TEST_F(TempleTest, TheManagerKeepsTemplesApartByDeity)
{
    GuildManager manager;
    // JoinGuild() makes the guild object and AddMembership() records it.
    manager.AddMembership(G::HolyOrder, manager.JoinGuild(G::HolyOrder, 21));
    // Reza's temple is in the same guild group, but having joined Dudud does not count there.
    EXPECT_EQ(manager.GetGuild(G::HolyOrder, 24), GuildManager::TempleNotMember());
    EXPECT_EQ(manager.GetGuild(G::HolyOrder, 21)->GetFactionId(), 21);
    EXPECT_TRUE(manager.GetGuild(21)->IsMember());
    EXPECT_FALSE(manager.GetGuild(82)->IsMember());
    EXPECT_EQ(manager.GetGuild(G::HolyOrder, 21)->GetGuildName(), "Dudud"); // no text record: the deity's name

    // A record naming no deity is skipped with the lookup's message; the others stay.
    std::map<int32_t, GuildMembership_v1> data;
    // The first value is the rank and the third the deity's faction ID. 40 is one of the IDs that
    // GetDivine() rejects above.
    data[17] = {3, 100, 40, 0};
    data[10] = {2, 100, 0, 0};
    manager.RestoreMembershipData(data, false);
    // The Dudud membership from the start of the test is gone as well, so a restore replaces what
    // was there before.
    EXPECT_FALSE(manager.HasJoined(G::HolyOrder));
    EXPECT_TRUE(manager.HasJoined(G::MagesGuild));

    // Vararud's travel through the manager.
    manager.ClearMembershipData();
    // Without this the mages' record under key 10 would be restored again along with the temple.
    data.clear();
    data[17] = {0, 100, 26, 0};
    manager.RestoreMembershipData(data, false);
    // Rank 0 pays 95 percent, the same 570 as when the temple is asked directly.
    EXPECT_EQ(manager.FastTravel(600), 570);
}

} // namespace
} // namespace km
