#include "EffectFamilyFixture.h"

#include "classic_data/tables/MobileTypes.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/SoulTrap.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class SoulTrapTest : public fixtures::EffectFamilyFixture
{
protected:
    SoulTrapTest()
    {
        hud = AfflictionSupport::OnHUDText().Add([this](const std::string& key) { hudKeys.push_back(key); });
    }

    std::vector<std::string> hudKeys;
    Connection hud;
};

// The mark holds only on a monster; a soul the game cannot trap ends the
// effect at once, with a line for people.
TEST_F(SoulTrapTest, TheMarkHoldsOnlyOnMonsters)
{
    struct Case
    {
        EntityTypes type;
        bool holds;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{EntityTypes::EnemyMonster, true, {"trapActive"}},
                          Case{EntityTypes::EnemyClass, false, {"trapHumanoid"}},
                          Case{EntityTypes::CivilianNPC, false, {"trapHumanoid"}},
                          Case{EntityTypes::StaticNPC, false, {}}, Case{EntityTypes::Player, false, {}}})
    {
        hudKeys.clear();
        EntityEffectManager* target = MakeTarget(c.type);
        // A chance of 0 never fails the cast: it is rolled at the death.
        target->AssignBundle(Bundle({Entry(SoulTrap::EffectKey, 0, 5, 0)}, MakeCaster(1)));
        EXPECT_EQ(target->FindIncumbentEffect<SoulTrap>() != nullptr, c.holds) << static_cast<int32_t>(c.type);
        EXPECT_EQ(hudKeys, c.lines) << static_cast<int32_t>(c.type);
    }
}

TEST_F(SoulTrapTest, ARecastLengthensTheMarkAndItsChanceIsRolledOnlyAtTheDeath)
{
    EntityEffectManager* target = MakeTarget(EntityTypes::EnemyMonster);
    target->AssignBundle(Bundle({Entry(SoulTrap::EffectKey, 0, 5, 30)}, MakeCaster(1)));
    SoulTrap* trap = target->FindIncumbentEffect<SoulTrap>();
    ASSERT_NE(trap, nullptr);
    const int32_t rounds = trap->RoundsRemaining();
    target->AssignBundle(Bundle({Entry(SoulTrap::EffectKey, 0, 4, 30)}, MakeCaster(1)));
    EXPECT_EQ(target->FindIncumbentEffects<SoulTrap>().size(), 1u);
    EXPECT_EQ(trap->RoundsRemaining(), rounds + 4);
    EXPECT_EQ(hudKeys, std::vector<std::string>{"trapActive"});

    for (const auto& [draw, trapped] : {std::pair{29, true}, std::pair{30, false}})
    {
        Dice100::SetSource([draw](int32_t, int32_t) { return draw; });
        EXPECT_EQ(trap->RollTrapChance(), trapped) << draw;
    }
    // Without a player there is nowhere to put a soul.
    EXPECT_FALSE(SoulTrap::FillEmptyTrapItem(MobileTypes::Rat, false));
}

} // namespace
} // namespace km
