#include "EffectManagerFixture.h"

#include "magic/IncumbentEffect.h"
#include "core/game/StartGameBehaviour.h"
#include "magic/PassiveSpecialsEffect.h"
#include "magic/effects/VitalEffects.h"
#include "rules/RulesServices.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// An incumbent with a chance to take hold, for merges after a failed roll.
class ChancyIncumbent : public EntityEffect<ChancyIncumbent, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Test-Chancy";
    bool IsLikeKind(const IncumbentEffect& other) const override
    {
        return dynamic_cast<const ChancyIncumbent*>(&other) != nullptr;
    }
    void AddState(IncumbentEffect& incumbent) override
    {
        incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
    }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.SupportDuration = properties.SupportChance = true;
    }
};

// Raises strength by 5 while it lasts.
class StrengthEffect : public EntityEffect<StrengthEffect>
{
public:
    static constexpr const char* EffectKey = "Test-Strength";
    StrengthEffect() { statMods[0] = 5; }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.SupportDuration = true;
    }
};

// The manager's fixture, with an incumbent that may fail its chance and an
// effect with a modifier.
class EntityEffectManagerTest : public fixtures::EffectManagerFixture
{
protected:
    EntityEffectManagerTest()
        : EffectManagerFixture({&BaseEntityEffect::Create<ChancyIncumbent>, &BaseEntityEffect::Create<StrengthEffect>})
    {
    }
};

TEST_F(EntityEffectManagerTest, AssignmentDropsEmptySourcesAndUnknownKeysAndActsAtOnce)
{
    EntityEffectManager* target = MakeTarget();
    KorvanmereEntity& entity = *target->Entity();
    int32_t assigned = 0;
    Connection counted = target->OnAssignBundle().Add([&assigned](LiveEffectBundle*) { ++assigned; });

    target->AssignBundle(Spell({}, nullptr));
    EXPECT_TRUE(log.Contains("AssignBundle() could not assign bundle as source has no effects"));
    target->AssignBundle(Spell({Entry("No-Such", 5)}, nullptr));
    EXPECT_TRUE(log.Contains("AssignBundle() could not add effect as key 'No-Such' was not found by broker."));
    EXPECT_EQ(target->EffectCount(), 0);
    EXPECT_EQ(assigned, 0);

    // The unknown entry is skipped, the rest acts on assignment.
    target->AssignBundle(Spell({Entry("No-Such", 5), Entry(DamageHealth::EffectKey, 7)}, nullptr));
    EXPECT_EQ(target->EffectCount(), 1);
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(entity.CurrentHealth(), 93);
    // An instant effect's bundle goes at the next round, not in the same one.
    target->DoMagicRound();
    EXPECT_EQ(target->EffectCount(), 0);
    EXPECT_EQ(entity.CurrentHealth(), 93);
}

TEST_F(EntityEffectManagerTest, ContinuousDamageActsEachRoundAndALikeCastLengthensIt)
{
    EntityEffectManager* target = MakeTarget();
    KorvanmereEntity& entity = *target->Entity();
    target->AssignBundle(Spell({Entry(ContinuousDamageHealth::EffectKey, 2, 3)}, nullptr));
    EXPECT_EQ(entity.CurrentHealth(), 98);
    target->DoMagicRound();
    target->DoMagicRound();
    EXPECT_EQ(entity.CurrentHealth(), 94);
    // A second cast of 3 rounds merges: one bundle, its rounds added.
    int32_t assigned = 0;
    Connection counted = target->OnAssignBundle().Add([&assigned](LiveEffectBundle*) { ++assigned; });
    target->AssignBundle(Spell({Entry(ContinuousDamageHealth::EffectKey, 50, 3)}, nullptr));
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(target->EffectCount(), 1);
    EXPECT_EQ(entity.CurrentHealth(), 94);
    for (int32_t round = 0; round < 3; ++round)
        target->DoMagicRound();
    // The incumbent keeps its own magnitude.
    EXPECT_EQ(entity.CurrentHealth(), 88);
    EXPECT_EQ(target->EffectCount(), 1);
    target->DoMagicRound();
    EXPECT_EQ(target->EffectCount(), 0);
}

TEST_F(EntityEffectManagerTest, IncumbentsMergeOnlyWithinTheirBundleType)
{
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(Spell({Entry(ContinuousDamageHealth::EffectKey, 1, 5)}, nullptr));
    EntityEffectBundle potion = Spell({Entry(ContinuousDamageHealth::EffectKey, 1, 5)}, nullptr);
    potion.Settings.BundleType = BundleTypes::Potion;
    target->AssignBundle(potion);
    EXPECT_EQ(target->FindIncumbentEffects<ContinuousDamageHealth>().size(), 2u);
    // Two like effects in one new bundle both become incumbents.
    EntityEffectManager* other = MakeTarget();
    other->AssignBundle(Spell({Entry(ContinuousDamageHealth::EffectKey, 1, 5), Entry(ContinuousDamageHealth::EffectKey, 1, 5)},
                              nullptr));
    ASSERT_EQ(other->EffectCount(), 1);
    EXPECT_EQ(other->EffectBundles()[0]->liveEffects.size(), 2u);
}

TEST_F(EntityEffectManagerTest, AFailedChanceAddsNothingToTheIncumbent)
{
    EntityEffectManager* target = MakeTarget(EntityTypes::Player);
    target->AssignBundle(Spell({Entry(ChancyIncumbent::EffectKey, 0, 5, 100)}, nullptr));
    ASSERT_EQ(target->EffectCount(), 1);
    auto* incumbent = target->FindIncumbentEffect<ChancyIncumbent>();
    ASSERT_NE(incumbent, nullptr);
    const int32_t rounds = incumbent->RoundsRemaining();
    Dice100::SetSource([](int32_t, int32_t maxExclusive) { return maxExclusive - 1; });
    target->AssignBundle(Spell({Entry(ChancyIncumbent::EffectKey, 0, 5, 0)}, nullptr));
    EXPECT_EQ(incumbent->RoundsRemaining(), rounds);
    EXPECT_EQ(target->EffectCount(), 1);
}

TEST_F(EntityEffectManagerTest, VitalEffectsMoveTheirVital)
{
    struct Case
    {
        const char* key;
        int32_t health, magicka, casterHealth;
    };
    for (const Case& c : {Case{DamageHealth::EffectKey, 90, 50, 60}, Case{DamageSpellPoints::EffectKey, 100, 40, 60},
                          Case{HealSpellPoints::EffectKey, 100, 60, 60}, Case{TransferHealth::EffectKey, 90, 50, 70},
                          Case{Disintegrate::EffectKey, 0, 50, 60}})
    {
        EntityEffectManager* target = MakeTarget();
        KorvanmereEntityBehaviour* caster = MakeCaster(1);
        caster->Entity()->SetMaxHealth(100);
        caster->Entity()->SetHealth(60);
        target->AssignBundle(Spell({Entry(c.key, 10)}, caster));
        EXPECT_EQ(target->Entity()->CurrentHealth(), c.health) << c.key;
        EXPECT_EQ(target->Entity()->CurrentMagicka(), c.magicka) << c.key;
        EXPECT_EQ(caster->Entity()->CurrentHealth(), c.casterHealth) << c.key;
    }
}

TEST_F(EntityEffectManagerTest, ADrainedAttributeKillsOnlyASetUpEntity)
{
    EntityEffectManager* fresh = MakeTarget();
    for (int32_t i = 0; i < 8; ++i)
        fresh->Entity()->Stats().SetPermanentStatValue(i, 0);
    fresh->UpdateEntityMods();
    EXPECT_EQ(fresh->Entity()->CurrentHealth(), 100);
    fresh->Entity()->Stats().SetPermanentStatValue(0, 40);
    fresh->UpdateEntityMods();
    EXPECT_EQ(fresh->Entity()->CurrentHealth(), 0);
}

// The modifiers reach the entity once more than 0.2 s of frames have
// passed since the last refresh, not every frame.
TEST_F(EntityEffectManagerTest, ModifiersAreRefreshedOnceMoreThanAFifthOfASecondHasPassed)
{
    struct Case
    {
        const char* name;
        std::vector<float> frames;
        bool endAfterFirstFrame;
        std::vector<int32_t> strength; // after each frame
    };
    for (const Case& c : {
             Case{"two tenths are not more than 0.2 s", {0.1f, 0.1f, 0.01f}, false, {40, 40, 45}},
             Case{"one long frame", {0.25f}, false, {45}},
             Case{"the timer starts again at each refresh", {0.21f, 0.1f, 0.15f}, true, {45, 45, 40}},
         })
    {
        EntityEffectManager* target = MakeTarget();
        KorvanmereEntity& entity = *target->Entity();
        entity.Stats().SetPermanentStatValue(0, 40);
        target->AssignBundle(Spell({Entry(StrengthEffect::EffectKey, 0, 10)}, nullptr));
        std::vector<int32_t> strength;
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            if (i == 1 && c.endAfterFirstFrame)
                target->RemoveBundle(target->EffectBundles()[0]);
            target->FrameStep(c.frames[i]);
            strength.push_back(entity.Stats().LiveStrength());
        }
        EXPECT_EQ(strength, c.strength) << c.name;
    }
}

TEST_F(EntityEffectManagerTest, AnEnemyCastsItsReadySpellAtOnceAndPays)
{
    EntityEffectManager* enemy = MakeTarget();
    enemy->Entity()->SetHealth(50);
    KorvanmereEntityBehaviour* self = enemy->EntityBehaviour();
    ASSERT_TRUE(enemy->SetReadySpell(Spell({Entry(HealHealth::EffectKey, 10)}, self, TargetTypes::CasterOnly)));
    EXPECT_TRUE(enemy->InstantCast());
    const int32_t cost = enemy->ReadySpellCastingCost();
    EXPECT_GE(cost, 5);
    enemy->FrameStep(0.01f);
    EXPECT_FALSE(enemy->HasReadySpell());
    EXPECT_EQ(enemy->Entity()->CurrentHealth(), 60);
    EXPECT_EQ(enemy->Entity()->CurrentMagicka(), 50 - cost);
    ASSERT_TRUE(enemy->LastSpell());
    EXPECT_TRUE(log.Contains("Caster cast Test"));
}

TEST_F(EntityEffectManagerTest, AnAbortLetsGoOfACastInProgress)
{
    EntityEffectManager* player = MakeTarget(EntityTypes::Player);
    ASSERT_TRUE(player->SetReadySpell(Spell({Entry(DamageHealth::EffectKey, 10)}, player->EntityBehaviour()), true));
    player->SetReadySpellDirect(std::nullopt);
    player->AbortReadySpell();
    EXPECT_FALSE(player->CastInProgress());
    // The release frame with the spell gone ends the cast as well.
    player->OnReleaseFrame();
    EXPECT_FALSE(player->CastInProgress());
    EXPECT_TRUE(player->SetReadySpell(Spell({Entry(DamageHealth::EffectKey, 10)}, player->EntityBehaviour()), true));
}

TEST_F(EntityEffectManagerTest, ReadyingRefusesWhatCannotBePaidOrSpoken)
{
    EntityEffectManager* player = MakeTarget(EntityTypes::Player);
    KorvanmereEntity& entity = *player->Entity();
    // Every spell costs at least 5: more than the 2 spell points at hand.
    entity.SetMagicka(2);
    const EntityEffectBundle dear = Spell({Entry(DamageHealth::EffectKey, 50)}, player->EntityBehaviour());
    EXPECT_FALSE(player->SetReadySpell(dear, false));
    EXPECT_EQ(player->ReadySpellCastingCost(), 0);
    EXPECT_TRUE(player->SetReadySpell(dear, true));
    player->AbortReadySpell();
    EntityEffectBundle old = Spell({Entry(DamageHealth::EffectKey, 1)}, player->EntityBehaviour());
    old.Settings.Version = 0;
    EXPECT_FALSE(player->SetReadySpell(old, true));
    // Silence refuses a paid spell, not a free one (an item's power).
    entity.SetIsSilenced(true);
    const EntityEffectBundle cheap = Spell({Entry(DamageHealth::EffectKey, 1)}, player->EntityBehaviour());
    EXPECT_FALSE(player->SetReadySpell(cheap, false));
    EXPECT_TRUE(player->SetReadySpell(cheap, true));
    // ... but the cast finds the silence and drops it, unpaid.
    player->CastReadySpell();
    EXPECT_FALSE(player->HasReadySpell());
    EXPECT_EQ(entity.CurrentMagicka(), 2);
    // A touch spell with nobody in reach stays ready and costs nothing.
    entity.SetIsSilenced(false);
    entity.SetMagicka(50);
    ASSERT_TRUE(player->SetReadySpell(
        Spell({Entry(DamageHealth::EffectKey, 1)}, player->EntityBehaviour(), TargetTypes::ByTouch), false));
    player->CastReadySpell();
    EXPECT_TRUE(player->HasReadySpell());
    EXPECT_FALSE(player->CastInProgress());
    EXPECT_EQ(entity.CurrentMagicka(), 50);
}

TEST_F(EntityEffectManagerTest, DeathWipesOnceAndANewGameClearsEverything)
{
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(Spell({Entry(ContinuousDamageHealth::EffectKey, 1, 10)}, nullptr));
    ASSERT_EQ(target->EffectCount(), 1);
    std::vector<LiveEffectBundle*> removed;
    Connection heard = target->OnRemoveBundle().Add([&removed](LiveEffectBundle* bundle) { removed.push_back(bundle); });
    target->FrameStep(0.01f);
    target->Entity()->SetHealth(0);
    target->FrameStep(0.01f);
    target->FrameStep(0.01f);
    EXPECT_EQ(target->EffectCount(), 0);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], nullptr);

    EntityEffectManager* other = MakeTarget();
    other->AssignBundle(Spell({Entry(ContinuousDamageHealth::EffectKey, 1, 10)}, nullptr));
    ASSERT_TRUE(other->SetReadySpell(Spell({Entry(DamageHealth::EffectKey, 1)}, nullptr), true));
    StartGameBehaviour::OnNewGame().Raise();
    EXPECT_EQ(other->EffectCount(), 0);
    EXPECT_FALSE(other->HasReadySpell());
    EXPECT_FALSE(other->LastSpell());
}

TEST_F(EntityEffectManagerTest, ThePlayerCarriesOnePassiveSpecialsThatRegeneratesByCareer)
{
    struct Case
    {
        KMCareer::RegenerationFlags flags;
        int32_t gain;
    };
    for (const Case& c : {Case{KMCareer::RegenerationFlags::Always, 1}, Case{KMCareer::RegenerationFlags::InWater, 0},
                          Case{static_cast<KMCareer::RegenerationFlags>(3), 0}})
    {
        EntityEffectManager* player = MakeTarget(EntityTypes::Player);
        player->Entity()->Career().Regeneration = c.flags;
        player->Entity()->SetHealth(50);
        player->FrameStep(0.01f);
        player->FrameStep(0.01f);
        EXPECT_NE(player->GetPassiveSpecialsEffect(), nullptr);
        EXPECT_EQ(player->FindIncumbentEffects<PassiveSpecialsEffect>().size(), 1u);
        // The broker's round count is 0, a multiple of four: the round at
        // assignment and this one both regenerate.
        player->DoMagicRound();
        EXPECT_EQ(player->Entity()->CurrentHealth(), 50 + 2 * c.gain) << static_cast<int32_t>(c.flags);
        EXPECT_EQ(player->EffectCount(), 1);
    }
    // Other entities get none.
    EntityEffectManager* enemy = MakeTarget();
    enemy->FrameStep(0.01f);
    EXPECT_EQ(enemy->GetPassiveSpecialsEffect(), nullptr);
}

// An equipped item's bundle acts every round while the item is worn and
// gives the item one magic-round payload per round however many of its
// bundles are live; 6 game hours after its last roll a round marks it, and
// the end of a sleep or of a time jump rolls its recastable bundles again.
TEST_F(EntityEffectManagerTest, EquippedItemsRunOnePayloadARoundAndRerollAfterSixHours)
{
    struct Payload
    {
        EnchantmentPayloadFlags flags;
        uint64_t item;
    };
    std::vector<Payload> payloads;
    RulesServices::DoItemEnchantmentPayloads = [&payloads](KorvanmereEntity&, EnchantmentPayloadFlags flags,
                                                           KorvanmereCoreItem& item, ItemCollection*, int32_t) {
        payloads.push_back({flags, item.UID()});
        return 0;
    };
    struct Case
    {
        const char* name;
        bool raiseSleepEnd; // else the broker's end of a time jump
    };
    for (const Case& c : {Case{"sleep", true}, Case{"time jump", false}})
    {
        payloads.clear();
        EntityEffectManager* player = MakeTarget(EntityTypes::Player);
        player->FrameStep(0.01f); // the passive specials come
        KorvanmereCoreItem ring;
        ring.SetEquipSlot(EquipSlots::Ring0);
        ring.timeEffectsLastRerolled = broker->minute;
        const int32_t before = player->EffectCount(); // the passive specials
        // Two bundles of the ring, of no rounds: only the worn ring keeps them.
        for (const char* key : {ContinuousDamageFatigue::EffectKey, ContinuousDamageSpellPoints::EffectKey})
        {
            EntityEffectBundle worn = Spell({Entry(key, 0, 0)}, nullptr);
            worn.FromEquippedItem = &ring;
            worn.Settings.RuntimeFlags = BundleRuntimeFlags::ItemRecastEnabled;
            player->AssignBundle(worn);
        }
        const int32_t bundles = player->EffectCount();
        EXPECT_EQ(bundles, before + 2) << c.name;
        player->DoMagicRound();
        ASSERT_EQ(payloads.size(), 1u) << c.name;
        EXPECT_EQ(payloads[0].flags, EnchantmentPayloadFlags::MagicRound);
        EXPECT_EQ(payloads[0].item, ring.UID());
        EXPECT_EQ(player->EffectCount(), bundles) << c.name;
        EXPECT_TRUE(player->ItemsPendingReroll().empty()) << c.name;

        // 5 h 59 min after the last roll the item is not due; at 6 h it is.
        broker->minute += 359;
        player->DoMagicRound();
        EXPECT_TRUE(player->ItemsPendingReroll().empty()) << c.name;
        broker->minute += 1;
        player->DoMagicRound();
        EXPECT_EQ(player->ItemsPendingReroll(), std::vector<uint64_t>{ring.UID()}) << c.name;

        payloads.clear();
        if (c.raiseSleepEnd)
            EntityEffectManager::OnSleepEnd().Raise();
        else
            EntityEffectBroker::OnEndSyntheticTimeIncrease().Raise();
        EXPECT_TRUE(log.Contains("Rerolling flagged item effects on ")) << c.name;
        EXPECT_EQ(player->EffectCount(), before) << c.name;
        ASSERT_EQ(payloads.size(), 1u) << c.name;
        EXPECT_EQ(payloads[0].flags, EnchantmentPayloadFlags::RerollEffect);
        EXPECT_EQ(ring.timeEffectsLastRerolled, broker->minute) << c.name;
        EXPECT_TRUE(player->ItemsPendingReroll().empty()) << c.name;

        // Taken off, the item's bundles go at the next round, with no payload.
        ring.SetEquipSlot(EquipSlots::None);
        payloads.clear();
        player->DoMagicRound();
        EXPECT_TRUE(payloads.empty()) << c.name;
    }
}

} // namespace
} // namespace km
