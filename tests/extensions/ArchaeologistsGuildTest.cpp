/*
 * Checks the guild's rules in numbers: how a rank is worked out, how likely pacification and a
 * saved life are, who may join, what each rank may use, and how locators and the Mark of Recall
 * are sold, repaired and replaced. The tests set skills, stats, reputation or gold on the
 * fixture's player, call the guild directly and then look at the return value, the inventory or
 * the recorded boxes. Memberships, the weapon hook and the settings are shared static state, so
 * tests that go through several cases set them again for each one. The random tests seed the
 * generator first, which makes their results repeatable.
 */
#include "ArchaeologistsGuildFixture.h"

#include "engine/Random.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "ui/hud/HUDServices.h"
#include "social/guilds/MagesGuild.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using G = FactionFile::GuildGroups;
using S = KMCareer::Skills;
using Formatting = TextFile::Formatting;

class ArchaeologistsGuildTest : public fixtures::ArchaeologistsGuildFixture
{
protected:
    // The using-declaration makes the inherited rank calculation callable from the test without
    // changing the access the guild class gives it.
    struct Ranked : ArchaeologistsGuild
    {
        using ArchaeologistsGuild::CalculateNewRank;
    };
};

// Skills and reputation give a first rank, which the two limits can then only lower. With mages
// rank 6 and intelligence 64, the 9 earned by skills becomes 5 through the cap and 4 through the
// intellect. With reputation 35 the first rank is 3, already under the cap of 5, and it stays 3.
TEST_F(ArchaeologistsGuildTest, TheRankFollowsTheSkillsThenTheMagesGuildCapThenTheIntellect)
{
    struct Case
    {
        const char* name;
        int32_t intelligence, reputation;
        bool restrict;
        // -1 stands for no membership in the Mages Guild, as only ranks from 0 up are added below.
        int32_t magesRank;
        int32_t expected;
    };
    const Case cases[] = {
        {"75 reaches master", 75, 95, false, -1, 9},
        {"74 stops at professor", 74, 95, false, -1, 8},
        {"64 walks down to apprentice", 64, 95, false, -1, 4},
        {"49 keeps field assistant", 49, 95, false, -1, 0},
        {"below 30 rank 0 stays (no expulsion)", 20, 95, false, -1, 0},
        {"negative reputation expels", 75, -1, false, -1, -1},
        {"the cap: mages rank 6 makes 9 into 5", 75, 95, true, 6, 5},
        {"the cap then the intellect: 64 gives 4", 64, 95, true, 6, 4},
        {"mages rank 5 leaves no cap", 75, 95, true, 5, 9},
        {"the cap is off without the setting", 75, 95, false, 6, 9},
        {"a low reputation keeps the rank below the cap", 75, 35, true, 6, 3},
    };
    for (const Case& c : cases)
    {
        // The manager outlives each case, so a Mages Guild membership left from the case before
        // would still cap this one.
        GuildManager::Instance().ClearMembershipData();
        if (c.magesRank >= 0)
        {
            auto mages = std::make_shared<MagesGuild>();
            GuildManager::Instance().AddMembership(G::MagesGuild, mages);
            // Set after the membership is added, since joining puts the rank at 0.
            mages->SetRank(c.magesRank);
        }
        ArchaeologistsMod::SetRestrictGuildRankMagesGuild(c.restrict);
        Scholar(c.intelligence, c.reputation);
        // A new guild object for each case keeps the rank of one from influencing the next.
        Ranked guild;
        EXPECT_EQ(guild.CalculateNewRank(*player), c.expected) << c.name;
    }
}

// A sheathed weapon adds 10 and a drawn one takes 25, which is why the first two rows differ by 35
// (40 and 5). Etiquette and Streetwise also carry the -20, while another language does not: 40 +
// 13/5 + 6/5 + 10 is 40 + 2 + 1 + 10 = 53.
TEST_F(ArchaeologistsGuildTest, TheMilderPacificationFormula)
{
    struct Case
    {
        const char* name;
        S skill;
        int16_t skillValue;
        int32_t personality, intelligence, luck;
        bool sheathed;
        float chance;
    };
    // The rows with negative fractions fix the rounding. In the streetwise row -1/3 counts as 0
    // and -6/5 as -1; rounding down would make them -1 and -2 and give 19 instead of 21. In the
    // last row both -4/5 terms count as 0, so 40 + 10 stays 50, where rounding down would give 48.
    const Case cases[] = {
        {"etiquette 50 at 55/55/50, sheathed: 50 - 20 + 10", S::Etiquette, 50, 55, 55, 50, true, 40.0f},
        {"a drawn weapon is -25", S::Etiquette, 50, 55, 55, 50, false, 5.0f},
        {"streetwise truncates toward zero: -1/3 and -6/5", S::Streetwise, 30, 54, 61, 44, true, 21.0f},
        {"another language: the skill and (personality - 50) / 5", S::Orcish, 40, 63, 10, 56, true, 53.0f},
        {"below 50 the fifths truncate toward zero too", S::Orcish, 40, 46, 10, 46, true, 50.0f},
    };
    for (const Case& c : cases)
    {
        SetSkills({{c.skill, c.skillValue}});
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Personality, c.personality);
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Intelligence, c.intelligence);
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Luck, c.luck);
        // The hook refers to an element of the local table, so it must be replaced or emptied
        // before this test returns.
        HUDServices::WeaponsSheathed = [&c] { return c.sheathed; };
        EXPECT_FLOAT_EQ(ArchaeologistsMod::PacificationChance(*player, c.skill), c.chance) << c.name;
    }
    // Chance 40 pacifies on rolls 0 to 39 of 0 to 129.
    SetSkills({{S::Etiquette, 50}});
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Personality, 55);
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Intelligence, 55);
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Luck, 50);
    HUDServices::WeaponsSheathed = [] { return true; };
    // Each seed is used twice: the first draw reveals the roll, and after reseeding the formula
    // has to draw the same number. This works only while the formula's first random draw is that
    // same range; another draw before it would break the comparison.
    for (int32_t seed = 0; seed < 200; ++seed)
    {
        Random::InitState(seed);
        const int32_t roll = Random::Range(0, 130);
        Random::InitState(seed);
        EXPECT_EQ(ArchaeologistsMod::CalculateEnemyPacification(*player, S::Etiquette), roll < 40) << roll;
    }
    // The hook is static, so it is emptied here to keep later tests from seeing this test's
    // sheathed weapon.
    HUDServices::WeaponsSheathed = nullptr;
}

// Each refusal changes one condition and leaves the others good enough, so the text returned can
// be traced to a single reason.
TEST_F(ArchaeologistsGuildTest, EligibilityAndItsThreeTexts)
{
    ArchaeologistsGuild guild;
    Scholar(30, 0);
    EXPECT_TRUE(guild.IsEligibleToJoin(*player)) << "intelligence 30, reputation 0, two skills";

    // One point under the 30 that was just accepted, which fixes the lower limit of intelligence.
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Intelligence, 29);
    EXPECT_FALSE(guild.IsEligibleToJoin(*player));
    EXPECT_EQ(guild.TokensIneligible(*player), ArchaeologistsGuild::ineligibleLowIntTokens);

    // Intelligence 60 is well above the limit, so only the negative reputation can cause this
    // refusal.
    Scholar(60, -5);
    EXPECT_FALSE(guild.IsEligibleToJoin(*player));
    EXPECT_EQ(guild.TokensIneligible(*player), ArchaeologistsGuild::ineligibleBadRepTokens);

    Scholar(60, 10);
    // Long Blade does not count as a guild skill, however high it is. The new set has to replace
    // the Stealth 90 given by Scholar, or two guild skills would remain and the player would be
    // let in.
    SetSkills({{S::Climbing, 22}, {S::LongBlade, 90}});
    EXPECT_FALSE(guild.IsEligibleToJoin(*player)) << "one guild skill";
    EXPECT_EQ(guild.TokensIneligible(*player), ArchaeologistsGuild::ineligibleLowSkillTokens);
    // The two skills need not be equal: one at 22 is enough when a second guild skill has at least
    // 4.
    SetSkills({{S::Climbing, 22}, {S::Orcish, 4}});
    EXPECT_TRUE(guild.IsEligibleToJoin(*player)) << "22 and 4 reach rank 0";
}

TEST_F(ArchaeologistsGuildTest, TheTextsAreCentredLinesOfTheirLengths)
{
    struct Text
    {
        const char* name;
        // A reference to the guild's own list, so the test checks the very tokens the guild
        // returns and not a copy.
        const IGuild::Tokens& tokens;
        size_t count;
        const char* firstLine;
    };
    // The counts are tokens, not lines: a line of text takes two, its text and its break, and an
    // empty line takes one. The first lines are compared exactly, so the spaces at the end of some
    // of them matter.
    const Text texts[] = {
        {"welcome", ArchaeologistsGuild::welcomeTokens, 34, "Excellent, %pcn, welcome to the Archaeologists! "},
        {"eligible", ArchaeologistsGuild::eligibleTokens, 32,
         "Hmm, yes, you seem like a suitable candidate to assist us with"},
        {"low skill", ArchaeologistsGuild::ineligibleLowSkillTokens, 8,
         "I am sad to say that you are not eligible to join our guild."},
        {"bad reputation", ArchaeologistsGuild::ineligibleBadRepTokens, 6,
         "I am sad to say that you are ineligible to join our guild."},
        {"low intellect", ArchaeologistsGuild::ineligibleLowIntTokens, 6,
         "Sorry, %pcf, you do not exhibit the intellect we require "},
        {"promotion", ArchaeologistsGuild::promotionTokens, 6,
         "Congratulations, %pcf. Because of your outstanding work for "},
    };
    for (const Text& t : texts)
    {
        // Stops the test on a wrong size, so that front() and back() are not called on an empty
        // list.
        ASSERT_EQ(t.tokens.size(), t.count) << t.name;
        EXPECT_EQ(t.tokens.front().text, t.firstLine) << t.name;
        EXPECT_EQ(t.tokens.back().formatting, Formatting::JustifyCenter) << t.name << " ends with a line break";
        // A text token is always followed by a centring break.
        for (size_t i = 0; i + 1 < t.tokens.size(); ++i)
            if (t.tokens[i].formatting == Formatting::Text)
                EXPECT_EQ(t.tokens[i + 1].formatting, Formatting::JustifyCenter) << t.name << " token " << i;
    }
    // "%lev" opens line 5 of the welcome (tokens: 1 text+break, empty, 3, 4, then 5).
    EXPECT_EQ(ArchaeologistsGuild::welcomeTokens[7].text.rfind("%lev", 0), 0u);
    // The promotion text does not depend on the rank passed in; the %-macros in it are still
    // unexpanded here. The titles run from rank 0 at the front to rank 9 at the back.
    ArchaeologistsGuild guild;
    EXPECT_EQ(guild.TokensPromotion(3), ArchaeologistsGuild::promotionTokens);
    EXPECT_EQ(guild.RankTitles().front(), "Field Assistant");
    EXPECT_EQ(guild.RankTitles().back(), "Master");
}

TEST_F(ArchaeologistsGuildTest, BenefitsAndServicesByRank)
{
    using GS = GuildServices;
    // The guild's own services are plain numbers cast to the enum, so one access check answers for
    // them and for the built-in services.
    const auto locators = static_cast<GS>(ArchaeologistsGuild::LocatorServiceId);
    const auto marks = static_cast<GS>(ArchaeologistsGuild::RepairServiceId);
    struct Case
    {
        GS service;
        // The ranks tried run from -1 to 9, so the comparison with -1 is true for all of them and
        // with 10 for none. The mark repair, with 2, must be refused at rank 1 and allowed at rank
        // 2.
        int32_t lowestRank; // -1: always, 0: members, 10: never
    };
    const Case cases[] = {{GS::Training, 0},      {GS::Quests, -1},       {GS::Identify, -1},
                          {locators, -1},         {GS::BuyPotions, 1},    {marks, 2},
                          {GS::MakePotions, 3},   {GS::MakeMagicItems, 6}, {GS::VoraiSummoning, 7},
                          {GS::Repair, 10},       {GS::Teleport, 10}};
    // Rank -1 is someone outside the guild, who may still use the quests, the identifying and the
    // locators.
    for (int32_t rank = -1; rank <= 9; ++rank)
    {
        ArchaeologistsGuild guild;
        guild.SetRank(rank);
        for (const Case& c : cases)
            EXPECT_EQ(guild.CanAccessService(c.service), rank >= c.lowestRank)
                << "service " << static_cast<int32_t>(c.service) << " at rank " << rank;
        EXPECT_EQ(guild.CanRest(), rank >= 0) << rank;
        EXPECT_EQ(guild.HallAccessAnytime(), rank >= 4) << rank;
        EXPECT_EQ(guild.CanAccessLibrary(), rank >= 1) << rank;
        EXPECT_EQ(guild.ReducedIdentifyCost(300), rank >= 5 ? 0 : 300) << rank;
    }
    // 63 is above the usual 50, so the two training limits can be told apart.
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Intelligence, 63);
    ArchaeologistsGuild guild;
    EXPECT_EQ(guild.GetTrainingMax(S::Orcish), 63) << "a language: the intellect";
    EXPECT_EQ(guild.GetTrainingMax(S::Climbing), 50);
}

TEST_F(ArchaeologistsGuildTest, DeathIsAvoidedFromRankFourByChanceUnlessZazedaziOrTheWaterSaysNo)
{
    // Counts the lives saved in 5000 attempts. Every call starts from the same seed, so a rank
    // gives the same count on each run and a change in the result comes from the rules, not from
    // chance.
    auto tries = [&](int32_t rank) {
        ArchaeologistsGuild guild;
        guild.SetRank(rank);
        Random::InitState(1234);
        int32_t saved = 0;
        for (int32_t i = 0; i < 5000; ++i)
            saved += guild.AvoidDeath() ? 1 : 0;
        return saved;
    };
    EXPECT_EQ(tries(3), 0);
    // Both rates equal two percent per rank: 4 gives 0.08 and 9 gives 0.18. The tolerance of 0.02
    // is 100 attempts in 5000, so rank 4 passes with about 300 to 500 lives saved.
    EXPECT_NEAR(tries(4) / 5000.0, 0.08, 0.02);
    EXPECT_NEAR(tries(9) / 5000.0, 0.18, 0.02);
    EXPECT_FALSE(hud.empty()) << "the HUD says so";

    submerged = true;
    EXPECT_EQ(tries(9), 0) << "under water";
    // Back above water first, so the zero that follows can only come from the reputation with
    // faction 33.
    submerged = false;
    SetReputation(33, -1);
    EXPECT_EQ(tries(9), 0) << "Zazedazi does not approve";
}

TEST_F(ArchaeologistsGuildTest, JoiningGivesTheMarkAndALocatorEvenWithoutTheBook)
{
    ArchaeologistsGuild guild;
    guild.Join();
    EXPECT_EQ(guild.Rank(), 0);
    const ItemPtr mark = ArchaeologistsGuild::FindRecallMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->shortName, "%it of Recall");
    EXPECT_TRUE(mark->IsIdentified());
    // The mark is handed out half worn; the halving is an integer division, so an odd maximum
    // rounds down.
    EXPECT_EQ(mark->currentCondition, mark->maxCondition / 2);
    const auto locators = LocatorDevice::GetLocators(player->Items());
    // Checked with ASSERT because the next lines index the first locator.
    ASSERT_EQ(locators.size(), 1u);
    EXPECT_EQ(locators[0]->value, LocatorItem::BASEVALUE);
    // The locator's state is carried in nativeMaterialValue, and a new one starts out inactive.
    EXPECT_EQ(locators[0]->nativeMaterialValue, LocatorItem::INACTIVE);
    EXPECT_FALSE(ArchaeologistsGuild::HasLocationsBook()) << "no book 1000 in this data";
}

// With relics in hand there is one locator per relic at a third of the price: 2100 / 3 = 700, and
// 200 / 3 = 66 after integer division. Without relics the stock is 16 locators at the full 2100.
TEST_F(ArchaeologistsGuildTest, TheLocatorStockFallsWithRankAndRelics)
{
    struct Case
    {
        const char* name;
        int32_t relics, value;
        size_t locators;
        int32_t each;
    };
    for (const Case& c : {Case{"2 relics at rank 0", 2, 2100, 2, 700}, Case{"no relics", 0, 2100, 16, 2100},
                          Case{"2 relics at rank 8", 2, 200, 2, 66}})
    {
        const std::unique_ptr<ItemCollection> stock = ArchaeologistsGuild::GetLocatorDevices(c.relics, c.value);
        // The one extra item is the scarab, which comes after the locators and so has the number
        // of locators as its index.
        ASSERT_EQ(stock->Count(), static_cast<int32_t>(c.locators) + 1) << c.name;
        for (int32_t i = 0; i < static_cast<int32_t>(c.locators); ++i)
        {
            EXPECT_TRUE(LocatorItem::IsLocator((*stock->GetItemAt(i)))) << c.name;
            EXPECT_EQ((*stock->GetItemAt(i)).value, c.each) << c.name;
        }
        const KorvanmereCoreItem& scarab = *stock->GetItemAt(static_cast<int32_t>(c.locators));
        EXPECT_TRUE(scarab.IsOfTemplate(ItemGroups::ReligiousItems, 268)) << c.name;
        EXPECT_EQ(scarab.value, 2600);
        EXPECT_EQ(scarab.currentCondition, 180);
        EXPECT_EQ(scarab.maxCondition, 180);
        EXPECT_EQ(scarab.shortName, "%it of Quiet Undead");
    }
    const std::vector<std::string> rows = ArchaeologistsGuild::LocatorMessageRows(2);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[4], "      You currently have 2 holy relics in your posession, so you can");
    EXPECT_EQ(ArchaeologistsGuild::LocatorMessageRows(0)[4],
              "       You don't have any holy relics with you right now, so");
}

TEST_F(ArchaeologistsGuildTest, RelicsAreGivenUpOnlyForDiscountedLocatorsAtRankSevenOrBelow)
{
    // Two plain tomes and one enchanted dagger: three religious items, of which only the two plain
    // ones count as relics.
    player->Items().AddItem(Religious(271));
    player->Items().AddItem(Religious(271));
    player->Items().AddItem(Religious(270, true));
    auto guild = Member(0);
    ArchaeologistsGuild::LocatorService(nullptr);
    ASSERT_EQ(shown.size(), 1u) << "the note at rank 0";
    EXPECT_EQ(shown[0][4], "      You currently have 2 holy relics in your posession, so you can")
        << "the enchanted dagger does not count";

    // What the trade window does on a purchase: the items leave the stock.
    auto buy = [&](bool locators, int32_t count) {
        // The stock is fetched anew at every purchase, because a later call of the service at rank
        // 8 belongs to a different guild object.
        ItemCollection& stock = *guild->LocatorStock();
        int32_t value = 0;
        for (int32_t n = 0; n < count; ++n)
            for (int32_t i = 0; i < stock.Count(); ++i)
                if (const ItemPtr item = stock.GetItemAt(i); LocatorItem::IsLocator(*item) == locators)
                {
                    // The price is read before the item is removed, and the search stops right
                    // after, because a removal shifts the indexes of the items behind it. Each
                    // outer pass takes one item, so `count` must not be more than the stock holds.
                    value += item->value;
                    stock.RemoveItem(item.get());
                    break;
                }
        // The handler is given a mode, a count and a sum but no list of items, so the stock must
        // have lost them before this call.
        guild->LocatorPurchase_OnTrade(static_cast<int32_t>(KorvanmereTradeWindow::WindowModes::Buy), count, value);
    };
    buy(false, 1);
    EXPECT_EQ(CountOf(player->Items(), ItemGroups::ReligiousItems, 271), 2) << "the scarab costs no relic";
    buy(true, 2);
    EXPECT_EQ(CountOf(player->Items(), ItemGroups::ReligiousItems, 271), 0) << "two locators, two tomes";
    EXPECT_EQ(CountOf(player->Items(), ItemGroups::ReligiousItems, 270), 1) << "the enchanted dagger stays";

    // Rank 8: discounted, no note, relics kept.
    player->Items().AddItem(Religious(271));
    // The second relic lies in the wagon, so the test also shows that nothing is taken from there
    // at this rank.
    player->WagonItems().AddItem(Religious(270));
    // The rank 0 membership has to go first, so that the static service finds the new rank 8
    // member.
    GuildManager::Instance().ClearMembershipData();
    guild = Member(8);
    shown.clear();
    ArchaeologistsGuild::LocatorService(nullptr);
    EXPECT_TRUE(shown.empty());
    ASSERT_NE(guild->LocatorStock(), nullptr);
    // 66 is the 200 of the rank 8 price divided by three: the relics still lower the price
    // although they are not handed over.
    EXPECT_EQ(guild->LocatorStock()->GetItemAt(0)->value, 66);
    buy(true, 2);
    EXPECT_EQ(CountOf(player->Items(), ItemGroups::ReligiousItems, 271), 1);
    EXPECT_EQ(CountOf(player->WagonItems(), ItemGroups::ReligiousItems, 270), 1);
}

// A purchase of one item for a sum of 0 is what the handler takes for theft. The reputation is set
// after joining, so it starts at exactly 10 and 10 - 25 gives -15.
TEST_F(ArchaeologistsGuildTest, ATheftAttemptCostsTwentyFiveReputation)
{
    auto guild = Member(0);
    SetReputation(1000, 10);
    guild->LocatorPurchase_OnTrade(static_cast<int32_t>(KorvanmereTradeWindow::WindowModes::Buy), 1, 0);
    EXPECT_EQ(player->FactionData().GetReputation(1000), -15);
}

TEST_F(ArchaeologistsGuildTest, TheMarkIsRepairedForSixteenGoldAPointOrReplaced)
{
    // The test keeps its pointer to the mark it puts in the inventory, so it sees the repair on
    // the same object. 60 - 40 leaves 20 points missing, and 20 * 16 = 320.
    ItemPtr mark = ArchaeologistsGuild::CreateMarkOfRecall();
    mark->maxCondition = 60;
    mark->currentCondition = 40;
    player->Items().AddItem(mark);
    EXPECT_EQ(ArchaeologistsGuild::CalculateRepairCost(*mark), 320);

    // One gold piece short: only text record 454 appears and no question is asked.
    player->SetGoldPieces(319);
    ArchaeologistsGuild::RepairMarkService(nullptr);
    EXPECT_EQ(records, (std::vector<int32_t>{454})) << "not enough gold";
    EXPECT_TRUE(asked.empty());

    // The exact price is enough. Asking alone changes nothing the test relies on; the payment and
    // the repair are checked after the answer is run.
    player->SetGoldPieces(320);
    ArchaeologistsGuild::RepairMarkService(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rows[0], "Repairing your Mark of Recall will cost 320 gp, okay?");
    asked[0].onYes();
    EXPECT_EQ(player->GetGoldAmount(), 0);
    EXPECT_EQ(mark->currentCondition, 60);
    EXPECT_EQ(shown.back()[0], "Your Mark of Recall is now as good as new.");

    // As good as new, but the book is missing: a replacement is offered (No the default).
    ArchaeologistsGuild::RepairMarkService(nullptr);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].noDefault);
    EXPECT_EQ(asked[1].rows.size(), 4u);
    EXPECT_EQ(asked[1].rows[3], "      locations book. Would you like a replacement?");

    // No Mark: too little gold for a new one, then enough.
    player->Items().RemoveItem(mark.get());
    // Again one piece short of the price. This time the refusal is a box of four rows, and the
    // number of questions stays at 2.
    player->SetGoldPieces(9999);
    ArchaeologistsGuild::RepairMarkService(nullptr);
    EXPECT_EQ(shown.back().size(), 4u);
    EXPECT_EQ(asked.size(), 2u);
    player->SetGoldPieces(10000);
    ArchaeologistsGuild::RepairMarkService(nullptr);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].rows[2], "      I can replace it at a cost of 10,000 gold.");
    asked[2].onYes();
    EXPECT_EQ(player->GetGoldAmount(), 0);
    const ItemPtr replaced = ArchaeologistsGuild::FindRecallMark();
    ASSERT_NE(replaced, nullptr);
    // A replacement comes half worn, just like the mark given on joining, so paying 10,000 does
    // not buy a mark in full condition.
    EXPECT_EQ(replaced->currentCondition, replaced->maxCondition / 2);
    EXPECT_EQ(shown.back()[0], "Here's your replacement Mark of Recall, take more care in future!");
}

} // namespace
} // namespace km
