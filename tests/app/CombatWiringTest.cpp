/*
 * Starts the game scene and checks two things: that the door, pocket and wall services take their
 * chances from FormulaHelper, and that a sword fight gives the damage, wear and death its random
 * draws foretell. The fight test runs the draws ahead on the live generators, puts the generators
 * back, then lets the formula make the same draws. Registered overrides and the dice source are
 * static state shared between tests, so the fixture resets them when a test ends.
 */
#include "GameSceneFixture.h"

#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "player/motor/MotionServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/GameRulesServices.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The combat formulas in the game as `make play` runs it.
class CombatWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Runs even when an ASSERT leaves the test early, so replaced formulas and loaded dice do not
    // reach the next test.
    ~CombatWiringTest() override
    {
        FormulaHelper::Reset();
        Dice100::SetSource({});
    }
};

TEST_F(CombatWiringTest, DoorsPocketsAndWallsAskTheFormulasSoAReplacementReachesThem)
{
    ASSERT_TRUE(StartGame(1));
    // 35 agrees with 40 + 5 * (2 - 3). The same sum for 1, 30, 40 would be -105, and 5 is expected
    // there, so a floor applies. The exterior 25 agrees with 40 - 5 * 3.
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(2, 3, 40), 35);
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(1, 30, 40), 5);
    EXPECT_EQ(ActivationServices::ExteriorChance(3, 40), 25);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    player->Skills().SetPermanentSkillValue(KMCareer::Skills::Pickpocket, 44);
    EXPECT_EQ(ActivationServices::PickpocketChance(nullptr), 44) << "a townsperson: the skill alone";
    EXPECT_EQ(MotionServices::CalculateClimbingChance(60), FormulaHelper::CalculateClimbingChance(*player, 60));

    // The replacements give results the stock formulas did not: 60 + 3 = 63 against 35, 70 + 3 =
    // 73 against 25, 81 against 44, and 60 / 2 = 30. The 81 also shows that the null target
    // arrives as null, since a target would give 1.
    const auto mod = std::make_shared<const FormulaProvider>("Thieves", 1);
    FormulaHelper::RegisterOverride(mod, "CalculateInteriorLockpickingChance",
                                    [](int32_t, int32_t lock, int32_t) { return 60 + lock; });
    FormulaHelper::RegisterOverride(mod, "CalculateExteriorLockpickingChance",
                                    [](int32_t lock, int32_t) { return 70 + lock; });
    FormulaHelper::RegisterOverride(mod, "CalculatePickpocketingChance",
                                    [](PlayerEntity&, EnemyEntity* target) { return target ? 1 : 81; });
    FormulaHelper::RegisterOverride(mod, "CalculateClimbingChance",
                                    [](PlayerEntity&, int32_t base) { return base / 2; });
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(2, 3, 40), 63);
    EXPECT_EQ(ActivationServices::ExteriorChance(3, 40), 73);
    EXPECT_EQ(ActivationServices::PickpocketChance(nullptr), 81);
    EXPECT_EQ(MotionServices::CalculateClimbingChance(60), 30);
}

// The demo's new character and a rat trade blows with dice that always hit:
// each blow does what its draws give, wears the sword, and the rat dies on
// the blow that takes its last health.
TEST_F(CombatWiringTest, TheDemoPlayerAndARatTradeBlowsUntilTheRatDies)
{
    ASSERT_TRUE(StartGame(1));
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->KorvanmereEntity::Level(), 1);
    ItemPtr sword;
    // Keeps the last weapon found; the asserts below make sure it is the steel shortsword whose 1
    // to 8 the fight relies on.
    for (int32_t i = 0; i < player->Items().Count(); ++i)
        if (const ItemPtr item = player->Items().GetItemAt(i); item->ItemGroup() == ItemGroups::Weapons)
            sword = item;
    ASSERT_NE(sword, nullptr);
    ASSERT_TRUE(sword->IsOfTemplate(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Shortsword)));
    ASSERT_EQ(sword->NativeMaterialValue(), static_cast<int32_t>(WeaponMaterialTypes::Steel));

    MobileEnemy record;
    record.ID = 0;
    record.Level = 1;
    // Equal bounds pin the health at 12, whatever is drawn.
    record.MinHealth = record.MaxHealth = 12;
    record.MinDamage = 1;
    record.MaxDamage = 2;
    SceneObject* ratObject = SceneObject::Create("Rat");
    auto* ratBehaviour = ratObject->AddComponent<KorvanmereEntityBehaviour>();
    ratBehaviour->EntityType = EntityTypes::EnemyMonster;
    auto rat = std::make_shared<EnemyEntity>(ratBehaviour);
    rat->SetEnemyCareer(record, EntityTypes::EnemyMonster);
    ratBehaviour->SetEntity(rat);
    ASSERT_EQ(rat->CurrentHealth(), 12);
    int32_t deaths = 0;
    // Counts the calls, so a death reported twice would show as 2 and fail the check in the loop.
    const Connection died = rat->OnDeath().Add([&deaths](KorvanmereEntity&) { ++deaths; });

    Dice100::SetSource([](int32_t minInclusive, int32_t) { return minInclusive; });
    Random::InitState(2024);
    KMRandom::SetSeed(7);
    // None of these modifiers depends on the blow, so they are worked out once, before the fight.
    const int32_t strength = FormulaHelper::DamageModifier(player->Stats().LiveStrength());
    const int32_t extra = FormulaHelper::CalculateProficiencyModifiers(*player, sword.get()).damageMod +
                          FormulaHelper::CalculateRacialModifiers(*player, sword.get(), *player).damageMod +
                          FormulaHelper::GetBonusOrPenaltyByEnemyType(*player, *rat);
    // The bite is made when a draw from 0 to 99 is below this: a reflexes value of 2 gives 50, so
    // 0 to 49 bite.
    const int32_t threshold = 70 - 10 * static_cast<int32_t>(player->Reflexes());
    const int32_t biteBonus = FormulaHelper::GetBonusOrPenaltyByEnemyType(*rat, *player);

    int32_t ratHealth = 12;
    int32_t playerHealth = player->CurrentHealth();
    int32_t blows = 0;
    // The cap of 20 ends the loop if damage stays at 0; the death count after it then fails.
    while (deaths == 0 && blows < 20)
    {
        ++blows;
        // The player's blow: a body part, then 1 to 8 for the shortsword.
        RandomState state = Random::State();
        // The body part is not used here, but its draw must be made to bring the generator to the
        // damage draw.
        Random::Range(0, 20);
        const int32_t base = Random::Range(1, 9);
        Random::SetState(state);
        const int32_t expected = std::max(0, base + extra + strength);
        const int32_t condition = sword->currentCondition;
        const int32_t damage = FormulaHelper::CalculateAttackDamage(player, rat.get(), false, 0, sword.get());
        ASSERT_EQ(damage, expected) << "blow " << blows;
        // Wear is a tenth of the damage, rounded, and at least 1 for a blow that hurts: 4 gives 90
        // / 100 = 0, raised to 1; 15 gives 200 / 100 = 2. No damage, no wear.
        EXPECT_EQ(condition - sword->currentCondition, damage > 0 ? std::max(1, (damage * 10 + 50) / 100) : 0) << "blow " << blows;
        rat->DecreaseHealth(damage);
        ratHealth -= damage;
        EXPECT_EQ(deaths, ratHealth <= 0 ? 1 : 0) << "blow " << blows;
        // A dead rat must not bite back.
        if (deaths)
            break;

        // The rat's bite: three classic draws, a body part, then 1 to 2
        // when its one attack is made.
        const uint32_t seed = KMRandom::Seed();
        // Of the classic draws the first alone is compared with the threshold, so it is the one
        // repeated here before the seed goes back.
        const bool made = static_cast<int32_t>(KMRandom::rand() % 100) < threshold;
        KMRandom::SetSeed(seed);
        state = Random::State();
        Random::Range(0, 20);
        // The damage draw is skipped when the bite is not made; drawing anyway would not follow
        // the formula's own order of draws.
        const int32_t bite = made ? Random::Range(1, 3) + biteBonus : 0;
        Random::SetState(state);
        const int32_t bitten = FormulaHelper::CalculateAttackDamage(rat.get(), player, false, 0, nullptr);
        ASSERT_EQ(bitten, std::max(0, bite)) << "bite " << blows;
        player->DecreaseHealth(bitten);
        playerHealth -= bitten;
        // The tally may fall below zero, while the player's health is expected to stop at 0.
        EXPECT_EQ(player->CurrentHealth(), std::max(0, playerHealth));
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_GE(blows, 2) << "a 1-to-8 sword needs more than one blow for 12 health";
    EXPECT_FALSE(log.Contains("Infected player")) << "a level-1 player catches nothing";
}

} // namespace
} // namespace km
