// The price, trade and service formulas of the formula helper, the
// holidays and the regional price levels.
#include "rules/formulas/FormulaHelper.h"

#include "classic_data/character/RegionDataRecord.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "engine/Random.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/player/PlayerEntity.h"
#include "rules/player/RegionDataFlags.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"

#include <algorithm>
#include <array>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;

// A holiday: its day of the year and its region (index + 1, 255 for all).
struct Holiday
{
    int16_t day;
    uint8_t region;
};

constexpr uint8_t AllRegions = 255;

// The position in this table is the holiday's id, counted from 1, so inserting or removing an
// entry renumbers all later ones, including the id kept in FreeIdentifyHoliday. No day appears
// twice, so at most one entry can match a date.
constexpr std::array<Holiday, 53> kHolidays{{
    {1, AllRegions}, {2, 25},         {12, 1},          {15, AllRegions}, {16, 29},         {18, 5},
    {32, 25},        {35, 6},         {38, 60},         {46, AllRegions}, {57, 41},         {58, 26},
    {67, AllRegions}, {69, 2},        {85, 25},         {86, 1},          {91, 14},         {103, 18},
    {110, 20},       {118, AllRegions}, {127, AllRegions}, {129, 28},     {140, 33},        {150, 31},
    {151, 44},       {166, AllRegions}, {173, 18},       {174, 35},        {190, AllRegions}, {192, 56},
    {200, AllRegions}, {209, 1},       {212, 48},        {221, 41},        {224, 11},        {231, 22},
    {237, AllRegions}, {243, AllRegions}, {246, 17},     {252, 23},        {259, 20},        {275, 1},
    {283, AllRegions}, {293, 19},      {300, AllRegions}, {303, 51},       {308, 60},        {318, 46},
    {320, AllRegions}, {345, AllRegions}, {348, 1},     {354, 45},        {355, 24},
}};

// 360 days of 1440 minutes.
constexpr uint32_t MinutesPerYear = 518400;
// The last minute of day 355, the day of the final table entry (355 * 1440 - 1).
constexpr uint32_t LastHolidayMinute = 511199;
// The holiday on which identification is free.
constexpr int32_t FreeIdentifyHoliday = 43;
// The faction of the merchants, whose power pushes the price levels.
constexpr int32_t MerchantsFactionId = 510;
constexpr int32_t ProvinceFactionType = 7;
// Price levels are in thousandths, so these limits hold prices between a quarter and four times
// the normal value.
constexpr uint16_t MinPriceLevel = 250;
constexpr uint16_t MaxPriceLevel = 4000;

// The game clock, or null while no core exists; callers must test it.
KorvanmereDateTime* Now()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? &core->WorldTime().Now() : nullptr;
}

} // namespace

// Returns the id of the holiday in this region at the given minute, or 0 when there is none. The
// year is taken off first, so any absolute game minute will do.
int32_t FormulaHelper::GetHolidayId(uint32_t gameMinutes, int32_t regionIndex)
{
    const uint32_t minute = gameMinutes % MinutesPerYear;
    if (minute > LastHolidayMinute)
        return 0;
    // Days count from 1 as in the table: minute 0 is day 1 and minute 1440 is day 2.
    const int32_t day = static_cast<int32_t>(minute / PlayerEntity::MinutesPerDay) + 1;
    for (size_t i = 0; i < kHolidays.size(); ++i)
    {
        const Holiday& holiday = kHolidays[i];
        // The table stores regions one above their index, so the entry {2, 25} matches region
        // index 24 on day 2.
        if (holiday.day == day && (holiday.region == AllRegions || holiday.region == regionIndex + 1))
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

int32_t FormulaHelper::CalculateRoomCost(int32_t daysToRent)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateRoomCost, del))
        return del(daysToRent);
    KorvanmereDateTime* now = Now();
    const int32_t day = now ? now->DayOfYear() : 1;
    int32_t cost = 7 * daysToRent;
    // A stay that starts by day 46 and reaches past it gets one day free. Seven days from day 40
    // cost 42 instead of 49, while six days end too early and cost the full 42. One day taken on
    // day 46 comes to 0, which brings up the message below.
    if (day <= 46 && day + daysToRent >= 47)
        cost -= 7;
    if (cost == 0 && GameServices::MessageBox)
        GameServices::MessageBox(RulesText::Text("roomFreeDueToHeartsDay"));
    return cost;
}

int32_t FormulaHelper::CalculateCost(int32_t baseValue, int32_t shopQuality, int32_t conditionPercentage)
{
    std::function<int32_t(int32_t, int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateCost, del))
        return del(baseValue, shopQuality, conditionPercentage);
    // The base value is raised to at least 1 before the regional level applies, so worthless items
    // still have a price.
    const int32_t adjusted = ApplyRegionalPriceAdjustment(std::max(1, baseValue));
    // Quality 10 is neutral and each point away from it moves the price by one percent before
    // doubling. An adjusted 100 gives 210 at quality 15 and 190 at quality 5.
    return 2 * (adjusted + adjusted * (shopQuality - 10) / 100);
}

int32_t FormulaHelper::ApplyRegionalPriceAdjustment(int32_t cost)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::ApplyRegionalPriceAdjustment, del))
        return del(cost);
    PlayerEntity* player = PlayerEntity::Current();
    // Without a player, a location or a valid region there is no price level to read, and the cost
    // goes back unchanged.
    if (!player || !player->HasCurrentLocation())
        return cost;
    const int32_t region = player->CurrentRegionIndex();
    if (region < 0 || region >= PlayerEntity::RegionCount)
        return cost;
    // The product needs 64 bits: a cost of 1000000 at level 4000 is already beyond 32.
    const int64_t priced =
        static_cast<int64_t>(cost) * player->RegionData()[static_cast<size_t>(region)].PriceAdjustment;
    // Thousandths are cut off, and a result below one becomes 1: a cost of 3 at level 250 gives
    // 750 and so 1.
    return priced >= 1000 ? static_cast<int32_t>(priced / 1000) : 1;
}

int32_t FormulaHelper::CalculateItemRepairCost(int32_t baseItemValue, int32_t shopQuality, int32_t condition,
                                               int32_t max, IGuild* guild)
{
    std::function<int32_t(int32_t, int32_t, int32_t, int32_t, IGuild*)> del;
    if (TryGetOverride(Catalogue::CalculateItemRepairCost, del))
        return del(baseItemValue, shopQuality, condition, max, guild);
    // Only an undamaged item is free. For others the amount of damage plays no part; the price
    // rests on a tenth of the base value, at least 1.
    if (condition == max)
        return 0;
    const int32_t price = CalculateCost(std::max(1, baseItemValue * 10 / 100), shopQuality, -1);
    // The reduction applies only when a guild is given and the service for it has been installed;
    // otherwise the full price stands.
    return guild && RulesServices::ReducedRepairCost ? RulesServices::ReducedRepairCost(*guild, price) : price;
}

int32_t FormulaHelper::CalculateItemRepairTime(int32_t condition, int32_t max)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateItemRepairTime, del))
        return del(condition, max);
    // Every 1000 points of lost condition take 86400, which is also the minimum: 500 lost points
    // give 86400, 1500 give 129600. The 64-bit product avoids an overflow once more than 24855
    // points are lost.
    return std::max(86400, static_cast<int32_t>(static_cast<int64_t>(max - condition) * 86400 / 1000));
}

int32_t FormulaHelper::CalculateItemIdentifyCost(int32_t baseItemValue, IGuild* guild)
{
    std::function<int32_t(int32_t, IGuild*)> del;
    if (TryGetOverride(Catalogue::CalculateItemIdentifyCost, del))
        return del(baseItemValue, guild);
    PlayerEntity* player = PlayerEntity::Current();
    // Holiday 43 falls on day 283 in all regions. The test comes before the guild reduction, which
    // has nothing left to reduce that day.
    if (player && player->HasCurrentLocation() &&
        GetHolidayId(PlayerEntity::GameMinutes(), player->CurrentRegionIndex()) == FreeIdentifyHoliday)
        return 0;
    // The fee is 25/256 of the value, a little under a tenth: 1000 gives 97, and values of 10 or
    // less give 0.
    const int32_t cost = (baseItemValue * 25) >> 8;
    return guild && RulesServices::ReducedIdentifyCost ? RulesServices::ReducedIdentifyCost(*guild, cost) : cost;
}

int32_t FormulaHelper::CalculateVoraiSummoningCost(int32_t npcRep)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateVoraiSummoningCost, del))
        return del(npcRep);
    // Each point of reputation takes 1000 off, so 50 gives 150000, while a negative reputation
    // raises the cost above 200000.
    return 200000 - 1000 * npcRep;
}

int32_t FormulaHelper::CalculateVoraiSummoningChance(int32_t voraiRep, int32_t bonus)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateVoraiSummoningChance, del))
        return del(voraiRep, bonus);
    return voraiRep + bonus + 30;
}

// Works in fractions of 256, where 256 means the full cost. Mercantile and personality each scale
// a shop factor, and their weighted sum multiplies the cost. With no player both count as 0.
int32_t FormulaHelper::CalculateTradePrice(int32_t cost, int32_t shopQuality, bool selling)
{
    std::function<int32_t(int32_t, int32_t, bool)> del;
    if (TryGetOverride(Catalogue::CalculateTradePrice, del))
        return del(cost, shopQuality, selling);
    PlayerEntity* player = PlayerEntity::Current();
    const int32_t merc = player ? static_cast<int16_t>(player->Skills().GetLiveSkillValue(KMCareer::Skills::Mercantile)) : 0;
    const int32_t pers = player ? player->Stats().LivePersonality() : 0;
    int32_t factor = 0;
    if (!selling)
    {
        // When buying, better shops raise the price and higher skills lower it. With quality,
        // Mercantile and personality at 10, 50 and 50, shop is 192, m is 144 and p is 36; the
        // factor is 36 + 108 = 144, so a cost of 100 becomes 56. The shift by 10 gives personality
        // a quarter of the weight, against three quarters for Mercantile.
        const int32_t shop = 128 + (shopQuality * 1280) / 200;
        const int32_t m = ((128 + (25600 - 256 * merc) / 200) * shop) >> 8;
        const int32_t p = ((128 + (25600 - 256 * pers) / 200) * shop) >> 10;
        factor = p + ((192 * m) >> 8);
    }
    else
    {
        // When selling, the directions turn round: better shops pay less and higher skills earn
        // more. The same 10, 50 and 50 give 192, 144 and 144, a factor of 28 + 100 = 128, and so
        // 50 for a cost of 100. Personality weighs about a fifth, Mercantile about seven tenths.
        const int32_t shop = 128 + (25600 - 1280 * shopQuality) / 200;
        const int32_t m = ((128 + (256 * merc) / 200) * shop) >> 8;
        const int32_t p = ((128 + (256 * pers) / 200) * shop) >> 8;
        factor = ((p * 51) >> 8) + ((m * 179) >> 8);
    }
    return (cost * factor) >> 8;
}

int32_t FormulaHelper::CalculateMaxBankLoan()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::CalculateMaxBankLoan, del))
        return del();
    PlayerEntity* player = PlayerEntity::Current();
    // Until the loan service is installed the limit per level is 0, and so is the maximum loan.
    const int32_t perLevel = RulesServices::LoanMaxPerLevel ? RulesServices::LoanMaxPerLevel() : 0;
    return player ? player->Level() * perLevel : 0;
}

int32_t FormulaHelper::CalculateBankLoanRepayment(int32_t amount, int32_t regionIndex)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateBankLoanRepayment, del))
        return del(amount, regionIndex);
    // The loan plus a tenth, cut to a whole number: 1000 is repaid as 1100.
    return static_cast<int32_t>(static_cast<double>(amount) * 0.1 + amount);
}

void FormulaHelper::RandomizeInitialRegionalPrices(std::span<RegionDataRecord> regionData)
{
    // Levels start around 1000, the value at which prices stay unchanged, with a random spread of
    // about a quarter either way.
    for (RegionDataRecord& region : regionData)
        region.PriceAdjustment = static_cast<uint16_t>(750 + Random::Range(0, 501));
}

// Moves each region's price level by the given number of random steps, writing straight into the
// caller's records. Without a player or the merchants' faction nothing changes.
void FormulaHelper::UpdateRegionalPrices(std::span<RegionDataRecord> regionData, int32_t times)
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return;
    const PersistentFactionData& factions = player->FactionData();
    const auto found = factions.FactionDict().find(MerchantsFactionId);
    if (found == factions.FactionDict().end())
        return;
    const FactionFile::FactionData& merchants = found->second;
    for (size_t r = 0; r < regionData.size(); ++r)
    {
        FactionFile::FactionData province;
        // Regions with no province faction keep their level, since the chance below needs that
        // faction's power.
        if (!factions.FindFactionByTypeAndRegion(ProvinceFactionType, static_cast<int32_t>(r), province) || times < 1)
            continue;
        RegionDataRecord& region = regionData[r];
        for (int32_t i = 0; i < times; ++i)
        {
            // The chance of a rise pulls levels back towards 1000. With equal powers it is 50 at
            // level 1000, 30 at 1500 and 70 at 500. Every 5 points of power the merchants have
            // over the province add 1.
            const int32_t chance =
                (merchants.power - province.power) / 5 + (1000 - static_cast<int32_t>(region.PriceAdjustment)) / 25 + 50;
            // The product is taken in 32 bits: a level above 1285 times 51
            // does not fit in 16.
            const uint32_t level = region.PriceAdjustment;
            // A step is about two percent: 1000 goes to 980 or 1020.
            const uint32_t next = Dice100::FailedRoll(chance) ? level * 49 / 50 : level * 51 / 50;
            // A level that would fall under the minimum is set to it and flagged low at once;
            // continue then goes on to the next step, past the flag handling below.
            if (next < MinPriceLevel)
            {
                region.PriceAdjustment = MinPriceLevel;
                TurnOnConditionFlag(region, RegionDataFlags::PricesLow);
                continue;
            }
            // The cap is applied while the value is still 32 bits wide, before it is narrowed to
            // the field.
            region.PriceAdjustment = static_cast<uint16_t>(std::min<uint32_t>(next, MaxPriceLevel));
            // The outer bands only set their own flag; clearing happens between 500 and 2000.
            // Steps of two percent cannot jump that middle band, so a level on its way from high
            // to low passes through it and loses the old flag.
            if (region.PriceAdjustment > 2000)
                TurnOnConditionFlag(region, RegionDataFlags::PricesHigh);
            else if (region.PriceAdjustment < 500)
                TurnOnConditionFlag(region, RegionDataFlags::PricesLow);
            else
            {
                TurnOffConditionFlag(region, RegionDataFlags::PricesHigh);
                TurnOffConditionFlag(region, RegionDataFlags::PricesLow);
            }
        }
    }
}

} // namespace km
