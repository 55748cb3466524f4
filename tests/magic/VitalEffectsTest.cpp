/*
 * Tests the effects that damage, drain, heal, transfer and regenerate health, fatigue and spell
 * points. Two table tests fetch effect templates from the fixture's broker by string key and
 * compare their fixed properties and potion recipes, without casting anything. The remaining tests
 * build a target entity, set its vitals, assign a bundle made with Spell and Entry, and read the
 * entity or the log afterwards. They rely on a bundle running its first round as it is assigned,
 * so the vitals have already changed when AssignBundle returns and a three-round effect has two
 * rounds left.
 */
#include "EffectManagerFixture.h"

#include "magic/IncumbentEffect.h"
#include "magic/effects/VitalEffects.h"
#include "rules/player/PlayerEntity.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Skill = KMCareer::MagicSkills;
using Stations = MagicCraftingStations;

class VitalEffectsTest : public fixtures::EffectManagerFixture
{
protected:
    // Builds expected costs through the effects' own base class, so a table row can be compared
    // with a template's costs as one EffectCosts value.
    static EffectCosts Costs(float a, float b, float offset) { return BaseEntityEffect::MakeEffectCosts(a, b, offset); }
};

// Pins one row per effect. In these rows the incumbent flag goes with the duration flag: effects
// that last more than a moment are the ones derived from IncumbentEffect. A new effect with a
// duration needs both set.
TEST_F(VitalEffectsTest, EachEffectHasItsClassicKeySupportsTargetsAndCosts)
{
    // Default-built costs are what a template holds for a dimension it does not support.
    // Heal-SpellPoints has them for magnitude too, although it supports magnitude, because its
    // only crafting station is the potion maker.
    const EffectCosts none{};
    struct Case
    {
        const char* key;
        // Zero stands for having no classic key, as in the Heal-SpellPoints row; the other rows
        // build theirs from a group and a subgroup.
        int32_t classicKey;
        bool duration, chance, magnitude, incumbent, icon;
        // Held as plain integers and compared after a cast of the template's flags. The values are
        // bit sets: 31 is 30 with the lowest bit added, so the Damage rows (30) lack exactly the
        // one target that Heal-SpellPoints (1) allows.
        int32_t targets, elements;
        Stations stations;
        Skill skill;
        EffectCosts durationCosts, chanceCosts, magnitudeCosts;
    };
    const auto classic = [](uint8_t group, uint8_t subgroup) {
        return BaseEntityEffect::MakeClassicKey(group, subgroup);
    };
    const Stations both = Stations::SpellMaker | Stations::PotionMaker;
    const Case cases[] = {
        {"Damage-Health", classic(4, 0), false, false, true, false, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, none, none, Costs(20, 28, 0)},
        {"Damage-Fatigue", classic(4, 1), false, false, true, false, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, none, none, Costs(20, 28, 0)},
        {"Damage-SpellPoints", classic(4, 2), false, false, true, false, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, none, none, Costs(20, 28, 0)},
        {"ContinuousDamage-Health", classic(1, 0), true, false, true, true, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, Costs(28, 8, 0), none, Costs(40, 28, 0)},
        {"ContinuousDamage-Fatigue", classic(1, 1), true, false, true, true, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, Costs(20, 8, 0), none, Costs(40, 28, 0)},
        {"ContinuousDamage-SpellPoints", classic(1, 2), true, false, true, true, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, Costs(40, 8, 0), none, Costs(40, 28, 0)},
        {"Disintegrate", classic(5, 255), false, true, false, false, true, 30, 31, Stations::SpellMaker,
         Skill::Destruction, none, Costs(80, 140, 0), none},
        {"Heal-Health", classic(10, 8), false, false, true, false, true, 31, 16, both, Skill::Restoration, none, none,
         Costs(20, 28, 0)},
        {"Heal-Fatigue", classic(10, 9), false, false, true, false, true, 31, 16, both, Skill::Restoration, none, none,
         Costs(8, 28, 0)},
        {"Heal-SpellPoints", 0, false, false, true, false, true, 1, 16, Stations::PotionMaker, Skill::None, none, none,
         none},
        {"Transfer-Health", classic(11, 8), false, false, true, false, false, 30, 16, Stations::SpellMaker,
         Skill::Destruction, none, none, Costs(60, 100, 40)},
        {"Transfer-Fatigue", classic(11, 9), false, false, true, false, false, 30, 16, Stations::SpellMaker,
         Skill::Destruction, none, none, Costs(60, 100, 40)},
        {"Regenerate", classic(18, 255), true, false, true, true, true, 31, 16, Stations::SpellMaker,
         Skill::Restoration, Costs(100, 20, 0), none, Costs(8, 8, 0)},
    };
    for (const Case& c : cases)
    {
        const BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        // A missing template has to end the test here, since the next line dereferences the
        // pointer. The other checks use EXPECT, so one run reports each property that differs in a
        // row.
        ASSERT_NE(effect, nullptr) << c.key;
        const EffectProperties& p = effect->Properties();
        EXPECT_EQ(p.ClassicKey, c.classicKey) << c.key;
        EXPECT_EQ(p.SupportDuration, c.duration) << c.key;
        EXPECT_EQ(p.SupportChance, c.chance) << c.key;
        EXPECT_EQ(p.SupportMagnitude, c.magnitude) << c.key;
        // Incumbency is a matter of the C++ type and not a property, so the cast to
        // IncumbentEffect is what detects it.
        EXPECT_EQ(dynamic_cast<const IncumbentEffect*>(effect) != nullptr, c.incumbent) << c.key;
        EXPECT_EQ(p.ShowSpellIcon, c.icon) << c.key;
        EXPECT_EQ(static_cast<int32_t>(p.AllowedTargets), c.targets) << c.key;
        EXPECT_EQ(static_cast<int32_t>(p.AllowedElements), c.elements) << c.key;
        EXPECT_EQ(p.AllowedCraftingStations, c.stations) << c.key;
        EXPECT_EQ(p.MagicSkill, c.skill) << c.key;
        // The same value is expected in each row, including the effects that do not support chance
        // at all, so it is written here and not in the table.
        EXPECT_EQ(p.ChanceFunction, ChanceFunction::OnCast) << c.key;
        EXPECT_EQ(p.DurationCosts, c.durationCosts) << c.key;
        EXPECT_EQ(p.ChanceCosts, c.chanceCosts) << c.key;
        EXPECT_EQ(p.MagnitudeCosts, c.magnitudeCosts) << c.key;
    }
    // The broker finds no classic key for the potion-only effect.
    EXPECT_EQ(broker->GetEffectTemplate(0), nullptr);
}

TEST_F(VitalEffectsTest, TheHealingEffectsCarryTheirPotionRecipes)
{
    struct Case
    {
        const char* key;
        // Position in the effect's recipe list. The order of registration therefore matters:
        // Heal-Health must list "healing" before "healTrue".
        size_t recipe;
        const char* name;
        // The plus value fills two of the five magnitude numbers in the recipe's settings; see the
        // expected settings built below.
        int32_t price, plus;
        std::vector<int32_t> ingredients;
        int32_t texture;
    };
    for (const Case& c : {
             Case{"Heal-Health", 0, "healing", 50, 9, {16, 42, 62, 65}, 15},
             Case{"Heal-Health", 1, "healTrue", 100, 19, {14, 16, 37, 62}, 16},
             Case{"Heal-Fatigue", 0, "stamina", 25, 4, {27, 30, 59}, 11},
             Case{"Heal-SpellPoints", 0, "restorePower", 75, 4, {33, 54, 63, 73}, 12},
         })
    {
        const BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        ASSERT_NE(effect, nullptr) << c.key;
        const std::vector<PotionRecipe>& recipes = effect->PotionProperties().Recipes;
        // Guards the indexing that follows. It only proves that the list is long enough, which is
        // why the exact count for Heal-Health is checked after the loop.
        ASSERT_GT(recipes.size(), c.recipe) << c.key;
        const PotionRecipe& recipe = recipes[c.recipe];
        EXPECT_EQ(recipe.DisplayNameKey, c.name);
        EXPECT_EQ(recipe.Price, c.price) << c.name;
        EXPECT_EQ(recipe.TextureRecord, c.texture) << c.name;
        // Only the ids are collected, in recipe order, so the comparison fails on a reordered list
        // as well as on a wrong ingredient.
        std::vector<int32_t> ids;
        for (const PotionRecipe::Ingredient& ingredient : recipe.Ingredients)
            ids.push_back(ingredient.id);
        EXPECT_EQ(ids, c.ingredients) << c.name;
        // Starts from the default settings and replaces the magnitude alone, so a recipe that also
        // changed its duration or chance would fail. For "healTrue" the five numbers are 5, 5, 19,
        // 19 and 1.
        const EffectSettings expected = BaseEntityEffect::SetEffectMagnitude(BaseEntityEffect::DefaultEffectSettings(),
                                                                             5, 5, c.plus, c.plus, 1);
        EXPECT_EQ(recipe.Settings, expected) << c.name;
    }
    EXPECT_EQ(broker->GetEffectTemplate("Heal-Health")->PotionProperties().Recipes.size(), 2u);
}

// Each case casts a magnitude of 10 on a fresh target and compares the log text word for word. The
// drains last three rounds and report two remaining, because the round run on assignment is
// already counted off.
TEST_F(VitalEffectsTest, HealsAndContinuousDrainsLogWhatTheyDid)
{
    struct Case
    {
        const char* key;
        int32_t duration;
        const char* line; // nullptr: the effect logs nothing
    };
    for (const Case& c : {
             Case{"Heal-Health", 1, "Heal-Health incremented EnemyMonster's health by 10 points"},
             Case{"Heal-SpellPoints", 1, "Heal-SpellPoints incremented EnemyMonster's magicka by 10 points"},
             Case{"ContinuousDamage-Fatigue", 3,
                  "Effect ContinuousDamage-Fatigue damaged Caster by 10 fatigue points and has 2 magic rounds "
                  "remaining."},
             Case{"ContinuousDamage-SpellPoints", 3,
                  "Effect ContinuousDamage-SpellPoints damaged Caster by 10 spell points points and has 2 magic rounds "
                  "remaining."},
             Case{"ContinuousDamage-Health", 3, nullptr},
         })
    {
        // The log outlives a single case, so without this a line from an earlier case could
        // satisfy or spoil the next check.
        log.Clear();
        EntityEffectManager* target = MakeTarget();
        // Leaves room in both directions: a heal of 10 is not cut off at the maximum and a drain
        // of 10 does not reach zero.
        target->Entity()->SetHealth(50);
        target->AssignBundle(Spell({Entry(c.key, 10, c.duration)}, nullptr));
        if (c.line)
        {
            EXPECT_TRUE(log.Contains(c.line)) << c.key;
        }
        else
        {
            EXPECT_FALSE(log.Contains("damaged")) << c.key;
            // Silence alone would also fit an effect that never ran. The drop from 50 to 40 shows
            // that the first round did its damage without logging it.
            EXPECT_EQ(target->Entity()->CurrentHealth(), 40) << c.key;
        }
    }
}

// Fatigue damage reaches the player and hostile enemies only, in points of
// 64 units; heals stop at the maximum.
TEST_F(VitalEffectsTest, FatigueDamageSparesTheUnconcernedAndHealsStopAtTheMaximum)
{
    EntityEffectManager* player = MakeTarget(EntityTypes::Player);
    KorvanmereEntity& entity = *player->Entity();
    entity.SetFatigue(entity.MaxFatigue());
    // The full value is read back from the entity, so the checks below are differences and need no
    // knowledge of how the maximum is worked out.
    const int32_t full = entity.CurrentFatigue();
    player->AssignBundle(Spell({Entry(ContinuousDamageFatigue::EffectKey, 5, 3)}, nullptr));
    // Magnitude 5 at 64 units a point takes 5 x 64 = 320 in the round that runs on assignment. The
    // explicit round below takes another 320, which makes 640.
    EXPECT_EQ(entity.CurrentFatigue(), full - 320);
    player->DoMagicRound();
    EXPECT_EQ(entity.CurrentFatigue(), full - 640);

    EntityEffectManager* bystander = MakeTarget();
    bystander->Entity()->Stats().SetPermanentStatValue(KMCareer::Stats::Strength, 50);
    bystander->Entity()->SetFatigue(bystander->Entity()->MaxFatigue());
    const int32_t rested = bystander->Entity()->CurrentFatigue();
    bystander->AssignBundle(Spell({Entry(DamageFatigue::EffectKey, 5)}, nullptr));
    // The same magnitude would cost the player 320 units. This target is neither the player nor
    // hostile, so its fatigue must not move at all.
    EXPECT_EQ(bystander->Entity()->CurrentFatigue(), rested);

    struct Case
    {
        int32_t health, heal, after;
    };
    // The middle case is the one that cuts off: 95 + 10 would be 105 and ends at 100. The first
    // starts at the maximum and stays there, and the last gets its full 10 points.
    for (const Case& c : {Case{100, 10, 100}, Case{95, 10, 100}, Case{50, 10, 60}})
    {
        EntityEffectManager* target = MakeTarget();
        target->Entity()->SetHealth(c.health);
        target->AssignBundle(Spell({Entry(HealHealth::EffectKey, c.heal)}, nullptr, TargetTypes::CasterOnly));
        EXPECT_EQ(target->Entity()->CurrentHealth(), c.after) << c.health;
    }
}

// Regeneration heals in each of its rounds; a like cast (equal settings)
// adds its rounds to the live one, another runs beside it.
TEST_F(VitalEffectsTest, RegenerateMergesOnlyWithEqualSettings)
{
    struct Case
    {
        const char* name;
        int32_t secondMagnitude;
        size_t liveEffects;
        // Equal settings: the first cast has 3 - 1 = 2 rounds left and gains the newcomer's full
        // 3, which makes 5. With magnitude 3 against 2 nothing is merged, so the first keeps its 2
        // rounds and a second effect is live.
        int32_t roundsOfFirst;
    };
    for (const Case& c : {Case{"equal settings", 2, 1, 5}, Case{"other settings", 3, 2, 2}})
    {
        EntityEffectManager* target = MakeTarget();
        target->Entity()->SetHealth(50);
        target->AssignBundle(Spell({Entry(Regenerate::EffectKey, 2, 3)}, nullptr, TargetTypes::CasterOnly));
        // The first of the three rounds has healed 2 points by now, which is why the merge below
        // starts from two remaining rounds and not three.
        EXPECT_EQ(target->Entity()->CurrentHealth(), 52) << c.name;
        target->AssignBundle(
            Spell({Entry(Regenerate::EffectKey, c.secondMagnitude, 3)}, nullptr, TargetTypes::CasterOnly));
        const std::vector<Regenerate*> live = target->FindIncumbentEffects<Regenerate>();
        // Stops the test if the count is wrong, so live[0] is not read from an empty list.
        ASSERT_EQ(live.size(), c.liveEffects) << c.name;
        EXPECT_EQ(live[0]->RoundsRemaining(), c.roundsOfFirst) << c.name;
    }
}

} // namespace
} // namespace km
