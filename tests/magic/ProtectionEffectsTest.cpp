/*
 * Checks the effects that stand between an entity and harm: shields, elemental resistances,
 * immunities, and the reflection, resistance and absorption of spells. A test first puts the
 * protection on a target with a bundle the target casts on itself, then assigns a hostile bundle
 * or calls the shield directly and reads health, spell points or flags. A recast that matches a
 * running effect merges into it, so pointers taken earlier show the merged state. Flags on the
 * entity, such as paralysis, are refreshed by the constant-effects pass, and tests call it before
 * reading them.
 */
#include "EffectFamilyFixture.h"

#include "magic/effects/ElementalResistance.h"
#include "magic/effects/Paralysis.h"
#include "magic/effects/Shield.h"
#include "magic/effects/SpellProtection.h"
#include "magic/effects/VitalEffects.h"
#include "rules/player/PlayerEntity.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// A disease of the key family the manager keeps from immune entities.
class ProtectionEffectsTest : public fixtures::EffectFamilyFixture
{
protected:
    ProtectionEffectsTest() : EffectFamilyFixture({}) {}

    // A shield of `points` for `rounds` rounds on the entity, cast by itself.
    static void CastShield(EntityEffectManager* target, int32_t points, int32_t rounds = 5)
    {
        // An entry takes the key, the magnitude, the rounds and, where one matters, the chance.
        // Entity and caster are the same here, so protections against others' spells don't get in
        // the way.
        target->AssignBundle(SelfBundle(target, {Entry(Shield::EffectKey, points, rounds)}));
    }
};

TEST_F(ProtectionEffectsTest, AShieldTakesDamageUntilItBreaksAtTheExactAmount)
{
    struct Case
    {
        int32_t hit, passes, left;
        bool broken;
    };
    for (const Case& c : {Case{5, 0, 15, false}, Case{20, 0, 0, true}, Case{25, 5, -5, true}})
    {
        // A new target for each case; on a shared one the next cast would meet the shield left by
        // the last case.
        EntityEffectManager* target = MakeTarget();
        CastShield(target, 20);
        Shield* shield = target->FindIncumbentEffect<Shield>();
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->StartingShield(), 20);
        // The call returns the damage that gets through. A hit of 25 on 20 points lets 5 through
        // and leaves -5, so the remainder may be negative; a hit of exactly 20 lets nothing
        // through but still breaks the shield.
        EXPECT_EQ(shield->DamageShield(c.hit), c.passes) << c.hit;
        EXPECT_EQ(shield->ShieldRemaining(), c.left) << c.hit;
        // A break takes effect within the call: the shield gives up its incumbency and its rounds
        // drop to 0 without waiting for a magic round.
        EXPECT_EQ(shield->IsIncumbent(), !c.broken) << c.hit;
        EXPECT_EQ(shield->RoundsRemaining() == 0, c.broken) << c.hit;
    }
}

TEST_F(ProtectionEffectsTest, ARecastTopsTheShieldUpToItsFirstSizeAndAddsItsRounds)
{
    EntityEffectManager* target = MakeTarget();
    CastShield(target, 20, 5);
    Shield* shield = target->FindIncumbentEffect<Shield>();
    shield->DamageShield(15);
    // Read before the recast and not assumed to be 5, since the test is about the 3 rounds added
    // to whatever is left.
    const int32_t rounds = shield->RoundsRemaining();
    CastShield(target, 20, 3);
    EXPECT_EQ(target->FindIncumbentEffects<Shield>().size(), 1u);
    // The hit left 5 points. The recast's 20 would make 25, but the shield stops at its starting
    // size of 20.
    EXPECT_EQ(shield->ShieldRemaining(), 20);
    EXPECT_EQ(shield->RoundsRemaining(), rounds + 3);
    // A small recast restores only what it brings.
    shield->DamageShield(12);
    CastShield(target, 4, 1);
    // 20 - 12 = 8, and the 4 of the recast make 12.
    EXPECT_EQ(shield->ShieldRemaining(), 12);
}

TEST_F(ProtectionEffectsTest, ABrokenShieldHoldsItsPlaceUntilTheNextRound)
{
    EntityEffectManager* target = MakeTarget();
    CastShield(target, 10);
    Shield* broken = target->FindIncumbentEffect<Shield>();
    EXPECT_EQ(broken->DamageShield(10), 0);
    // The next cast starts a new shield instead of topping up the broken one,
    // but the broken one is still the first and lets everything through.
    CastShield(target, 30);
    ASSERT_EQ(target->FindIncumbentEffects<Shield>().size(), 2u);
    // The search still returns the broken shield although it is no longer incumbent. Code that
    // damages the first shield found gets the full 7 back until a magic round has cleared the
    // broken one away.
    EXPECT_EQ(target->FindIncumbentEffect<Shield>(), broken);
    EXPECT_EQ(broken->DamageShield(7), 7);
    target->DoMagicRound();
    Shield* fresh = target->FindIncumbentEffect<Shield>();
    ASSERT_NE(fresh, broken);
    EXPECT_EQ(fresh->DamageShield(7), 0);
    // The new shield lost nothing while it stood second: 30 - 7 = 23.
    EXPECT_EQ(fresh->ShieldRemaining(), 23);
}

TEST_F(ProtectionEffectsTest, ResistancesMergeByElementAndBundleTypeAndSetTheEntitysChance)
{
    const std::string fire = ElementalResistance::KeyOf(KMCareer::Elements::Fire);
    const std::string frost = ElementalResistance::KeyOf(KMCareer::Elements::Frost);
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(SelfBundle(target, {Entry(fire, 0, 4, 30)}));
    target->AssignBundle(SelfBundle(target, {Entry(fire, 0, 3, 90)}));
    auto resistances = target->FindIncumbentEffects<ElementalResistance>();
    ASSERT_EQ(resistances.size(), 1u);
    // The two casts bring 4 + 3 = 7 rounds, of which one has already passed.
    EXPECT_EQ(resistances[0]->RoundsRemaining(), 6);
    target->AssignBundle(SelfBundle(target, {Entry(frost, 0, 4, 20)}));
    target->AssignBundle(SelfBundle(target, {Entry(fire, 0, 4, 10)}, BundleTypes::Potion));
    // Fire from a spell, frost from a spell and fire from a potion: a different element or a
    // different bundle type each keeps an effect of its own.
    EXPECT_EQ(target->FindIncumbentEffects<ElementalResistance>().size(), 3u);

    // Each frame the entity's flags are cleared and set again; the incumbent
    // keeps its own chance.
    KorvanmereEntity& entity = *target->Entity();
    entity.ClearConstantEffects();
    target->DoConstantEffects();
    EXPECT_TRUE(entity.HasResistanceFlag(KMCareer::Elements::Fire));
    // The chances of separate effects add up: 30 from the spell and 10 from the potion. The 90 of
    // the merged recast counts nowhere, as a merge adds rounds only.
    EXPECT_EQ(entity.GetResistanceChance(KMCareer::Elements::Fire), 40);
    EXPECT_EQ(entity.GetResistanceChance(KMCareer::Elements::Frost), 20);
    EXPECT_FALSE(entity.HasResistanceFlag(KMCareer::Elements::Shock));
    target->EndIncumbentEffect<ElementalResistance>();
    // The flag is down at once, without another clearing and constant-effects pass.
    EXPECT_FALSE(entity.HasResistanceFlag(KMCareer::Elements::Fire));
}

TEST_F(ProtectionEffectsTest, EveryElementHasItsOwnVariant)
{
    for (int32_t i = 0; i < ElementalResistance::totalVariants; ++i)
    {
        // The variant number is also the element's enum value and the offset of its classic key,
        // so variant 0 has 2048 and variant 1 has 2049. Reordering the enum would break all three
        // together.
        const auto element = static_cast<KMCareer::Elements>(i);
        const IEntityEffect* effect = broker->GetEffectTemplate(ElementalResistance::KeyOf(element));
        ASSERT_NE(effect, nullptr) << i;
        EXPECT_EQ(effect->Properties().ClassicKey, 2048 + i);
        EXPECT_EQ(static_cast<const ElementalResistance*>(effect)->ElementResisted(), element);
    }
    // This key ends in Poison and not in the element's full enum name, so it can't be formed from
    // that name.
    EXPECT_EQ(ElementalResistance::KeyOf(KMCareer::Elements::DiseaseOrPoison), "ElementalResistance-Poison");
}

TEST_F(ProtectionEffectsTest, ParalysisHoldsUntilItEndsAndFreeActionLiftsIt)
{
    EntityEffectManager* target = MakeTarget();
    KorvanmereEntityBehaviour* caster = MakeCaster(1);
    KorvanmereEntity& entity = *target->Entity();
    target->AssignBundle(Bundle({Entry(Paralyze::EffectKey, 0, 3)}, caster));
    // The entity counts as paralysed once this pass has set the flag.
    target->DoConstantEffects();
    EXPECT_TRUE(entity.IsParalyzed());

    // Free action makes the entity immune: the running paralysis no longer
    // holds it and a new one is not assigned.
    target->AssignBundle(SelfBundle(target, {Entry(FreeAction::EffectKey, 0, 5)}));
    target->DoConstantEffects();
    EXPECT_FALSE(entity.IsParalyzed());
    // Immunity hides the running paralysis but doesn't end it: the effect is still on the manager.
    EXPECT_EQ(target->FindIncumbentEffects<Paralyze>().size(), 1u);
    target->AssignBundle(Bundle({Entry(Paralyze::EffectKey, 0, 3)}, caster, TargetTypes::ByTouch,
                                BundleTypes::Poison));
    EXPECT_EQ(target->FindIncumbentEffects<Paralyze>().size(), 1u);

    // Cure paralyzation ends the paralysis; on an entity without one it does nothing.
    target->AssignBundle(SelfBundle(target, {Entry(CureParalyzation::EffectKey, 0)}));
    // Ended, but still found: the effect stays on the manager for now, so its presence alone
    // doesn't mean that it still holds the entity.
    EXPECT_TRUE(target->FindIncumbentEffect<Paralyze>()->HasEnded());
    EntityEffectManager* free = MakeTarget();
    free->AssignBundle(SelfBundle(free, {Entry(CureParalyzation::EffectKey, 0)}));
    // The one effect counted is the cure's own bundle.
    EXPECT_EQ(free->EffectCount(), 1);
}

TEST_F(ProtectionEffectsTest, ImmunitiesAndGodModeKeepEffectsOut)
{
    KorvanmereEntityBehaviour* caster = MakeCaster(1);
    const EntityEffectBundle paralysis = Bundle({Entry(Paralyze::EffectKey, 0, 3)}, caster);

    // A player past level 1, as diseases take only such players.
    EntityEffectManager* immune = MakeTarget(EntityTypes::Player, 2);
    const EntityEffectBundle disease = immune->CreateDisease(Diseases::Plague);
    // A copy, so the immunities reach the entity only through SetCareer.
    KMCareer career = immune->Entity()->Career();
    career.Paralysis = KMCareer::Tolerance::Immune;
    career.Disease = KMCareer::Tolerance::Immune;
    immune->Entity()->SetCareer(career);
    immune->AssignBundle(paralysis);
    immune->AssignBundle(disease);
    EXPECT_EQ(immune->EffectCount(), 0);
    // A special infection reaches an entity immune to disease.
    immune->AssignBundle(disease, AssignBundleFlags::SpecialInfection);
    EXPECT_EQ(immune->DiseaseCount(), 1);

    // The player in god mode is never paralysed.
    auto* behaviour = SceneObject::Create("Player")->AddComponent<KorvanmereEntityBehaviour>();
    // Built by hand because god mode is switched on the PlayerEntity itself. The entity is
    // attached before the manager component is added.
    behaviour->EntityType = EntityTypes::Player;
    auto player = std::make_shared<PlayerEntity>(behaviour);
    behaviour->SetEntity(player);
    EntityEffectManager* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
    player->SetGodMode(true);
    manager->AssignBundle(paralysis);
    EXPECT_EQ(manager->EffectCount(), 0);
    player->SetGodMode(false);
    // The same bundle now takes hold, so god mode was what kept it out before.
    manager->AssignBundle(paralysis);
    EXPECT_EQ(manager->EffectCount(), 1);
}

TEST_F(ProtectionEffectsTest, ASpellIsReflectedOnceAndItsLaterEffectsStayWithTheTarget)
{
    EntityEffectManager* target = MakeTarget();
    EntityEffectManager* caster = MakeTarget();
    target->AssignBundle(SelfBundle(target, {Entry(SpellReflection::EffectKey, 0, 10, 100)}));
    caster->AssignBundle(SelfBundle(caster, {Entry(SpellReflection::EffectKey, 0, 10, 100)}));
    target->AssignBundle(Bundle({Entry(DamageHealth::EffectKey, 10), Entry(DamageSpellPoints::EffectKey, 10)},
                                caster->EntityBehaviour()));
    // The whole spell went back at the first effect; the caster's own
    // reflection did not send it again.
    EXPECT_EQ(caster->Entity()->CurrentHealth(), 90);
    EXPECT_EQ(caster->Entity()->CurrentMagicka(), 40);
    EXPECT_EQ(target->Entity()->CurrentHealth(), 100);
    EXPECT_EQ(target->Entity()->CurrentMagicka(), 40);
    // One's own spell is never reflected.
    target->AssignBundle(Bundle({Entry(DamageHealth::EffectKey, 10)}, target->EntityBehaviour()));
    EXPECT_EQ(target->Entity()->CurrentHealth(), 90);
}

TEST_F(ProtectionEffectsTest, ResistanceStopsOthersSpellsButNeverACasterOnlyOne)
{
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(SelfBundle(target, {Entry(SpellResistance::EffectKey, 0, 10, 100)}));
    // With a chance of 100 the resistance doesn't depend on the roll, and the whole spell is
    // stopped.
    target->AssignBundle(Bundle({Entry(DamageHealth::EffectKey, 10)}, MakeCaster(1)));
    EXPECT_EQ(target->Entity()->CurrentHealth(), 100);
    target->AssignBundle(SelfBundle(target, {Entry(DamageHealth::EffectKey, 10)}));
    EXPECT_EQ(target->Entity()->CurrentHealth(), 90);
    // Only spells are resisted.
    target->AssignBundle(Bundle({Entry(DamageHealth::EffectKey, 10)}, MakeCaster(1), TargetTypes::ByTouch,
                                BundleTypes::Poison));
    EXPECT_EQ(target->Entity()->CurrentHealth(), 80);
}

TEST_F(ProtectionEffectsTest, AbsorptionTurnsADestructionSpellIntoSpellPointsWhenThereIsRoom)
{
    EntityEffectManager* target = MakeTarget();
    // An empty pool gives the absorption room to fill.
    target->Entity()->SetMagicka(0);
    target->AssignBundle(SelfBundle(target, {Entry(SpellAbsorption::EffectKey, 0, 10, 100)}));
    target->AssignBundle(Bundle({Entry(DamageHealth::EffectKey, 10)}, MakeCaster(1)));
    EXPECT_EQ(target->Entity()->CurrentHealth(), 100);
    // Only a lower bound is checked, so the test doesn't fix the exact number of points gained.
    EXPECT_GE(target->Entity()->CurrentMagicka(), 5);
    // Without room in the pool nothing is absorbed.
    target->Entity()->SetMagicka(100);
    target->AssignBundle(Bundle({Entry(DamageHealth::EffectKey, 10)}, MakeCaster(1)));
    // The first spell cost no health, so the whole loss, 100 - 10, comes from the second one. The
    // absorption is still running then; the full pool is what lets the spell through.
    EXPECT_EQ(target->Entity()->CurrentHealth(), 90);
}

} // namespace
} // namespace km
