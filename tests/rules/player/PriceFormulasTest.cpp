/*
 * Checks room, shop, repair, identification, trade and loan prices and the drift of a region's
 * price level against worked numbers. Many formulas read the player's location, region and skills
 * or the world clock besides their arguments, so a test sets these before it calls FormulaHelper.
 * Guild, bank and message box are reached through replaceable functions that the tests fill in.
 * Results are whole numbers, and truncation or a bound often decides them.
 */
#include "core/game/GameServices.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerFixture.h"
#include "rules/player/RegionDataFlags.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Flag = RegionDataFlags;

// The player stands at a location of region 3 at the price level given.
class PriceFormulasTest : public fixtures::PlayerFixture
{
protected:
    static constexpr int32_t Region = 3;
    // The classic minute of a day of the year (1..360) of 405, at noon.
    static constexpr uint32_t DayMinute(int32_t day) { return 405u * 518400u + (day - 1) * 1440u + 720u; }

    // At level 1000 the region leaves prices as they are. The message box is replaced by a list,
    // so a test can tell whether a text was shown.
    PriceFormulasTest()
    {
        player->hasLocation = true;
        player->RegionData()[Region].PriceAdjustment = 1000;
        GameServices::MessageBox = [this](const std::string& text) { boxes.push_back(text); };
    }

    std::vector<std::string> boxes;
};

TEST_F(PriceFormulasTest, HolidaysFallOnTheirDaysAndRegions)
{
    struct Case
    {
        uint32_t minute;
        int32_t region;
        int32_t holiday;
    };
    // A year has 360 days of 1440 minutes, so 45 * 1440 is the first minute of day 46 and 1439
    // more its last. Holiday 0 means none.
    const std::vector<Case> cases = {
        {0, 5, 1},                     {518400 * 7 + 100, 40, 1}, // day 1 of any year, anywhere
        {45 * 1440, 12, 10},           {45 * 1440 + 1439, 0, 10}, // day 46 everywhere
        {1 * 1440, 24, 2},             {1 * 1440, 23, 0},         // day 2 only in region 24
        {11 * 1440, 0, 3},             {282 * 1440, 61, 43},
        {354 * 1440, 23, 53},          {355 * 1440, 23, 0},       // days 356 to 360 have none
        {359 * 1440 + 1439, 0, 0},     {2 * 1440, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormulaHelper::GetHolidayId(c.minute, c.region), c.holiday) << c.minute << " in " << c.region;
}

TEST_F(PriceFormulasTest, RoomsCostSevenANightWithOneFreeOnTheFeastNight)
{
    struct Case
    {
        int32_t day;
        int32_t nights;
        int32_t cost;
    };
    // The free night is day 46. Three nights from day 45 include it, so 2 x 7 = 14; twenty from
    // day 30 run to day 49, so 19 x 7 = 133. From day 47 it is past.
    for (const Case& c : std::vector<Case>{{46, 1, 0}, {45, 3, 14}, {47, 3, 21}, {40, 1, 7}, {30, 20, 133}})
    {
        SCOPED_TRACE(c.day);
        boxes.clear();
        SetMinute(DayMinute(c.day));
        ASSERT_EQ(core->WorldTime().Now().DayOfYear(), c.day);
        EXPECT_EQ(FormulaHelper::CalculateRoomCost(c.nights), c.cost);
        // The message belongs to a stay that costs nothing in total: three nights with one free
        // still cost 14 and show no box.
        ASSERT_EQ(boxes.size(), c.cost == 0 ? 1u : 0u);
        if (c.cost == 0)
        {
            EXPECT_EQ(boxes[0], RulesText::Text("roomFreeDueToHeartsDay"));
        }
    }
}

TEST_F(PriceFormulasTest, ShopRepairIdentifyAndSummoningPrices)
{
    struct Case
    {
        const char* what;
        uint16_t level;
        bool atLocation;
        int32_t base, quality, cost;
    };
    // The base is scaled by level / 1000 and is at least 1, then changes by 1 % for each point of
    // quality above or below 10, and is doubled. 100 at level 1500 and quality 20 gives 150, 165,
    // 330. 3 at level 250 is cut to 0, raised to 1 and doubled to 2.
    const std::vector<Case> costs = {
        {"base 0 is priced as 1", 1000, true, 0, 10, 2},
        {"level 1500, quality 20", 1500, true, 100, 20, 330},
        {"a poor shop", 1000, true, 100, 1, 182},
        {"a level below 1 piece is 1", 250, true, 3, 10, 2},
        {"away from a location the level does not count", 1500, false, 100, 10, 200},
    };
    for (const Case& c : costs)
    {
        SCOPED_TRACE(c.what);
        player->RegionData()[Region].PriceAdjustment = c.level;
        player->hasLocation = c.atLocation;
        EXPECT_EQ(FormulaHelper::CalculateCost(c.base, c.quality), c.cost);
    }
    player->RegionData()[Region].PriceAdjustment = 1000;
    player->hasLocation = true;

    // Repairs: 10 % of the base at the shop's price, a guild's discount.
    EXPECT_EQ(FormulaHelper::CalculateItemRepairCost(500, 10, 40, 40, nullptr), 0);
    // A tenth of 500 is 50, doubled to 100 at quality 10. A tenth of 5 is cut to 0, which is then
    // priced as 1 and gives 2.
    EXPECT_EQ(FormulaHelper::CalculateItemRepairCost(500, 10, 10, 40, nullptr), 100);
    EXPECT_EQ(FormulaHelper::CalculateItemRepairCost(5, 10, 10, 40, nullptr), 2);
    auto* guild = reinterpret_cast<IGuild*>(this); // any guild: the seam answers for it
    RulesServices::ReducedRepairCost = [](IGuild&, int32_t price) { return price / 2; };
    RulesServices::ReducedIdentifyCost = [](IGuild&, int32_t price) { return price - 1; };
    EXPECT_EQ(FormulaHelper::CalculateItemRepairCost(500, 10, 10, 40, guild), 50);
    // Times are in seconds: 500 points lost take one day, 2000 take two, and a single point still
    // takes a whole day.
    for (const auto& [loss, seconds] : std::vector<std::pair<int32_t, int32_t>>{{500, 86400}, {2000, 172800}, {1, 86400}})
        EXPECT_EQ(FormulaHelper::CalculateItemRepairTime(3000 - loss, 3000), seconds) << loss;

    // Identification: (base x 25) >> 8, free on holiday 43 at a location.
    SetMinute(DayMinute(100));
    EXPECT_EQ(FormulaHelper::CalculateItemIdentifyCost(100, nullptr), 9);
    EXPECT_EQ(FormulaHelper::CalculateItemIdentifyCost(100, guild), 8);
    SetMinute(DayMinute(283));
    // The holiday comes before the guild, whose function would turn 0 into -1.
    EXPECT_EQ(FormulaHelper::CalculateItemIdentifyCost(100, guild), 0);
    player->hasLocation = false;
    EXPECT_EQ(FormulaHelper::CalculateItemIdentifyCost(100, nullptr), 9);

    EXPECT_EQ(FormulaHelper::CalculateVoraiSummoningCost(10), 190000);
    EXPECT_EQ(FormulaHelper::CalculateVoraiSummoningCost(-20), 220000);
    EXPECT_EQ(FormulaHelper::CalculateVoraiSummoningChance(20, 5), 55);
}

TEST_F(PriceFormulasTest, TradeAndLoanPrices)
{
    struct Case
    {
        int16_t mercantile;
        int32_t personality;
        int32_t quality;
        int32_t cost;
        int32_t buying, selling;
    };
    // 50/50 at quality 10: buying factor 144 (56 of 100), selling 128 (50).
    const std::vector<Case> cases = {
        {50, 50, 10, 100, 56, 50},
        {100, 100, 20, 1000, 500, 445},
        {0, 0, 1, 100, 51, 42},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mercantile);
        player->Skills().SetPermanentSkillValue(KMCareer::Skills::Mercantile, c.mercantile);
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Personality, c.personality);
        // The factors are out of 256: 100 x 144 / 256 = 56 for buying and 100 x 128 / 256 = 50 for
        // selling. The last argument chooses selling.
        EXPECT_EQ(FormulaHelper::CalculateTradePrice(c.cost, c.quality, false), c.buying);
        EXPECT_EQ(FormulaHelper::CalculateTradePrice(c.cost, c.quality, true), c.selling);
    }

    EXPECT_EQ(FormulaHelper::CalculateMaxBankLoan(), 0); // no bank: no loan
    RulesServices::LoanMaxPerLevel = [] { return 50000; };
    EXPECT_EQ(FormulaHelper::CalculateMaxBankLoan(), 50000 * player->Level());
    // A tenth is added and the result cut to a whole number: 1000 becomes 1100, and 16.5 becomes
    // 16.
    EXPECT_EQ(FormulaHelper::CalculateBankLoanRepayment(1000, 3), 1100);
    EXPECT_EQ(FormulaHelper::CalculateBankLoanRepayment(15, 60), 16);
}

TEST_F(PriceFormulasTest, PriceLevelsDriftWithinTheirBoundsAndSwitchTheirFlags)
{
    PersistentFactionData::FactionDictionary factions;
    // Faction 300 ties region 3 to a province, and 510 stands for the merchants. The level moves
    // while both are there; the checks at the end try a region without the first, then a
    // dictionary without the second.
    factions[510] = {.id = 510, .type = 2, .region = -1, .power = 50};
    factions[300] = {.id = 300, .type = 7, .region = Region, .power = 50};
    player->FactionData().SetFactionDict(factions);
    RegionDataRecord& record = player->RegionData()[Region];

    struct Case
    {
        const char* what;
        uint16_t level;
        bool up; // rolls below or above every chance raise or lower the level
        std::vector<Flag> flagsBefore;
        uint16_t after;
        bool high, low;
    };
    // A step is level x 51 / 50 up or level x 49 / 50 down, cut to a whole number. 1285 x 51 =
    // 65535 just fits 16 bits, while 1300 x 51 = 66300 does not. 255 falls to 249 and is raised to
    // 250.
    const std::vector<Case> cases = {
        {"up 2 %", 1000, true, {}, 1020, false, false},
        {"down 2 %", 1000, false, {}, 980, false, false},
        {"above 1285 the product needs 32 bits", 1300, true, {}, 1326, false, false},
        {"above 2000: prices high", 2000, true, {}, 2040, true, false},
        {"capped at 4000", 3990, true, {}, 4000, true, false},
        {"below 500: prices low", 505, false, {}, 494, false, true},
        {"below 250: reset to 250, prices low", 255, false, {}, 250, false, true},
        {"back in the normal range: both off", 2040, false, {Flag::PricesHigh}, 1999, false, false},
        {"prices high turns prices low off", 2100, true, {Flag::PricesLow}, 2142, true, false},
        {"prices low turns prices high off", 490, false, {Flag::PricesHigh}, 480, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        record = {};
        record.PriceAdjustment = c.level;
        for (const Flag flag : c.flagsBefore)
            player->TurnOnConditionFlag(Region, flag);
        // The roll ignores its range, so the direction is certain. The flag is captured by value
        // because the source stays installed after this turn of the loop.
        Dice100::SetSource([up = c.up](int32_t, int32_t) { return up ? -1000 : 1000; });
        FormulaHelper::UpdateRegionalPrices(player->RegionData(), 1);
        EXPECT_EQ(record.PriceAdjustment, c.after);
        EXPECT_EQ(record.Flags[static_cast<size_t>(Flag::PricesHigh)], c.high);
        EXPECT_EQ(record.Flags[static_cast<size_t>(Flag::PricesLow)], c.low);
    }

    // Several days at once; none without times, without merchants or for a
    // region without a province.
    record.PriceAdjustment = 1000;
    Dice100::SetSource([](int32_t min, int32_t) { return min; });
    // Three steps, each cut on its own: 1020, then 1040 from 1040.4, then 1060 from 1060.8.
    FormulaHelper::UpdateRegionalPrices(player->RegionData(), 3);
    EXPECT_EQ(record.PriceAdjustment, 1060);
    FormulaHelper::UpdateRegionalPrices(player->RegionData(), 0);
    EXPECT_EQ(record.PriceAdjustment, 1060);
    // Region 4 has no faction of its own, so it stays at 1000 while the same call takes region 3
    // from 1060 to 1081.
    player->RegionData()[Region + 1].PriceAdjustment = 1000;
    FormulaHelper::UpdateRegionalPrices(player->RegionData(), 1);
    EXPECT_EQ(player->RegionData()[Region + 1].PriceAdjustment, 1000);
    EXPECT_EQ(record.PriceAdjustment, 1081);
    factions.erase(510);
    player->FactionData().SetFactionDict(factions);
    FormulaHelper::UpdateRegionalPrices(player->RegionData(), 1);
    EXPECT_EQ(record.PriceAdjustment, 1081);
}

} // namespace
} // namespace km
