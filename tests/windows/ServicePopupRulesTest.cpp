#include "windows/services/popups/KorvanmereGuildServiceCureDisease.h"
#include "windows/services/popups/KorvanmereGuildServiceDonation.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(ServicePopupRulesTest, ADonationsChanceGrowsWithTheAmountAndShrinksWithTheReputation)
{
    struct Case
    {
        int32_t amount, reputation, chance;
    };
    const Case cases[] = {
        {50, 0, 101},   // reputation 0 counts as 1: always
        {50, 1, 101},   // the same
        {100, -20, 11}, // |rep|
        {0, 7, 1},      // a gift of nothing still has its one percent
        {1000, 30, 67}, // 2000 / 30 = 66, + 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorvanmereGuildServiceDonation::DonationChance(c.amount, c.reputation), c.chance)
            << c.amount << " gold at reputation " << c.reputation;
}

TEST(ServicePopupRulesTest, TheCureOfferIsWordedByHowThePriceComparesWithTheCost)
{
    struct Case
    {
        int32_t price, cost, offset;
    };
    const Case cases[] = {
        {49, 100, 0},  // below half
        {50, 100, 1},  // half: below three quarters
        {74, 100, 1},
        {75, 100, 2},  // three quarters and above
        {150, 100, 2},
        {2, 5, 1},     // halves and quarters by shifting: 5 >> 1 = 2, 5 - (5 >> 2) = 4
        {4, 5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorvanmereGuildServiceCureDisease::OfferOffset(c.price, c.cost), c.offset)
            << c.price << " against " << c.cost;
}

} // namespace
} // namespace km
