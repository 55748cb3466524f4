/*
 * Assigns drain, heal, transfer and fortify bundles to effect managers and checks which effects
 * remain and what strength results. A new bundle may merge into an effect already running, so the
 * tests look at both the incumbent effects and the live stat. Totals count from a strength of 50
 * unless a test sets its own. Healed or expired effects leave during DoMagicRound, so rounds are
 * stepped by hand before the remaining effects are counted.
 */
#include "EffectFamilyFixture.h"

#include "engine/scene/Transform.h"
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/VampiricFortifyEffect.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// A vampiric fortify of strength, as a mod would add one.
class TestVampiric : public EntityEffect<TestVampiric, VampiricFortifyEffect>
{
public:
    static constexpr const char* EffectKey = "Test-VampiricStrength";

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.SupportMagnitude = true;
        // The stat the base class moves from target to caster: with magnitude 7 the target falls
        // from 50 to 43 and the player rises to 57.
        fortifyStat = KMCareer::Stats::Strength;
    }
};

class AttributeEffectsTest : public fixtures::EffectFamilyFixture
{
protected:
    // Passes the fixture a factory for the test effect, since the bundles below name it by key
    // alone.
    AttributeEffectsTest() : EffectFamilyFixture({&BaseEntityEffect::Create<TestVampiric>}) {}

    static int32_t LiveStrength(EntityEffectManager* manager)
    {
        // Refreshes the mods before the read, so the value reflects the effects as they stand now.
        manager->UpdateEntityMods();
        return manager->Entity()->Stats().LiveStrength();
    }
};

TEST_F(AttributeEffectsTest, DrainsMergeAndNeverTakeTheAttributeBelowOne)
{
    EntityEffectManager* target = MakeTarget();
    target->Entity()->Stats().SetPermanentStatValue(KMCareer::Stats::Strength, 40);
    KorvanmereEntityBehaviour* caster = MakeCaster(1);
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 30)}, caster));
    // Merges into the first cast. 30 + 20 would be 50, but the drain is held to 39, so that 40 -
    // 39 leaves 1.
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 20)}, caster));
    const auto drains = target->FindIncumbentEffects<DrainEffect>();
    ASSERT_EQ(drains.size(), 1u);
    EXPECT_EQ(drains[0]->Magnitude(), 39);
    EXPECT_EQ(LiveStrength(target), 1);
    // Another attribute's drain stands apart; rounds never count a drain down.
    target->AssignBundle(Bundle({Entry(DrainLuck::EffectKey, 5)}, caster));
    EXPECT_EQ(target->FindIncumbentEffects<DrainEffect>().size(), 2u);
    for (int32_t round = 0; round < 10; ++round)
        target->DoMagicRound();
    EXPECT_EQ(target->EffectCount(), 2);
}

TEST_F(AttributeEffectsTest, AHealIsSpreadOverTheDamagedEffectsInBundleOrder)
{
    EntityEffectManager* target = MakeTarget();
    KorvanmereEntityBehaviour* caster = MakeCaster(1);
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 6)}, caster));
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 5)}, caster, TargetTypes::ByTouch,
                                BundleTypes::Poison));
    // The heal takes the first drain from 6 to 0 and spends its remaining 4 on the poison's drain,
    // 5 to 1, so strength is 50 - 1 = 49.
    target->AssignBundle(SelfBundle(target, {Entry(HealStrength::EffectKey, 10)}));
    const auto drains = target->FindIncumbentEffects<DrainEffect>();
    ASSERT_EQ(drains.size(), 2u);
    EXPECT_EQ(drains[0]->Magnitude(), 0);
    EXPECT_EQ(drains[1]->Magnitude(), 1);
    EXPECT_EQ(LiveStrength(target), 49);
    // The healed drain leaves at the next round; what a heal brings beyond
    // the damage is lost.
    target->DoMagicRound();
    EXPECT_EQ(target->FindIncumbentEffects<DrainEffect>().size(), 1u);
    target->AssignBundle(SelfBundle(target, {Entry(HealStrength::EffectKey, 10)}));
    EXPECT_EQ(LiveStrength(target), 50);
    // A heal of another attribute leaves the drain alone.
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 3)}, caster));
    target->AssignBundle(SelfBundle(target, {Entry(HealLuck::EffectKey, 10)}));
    EXPECT_EQ(LiveStrength(target), 47);
    target->HealAttribute(KMCareer::Stats::Strength, -4);
    EXPECT_TRUE(log.Contains("received a negative value for amount"));
}

TEST_F(AttributeEffectsTest, ATransferMergesIntoADrainAndHealsTheCasterButADrainNeverMergesIntoATransfer)
{
    EntityEffectManager* target = MakeTarget();
    EntityEffectManager* caster = MakeTarget();
    caster->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 8)}, MakeCaster(1)));
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 4)}, MakeCaster(1)));
    // Adds its 6 to the target's drain of 4, and heals the caster's own drain by the same 6, from
    // 8 to 2, hence 48.
    target->AssignBundle(Bundle({Entry(TransferStrength::EffectKey, 6)}, caster->EntityBehaviour()));
    ASSERT_EQ(target->FindIncumbentEffects<DrainEffect>().size(), 1u);
    EXPECT_EQ(target->FindIncumbentEffect<DrainEffect>()->Magnitude(), 10);
    EXPECT_EQ(LiveStrength(caster), 48);

    EntityEffectManager* other = MakeTarget();
    // The caster has only 2 points of damage left, so it gets back 2 of these 6.
    other->AssignBundle(Bundle({Entry(TransferStrength::EffectKey, 6)}, caster->EntityBehaviour()));
    // In this order the two stay separate. A transfer is also found as a DrainEffect, so the count
    // is 2, and both lower strength: 50 - 6 - 4 = 40.
    other->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 4)}, MakeCaster(1)));
    EXPECT_EQ(other->FindIncumbentEffects<DrainEffect>().size(), 2u);
    EXPECT_EQ(LiveStrength(other), 40);
    // The caster regains only drained points.
    EXPECT_EQ(LiveStrength(caster), 50);
}

TEST_F(AttributeEffectsTest, AFortifyRecastLengthensItAndOtherSettingsStack)
{
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(SelfBundle(target, {Entry(FortifyStrength::EffectKey, 10, 4)}));
    // With equal settings the recast extends the running effect: the bonus stays 10, and the
    // rounds reach 7, one short of 4 + 4.
    target->AssignBundle(SelfBundle(target, {Entry(FortifyStrength::EffectKey, 10, 4)}));
    ASSERT_EQ(target->FindIncumbentEffects<FortifyEffect>().size(), 1u);
    EXPECT_EQ(target->FindIncumbentEffect<FortifyEffect>()->RoundsRemaining(), 7);
    EXPECT_EQ(LiveStrength(target), 60);
    target->AssignBundle(SelfBundle(target, {Entry(FortifyStrength::EffectKey, 5, 4)}));
    EXPECT_EQ(target->FindIncumbentEffects<FortifyEffect>().size(), 2u);
    EXPECT_EQ(LiveStrength(target), 65);
    // Eight rounds outlast the longer effect with its 7, so both bonuses are gone afterwards.
    for (int32_t round = 0; round < 8; ++round)
        target->DoMagicRound();
    EXPECT_EQ(target->EffectCount(), 0);
    EXPECT_EQ(LiveStrength(target), 50);
}

TEST_F(AttributeEffectsTest, TheVampiricLinkHoldsAtItsRangeAndBreaksBeyondIt)
{
    struct Case
    {
        float distance;
        int32_t casterStrength;
        int32_t bundlesAfterNextRound;
    };
    // A distance of exactly 25 is still in range. At 25.1 the target loses its 7 points at first,
    // but the player gains none and the bundle is gone a round later.
    for (const Case& c : {Case{25.0f, 57, 1}, Case{25.1f, 50, 0}})
    {
        EntityEffectManager* target = MakeTarget();
        EntityEffectManager* player = MakeTarget(EntityTypes::Player);
        player->transform().SetPosition(Vector3(c.distance, 0, 0));
        target->AssignBundle(Bundle({Entry(TestVampiric::EffectKey, 7)}, player->EntityBehaviour()));
        ASSERT_EQ(target->EffectCount(), 1) << c.distance;
        EXPECT_EQ(LiveStrength(target), 43);
        player->DoMagicRound();
        target->DoMagicRound();
        EXPECT_EQ(LiveStrength(player), c.casterStrength) << c.distance;
        player->DoMagicRound();
        target->DoMagicRound();
        EXPECT_EQ(target->EffectCount(), c.bundlesAfterNextRound) << c.distance;
    }
    // Cast by anyone but the player it is dropped at once.
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(Bundle({Entry(TestVampiric::EffectKey, 7)}, MakeCaster(1)));
    EXPECT_EQ(target->EffectCount(), 0);
    EXPECT_EQ(LiveStrength(target), 50);
}

} // namespace
} // namespace km
