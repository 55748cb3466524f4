/*
 * Checks how region records change when condition flags are switched, reputations drift and a new
 * game is set up. A record has a switch and a value per flag and one more switch per group, which
 * the calls that turn flags on and off must keep in step. Flag values and starting prices are
 * tested against ranges, not fixed numbers.
 */
#include "rules/RulesServices.h"
#include "rules/player/PlayerFixture.h"
#include "rules/player/RegionDataFlags.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

using Flag = RegionDataFlags;

class RegionRecordsTest : public fixtures::PlayerFixture
{
protected:
    static constexpr int32_t Region = 3;

    RegionDataRecord& Record() { return player->RegionData()[Region]; }
    bool On(Flag flag) { return Record().Flags[static_cast<size_t>(flag)]; }
    uint8_t Value(Flag flag) { return Record().Values[static_cast<size_t>(flag)]; }
    // Flags2 is indexed by group, not by flag; the plague flags share group 1.
    bool Group(int32_t group) { return Record().Flags2[static_cast<size_t>(group)]; }
};

TEST_F(RegionRecordsTest, OneFlagOfAGroupIsOnAtATime)
{
    player->TurnOnConditionFlag(Region, Flag::PlagueBeginning);
    EXPECT_TRUE(On(Flag::PlagueBeginning));
    EXPECT_TRUE(Group(1));
    EXPECT_GE(Value(Flag::PlagueBeginning), 5);
    EXPECT_LE(Value(Flag::PlagueBeginning), 30);

    // Both flags are in group 1, so the new one replaces the old while the group's own switch
    // stays on.
    player->TurnOnConditionFlag(Region, Flag::PlagueOngoing);
    EXPECT_FALSE(On(Flag::PlagueBeginning));
    EXPECT_TRUE(On(Flag::PlagueOngoing));
    EXPECT_TRUE(Group(1));

    player->TurnOnConditionFlag(Region, Flag::PricesHigh);
    player->TurnOnConditionFlag(Region, Flag::PricesLow);
    EXPECT_FALSE(On(Flag::PricesHigh));
    EXPECT_TRUE(On(Flag::PricesLow));
    EXPECT_TRUE(On(Flag::PlagueOngoing)); // another group is left alone
    EXPECT_GE(Value(Flag::PricesLow), 10);
    EXPECT_LE(Value(Flag::PricesLow), 20);

    // Turning off clears the group even with another of its flags on (set
    // by hand), and keeps the value.
    Record().Flags[static_cast<size_t>(Flag::PlagueEnding)] = true;
    // Read before the flag goes off. The value stays behind, so a value other than 0 does not tell
    // that its flag is on.
    const uint8_t value = Value(Flag::PlagueOngoing);
    player->TurnOffConditionFlag(Region, Flag::PlagueOngoing);
    EXPECT_FALSE(On(Flag::PlagueOngoing));
    EXPECT_FALSE(Group(1));
    EXPECT_TRUE(On(Flag::PlagueEnding));
    EXPECT_EQ(Value(Flag::PlagueOngoing), value);

    // With the group off, turning a flag on leaves the other flags of it.
    player->TurnOnConditionFlag(Region, Flag::PlagueBeginning);
    EXPECT_TRUE(On(Flag::PlagueEnding));

    // The single-value ranges, and the flags without a range or a slot.
    player->TurnOnConditionFlag(Region, Flag::TGMSetFree);
    EXPECT_EQ(Value(Flag::TGMSetFree), 1);
    // A copy to compare with: the five calls that follow, those for regions 62 and -1 included,
    // must leave region 3 as it was.
    const RegionDataRecord before = Record();
    player->TurnOnConditionFlag(Region, Flag::Condition26);
    player->TurnOnConditionFlag(Region, Flag::Condition29);
    player->TurnOffConditionFlag(Region, Flag::Condition29);
    player->TurnOnConditionFlag(62, Flag::WarBeginning);
    player->TurnOnConditionFlag(-1, Flag::WarBeginning);
    EXPECT_EQ(Record(), before);
}

TEST_F(RegionRecordsTest, ReputationsDriftOneStepTowardZero)
{
    // The clamp to -100..100 comes before the step: 150 becomes 100 and then 99, where stepping
    // first would give 149 and end at 100. A value of 0 stays, and 1 stops at 0.
    const std::vector<std::pair<int16_t, int16_t>> legal = {{-150, -99}, {150, 99}, {-5, -4}, {5, 4}, {0, 0}, {1, 0}};
    for (size_t i = 0; i < legal.size(); ++i)
        player->RegionData()[i].LegalRep = legal[i].first;
    PersistentFactionData::FactionDictionary factions;
    const std::vector<std::pair<int32_t, int32_t>> reputations = {{-3, -2}, {1, 0}, {0, 0}, {7, 6}, {-100, -99}};
    for (size_t i = 0; i < reputations.size(); ++i)
        factions[static_cast<int32_t>(i + 1)] = {.id = static_cast<int32_t>(i + 1), .rep = reputations[i].first};
    player->FactionData().SetFactionDict(factions);

    player->NormalizeReputations();
    for (size_t i = 0; i < legal.size(); ++i)
        EXPECT_EQ(player->RegionData()[i].LegalRep, legal[i].second) << "legal reputation " << legal[i].first;
    for (size_t i = 0; i < reputations.size(); ++i)
        EXPECT_EQ(player->FactionData().GetReputation(static_cast<int32_t>(i + 1)), reputations[i].second)
            << "faction reputation " << reputations[i].first;

    // Clamping alone takes no step, so the results are 100 and -100 rather than 99 and -99.
    player->RegionData()[0].LegalRep = -150;
    player->RegionData()[1].LegalRep = 101;
    player->ClampLegalReputations();
    EXPECT_EQ(player->RegionData()[0].LegalRep, -100);
    EXPECT_EQ(player->RegionData()[1].LegalRep, 100);
}

TEST_F(RegionRecordsTest, ANewGameDrawsPricesAndRunsTwelveSteps)
{
    int32_t steps = 0;
    int32_t generalNews = 0;
    RulesServices::RefreshRumorMill = [&] { ++steps; };
    RulesServices::AddNonQuestRumor = [&](int32_t, int32_t, int32_t, int32_t, int32_t text) {
        generalNews += text == 1450;
    };
    PersistentFactionData::FactionDictionary factions;
    factions[5] = {.id = 5, .type = 2, .power = 30, .flags = 16}; // its ruler never falls
    player->FactionData().SetFactionDict(factions);
    // Start values that must not remain: 9 lies outside 750 to 1250, and the others differ from
    // those of a new record.
    for (RegionDataRecord& region : player->RegionData())
    {
        region.LegalRep = -40;
        region.SeverePunishmentFlags = 3;
        region.Flags[0] = true;
        region.PriceAdjustment = 9;
    }

    player->InitializeRegionData();

    // With twelve steps this makes two refreshes of the rumor mill and one rumor with text 1450
    // per step.
    EXPECT_EQ(steps, 24);
    EXPECT_EQ(generalNews, 12);
    bool differ = false;
    for (const RegionDataRecord& region : player->RegionData())
    {
        EXPECT_GE(region.PriceAdjustment, 750);
        EXPECT_LE(region.PriceAdjustment, 1250);
        // Becomes true once a price differs from that of region 0; a single draw shared by the
        // regions would leave it false.
        differ |= region.PriceAdjustment != player->RegionData()[0].PriceAdjustment;
        // The drawn price is put into an otherwise new record, so the comparison shows that the
        // reputation, punishment flags and condition set above are gone.
        RegionDataRecord fresh;
        fresh.PriceAdjustment = region.PriceAdjustment;
        EXPECT_EQ(region, fresh); // no province here: the steps leave the records
    }
    EXPECT_TRUE(differ);
    // The group faction took part in every step: with no allies, parent or
    // ruler bonus its chance is 0, so it lost a point each time.
    EXPECT_EQ(player->FactionData().FactionDict().at(5).power, 6);
}

} // namespace
} // namespace km
