#include "AfflictionsTestFixture.h"

#include "magic/effects/VitalEffects.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Flags = EnchantmentPayloadFlags;

constexpr Flags kAllPayloads = Flags::Equipped | Flags::Held | Flags::Unequipped | Flags::Used | Flags::Strikes |
                               Flags::Breaks | Flags::MagicRound | Flags::RerollEffect;

struct Call
{
    int template_;
    Flags context;
    KorvanmereEntityBehaviour* source;
    KorvanmereEntityBehaviour* target;
    int32_t damage;
    std::string param;
};

// One list for both templates, so calls on different enchantments of an item keep their order
// relative to each other.
std::vector<Call>& calls()
{
    static std::vector<Call> all;
    return all;
}

// An enchantment template that records each payload call and answers with
// a result the test sets. Two keys, so an item can carry two of them.
template <int N>
class RecordingPayload : public EntityEffect<RecordingPayload<N>>
{
public:
    static inline const std::string EffectKey = "Test-Payload-" + std::to_string(N);
    static inline Flags payloadFlags = kAllPayloads;
    // An empty result means the payload has nothing to change. A set one holds, in this order, the
    // change to the strike damage, the wear on the item and whether the item is removed.
    static inline std::optional<PayloadCallbackResults> result;

    // Read at each call, so a test can change them after registration.
    bool HasEnchantmentPayloadFlags(Flags flags) const override { return (payloadFlags & flags) == flags; }
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(Flags context,
                                                                     const std::optional<EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* source,
                                                                     KorvanmereEntityBehaviour* target,
                                                                     KorvanmereCoreItem*, int32_t damage) override
    {
        // Recorded before answering, so a call counts even when the result is empty. A missing
        // parameter is recorded as an empty string.
        calls().push_back(Call{N, context, source, target, damage, param ? param->CustomParam : std::string()});
        return result;
    }

protected:
    // `this->` is required: the base class depends on N, so a plain `properties` wouldn't be
    // looked up there.
    void SetProperties() override { this->properties.Key = EffectKey; }
};

class PotionsAndPayloadsTest : public fixtures::AfflictionsFixture
{
protected:
    PotionsAndPayloadsTest()
    {
        // These statics outlive the fixture, and values left by one test would otherwise carry
        // over into the next.
        calls().clear();
        RecordingPayload<0>::payloadFlags = RecordingPayload<1>::payloadFlags = kAllPayloads;
        RecordingPayload<0>::result = RecordingPayload<1>::result = std::nullopt;
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<RecordingPayload<0>>());
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<RecordingPayload<1>>());
        // Answers any key with a default recipe. The hook is static too, which is why the
        // destructor resets it.
        RulesServices::GetPotionRecipe = [](int32_t) -> std::optional<RulesServices::PotionRecipe> {
            return RulesServices::PotionRecipe{};
        };
        owner = MakeEntity(2);
        other = MakeCaster(2, EntityTypes::EnemyMonster);
    }
    ~PotionsAndPayloadsTest() override { RulesServices::Reset(); }

    // Makes an unbroken item, condition 100 of 100, with one enchantment per key in the given
    // order. Each parameter is derived from its key, so a recorded call shows which enchantment's
    // parameter it was handed.
    static ItemPtr Enchanted(std::vector<std::string> keys)
    {
        auto item = std::make_shared<KorvanmereCoreItem>();
        item->maxCondition = item->currentCondition = 100;
        std::vector<CustomEnchantment> enchantments;
        for (const std::string& key : keys)
            enchantments.push_back(CustomEnchantment{key, "param-" + key});
        item->SetCustomEnchantments(enchantments);
        return item;
    }

    KorvanmereEntityBehaviour* Self() const { return owner->EntityBehaviour(); }

    EntityEffectManager* owner = nullptr;
    KorvanmereEntityBehaviour* other = nullptr;
};

TEST_F(PotionsAndPayloadsTest, PayloadsRunInTheirOrderWithTheirContexts)
{
    ItemPtr ring = Enchanted({RecordingPayload<0>::EffectKey});
    RecordingPayload<0>::result = PayloadCallbackResults{5, 0, false};
    // The template answers every context with 5, but only the strike adds it: 10 + 5 = 15. If all
    // seven callbacks added theirs, the result would be 45.
    EXPECT_EQ(owner->DoItemEnchantmentPayloads(kAllPayloads, ring.get(), nullptr, other, 10), 15);

    const std::vector<Flags> order = {Flags::Equipped, Flags::Held,   Flags::Unequipped, Flags::Used,
                                      Flags::Strikes,  Flags::Breaks, Flags::MagicRound, Flags::RerollEffect};
    // The held bundle's own effect is an instance of the template: its
    // first round records nothing, only payload calls do.
    std::vector<Flags> seen;
    for (const Call& call : calls())
    {
        seen.push_back(call.context);
        EXPECT_EQ(call.param, "param-" + RecordingPayload<0>::EffectKey);
        EXPECT_EQ(call.source, Self());
        // Only a strike is aimed at the other entity and carries the damage. The remaining
        // contexts get the wearer as both source and target, with damage 0.
        EXPECT_EQ(call.target, call.context == Flags::Strikes ? other : Self());
        EXPECT_EQ(call.damage, call.context == Flags::Strikes ? 10 : 0);
    }
    std::vector<Flags> expected = order;
    expected.erase(expected.begin() + 1); // Held assigns a bundle instead of a callback
    EXPECT_EQ(seen, expected);
}

TEST_F(PotionsAndPayloadsTest, ABrokenItemSkipsOnlyItsRoundAndRerollPayloads)
{
    ItemPtr ring = Enchanted({RecordingPayload<0>::EffectKey});
    ring->currentCondition = 0;
    owner->DoItemEnchantmentPayloads(Flags::Equipped | Flags::Used | Flags::Strikes | Flags::Breaks |
                                         Flags::MagicRound | Flags::RerollEffect,
                                     ring.get(), nullptr, other, 3);
    std::vector<Flags> seen;
    for (const Call& call : calls())
        seen.push_back(call.context);
    // The request asked for MagicRound and RerollEffect as well; condition 0 is what keeps those
    // two out.
    EXPECT_EQ(seen, (std::vector<Flags>{Flags::Equipped, Flags::Used, Flags::Strikes, Flags::Breaks}));
}

TEST_F(PotionsAndPayloadsTest, StrikeDamageAddsEachChangeToTheIncomingDamageAndNeverFallsBelowZero)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> keys;
        // Answers of the first and second template. In the last case the second template stands
        // after the unknown key, so its 5 is never added.
        int32_t change0, change1;
        int32_t damageOut;
        size_t strikesRun;
    };
    const std::string a = RecordingPayload<0>::EffectKey, b = RecordingPayload<1>::EffectKey;
    const Case cases[] = {
        {"two payloads each see the incoming 10", {a, b}, 5, 7, 22, 2},
        {"a large negative change floors at 0", {a}, -30, 0, 0, 1},
        {"an unknown first key runs nothing", {"No-Such", a}, 5, 0, 10, 0},
        // The walk ends at the unknown key; the damage so far is floored too.
        {"an unknown later key returns the floored damage so far", {a, "No-Such", b}, -30, 5, 0, 1},
    };
    for (const Case& c : cases)
    {
        calls().clear();
        RecordingPayload<0>::result = PayloadCallbackResults{c.change0, 0, false};
        RecordingPayload<1>::result = PayloadCallbackResults{c.change1, 0, false};
        ItemPtr sword = Enchanted(c.keys);
        // In the first case 10 + 5 + 7 = 22, with the second payload handed 10 and not 15. In the
        // second, 10 - 30 = -20 becomes 0.
        EXPECT_EQ(owner->DoItemEnchantmentPayloads(Flags::Strikes, sword.get(), nullptr, other, 10), c.damageOut)
            << c.name;
        EXPECT_EQ(calls().size(), c.strikesRun) << c.name;
        for (const Call& call : calls())
            EXPECT_EQ(call.damage, 10) << c.name;
    }
    EXPECT_TRUE(log.Contains("DoItemEnchantmentPayloads() effect key No-Such not found in broker."));
    // No item or no enchantments: the damage passes unchanged.
    KorvanmereCoreItem plain;
    // The negative damage comes back as it was: the floor at 0 belongs to the walk over
    // enchantments, and a plain item has none to walk.
    EXPECT_EQ(owner->DoItemEnchantmentPayloads(Flags::Strikes, &plain, nullptr, other, -4), -4);
    EXPECT_EQ(owner->DoItemEnchantmentPayloads(Flags::Strikes, nullptr, nullptr, other, 9), 9);
}

TEST_F(PotionsAndPayloadsTest, AHeldBundleLivesFromEquipToTheUnequipsFrame)
{
    RecordingPayload<0>::payloadFlags = Flags::Held; // no Unequipped payload of its own
    ItemPtr amulet = Enchanted({RecordingPayload<0>::EffectKey});
    // Both contexts are asked for, but the template supports Held alone, so the equip leaves one
    // bundle and no callback.
    owner->DoItemEnchantmentPayloads(Flags::Equipped | Flags::Held, amulet.get(), nullptr, Self());
    ASSERT_EQ(owner->EffectCount(), 1);
    LiveEffectBundle* held = owner->EffectBundles().front();
    EXPECT_EQ(held->bundleType, BundleTypes::HeldMagicItem);
    EXPECT_EQ(held->name, RecordingPayload<0>::EffectKey);
    EXPECT_EQ(held->fromEquippedItem, amulet.get());
    EXPECT_EQ(held->liveEffects.front()->EnchantmentParam()->CustomParam, "param-" + RecordingPayload<0>::EffectKey);

    // The bundle goes within this call, with no magic round in between, although the enchantment
    // has no payload for being unequipped. `held` must not be used from here on.
    owner->DoItemEnchantmentPayloads(Flags::Unequipped, amulet.get(), nullptr, Self());
    EXPECT_EQ(owner->EffectCount(), 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(PotionsAndPayloadsTest, UsedPayloadsRemoveTheItemOrWearItDown)
{
    struct Case
    {
        PayloadCallbackResults result;
        size_t itemsLeft;
        int32_t condition;
    };
    // The first result removes the item whatever its condition; the second wears it down, 100 - 30
    // = 70.
    for (const Case& c : {Case{{0, 0, true}, 0, 100}, Case{{0, 30, false}, 1, 70}})
    {
        RecordingPayload<0>::payloadFlags = Flags::Used;
        RecordingPayload<0>::result = c.result;
        // The pack holds the only reference: a used-up wand must outlive the walk.
        ItemPtr wand = Enchanted({RecordingPayload<0>::EffectKey});
        // Taken before the move below, which leaves `wand` empty.
        KorvanmereCoreItem* held = wand.get();
        ItemCollection pack;
        pack.AddItem(std::move(wand));
        owner->DoItemEnchantmentPayloads(Flags::Used, held, &pack, Self());
        ASSERT_EQ(static_cast<size_t>(pack.Count()), c.itemsLeft);
        // The item is gone when the pack is empty, so the pointer may be followed only in the
        // other case. The condition of 100 in the first case is therefore not compared.
        if (c.itemsLeft > 0)
            EXPECT_EQ(held->currentCondition, c.condition);
    }
}

TEST_F(PotionsAndPayloadsTest, APotionTakesHoldWithoutThrowsOrChanceRolls)
{
    KorvanmereEntity& entity = *owner->Entity();
    entity.SetHealth(500);
    // The disease is there for the potion to cure. It has to take hold before the rolls are set to
    // fail.
    owner->AssignBundle(owner->CreateDisease(Diseases::Cholera), AssignBundleFlags::BypassSavingThrows);
    ASSERT_EQ(owner->DiseaseCount(), 1);
    // Every chance roll would fail.
    percentile = 99;

    KorvanmereCoreItem purification;
    purification.SetPotionRecipeKey(2031019196);
    owner->DrinkPotion(&purification);
    // The cure acted, and the secondary Heal-Health with the recipe's
    // magnitude: 5 + 19 at level 2 twice; the invisibility took hold too.
    EXPECT_EQ(owner->DiseaseCount(), 0);
    // 500 + 5 + 2 * 19 = 543: the base is added once and the per-level part twice. Health was
    // lowered to 500 so that the healing has room to show.
    EXPECT_EQ(entity.CurrentHealth(), 543);
    // The disease's bundle has gone with the cure, so the potion's is the only one left and can be
    // read from the front.
    ASSERT_EQ(owner->EffectCount(), 1);
    const LiveEffectBundle* potion = owner->EffectBundles().front();
    EXPECT_EQ(potion->bundleType, BundleTypes::Potion);
    EXPECT_EQ(potion->targetType, TargetTypes::CasterOnly);
    // Must stop the test on another size, because the next lines index all three effects.
    ASSERT_EQ(potion->liveEffects.size(), 3u);
    EXPECT_EQ(potion->liveEffects[0]->Key(), CureDisease::EffectKey);
    EXPECT_EQ(potion->liveEffects[1]->Key(), HealHealth::EffectKey);
    EXPECT_EQ(potion->liveEffects[2]->Key(), "Invisibility-Normal");

    // No potion, or a potion without a recipe: nothing.
    KorvanmereCoreItem water;
    owner->DrinkPotion(&water);
    owner->DrinkPotion(nullptr);
    EXPECT_EQ(owner->EffectCount(), 1);
}

} // namespace
} // namespace km
