#include "EnchantmentsFixture.h"

#include "magic/effects/CastingEnchantments.h"
#include "rules/formulas/FormulaHelper.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using Flags = EnchantmentPayloadFlags;
using Usage = EntityEffectBroker::CustomSpellBundleOfferUsage;

class CastingEnchantmentsTest : public fixtures::EnchantmentsFixture
{
protected:
    CastingEnchantmentsTest()
    {
        player = MakeEntity();
        enemy = MakeEntity(EntityTypes::EnemyMonster);
    }

    KorvanmereEntity& Player() const { return *player->Entity(); }

    // The live bundles of a manager that an item keeps or cast.
    static std::vector<LiveEffectBundle*> ItemBundles(const EntityEffectManager& manager)
    {
        std::vector<LiveEffectBundle*> found;
        for (LiveEffectBundle* bundle : manager.EffectBundles())
            if (bundle->fromEquippedItem || bundle->castByItem || bundle->bundleType == BundleTypes::Spell)
                found.push_back(bundle);
        return found;
    }

    EntityEffectManager* player = nullptr;
    EntityEffectManager* enemy = nullptr;
};

// Each casting enchantment offers its table's spells in row order, then the
// broker's custom offers made for its own usage.
TEST_F(CastingEnchantmentsTest, ChoicesListTheCastingTableThenTheOffersOfItsUsage)
{
    EffectBundleSettings offered;
    offered.Name = "Offered Spell";
    broker->RegisterCustomSpellBundleOffer(
        {"Offer-UsedHeld", Usage::CastWhenUsedEnchantment | Usage::CastWhenHeldEnchantment, offered, 777});
    struct Case
    {
        const char* key;
        EnchantmentTypes type;
        size_t rows;
        int16_t firstID, firstCost, lastID, lastCost;
        bool offer;
    };
    for (const Case& c : {Case{"CastWhenUsed", EnchantmentTypes::CastWhenUsed, 36, 4, 330, 94, 480, true},
                          Case{"CastWhenHeld", EnchantmentTypes::CastWhenHeld, 25, 37, 240, 89, 1200, true},
                          Case{"CastWhenStrikes", EnchantmentTypes::CastWhenStrikes, 12, 50, 1620, 67, 1260, false}})
    {
        BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        ASSERT_NE(effect, nullptr) << c.key;
        const std::vector<EnchantmentSettings> choices = effect->GetEnchantmentSettings();
        ASSERT_EQ(choices.size(), c.rows + (c.offer ? 1 : 0)) << c.key;
        const EnchantmentSettings& first = choices.front();
        EXPECT_EQ(first.Version, 1);
        EXPECT_EQ(first.EffectKey, c.key);
        EXPECT_EQ(first.ClassicType, c.type);
        EXPECT_EQ(first.ClassicParam, c.firstID) << c.key;
        EXPECT_EQ(first.EnchantCost, c.firstCost) << c.key;
        EXPECT_EQ(first.SecondaryDisplayName, "Spell " + std::to_string(c.firstID)) << c.key;
        EXPECT_TRUE(first.CustomParam.empty());
        const EnchantmentSettings& lastRow = choices[c.rows - 1];
        EXPECT_EQ(lastRow.ClassicParam, c.lastID) << c.key;
        EXPECT_EQ(lastRow.EnchantCost, c.lastCost) << c.key;
        if (!c.offer)
            continue;
        const EnchantmentSettings& custom = choices.back();
        EXPECT_EQ(custom.CustomParam, "Offer-UsedHeld");
        EXPECT_EQ(custom.ClassicParam, 0);
        EXPECT_EQ(custom.SecondaryDisplayName, "Offered Spell");
        EXPECT_EQ(custom.EnchantCost, 777);
        EXPECT_EQ(custom.PrimaryDisplayName, first.PrimaryDisplayName);
    }
}

class MissingSpellTest : public fixtures::EnchantmentsFixture
{
protected:
    MissingSpellTest() : EnchantmentsFixture({60}) {}
};

TEST_F(MissingSpellTest, AMissingTableSpellThrowsWithItsID)
{
    try
    {
        broker->GetEffectTemplate("CastWhenUsed")->GetEnchantmentSettings();
        FAIL() << "no exception";
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), "Could not find classic spell record with ID '60'");
    }
    // The other tables do not name spell 60.
    EXPECT_NO_THROW(broker->GetEffectTemplate("CastWhenHeld")->GetEnchantmentSettings());
}

// Using the item: a caster-only spell lands on the user at once whatever
// the chance roll, any other becomes the free ready spell; a worn-out item
// or a custom offer casts nothing; every use wears the item by 10.
TEST_F(CastingEnchantmentsTest, UsingCastsOrReadiesTheSpellAndAlwaysWearsTheItem)
{
    // Chance rolls fail from here on: only a bypass lets an effect in.
    Dice100::SetSource([](int32_t, int32_t maximum) { return maximum; });
    struct Case
    {
        const char* name;
        int16_t spell;
        const char* custom;
        int32_t condition;
        bool assigned, readied;
    };
    for (const Case& c :
         {Case{"caster only", casterOnlySpell, "", 1000, true, false}, Case{"at range", 5, "", 1000, false, true},
          Case{"worn out", casterOnlySpell, "", 0, false, false},
          Case{"custom offer", casterOnlySpell, "Offer", 1000, false, false}})
    {
        player->WipeAllBundles();
        player->AbortReadySpell();
        ItemPtr wand = Enchanted(Player(), {});
        const EnchantmentParam param{c.spell, c.custom};
        wand->currentCondition = c.condition;
        const std::optional<PayloadCallbackResults> result =
            broker->GetEffectTemplate("CastWhenUsed")
                ->EnchantmentPayloadCallback(Flags::Used, param, player->EntityBehaviour(), player->EntityBehaviour(),
                                             wand.get(), 0);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->durabilityLoss, 10) << c.name;
        EXPECT_EQ(result->strikesModulateDamage, 0);
        const std::vector<LiveEffectBundle*> bundles = ItemBundles(*player);
        EXPECT_EQ(bundles.size(), c.assigned ? 1u : 0u) << c.name;
        if (c.assigned && !bundles.empty())
            EXPECT_EQ(bundles[0]->castByItem, wand.get());
        EXPECT_EQ(player->HasReadySpell(), c.readied) << c.name;
        if (c.readied)
        {
            EXPECT_EQ(player->ReadySpell()->CastByItem, wand.get());
            // Cast, it takes no spell points.
            const int32_t magicka = Player().CurrentMagicka();
            player->CastReadySpell();
            EXPECT_EQ(Player().CurrentMagicka(), magicka) << "a free spell";
        }
    }
    // Any other occasion, or no user, does nothing.
    const EnchantmentParam param{casterOnlySpell, ""};
    EXPECT_FALSE(
        broker->GetEffectTemplate("CastWhenUsed")
            ->EnchantmentPayloadCallback(Flags::Strikes, param, player->EntityBehaviour(), nullptr, nullptr, 5));
    EXPECT_FALSE(broker->GetEffectTemplate("CastWhenUsed")
                     ->EnchantmentPayloadCallback(Flags::Used, param, nullptr, nullptr, nullptr, 0));
}

TEST_F(CastingEnchantmentsTest, UsingThroughTheItemPayloadsLowersItsCondition)
{
    ItemPtr wand = Enchanted(Player(), {{EnchantmentTypes::CastWhenUsed, casterOnlySpell}});
    player->DoItemEnchantmentPayloads(Flags::Used, wand.get(), &Player().Items(), nullptr);
    EXPECT_EQ(wand->currentCondition, 990);
    EXPECT_EQ(ItemBundles(*player).size(), 1u);
}

// A strike casts on the struck entity through its chance and saving throws;
// one for 0 damage does nothing and costs no wear.
TEST_F(CastingEnchantmentsTest, StrikesCastOnTheStruckUnlessTheyDealNoDamage)
{
    struct Case
    {
        const char* name;
        int32_t damage;
        int16_t spell;
        bool cast;
        int32_t wear;
    };
    // Spell 60 heals at range; 200 names no spell.
    for (const Case& c :
         {Case{"hit", 6, 60, true, 10}, Case{"no damage", 0, 60, false, 0}, Case{"unknown spell", 6, 200, false, 10}})
    {
        enemy->WipeAllBundles();
        ItemPtr sword = Enchanted(Player(), {{EnchantmentTypes::CastWhenStrikes, c.spell}});
        EXPECT_EQ(player->DoItemEnchantmentPayloads(Flags::Strikes, sword.get(), &Player().Items(),
                                                    enemy->EntityBehaviour(), c.damage),
                  c.damage)
            << c.name;
        EXPECT_EQ(1000 - sword->currentCondition, c.wear) << c.name;
        const std::vector<LiveEffectBundle*> bundles = enemy->EffectBundles();
        ASSERT_EQ(bundles.size(), c.cast ? 1u : 0u) << c.name;
        if (c.cast)
            EXPECT_EQ(bundles[0]->caster, player->EntityBehaviour());
    }
}

// The held spell: equipping casts it once for its casting cost in condition;
// it wears the item by 1 every fourth round (every 60th while the player
// rests) and never in catch-up rounds; 6 game hours after the cast a sleep
// recasts it for free.
TEST_F(CastingEnchantmentsTest, AHeldSpellCostsItsCastOnceThenWearsByTheRoundAndRecastsFree)
{
    ItemPtr ring = Enchanted(Player(), {{EnchantmentTypes::CastWhenHeld, 37}});
    SpellRecordData record;
    ASSERT_TRUE(broker->GetClassicSpellRecord(37, record));
    const int32_t castingCost = FormulaHelper::CalculateCastingCost(record, false);
    ASSERT_GT(castingCost, 0);

    AlignToFourthRound();
    const uint32_t equippedAt = broker->minute;
    Equip(*player, *ring, EquipSlots::Ring0);
    EXPECT_TRUE(log.Contains("CastWhenHeld callback found enchantment 'Spell 37'"));
    std::vector<LiveEffectBundle*> held = ItemBundles(*player);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->fromEquippedItem, ring.get());
    EXPECT_EQ(held[0]->bundleType, BundleTypes::HeldMagicItem);
    EXPECT_EQ(held[0]->runtimeFlags & BundleRuntimeFlags::ItemRecastEnabled, BundleRuntimeFlags::ItemRecastEnabled);
    EXPECT_EQ(ring->currentCondition, 1000 - castingCost);
    EXPECT_EQ(ring->timeEffectsLastRerolled, equippedAt);

    // Eight rounds: the first and the fifth are multiples of four.
    int32_t condition = ring->currentCondition;
    Rounds(8);
    EXPECT_EQ(ring->currentCondition, condition - 2);

    // Resting: one point in 120 rounds' two multiples of 60 ... at most.
    condition = ring->currentCondition;
    auto* resting = dynamic_cast<PlayerEntity*>(&Player());
    ASSERT_NE(resting, nullptr);
    resting->SetIsResting(true);
    Rounds(120);
    resting->SetIsResting(false);
    EXPECT_EQ(ring->currentCondition, condition - 2);

    // Catch-up rounds wear nothing; their end is not yet 6 hours on.
    condition = ring->currentCondition;
    broker->SetSyntheticTimeIncrease(true);
    broker->minute += 40;
    broker->UpdateMagicRoundClock();
    EXPECT_EQ(ring->currentCondition, condition);
    EXPECT_EQ(ItemBundles(*player).size(), 1u);

    // Past 359 minutes a sleep's end recasts the spell without its cost.
    broker->minute = equippedAt + 360;
    broker->UpdateMagicRoundClock();
    ASSERT_FALSE(player->ItemsPendingReroll().empty());
    condition = ring->currentCondition;
    EntityEffectManager::OnSleepEnd().Raise();
    held = ItemBundles(*player);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->fromEquippedItem, ring.get());
    EXPECT_EQ(ring->currentCondition, condition);
    EXPECT_EQ(ring->timeEffectsLastRerolled, broker->minute);

    // Taken off, the spell goes.
    ring->SetEquipSlot(EquipSlots::None);
    player->DoItemEnchantmentPayloads(Flags::Unequipped, ring.get(), &Player().Items(), nullptr);
    EXPECT_TRUE(ItemBundles(*player).empty());
}

TEST_F(CastingEnchantmentsTest, AHeldCustomOfferOrUnknownSpellDoesNothing)
{
    for (const EnchantmentParam& param : {EnchantmentParam{37, "Offer"}, EnchantmentParam{200, ""}})
    {
        ItemPtr ring = Enchanted(Player(), {});
        broker->GetEffectTemplate("CastWhenHeld")
            ->EnchantmentPayloadCallback(Flags::Equipped, param, player->EntityBehaviour(), nullptr, ring.get(), 0);
        EXPECT_TRUE(ItemBundles(*player).empty()) << param.ClassicParam;
        EXPECT_EQ(ring->currentCondition, 1000);
        EXPECT_EQ(ring->timeEffectsLastRerolled, 0u);
    }
}

} // namespace
} // namespace km
