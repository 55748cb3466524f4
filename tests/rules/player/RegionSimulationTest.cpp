#include "classic_data/world/MapsFile.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerFixture.h"
#include "rules/player/RegionDataFlags.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace km {
namespace {

using Flag = RegionDataFlags;
using FactionData = FactionFile::FactionData;

// One rumour as the simulation tells it.
struct Rumour
{
    int32_t faction1, faction2, region, type, text;
    bool operator==(const Rumour&) const = default;
};

// A small faction table of our own, dice that always give the same draw,
// and the rumours recorded.
class RegionSimulationTest : public fixtures::PlayerFixture
{
protected:
    // Slots filled with ids the table does not hold: no alliance or enmity
    // comes or goes through them.
    static constexpr int32_t Nobody = 9999;
    static constexpr int32_t Province = 7;
    static constexpr int32_t Group = 2;

    RegionSimulationTest()
    {
        RulesServices::AddNonQuestRumor = [this](int32_t f1, int32_t f2, int32_t region, int32_t type, int32_t text) {
            rumours.push_back({f1, f2, region, type, text});
        };
        // A region with a temple, and a region it borders.
        for (int32_t r = 0; r < PlayerEntity::RegionCount && templeRegion < 0; ++r)
            if (MapsFile::RegionTemples()[static_cast<size_t>(r)] != 0)
                for (int32_t other = 0; other < PlayerEntity::RegionCount; ++other)
                    if (other != r &&
                        PersistentFactionData::IsEnemyStatePermanentUntilWarOver(FactionData{.region = r},
                                                                                 FactionData{.region = other}) &&
                        PersistentFactionData::IsEnemyStatePermanentUntilWarOver(FactionData{.region = other},
                                                                                 FactionData{.region = r}))
                    {
                        templeRegion = r;
                        neighbour = other;
                        break;
                    }
    }

    static FactionData Faction(int32_t id, int32_t type, int32_t region, int32_t power, int32_t rulerPowerBonus = 0)
    {
        FactionData faction{.id = id, .type = type, .region = region, .power = power};
        faction.rulerPowerBonus = rulerPowerBonus;
        faction.ally1 = faction.ally2 = faction.ally3 = Nobody;
        faction.enemy1 = faction.enemy2 = faction.enemy3 = Nobody;
        return faction;
    }
    void Dice(int32_t draw)
    {
        Dice100::SetSource([draw](int32_t, int32_t) { return draw; });
    }
    int32_t Power(int32_t id) { return player->FactionData().FactionDict().at(id).power; }
    bool On(int32_t region, Flag flag) { return player->RegionData()[region].Flags[static_cast<size_t>(flag)]; }
    std::vector<int32_t> Texts() const
    {
        std::vector<int32_t> texts;
        for (const Rumour& rumour : rumours)
            if (rumour.text < 1450 || rumour.text > 1456)
                texts.push_back(rumour.text);
        return texts;
    }

    int32_t templeRegion = -1;
    int32_t neighbour = -1;
    std::vector<Rumour> rumours;
};

TEST_F(RegionSimulationTest, OnlyGroupsSubgroupsAndProvincesTakePart)
{
    struct Case
    {
        int32_t id, type;
        bool valid;
    };
    const std::vector<Case> cases = {{5, 2, true},    {5, 3, true},    {5, 7, true},   {5, 1, false}, {5, 4, false},
                                     {5, 8, false},   {5, 15, false},  {17, 2, false}, {240, 7, false},
                                     {852, 3, false}, {851, 3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerEntity::isFactionValidForRumorMill(FactionData{.id = c.id, .type = c.type}), c.valid)
            << c.id << " of type " << c.type;
}

TEST_F(RegionSimulationTest, APowerStepMovesPowerOnly)
{
    PersistentFactionData::FactionDictionary factions;
    factions[1] = Faction(1, Group, -1, 50, 20); // chance 20: a draw of 0 raises it
    factions[1].children = std::vector<int32_t>{2};
    factions[2] = Faction(2, 3, -1, 60);          // a stronger child: one point more; chance 0 lowers it
    factions[3] = Faction(3, 1, -1, 50, 20);      // a temple: left alone
    factions[17] = Faction(17, Group, -1, 50, 20); // excluded
    player->FactionData().SetFactionDict(factions);
    int32_t refreshed = 0;
    RulesServices::RefreshRumorMill = [&] { ++refreshed; };
    Dice(0);

    player->RegionPowerAndConditionsUpdate(false);

    EXPECT_EQ(Power(1), 52);
    EXPECT_EQ(Power(2), 59);
    EXPECT_EQ(Power(3), 50);
    EXPECT_EQ(Power(17), 50);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(rumours.empty());
}

TEST_F(RegionSimulationTest, ProvinceConditionsBeginAndEnd)
{
    ASSERT_GE(templeRegion, 0);
    const int32_t R = templeRegion;
    const int32_t T = MapsFile::RegionTemples()[static_cast<size_t>(R)];
    constexpr int32_t F = 300;
    constexpr int32_t Coven = 400;
    PersistentFactionData::FactionDictionary factions;
    factions[F] = Faction(F, Province, R, 40);
    factions[T] = Faction(T, 1, -1, 50);
    factions[42] = Faction(42, 4, -1, 60);
    factions[108] = Faction(108, 4, -1, 60);
    factions[Coven] = Faction(Coven, 8, R, 60);
    player->FactionData().SetFactionDict(factions);

    // Draws of 0: every success roll with a chance above 0 succeeds, every
    // failed roll with a chance of 0 or less comes true.
    Dice(0);
    player->RegionPowerAndConditionsUpdate(true);
    EXPECT_TRUE(On(R, Flag::FamineBeginning));
    EXPECT_TRUE(On(R, Flag::PlagueBeginning));
    EXPECT_TRUE(On(R, Flag::PersecutedTemple));
    EXPECT_EQ(player->RegionData()[R].IDOfPersecutedTemple, T);
    EXPECT_TRUE(On(R, Flag::CrimeWave));
    EXPECT_TRUE(On(R, Flag::WitchBurnings));
    // Power step -1, plague -1, crime wave -1; the temple lost to the plague
    // and the persecution, the coven to the burnings; the crime guilds grew.
    EXPECT_EQ(Power(F), 37);
    EXPECT_EQ(Power(T), 48);
    EXPECT_EQ(Power(Coven), 59);
    EXPECT_EQ(Power(42), 61);
    EXPECT_EQ(Power(108), 61);
    EXPECT_EQ(rumours.front(), (Rumour{F, 0, R, 7, 1477}));
    EXPECT_EQ(Texts(), (std::vector<int32_t>{1477, 1478, 1476, 1410, 1475}));
    EXPECT_EQ(rumours[2], (Rumour{F, 0, R, 18, 1476}));
    EXPECT_EQ(rumours[3], (Rumour{0, 0, R, 11, 1410}));
    ASSERT_EQ(rumours.size(), 12u); // the seven closing rumours
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(rumours[static_cast<size_t>(5 + i)], (Rumour{0, 0, -1, 100, 1450 + i}));

    // Draws of 99: success rolls fail, failed rolls come true.
    rumours.clear();
    Dice(99);
    player->RegionPowerAndConditionsUpdate(true);
    EXPECT_TRUE(On(R, Flag::FamineOngoing));
    EXPECT_FALSE(On(R, Flag::FamineBeginning));
    EXPECT_TRUE(On(R, Flag::PlagueOngoing));
    EXPECT_FALSE(On(R, Flag::PlagueBeginning));
    EXPECT_FALSE(On(R, Flag::PersecutedTemple));
    EXPECT_FALSE(On(R, Flag::CrimeWave));
    EXPECT_FALSE(On(R, Flag::WitchBurnings));
    // Power step -1, plague -1, the crime wave that was on -1.
    EXPECT_EQ(Power(F), 34);
    EXPECT_EQ(Power(T), 47);
    EXPECT_EQ(Power(Coven), 58);
    EXPECT_EQ(Power(42), 61);
    // A failed roll also brought a new ruler, told before the conditions.
    EXPECT_EQ(Texts(), (std::vector<int32_t>{1480, 1477, 1478}));

    // A temple stronger than twice the province is not persecuted.
    player->FactionData().FactionDict().at(T).power = 90;
    Dice(0);
    player->RegionPowerAndConditionsUpdate(true);
    EXPECT_FALSE(On(R, Flag::PersecutedTemple));
}

TEST_F(RegionSimulationTest, AWarThatWasWonEndsAndAnOngoingOneBringsABattle)
{
    ASSERT_GE(neighbour, 0);
    const int32_t A = templeRegion;
    const int32_t B = neighbour;
    constexpr int32_t W = 200; // processed first
    constexpr int32_t F = 300;
    constexpr int32_t Ally = 250;
    const auto table = [&](int32_t fPower, int32_t wPower) {
        PersistentFactionData::FactionDictionary factions;
        // A ruler bonus of 150: their chance terms are 30 and more, so no
        // alliance of theirs ends, no new enmity comes and no ruler falls.
        factions[F] = Faction(F, Province, A, fPower, 150);
        factions[W] = Faction(W, Province, B, wPower, 150);
        factions[Ally] = Faction(Ally, Group, -1, 10, 150);
        factions[F].enemy1 = W;
        factions[W].enemy1 = F;
        factions[F].ally1 = Ally;
        factions[Ally].ally1 = F;
        player->FactionData().SetFactionDict(factions);
    };

    table(50, 50);
    player->TurnOnConditionFlag(A, Flag::WarWon);
    player->TurnOnConditionFlag(B, Flag::WarLost);
    Dice(99);
    player->RegionPowerAndConditionsUpdate(true);
    EXPECT_FALSE(player->FactionData().IsFaction2AnEnemyOfFaction1(F, W));
    EXPECT_FALSE(player->FactionData().IsFaction2AnEnemyOfFaction1(W, F));
    EXPECT_TRUE(player->FactionData().IsFaction2AnAllyOfFaction1(F, Ally));
    for (const int32_t region : {A, B})
    {
        EXPECT_FALSE(On(region, Flag::WarWon));
        EXPECT_FALSE(On(region, Flag::WarLost));
        EXPECT_FALSE(player->RegionData()[region].Flags2[0]);
        EXPECT_EQ(player->RegionData()[region].Values[static_cast<size_t>(Flag::WarOngoing)], 0);
    }

    // A strong attacker against a weak defender wins the battle.
    table(100, 10);
    player->RegionData()[A] = {};
    player->RegionData()[B] = {};
    player->TurnOnConditionFlag(A, Flag::WarOngoing);
    rumours.clear();
    player->RegionPowerAndConditionsUpdate(true);
    EXPECT_NE(std::find(rumours.begin(), rumours.end(), Rumour{F, W, -1, 100, 1408}), rumours.end());
    EXPECT_TRUE(On(A, Flag::WarWon));
    EXPECT_FALSE(On(A, Flag::WarOngoing));
    EXPECT_TRUE(On(B, Flag::WarLost));
    EXPECT_GE(Power(W), 12);
    EXPECT_LE(Power(W), 21);

    // A war that is beginning gets under way on both sides.
    table(50, 50);
    player->RegionData()[A] = {};
    player->RegionData()[B] = {};
    player->TurnOnConditionFlag(A, Flag::WarBeginning);
    rumours.clear();
    player->RegionPowerAndConditionsUpdate(true);
    EXPECT_TRUE(On(A, Flag::WarOngoing));
    EXPECT_TRUE(On(B, Flag::WarOngoing));
    EXPECT_NE(std::find(rumours.begin(), rumours.end(), Rumour{F, W, A, 0, 1479}), rumours.end());
    EXPECT_NE(std::find(rumours.begin(), rumours.end(), Rumour{W, F, B, 0, 1479}), rumours.end());

    // ResetWarDataForRegion leaves a faction that is not a province alone.
    player->ResetWarDataForRegion(Ally);
    player->ResetWarDataForRegion(12345);
    EXPECT_TRUE(On(A, Flag::WarOngoing));
}

} // namespace
} // namespace km
