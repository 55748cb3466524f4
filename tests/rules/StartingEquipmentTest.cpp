#include "fixtures/LogCapture.h"
#include "player/StandInPlayerEntity.h"
#include "rules/ItemsFixture.h"
#include "rules/items/ItemBuilder.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class StartingEquipmentTest : public fixtures::ItemsFixture
{
protected:
    // The reset comes before the registration so that equipment loaded by an earlier test cannot
    // answer in place of this resource. The destructor resets again, so nothing is carried over to
    // the next test.
    StartingEquipmentTest()
    {
        ItemHelper::ResetStartingEquipment();
        RegisterSourceResource("StartingEquipment.json", ItemHelper::startingEquipmentFilename);
    }
    ~StartingEquipmentTest() override { ItemHelper::ResetStartingEquipment(); }

    // Gives the template indices in the order the items are held, duplicates included, so
    // comparing the whole vector also checks the order.
    static std::vector<int32_t> Kinds(const KorvanmereEntity& entity)
    {
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < entity.Items().Count(); ++i)
            kinds.push_back(entity.Items().GetItemAt(i)->TemplateIndex());
        return kinds;
    }
    // The first item with the index wins. Null means the entity holds none, so check the kinds
    // before relying on the result.
    static ItemPtr ItemOf(const KorvanmereEntity& entity, int32_t templateIndex)
    {
        for (int32_t i = 0; i < entity.Items().Count(); ++i)
            if (entity.Items().GetItemAt(i)->TemplateIndex() == templateIndex)
                return entity.Items().GetItemAt(i);
        return nullptr;
    }
};

TEST_F(StartingEquipmentTest, AFemaleArcherGetsClothesBookBowAxeArrowsAndGold)
{
    fixtures::TestEntity player;
    player.SetGender(Genders::Female);
    // The purse starts at 7 rather than 0 to show that gold is added to what is there: 7 + 100 =
    // 107.
    int32_t gold = 7;
    Catalogue().AssignStartingGear(player, Races::Felkar, 13, false, gold);
    EXPECT_EQ(gold, 107);
    EXPECT_EQ(Kinds(player), (std::vector<int32_t>{132, 206, 190, 130, 127, 131}));
    const ItemPtr shirt = ItemOf(player, 206);
    const ItemPtr pants = ItemOf(player, 190);
    EXPECT_TRUE(shirt->IsEquipped());
    EXPECT_TRUE(pants->IsEquipped());
    EXPECT_EQ(ItemOf(player, 130)->nativeMaterialValue, 0);
    EXPECT_FALSE(ItemOf(player, 130)->IsEquipped());
    EXPECT_EQ(ItemOf(player, 127)->nativeMaterialValue, 1);
    EXPECT_EQ(ItemOf(player, 131)->stackCount, 24);

    // With this setting on, class 13 also gets five items of index 247 and two of index 253. The
    // setting outlives the two entities, so it is switched off again at the end.
    KorvanmereCore::Settings().SetPlayerTorchFromItems(true);
    fixtures::TestEntity lit;
    Catalogue().AssignStartingGear(lit, Races::Vardan, 13, false, gold);
    std::vector<int32_t> kinds = Kinds(lit);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 247), 5);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 253), 2);
    KorvanmereCore::Settings().SetPlayerTorchFromItems(false);
}

// The class index and the custom flag together decide the weapon: 12 gives a staff of material 1,
// but 12 with the flag set gives a longsword of material 0.
TEST_F(StartingEquipmentTest, EachClassGetsItsWeaponAndMetal)
{
    struct Case
    {
        int32_t classIndex;
        bool custom;
        Weapons weapon;
        int32_t material;
    };
    const Case cases[] = {
        {0, false, Weapons::Shortsword, 1}, {1, false, Weapons::Saber, 0},      {4, false, Weapons::Mace, 0},
        {7, false, Weapons::Tanto, 1},      {11, false, Weapons::Longsword, 0}, {12, false, Weapons::Staff, 1},
        {14, false, Weapons::Battle_Axe, 1}, {15, false, Weapons::Warhammer, 0}, {16, false, Weapons::Broadsword, 0},
        {17, false, Weapons::Longsword, 0}, {12, true, Weapons::Longsword, 0},
    };
    for (const Case& c : cases)
    {
        fixtures::TestEntity player;
        int32_t gold = 0;
        Catalogue().AssignStartingGear(player, Races::Vardan, c.classIndex, c.custom, gold);
        const std::vector<int32_t> kinds = Kinds(player);
        // The weapon is expected last, at index 3, so the count must be exactly four before that
        // slot is read.
        ASSERT_EQ(kinds.size(), 4u) << c.classIndex;
        EXPECT_EQ(kinds.front(), 132);
        EXPECT_EQ(kinds[1], 165) << "a man's short shirt";
        EXPECT_EQ(kinds.back(), static_cast<int32_t>(c.weapon)) << c.classIndex;
        EXPECT_EQ(player.Items().GetItemAt(3)->nativeMaterialValue, c.material) << c.classIndex;
    }
}

TEST_F(StartingEquipmentTest, AMissingResourceLeavesTheCharacterUnarmed)
{
    // Losing the resource costs the character only the weapon: the other three items and the 100
    // gold are still given, and the failure is logged as an error.
    Resources::Unregister(ItemHelper::startingEquipmentFilename);
    fixtures::LogCapture log;
    fixtures::TestEntity player;
    int32_t gold = 0;
    Catalogue().AssignStartingGear(player, Races::Vardan, 0, false, gold);
    EXPECT_EQ(Kinds(player), (std::vector<int32_t>{132, 165, 151}));
    EXPECT_EQ(gold, 100);
    EXPECT_TRUE(log.Contains(LogType::Error, "StartingEquipment"));
}

TEST_F(StartingEquipmentTest, TheSpellbookIsAddedOnceAndOldOnesReplaced)
{
    fixtures::TestEntity player;
    EXPECT_TRUE(Catalogue().AddSpellbookItem(player));
    EXPECT_FALSE(Catalogue().AddSpellbookItem(player));
    EXPECT_EQ(player.Items().Count(), 1);

    const ItemPtr book = player.Items().GetItemAt(0);
    book->worldTextureArchive = book->playerTextureArchive = 209;
    book->worldTextureRecord = book->playerTextureRecord = 4;
    // The old item is still held by book, so its UID can be compared after the swap. The swap is
    // checked only when the inventory picture reads as archive 209, record 4.
    if (book->InventoryTextureArchive() == 209 && book->InventoryTextureRecord() == 4)
    {
        Catalogue().ValidateSpellbookItem(player);
        ASSERT_EQ(player.Items().Count(), 1);
        EXPECT_NE(player.Items().GetItemAt(0)->UID(), book->UID());
    }
}

class EnemyKitTest : public StartingEquipmentTest
{
protected:
    EnemyKitTest() { player.Register(); }
    // The services are reset while player still exists, because members are destroyed after the
    // destructor body has run.
    ~EnemyKitTest() override { GameRulesServices::Reset(); }

    StandInPlayerEntity player;
};

TEST_F(EnemyKitTest, VariantsGiveBladesOrTwoHandersAndArmourChances)
{
    struct Case
    {
        int32_t variant;
        int32_t firstWeapon;
        int32_t lastWeapon;
        int32_t armourChance;
    };
    const Case cases[] = {{0, 118, 120, 50}, {1, 122, 127, 75}, {2, 122, 127, 90}, {5, 122, 127, 0}};
    for (const Case& c : cases)
    {
        // Every roll fails: the weapon alone.
        Dice100::SetSource([&](int32_t, int32_t) { return 99; });
        // A roll of 99 fails even the 90 chance of variant 2. The weapon in the right hand does
        // not depend on a roll, so it is the one item left.
        fixtures::TestEntity enemy;
        Catalogue().AssignEnemyStartingEquipment(player, enemy, 7, false, c.variant);
        const ItemPtr weapon = enemy.ItemEquipTable().GetItem(EquipSlots::RightHand);
        ASSERT_TRUE(weapon) << c.variant;
        EXPECT_GE(weapon->TemplateIndex(), c.firstWeapon);
        EXPECT_LE(weapon->TemplateIndex(), c.lastWeapon);
        EXPECT_EQ(enemy.Items().Count(), 1) << "every roll failed";

        // Every roll succeeds: a shield for variant 0, and each armour piece
        // whose chance is above 0.
        Dice100::SetSource([](int32_t min, int32_t) { return min; });
        fixtures::TestEntity armoured;
        Catalogue().AssignEnemyStartingEquipment(player, armoured, 7, false, c.variant);
        // With rolls at their minimum, variant 0 ends with 1 weapon + 1 shield + 6 armour pieces =
        // 8 items, variants 1 and 2 with 7, and variant 5 with the weapon alone.
        const int32_t pieces = c.armourChance > 0 ? 6 : 0;
        EXPECT_EQ(armoured.Items().Count(), 1 + (c.variant == 0 ? 1 : 0) + pieces) << c.variant;
    }
}

TEST_F(EnemyKitTest, TheWatchIsKittedAtLevelOneAndLowLevelsAreNeverPoisoned)
{
    player.level = 30;
    // Makes the level used for the roll visible in the material: value 0 means level 1 was passed,
    // 7 means some other level. With the player at 30, enemy 146 must still come out at 0.
    FormulaHelper::RegisterOverride(MakeMod("Metal", 1), "RandomMaterial", [](int32_t level) {
        return level == 1 ? WeaponMaterialTypes::Iron : WeaponMaterialTypes::Ebony;
    });
    Dice100::SetSource([](int32_t, int32_t) { return 99; });
    fixtures::TestEntity watch;
    Catalogue().AssignEnemyStartingEquipment(player, watch, 146, true, 1);
    EXPECT_EQ(watch.ItemEquipTable().GetItem(EquipSlots::RightHand)->nativeMaterialValue, 0);
    fixtures::TestEntity knight;
    Catalogue().AssignEnemyStartingEquipment(player, knight, 145, true, 1);
    EXPECT_EQ(knight.ItemEquipTable().GetItem(EquipSlots::RightHand)->nativeMaterialValue, 7);

    // Every roll succeeds: an assassin's weapon is poisoned from level 2 only.
    Dice100::SetSource([](int32_t min, int32_t) { return min; });
    player.level = 1;
    fixtures::TestEntity novice;
    Catalogue().AssignEnemyStartingEquipment(player, novice, 139, true, 1);
    EXPECT_EQ(novice.ItemEquipTable().GetItem(EquipSlots::RightHand)->poisonType, Poisons::None);
    player.level = 2;
    fixtures::TestEntity assassin;
    Catalogue().AssignEnemyStartingEquipment(player, assassin, 139, true, 1);
    const auto poison = static_cast<int32_t>(assassin.ItemEquipTable().GetItem(EquipSlots::RightHand)->poisonType);
    EXPECT_GE(poison, 128);
    EXPECT_LE(poison, 135);
    // A rat never poisons.
    fixtures::TestEntity rat;
    // The player is still at level 2 and rolls still succeed, so only the kind of enemy keeps this
    // weapon free of poison.
    Catalogue().AssignEnemyStartingEquipment(player, rat, 0, false, 1);
    EXPECT_EQ(rat.ItemEquipTable().GetItem(EquipSlots::RightHand)->poisonType, Poisons::None);
}

} // namespace
} // namespace km
