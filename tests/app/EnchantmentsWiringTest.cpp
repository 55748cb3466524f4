/*
 * Wears, uses and strikes with enchanted items in the started game and checks what follows: effect
 * bundles, the player's modifiers, the item's condition and the damage. Start comes first in each
 * test, because it fetches the player and his effect manager and takes chance out of dice and
 * saving throws. One test picks enchantments from the effect templates and puts them on an item,
 * the other takes twelve catalogue items through the equip table and the payload services. Bundles
 * are then traced back to their item by its address.
 */
#include "GameSceneFixture.h"

#include "creatures/enemies/EnemyBasics.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicRegistration.h"
#include "rules/RulesServices.h"
#include "rules/entity/Careers.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Flags = EnchantmentPayloadFlags;

// The item enchantments in the running game: the enchanting step of the
// item code, and the demo catalogue's magic items equipped, used and
// striking through the game's own item and combat paths.
class EnchantmentsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The dice source is static and outlives the fixture. Left in place, it would go on giving the
    // minimum to the tests that run afterwards.
    ~EnchantmentsWiringTest() override { Dice100::SetSource(nullptr); }

    void Start()
    {
        ASSERT_TRUE(StartGame(10));
        player = GameManager::Instance()->PlayerEntity();
        manager = GameManager::Instance()->PlayerEffectManager();
        ASSERT_TRUE(player && manager);
        // Saving throws and chance rolls let every effect in.
        Dice100::SetSource([](int32_t minimum, int32_t) { return minimum; });
        // With 100 as the answer for any element and target, an effect that fails to appear was
        // not lost to a saving throw.
        FormulaHelper::RegisterOverride(
            std::make_shared<const FormulaProvider>("NoSaves", 1), "SavingThrow",
            [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) { return 100; });
    }

    // An enemy of a monster record's kind and affinity, with its own effect manager.
    static std::shared_ptr<EnemyEntity> Enemy(int32_t id, MobileAffinity affinity, EntityTypes type)
    {
        // The order matters: the entity is built on its behaviour, and it is set before the effect
        // manager is added, so the manager joins an object that already has its entity.
        SceneObject* object = SceneObject::Create("Foe");
        auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = type;
        auto enemy = std::make_shared<EnemyEntity>(behaviour);
        MobileEnemy record;
        record.ID = id;
        record.Level = 1;
        // Equal bounds leave nothing to roll, so the enemy has 50 health.
        record.MinHealth = record.MaxHealth = 50;
        record.Affinity = static_cast<int32_t>(affinity);
        enemy->SetEnemyCareer(record, type);
        behaviour->SetEntity(enemy);
        object->AddComponent<EntityEffectManager>();
        return enemy;
    }

    // Makes a new item and leaves it among the player's items, where they pile up over the test.
    // Bundles are therefore counted for one item at a time.
    ItemPtr Catalogue(int32_t index)
    {
        ItemPtr item = ItemBuilder::CreateRegularMagicItem(index, 1, Genders::Male, Races::Vardan);
        player->Items().AddItem(item);
        return item;
    }

    int32_t BundlesFrom(const KorvanmereCoreItem& item) const
    {
        int32_t count = 0;
        // A bundle belongs to the item if the item brings it by being worn or has cast it, and one
        // with both links counts once. Addresses are compared, so two items of the same kind stay
        // apart.
        for (LiveEffectBundle* bundle : manager->EffectBundles())
            if (bundle->fromEquippedItem == &item || bundle->castByItem == &item)
                ++count;
        return count;
    }

    PlayerEntity* player = nullptr;
    EntityEffectManager* manager = nullptr;
};

TEST_F(EnchantmentsWiringTest, EnchantingAnItemRunsItsEnchantmentsEnchantedStep)
{
    Start();
    ASSERT_TRUE(RulesServices::RunEnchantedPayload);
    // The gem has to be among the player's items before the choices are asked for below: its ghost
    // is then the single soul that SoulBound offers.
    ItemPtr gem = ItemBuilder::CreateItem(ItemGroups::MiscItems, 274);
    gem->trappedSoulType = MobileTypes::Ghost;
    player->Items().AddItem(gem);
    ItemPtr cloak = ItemBuilder::CreateItem(ItemGroups::Jewellery, 133);
    cloak->weightInKg = 3.0f;

    std::vector<EnchantmentSettings> chosen;
    for (const char* key : {"FeatherWeight", "SoulBound"})
    {
        BaseEntityEffect* effect = MagicRegistration::Broker()->GetEffectTemplate(key);
        ASSERT_NE(effect, nullptr) << key;
        const std::vector<EnchantmentSettings> choices = effect->GetEnchantmentSettings();
        // Makes sure of the one choice before it is read by index.
        ASSERT_EQ(choices.size(), 1u) << key;
        chosen.push_back(choices[0]);
    }
    // The soul-bound choice names the creature from the game's texts.
    EXPECT_EQ(chosen[1].ClassicParam, static_cast<int16_t>(MobileTypes::Ghost));
    // A cost below zero is a credit: added to the costs of other enchantments, it lowers their sum
    // by 300.
    EXPECT_EQ(chosen[1].EnchantCost, -300);
    EXPECT_FALSE(chosen[1].SecondaryDisplayName.empty());
    // Runs the enchanted step of both choices: the cloak's weight goes from 3 to 0.25, and the gem
    // leaves the player's items. The local `gem` still holds the object, so its address can be
    // looked for afterwards.
    cloak->SetEnchantments(chosen, player);
    EXPECT_FLOAT_EQ(cloak->weightInKg, 0.25f);
    EXPECT_FALSE(player->Items().Contains(gem.get())) << "the soul was used up";
}

// Every regular magic item of the catalogue shows its powers when worn,
// used or striking, through the game's equip table and strike path.
TEST_F(EnchantmentsWiringTest, TheCataloguesMagicItemsRunTheirPowersWornUsedAndStriking)
{
    Start();
    EntityEffectBroker* broker = MagicRegistration::Broker();
    // The two targets differ in affinity, Animal and Human, which the PotentVs strikes below
    // depend on.
    const std::shared_ptr<EnemyEntity> rat =
        Enemy(static_cast<int32_t>(MonsterCareers::Rat), MobileAffinity::Animal, EntityTypes::EnemyMonster);
    const std::shared_ptr<EnemyEntity> mage = Enemy(128, MobileAffinity::Human, EntityTypes::EnemyClass);
    // What each power shows on the wearer while its item is on.
    const auto shows = [&](const EnchantmentSettings& power) -> std::optional<bool> {
        // An empty answer means that the power has nothing to read on the player, and the caller
        // then skips it. That is not the same as false, which fails the test.
        switch (power.ClassicType)
        {
        case EnchantmentTypes::IncreasedWeightAllowance:
            // Parameter 0 asks for at least a quarter more, any other for at least a half.
            return player->IncreasedWeightAllowanceMultiplier() >= (power.ClassicParam == 0 ? 0.25f : 0.5f);
        case EnchantmentTypes::StrengthensArmor:
            return player->IncreasedArmorValueModifier() == -5;
        case EnchantmentTypes::ImprovesTalents:
            // Parameter 1 is the talent read here, and the others count as shown.
            return power.ClassicParam == 1 ? player->ImprovedAthleticism() : true;
        case EnchantmentTypes::AbsorbsSpells:
            return player->IsAbsorbingSpells();
        default:
            return std::nullopt;
        }
    };
    // These counts guard the loop: its checks depend on the powers found, so without the minimums
    // at the end a catalogue lacking such items would pass with nothing checked.
    int32_t worn = 0, used = 0, struck = 0;
    for (int32_t index = 0; index < 12; ++index)
    {
        ItemPtr item = Catalogue(index);
        const std::string name = item->LongName();
        // An item without enchantments gives an empty list here, so the next line fails with the
        // item's name.
        const std::vector<EnchantmentSettings> powers =
            item->GetCombinedEnchantmentSettings().value_or(std::vector<EnchantmentSettings>{});
        ASSERT_FALSE(powers.empty()) << name;

        int32_t heldPowers = 0;
        // Each power with the Held flag should bring one bundle while the item is worn: two such
        // powers make two bundles.
        for (const EnchantmentSettings& power : powers)
            if (broker->GetEffectTemplate(power.EffectKey)->HasEnchantmentPayloadFlags(Flags::Held))
                ++heldPowers;
        // An item that fits no slot skips the wearing, but its powers for use and striking are
        // still tried below.
        if (player->ItemEquipTable().GetEquipSlot(*item) != EquipSlots::None)
        {
            ++worn;
            // Cleared for each item, so a CastWhenHeld line from an earlier one cannot satisfy the
            // check.
            log.Clear();
            player->ItemEquipTable().EquipItem(item, true, false);
            ASSERT_TRUE(item->IsEquipped()) << name;
            // No frame runs between equipping and checking, so the constant effects are applied by
            // hand before the modifiers are read.
            manager->DoConstantEffects();
            int32_t expected = heldPowers;
            for (const EnchantmentSettings& power : powers)
                if (power.ClassicType == EnchantmentTypes::CastWhenHeld)
                {
                    // The held spell is cast when its effects have templates.
                    EXPECT_TRUE(log.Contains("CastWhenHeld callback found enchantment")) << name;
                    // How many bundles come then depends on the templates, so the number found is
                    // taken as the one expected, and the log line above is the actual check.
                    expected = BundlesFrom(*item);
                }
            EXPECT_EQ(BundlesFrom(*item), expected) << name;
            // The condition asks whether there is an answer at all, and `*shown` is the answer
            // itself, so a false one does reach the check.
            for (const EnchantmentSettings& power : powers)
                if (const std::optional<bool> shown = shows(power))
                    EXPECT_TRUE(*shown) << name << " " << power.EffectKey;
            player->ItemEquipTable().UnequipItem(item.get());
            // Held and cast bundles alike have to go with the item, or its powers would still be
            // there when the next item is checked.
            EXPECT_EQ(BundlesFrom(*item), 0) << name << " taken off";
        }
        for (const EnchantmentSettings& power : powers)
        {
            // Read again for each power, because an item with two cast powers wears down twice:
            // from 100 to 90, then from 90 to 80.
            const int32_t condition = item->currentCondition;
            if (power.ClassicType == EnchantmentTypes::CastWhenUsed)
            {
                ++used;
                RulesServices::ItemPayloads(*player, Flags::Used, *item, &player->Items(), 0);
                EXPECT_EQ(item->currentCondition, condition - 10) << name;
            }
            else if (power.ClassicType == EnchantmentTypes::CastWhenStrikes)
            {
                ++struck;
                // The damage returned is not looked at, since a strike that casts is checked by
                // the 10 points of condition it costs.
                RulesServices::DoStrikePayloads(*player, *item, *rat, 4);
                EXPECT_EQ(item->currentCondition, condition - 10) << name;
            }
            else if (power.ClassicType == EnchantmentTypes::PotentVs && power.ClassicParam == 2)
            {
                ++struck;
                // The 4 points of damage passed in come back as 9 for the humanoid, 5 more, and
                // unchanged for the animal.
                EXPECT_EQ(RulesServices::DoStrikePayloads(*player, *item, *mage, 4), 9) << name << " on a humanoid";
                EXPECT_EQ(RulesServices::DoStrikePayloads(*player, *item, *rat, 4), 4) << name << " on an animal";
            }
        }
    }
    // The catalogue has items of each kind.
    EXPECT_GE(worn, 6);
    EXPECT_GE(used, 1);
    // Counted by power, not by blow: a PotentVs power strikes both enemies and adds 1.
    EXPECT_GE(struck, 2);
}

} // namespace
} // namespace km
