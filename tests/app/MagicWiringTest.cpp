/*
 * Checks the magic system as the running game sets it up, and the demo's spell table on its own.
 * The first test asks the broker and the service seams for the same spells, including ids that
 * must find nothing. The second moves the world clock and counts magic rounds. The third reads the
 * spell file directly, without starting a game, and looks up the ids named by enemies,
 * enchantments and vampires.
 */
#include "GameSceneFixture.h"

#include "classic_data/tables/KorvanmereSpellReader.h"
#include "core/game/GameManager.h"
#include "magic/EntityEffectBroker.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/formulas/CombatServices.h"
#include "scene/actions/ActionServices.h"
#include "text/TextServices.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

// The effect registry as the game wires it: the broker on its scene object,
// the standard spells read from the demo's table, the seams answered and
// the magic rounds reaching the player's enter/exit component.
class MagicWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(MagicWiringTest, TheBrokerServesTheDemoSpells)
{
    ASSERT_TRUE(StartGame(2));
    EntityEffectBroker* broker = GameManager::Instance()->EntityEffectBroker();
    ASSERT_NE(broker, nullptr);
    EXPECT_EQ(broker->sceneObject().name(), "EntityEffectBroker");
    // Template and recipe counts are taken from the broker, so the log line must agree with its
    // state; only the 95 standard spells are fixed here.
    EXPECT_TRUE(log.Contains(fmt::format("Magic: {0} effect templates, 95 standard spells, {1} potion recipes",
                                         broker->EffectTemplateCount(), broker->GetPotionRecipeKeys().size())));
    EXPECT_EQ(TextServices::StandardSpellName(0), "Ember Dart");
    ASSERT_TRUE(RulesServices::GetStandardSpell);
    EXPECT_EQ(RulesServices::GetStandardSpell(1)->spellName, "Mending Touch");
    // Id 200 lies beyond the table's 95 spells, so the lookup must come back empty. The trap
    // settings below are asked for the same id.
    EXPECT_FALSE(RulesServices::GetStandardSpell(200));
    // A classic save's spell converts as the standard spell of the same record does.
    ASSERT_TRUE(RulesServices::ClassicSpellToBundle);
    SpellRecordData spell;
    ASSERT_TRUE(broker->GetClassicSpellRecord(1, spell));
    // Compares only whether both routes produce a bundle, not what is in it. Two empty results
    // also count as agreement.
    EXPECT_EQ(RulesServices::ClassicSpellToBundle(spell).has_value(),
              RulesServices::GetStandardSpell(1)->bundle.has_value());
    ASSERT_TRUE(ActionServices::GetSpellTrapSettings);
    SpellTrapSettings trap;
    EXPECT_FALSE(ActionServices::GetSpellTrapSettings(200, trap));
    ASSERT_TRUE(CombatServices::GetEffectTemplate);
    EXPECT_EQ(CombatServices::GetEffectTemplate("No-Such-Effect"), nullptr);
    ASSERT_TRUE(RulesServices::ClassicRecipeKeys);
    EXPECT_EQ(RulesServices::ClassicRecipeKeys().size(), 20u);
    ASSERT_TRUE(RulesServices::PotionRecipeKeys && RulesServices::GetPotionRecipe);
    EXPECT_FALSE(RulesServices::GetPotionRecipe(1));
}

TEST_F(MagicWiringTest, TheClockRunsOncePlayStarts)
{
    int32_t rounds = 0;
    // The counter is attached before the game starts, so rounds raised during the start are
    // counted too. The last check needs this, since it compares the counter with the broker's
    // total since startup.
    const Connection counted = EnterExitServices::OnNewMagicRound().Add([&rounds] { ++rounds; });
    ASSERT_TRUE(StartGame(2));
    EntityEffectBroker* broker = GameManager::Instance()->EntityEffectBroker();
    ASSERT_TRUE(broker->ClockStarted()) << "the new game started it";
    const int32_t before = rounds;
    // Raises the clock by 300 seconds, five game minutes, and then runs a single frame. At least
    // five rounds must arrive in it, one for each minute passed, so the broker has to catch up on
    // the whole jump at once.
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(5 * 60.0f);
    Engine::RunFrame(FrameTime);
    // A lower bound, because the frame may move the clock a little further by itself.
    EXPECT_GE(rounds - before, 5);
    EXPECT_EQ(broker->MagicRoundsSinceStartup(), rounds);
}

// Every spell id the game's own tables name is in the demo's "SPELLS.STD".
TEST_F(MagicWiringTest, TheDemoTableHoldsEveryNamedSpell)
{
    const std::optional<std::vector<SpellRecordData>> spells =
        KorvanmereSpellReader::ReadSpellsFile((DemoFolder() / "VESSA2" / "SPELLS.STD").string());
    ASSERT_TRUE(spells);
    std::map<int32_t, SpellRecordData> byId;
    // If an index occurs twice, emplace keeps the first record.
    for (const SpellRecordData& spell : *spells)
        byId.emplace(spell.index, spell);
    // A set, because the lists overlap: spell 4, for example, is named by both the enchantments
    // and the vampires, but is looked up once.
    std::set<int32_t> named;
    for (const auto* list :
         {&EnemyEntity::ImpSpells, &EnemyEntity::GhostSpells, &EnemyEntity::OrcShamanSpells,
          &EnemyEntity::WraithSpells, &EnemyEntity::FrostVoraiSpells, &EnemyEntity::FireVoraiSpells,
          &EnemyEntity::VorgothSpells, &EnemyEntity::VampireSpells, &EnemyEntity::SeducerSpells,
          &EnemyEntity::VampireAncientSpells, &EnemyEntity::VoraiLordSpells, &EnemyEntity::LichSpells,
          &EnemyEntity::AncientLichSpells})
        named.insert(list->begin(), list->end());
    // The cast-when-used, -held and -strikes enchantments' spells.
    named.insert({4,  5,  6,  7,  8,  9,  10, 18, 11, 12, 13, 19, 14, 15, 16, 17, 22, 23, 24, 20, 25, 26, 33, 27,
                  28, 29, 34, 30, 31, 35, 36, 32, 40, 64, 60, 94, 37, 39, 41, 42, 44, 45, 46, 47, 49, 82, 83, 84,
                  85, 86, 87, 88, 89, 50, 53, 52, 54, 56, 55, 67});
    // The vampire's spells and each clan's, and the shape change.
    named.insert({4, 90, 91, 85, 20, 33, 64, 23, 6, 94, 50, 17, 11, 12, 13, 92});
    // The checks are non-fatal, so one run names every missing id.
    for (const int32_t id : named)
        EXPECT_TRUE(byId.count(id)) << "spell " << id;
    // Ids 0 to 94 must be present without a gap, which makes the 95 standard spells of the
    // broker's log line.
    for (int32_t id = 0; id <= 94; ++id)
        EXPECT_TRUE(byId.count(id)) << "spell " << id;
    // The at() calls throw for an absent id, which would end the test as a failure.
    EXPECT_EQ(byId.at(92).spellName.substr(0, 1), "!");
    EXPECT_EQ(byId.at(10).effects[0].type, 3);
    EXPECT_EQ(byId.at(10).effects[0].subType, 2);
    EXPECT_EQ(byId.at(0).spellName, "Ember Dart");
}

} // namespace
} // namespace km
