/*
 * Follows the concealment powers from cast to end: the flag each sets on its entity, the HUD line
 * it shows the player, the way an attack ends the normal powers, and the potions that grant them.
 * Cast puts an effect on a manager, Frame runs a frame's update, and DoMagicRound counts rounds
 * down and removes what has ended. An effect can therefore be marked as ended while it is still
 * listed, until the next round takes it away. The last test also covers the potion recipes of the
 * movement effects.
 */
#include "WorldSpellsFixture.h"

#include "magic/effects/ConcealmentEffects.h"
#include "magic/effects/MovementEffects.h"
#include "rules/RulesServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Flags = MagicalConcealmentFlags;

class ConcealmentEffectsTest : public fixtures::WorldSpellsFixture
{
protected:
    // The target casts on itself. The bundle type matters for repeats: a second cast of the same
    // key and type lengthens the live effect, while a potion's effect runs beside a spell's.
    static void Cast(EntityEffectManager* target, const char* key, int32_t rounds = 5,
                     BundleTypes type = BundleTypes::Spell)
    {
        target->AssignBundle(SelfBundle(target, {Entry(key, 0, rounds)}, type));
    }

    static bool Has(EntityEffectManager* target, Flags flag) { return target->Entity()->HasConcealment(flag); }
};

TEST_F(ConcealmentEffectsTest, EachPowerSetsItsBitWhileItRunsAndTellsThePlayerOnce)
{
    // The normal and true power of a kind share a HUD line but have separate bits.
    struct Case
    {
        const char* key;
        Flags bit;
        const char* line;
    };
    const Case cases[] = {
        {ChameleonNormal::EffectKey, Flags::BlendingNormal, "youAreBlending"},
        {ChameleonTrue::EffectKey, Flags::BlendingTrue, "youAreBlending"},
        {InvisibilityNormal::EffectKey, Flags::InvisibleNormal, "youAreInvisible"},
        {InvisibilityTrue::EffectKey, Flags::InvisibleTrue, "youAreInvisible"},
        {ShadowNormal::EffectKey, Flags::ShadeNormal, "youAreAShade"},
        {ShadowTrue::EffectKey, Flags::ShadeTrue, "youAreAShade"},
    };
    for (const Case& c : cases)
    {
        // Two cases in a row expect the same line, so without this the second would count 2
        // instead of 1.
        hudTexts.clear();
        EntityEffectManager* player = MakePlayer();
        Cast(player, c.key, 3);
        // Read before any frame has run: the cast itself sets the flag.
        EXPECT_EQ(static_cast<int32_t>(player->Entity()->MagicalConcealmentFlags()), static_cast<int32_t>(c.bit))
            << c.key << ": its bit alone";
        // Searching by the base class finds whichever of the six powers was cast.
        ConcealmentEffect* effect = player->FindIncumbentEffect<ConcealmentEffect>();
        ASSERT_NE(effect, nullptr) << c.key;
        EXPECT_EQ(effect->DisplayName(), effect->GroupName() + " (" + effect->SubGroupName() + ")");
        // Several frames, because the flag has to hold through each of them while the line must
        // not be shown again.
        for (int32_t i = 0; i < 3; ++i)
        {
            Frame(player);
            EXPECT_TRUE(Has(player, c.bit)) << c.key;
        }
        EXPECT_EQ(Lines(c.line), 1) << c.key;
        // Runs until the effect is gone instead of counting to 3, so it relies on the effect
        // running out by itself.
        while (player->EffectCount() > 0)
            player->DoMagicRound();
        EXPECT_FALSE(Has(player, c.bit)) << c.key << ": ended with its rounds";
        // The flag is already off at this point; the extra frame shows that nothing sets it again.
        Frame(player);
        EXPECT_FALSE(player->Entity()->IsMagicallyConcealed()) << c.key;
        // Removed at once, so that the next case starts with only its own player.
        Object::DestroyImmediate(&player->sceneObject());
    }
}

TEST_F(ConcealmentEffectsTest, ARecastLengthensTheLiveEffectWithOneLineAndALoadShowsItAgain)
{
    EntityEffectManager* player = MakePlayer();
    Cast(player, InvisibilityNormal::EffectKey, 5);
    InvisibilityNormal* first = player->FindIncumbentEffect<InvisibilityNormal>();
    // Read from the effect instead of assumed. If it is 5, the recast with 4 has to give 9; a
    // recast that replaced the time would leave 4, and one that kept the longer time would leave
    // 5.
    const int32_t rounds = first->RoundsRemaining();
    Cast(player, InvisibilityNormal::EffectKey, 4);
    EXPECT_EQ(player->FindIncumbentEffects<InvisibilityNormal>().size(), 1u);
    EXPECT_EQ(first->RoundsRemaining(), rounds + 4);
    Frame(player);
    EXPECT_EQ(Lines("youAreInvisible"), 1);

    // The other power of the kind runs beside it.
    Cast(player, InvisibilityTrue::EffectKey, 5);
    EXPECT_EQ(player->FindIncumbentEffects<ConcealmentEffect>().size(), 2u);
    // The HUD texts are not cleared in this test, so the counts add up: 1 for the first power, 2
    // with the second, and 4 once both have told again after the load.
    EXPECT_EQ(Lines("youAreInvisible"), 2);

    SaveAndLoad(player);
    EXPECT_TRUE(Has(player, Flags::InvisibleNormal | Flags::InvisibleTrue));
    Frame(player);
    EXPECT_EQ(Lines("youAreInvisible"), 4) << "each restored power tells once more";
    // Looked up afresh, because the pointer in first dates from before the load.
    EXPECT_EQ(player->FindIncumbentEffect<InvisibilityNormal>()->RoundsRemaining(), rounds + 4);

    // An enemy hides without a line.
    EntityEffectManager* enemy = MakeTarget();
    Cast(enemy, ShadowNormal::EffectKey);
    Frame(enemy);
    EXPECT_TRUE(enemy->Entity()->IsAShade());
    EXPECT_EQ(Lines("youAreAShade"), 0);
}

TEST_F(ConcealmentEffectsTest, AnAttackEndsTheNormalPowersAndKeepsTheTrueOnes)
{
    EntityEffectManager* player = MakePlayer();
    // With the potion below, six effects run at once: four normal ones that have to end and two
    // true ones that have to stay.
    for (const char* key : {ChameleonNormal::EffectKey, InvisibilityNormal::EffectKey, InvisibilityTrue::EffectKey,
                            ShadowNormal::EffectKey, ChameleonTrue::EffectKey})
        Cast(player, key);
    // A potion's invisibility beside the spell's ends as well.
    Cast(player, InvisibilityNormal::EffectKey, 5, BundleTypes::Potion);
    Frame(player);
    // Marks the normal effects as ended and clears their flags right away, without waiting for a
    // frame or a round.
    EntityEffectManager::BreakNormalPowerConcealmentEffects(*player->EntityBehaviour());
    EXPECT_FALSE(player->Entity()->IsMagicallyConcealedNormalPower());
    // The ended effects are still listed here, which is why each can be asked whether it has
    // ended.
    for (const ConcealmentEffect* effect : player->FindIncumbentEffects<ConcealmentEffect>())
        EXPECT_EQ(effect->HasEnded(), dynamic_cast<const InvisibilityTrue*>(effect) == nullptr &&
                                          dynamic_cast<const ChameleonTrue*>(effect) == nullptr)
            << effect->Key();
    // The ended effects are still on the manager during this frame and must not set their flags
    // again.
    Frame(player);
    EXPECT_EQ(static_cast<int32_t>(player->Entity()->MagicalConcealmentFlags()),
              static_cast<int32_t>(Flags::InvisibleTrue | Flags::BlendingTrue))
        << "the entity stays hidden by its true powers";
    player->DoMagicRound();
    EXPECT_EQ(player->FindIncumbentEffects<ConcealmentEffect>().size(), 2u) << "the broken ones leave at the round";

    // A second break finds nothing to end; an entity without a manager is left alone.
    EntityEffectManager::BreakNormalPowerConcealmentEffects(*player->EntityBehaviour());
    EXPECT_EQ(player->FindIncumbentEffects<ConcealmentEffect>().size(), 2u);
    KorvanmereEntityBehaviour* bare = MakeCaster(1);
    bare->Entity()->SetMagicalConcealmentFlags(Flags::ShadeNormal);
    EntityEffectManager::BreakNormalPowerConcealmentEffects(*bare);
}

TEST_F(ConcealmentEffectsTest, TheEntitysAttackHandlingBreaksTheSourcesNormalPower)
{
    // The entity code reaches the effect manager only through this hook, so the test connects the
    // two and resets the hook at the end, because it is shared by the whole process.
    RulesServices::BreakNormalPowerConcealmentEffects = &EntityEffectManager::BreakNormalPowerConcealmentEffects;
    EntityEffectManager* player = MakePlayer();
    EntityEffectManager* enemy = MakeTarget();
    Cast(player, ChameleonNormal::EffectKey);
    Cast(enemy, ShadowNormal::EffectKey);
    Frame(player);
    Frame(enemy);
    // Spell points taken from the enemy on the player's behalf are an attack by the player.
    enemy->EntityBehaviour()->DamageMagickaFromSource(player->EntityBehaviour(), 0);
    // No round has run since the attack, so the ended effect can still be found.
    EXPECT_TRUE(player->FindIncumbentEffect<ChameleonNormal>()->HasEnded());
    EXPECT_FALSE(enemy->FindIncumbentEffect<ShadowNormal>()->HasEnded()) << "the victim keeps its own";
    RulesServices::Reset();
}

TEST_F(ConcealmentEffectsTest, TheNormalPowersAndFourMovementsCanBeBrewed)
{
    struct Case
    {
        const char* key;
        const char* recipe; // none: no potion
        int32_t price;
        std::vector<int32_t> ingredients;
        int32_t texture;
    };
    const Case cases[] = {
        {ChameleonNormal::EffectKey, "chameleonForm", 200, {63, 9, 11, 16, 60}, 33},
        {InvisibilityNormal::EffectKey, "invisibility", 250, {3, 39, 60, 63}, 33},
        {ShadowNormal::EffectKey, "shadowForm", 200, {6, 21, 60, 63}, 33},
        {ChameleonTrue::EffectKey, nullptr, 0, {}, 0},
        {InvisibilityTrue::EffectKey, nullptr, 0, {}, 0},
        {ShadowTrue::EffectKey, nullptr, 0, {}, 0},
        {Slowfall::EffectKey, "slowFalling", 100, {24, 26, 59}, 11},
        {WaterBreathing::EffectKey, "waterBreathing", 100, {60, 62, 76}, 32},
        {WaterWalking::EffectKey, "waterWalking", 50, {20, 29, 59, 69}, 32},
        {Levitate::EffectKey, "levitation", 125, {39, 59, 63}, 11},
        {Climbing::EffectKey, nullptr, 0, {}, 0},
        {Jumping::EffectKey, nullptr, 0, {}, 0},
    };
    for (const Case& c : cases)
    {
        const BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        ASSERT_NE(effect, nullptr) << c.key;
        if (!c.recipe)
        {
            // An effect without a potion must not offer the potion maker as a crafting station at
            // all.
            EXPECT_FALSE(HasAnyFlag(effect->Properties().AllowedCraftingStations, MagicCraftingStations::PotionMaker))
                << c.key;
            continue;
        }
        std::vector<int32_t> ids = c.ingredients;
        // Recipes are found by hash, so one is built from the row and its hash looked up. A row
        // that does not match the registered recipe shows up as a null result below.
        PotionRecipe expected(c.recipe, c.price, BaseEntityEffect::DefaultEffectSettings(), ids);
        const PotionRecipe* recipe = broker->GetPotionRecipe(expected.GetHashCode());
        ASSERT_NE(recipe, nullptr) << c.key;
        EXPECT_EQ(recipe->Price, c.price) << c.key;
        // The texture is not passed to the recipe built above, so this value can only come from
        // the registered one.
        EXPECT_EQ(recipe->TextureRecord, c.texture) << c.key;
        EXPECT_EQ(recipe->DisplayNameKey, c.recipe) << c.key;
    }
}

} // namespace
} // namespace km
