/*
 * Tests how an entity's equip table puts items on and takes them off: which slot an item goes to,
 * what it displaces, how weapons and shields share the hands, and how the table is saved and
 * loaded. Tests build items, equip them on a TestEntity, then read back the table and the slot
 * noted on the item. An equip answers with the list of items taken off, empty when nothing was,
 * and with nullopt when it is refused, so the two must be kept apart.
 */
#include "rules/ItemsFixture.h"
#include "rules/items/ItemEquipTable.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// GoogleTest builds a new fixture for each test, so nothing worn by owner in one test is still
// worn in the next.
class ItemEquipTableTest : public fixtures::ItemsFixture
{
protected:
    // Equips without sounds; the items taken off, or none.
    std::optional<std::vector<ItemPtr>> Equip(const ItemPtr& item, bool alwaysEquip = true)
    {
        return table().EquipItem(item, alwaysEquip, false);
    }

    ItemEquipTable& table() { return owner.ItemEquipTable(); }

    fixtures::TestEntity owner;
};

TEST_F(ItemEquipTableTest, PairsFillTheFirstSlotThenTheSecondThenDisplaceTheFirst)
{
    const ItemPtr rings[] = {Make(ItemGroups::Jewellery, Jewellery::Ring), Make(ItemGroups::Jewellery, Jewellery::Ring),
                             Make(ItemGroups::Jewellery, Jewellery::Ring)};
    EXPECT_EQ(Equip(rings[0])->size(), 0u);
    EXPECT_EQ(Equip(rings[1])->size(), 0u);
    EXPECT_EQ(table().GetItem(EquipSlots::Ring0), rings[0]);
    EXPECT_EQ(table().GetItem(EquipSlots::Ring1), rings[1]);
    // Both ring slots are taken, so the third ring goes to Ring0: rings[0] comes off and is
    // returned, and rings[1] stays where it is.
    EXPECT_EQ(Equip(rings[2]), std::vector<ItemPtr>{rings[0]});
    EXPECT_EQ(table().GetItem(EquipSlots::Ring0), rings[2]);
    // A displaced item's own slot must be reset along with the table's entry, since the slot is
    // kept in both places.
    EXPECT_EQ(rings[0]->EquipSlot(), EquipSlots::None);
    EXPECT_EQ(rings[2]->EquipSlot(), EquipSlots::Ring0);
    // Without alwaysEquip an occupied slot refuses.
    EXPECT_EQ(Equip(Make(ItemGroups::Jewellery, Jewellery::Ring), false), std::nullopt);
    EXPECT_EQ(table().GetItem(EquipSlots::Ring0), rings[2]);
}

TEST_F(ItemEquipTableTest, SlotsFollowThePieceAndTheGarment)
{
    struct Case
    {
        ItemGroups group;
        int32_t kind;
        EquipSlots slot;
    };
    // GetEquipSlot only answers and equips nothing, so the table stays empty through the loop and
    // paired kinds report the slot that fills first, such as Crystal0 or Amulet0. None marks a
    // kind that cannot be worn, which can happen inside a wearable group too: jewellery 140 has no
    // slot while 138 does.
    const std::vector<Case> cases = {
        {ItemGroups::Armor, 102, EquipSlots::ChestArmor},        {ItemGroups::Armor, 103, EquipSlots::Gloves},
        {ItemGroups::Armor, 104, EquipSlots::LegsArmor},         {ItemGroups::Armor, 105, EquipSlots::LeftArm},
        {ItemGroups::Armor, 106, EquipSlots::RightArm},          {ItemGroups::Armor, 107, EquipSlots::Head},
        {ItemGroups::Armor, 108, EquipSlots::Feet},              {ItemGroups::Armor, 112, EquipSlots::LeftHand},
        {ItemGroups::MensClothing, 150, EquipSlots::Feet},       {ItemGroups::MensClothing, 153, EquipSlots::LegsClothes},
        {ItemGroups::MensClothing, 154, EquipSlots::Cloak2},     {ItemGroups::MensClothing, 160, EquipSlots::ChestClothes},
        {ItemGroups::WomensClothing, 213, EquipSlots::LegsClothes}, {ItemGroups::WomensClothing, 192, EquipSlots::Cloak2},
        {ItemGroups::WomensClothing, 195, EquipSlots::ChestClothes}, {ItemGroups::Gems, 3, EquipSlots::Crystal0},
        {ItemGroups::Jewellery, 138, EquipSlots::Amulet0},       {ItemGroups::Jewellery, 134, EquipSlots::Bracer0},
        {ItemGroups::Jewellery, 136, EquipSlots::Bracelet0},     {ItemGroups::Jewellery, 137, EquipSlots::Mark0},
        {ItemGroups::Jewellery, 140, EquipSlots::None},          {ItemGroups::Weapons, 113, EquipSlots::RightHand},
        {ItemGroups::Furniture, 229, EquipSlots::None},          {ItemGroups::Books, 277, EquipSlots::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table().GetEquipSlot(*Make(c.group, c.kind)), c.slot) << ItemHelper::GroupName(c.group) << " " << c.kind;
    // Cloaks fill Cloak2 first, as the cases above show, so with one cloak worn the next is sent
    // to Cloak1. Rings go the other way, from Ring0 to Ring1.
    Equip(Make(ItemGroups::MensClothing, MensClothing::Formal_cloak));
    EXPECT_EQ(table().GetEquipSlot(*Make(ItemGroups::MensClothing, MensClothing::Casual_cloak)), EquipSlots::Cloak1);
}

TEST_F(ItemEquipTableTest, TwoHandedWeaponsFreeBothHandsAndShieldsFreeThemAgain)
{
    ItemPtr dagger = Make(ItemGroups::Weapons, Weapons::Dagger);
    ItemPtr shield = Make(ItemGroups::Armor, Armor::Round_Shield);
    Equip(dagger);
    Equip(shield);
    ItemPtr claymore = Make(ItemGroups::Weapons, Weapons::Claymore);
    // The order of the list counts: the shield from the left hand comes before the dagger from the
    // right.
    EXPECT_EQ(Equip(claymore), (std::vector<ItemPtr>{shield, dagger}));
    EXPECT_EQ(table().GetItem(EquipSlots::RightHand), claymore);
    // A two-handed weapon is entered under RightHand only. LeftHand reads null although that hand
    // is not free, so a check of the left slot alone does not tell whether a shield can be added
    // without loss.
    EXPECT_EQ(table().GetItem(EquipSlots::LeftHand), nullptr);

    // A one-handed weapon takes the claymore's hand; a shield frees it.
    ItemPtr saber = Make(ItemGroups::Weapons, Weapons::Saber);
    EXPECT_EQ(table().GetEquipSlot(*saber), EquipSlots::RightHand);
    EXPECT_EQ(Equip(saber), std::vector<ItemPtr>{claymore});
    Equip(claymore);
    // The shield goes to the left hand, yet what comes off is the claymore in the right, which
    // leaves that slot empty.
    EXPECT_EQ(Equip(shield), std::vector<ItemPtr>{claymore});
    EXPECT_EQ(table().GetItem(EquipSlots::LeftHand), shield);
    EXPECT_EQ(table().GetItem(EquipSlots::RightHand), nullptr);
    // Either-handed weapons fill the right hand, then the left.
    table().UnequipItem(shield.get());
    // Both hands are empty at this point: the claymore left when the shield went on, and the
    // shield has just been removed.
    Equip(saber);
    Equip(dagger);
    EXPECT_EQ(table().GetItem(EquipSlots::RightHand), saber);
    EXPECT_EQ(table().GetItem(EquipSlots::LeftHand), dagger);
}

TEST_F(ItemEquipTableTest, BowsAreHeldInTheLeftHandOnlyBySetting)
{
    ItemPtr bow = Make(ItemGroups::Weapons, Weapons::Long_Bow);
    KorvanmereCore::Settings().SetBowLeftHandWithSwitching(true);
    EXPECT_EQ(ItemEquipTable::GetItemHands(*bow), ItemHands::LeftOnly);
    EXPECT_EQ(table().GetEquipSlot(*bow), EquipSlots::LeftHand);
    // The setting is read at each call, so the same bow changes its answer at once. As an
    // either-handed weapon it takes the right hand first.
    KorvanmereCore::Settings().SetBowLeftHandWithSwitching(false);
    EXPECT_EQ(ItemEquipTable::GetItemHands(*bow), ItemHands::Both);
    EXPECT_EQ(table().GetEquipSlot(*bow), EquipSlots::RightHand);
    // The armour group alone does not decide the hands: a buckler is held in the left, while a
    // helm uses none.
    EXPECT_EQ(ItemEquipTable::GetItemHands(*Make(ItemGroups::Armor, Armor::Buckler)), ItemHands::LeftOnly);
    EXPECT_EQ(ItemEquipTable::GetItemHands(*Make(ItemGroups::Armor, Armor::Helm)), ItemHands::None);
    EXPECT_EQ(ItemEquipTable::GetItemHands(*Make(ItemGroups::Jewellery, Jewellery::Ring)), ItemHands::None);
}

TEST_F(ItemEquipTableTest, AnArrowIsRefusedBeforeItsStackIsSplit)
{
    ItemPtr arrows = Make(ItemGroups::Weapons, Weapons::Arrow);
    arrows->stackCount = 20;
    // The owner must hold the stack here, otherwise the refusal below could come from the missing
    // stack and not from the weapon in hand.
    owner.Items().AddItem(arrows);
    // With a two-handed weapon held, an arrow would go to the right hand.
    Equip(Make(ItemGroups::Weapons, Weapons::Warhammer));
    EXPECT_EQ(Equip(arrows), std::nullopt);
    // Had the split come before the refusal, the stack would be down to 19 and a loose arrow would
    // lie in the collection as a second item.
    EXPECT_EQ(owner.Items().Count(), 1);
    EXPECT_EQ(arrows->stackCount, 20);
    EXPECT_FALSE(table().IsEquipped(arrows.get()));
}

TEST_F(ItemEquipTableTest, OneUnitOfAStackIsSplitOffInTheOwnersCollection)
{
    ItemPtr rings = Make(ItemGroups::Jewellery, Jewellery::Ring);
    rings->stackCount = 3;
    // A stack the owner does not hold is not equipped.
    ItemCollection chest;
    chest.AddItem(rings);
    EXPECT_EQ(Equip(rings), std::nullopt);
    EXPECT_EQ(rings->stackCount, 3);

    // Transfer is called on the receiving collection and takes the source as its argument, so the
    // stack moves from the chest to the owner.
    owner.Items().Transfer(rings, &chest);
    ASSERT_TRUE(Equip(rings));
    const ItemPtr worn = table().GetItem(EquipSlots::Ring0);
    ASSERT_NE(worn, nullptr);
    // The worn ring is a new item with a UID of its own: 3 becomes 2 left in the stack and 1 worn.
    // It must also be in the owner's collection, because loading a saved table finds items there
    // by UID.
    EXPECT_NE(worn, rings);
    EXPECT_NE(worn->UID(), rings->UID());
    EXPECT_EQ(worn->stackCount, 1);
    EXPECT_EQ(rings->stackCount, 2);
    EXPECT_TRUE(owner.Items().Contains(worn.get()));
}

TEST_F(ItemEquipTableTest, TheTableSavesAsTwentySevenUids)
{
    ItemPtr helm = Make(ItemGroups::Armor, Armor::Helm);
    ItemPtr ring = Make(ItemGroups::Jewellery, Jewellery::Ring);
    owner.Items().AddItems({helm, ring});
    Equip(helm);
    // The position in the array is the slot and 0 means empty; index 12 is Head.
    std::vector<uint64_t> expected(27, 0);
    expected[12] = helm->UID();
    EXPECT_EQ(table().SerializeEquipTable(), expected);

    // Index 5 is Ring1. Loading goes by position and does not choose a slot, so the ring lands
    // there even though Ring0 is empty.
    expected[5] = ring->UID();
    expected[20] = 0xDEAD; // not held: the slot stays empty
    fixtures::TestEntity other;
    // UIDs are looked up in the collection passed in, here the first owner's, so the second table
    // ends up with the very same item objects.
    other.ItemEquipTable().DeserializeEquipTable(expected, &owner.Items());
    EXPECT_EQ(other.ItemEquipTable().GetItem(EquipSlots::Head), helm);
    EXPECT_EQ(other.ItemEquipTable().GetItem(EquipSlots::Ring1), ring);
    EXPECT_EQ(ring->EquipSlot(), EquipSlots::Ring1);
    EXPECT_EQ(other.ItemEquipTable().GetItem(EquipSlots::Gloves), nullptr);

    // An array of the wrong length, or no collection, changes nothing.
    other.ItemEquipTable().DeserializeEquipTable(std::vector<uint64_t>(26, 0), &owner.Items());
    other.ItemEquipTable().DeserializeEquipTable(std::vector<uint64_t>(27, 0), nullptr);
    // Both arrays hold only zeros, so a load that went through would have emptied Head.
    EXPECT_EQ(other.ItemEquipTable().GetItem(EquipSlots::Head), helm);
}

TEST_F(ItemEquipTableTest, UnequippingAndClothingAndPayloads)
{
    std::vector<std::pair<EnchantmentPayloadFlags, uint64_t>> payloads;
    // Records the payload calls in order and checks that the table hands over its own entity and
    // that entity's collection.
    RulesServices::DoItemEnchantmentPayloads = [&](KorvanmereEntity& entity, EnchantmentPayloadFlags flags,
                                                   KorvanmereCoreItem& item, ItemCollection* collection, int32_t) {
        EXPECT_EQ(&entity, &owner);
        EXPECT_EQ(collection, &owner.Items());
        payloads.emplace_back(flags, item.UID());
        return 0;
    };
    ItemPtr cuirass = Make(ItemGroups::Armor, Armor::Cuirass);
    ItemPtr greaves = Make(ItemGroups::Armor, Armor::Greaves);
    Equip(cuirass);
    Equip(greaves);
    EXPECT_TRUE(table().IsUpperClothed());
    // Greaves do not count as clothing for the lower body, while a cuirass does for the upper.
    EXPECT_FALSE(table().IsLowerClothed());
    EXPECT_TRUE(table().UnequipItem(cuirass.get()));
    // Taking off something not worn is no error: this overload answers false, the one taking a
    // slot answers null.
    EXPECT_FALSE(table().UnequipItem(cuirass.get()));
    EXPECT_EQ(table().UnequipItem(EquipSlots::LegsArmor), greaves);
    EXPECT_EQ(table().UnequipItem(EquipSlots::LegsArmor), nullptr);
    EXPECT_FALSE(table().IsUpperClothed());
    const auto equipped = EnchantmentPayloadFlags::Equipped | EnchantmentPayloadFlags::Held;
    // Four entries for six calls: the two removals that found nothing raise no payload. Equipping
    // raises Equipped and Held together in one call.
    EXPECT_EQ(payloads, (std::vector<std::pair<EnchantmentPayloadFlags, uint64_t>>{
                            {equipped, cuirass->UID()},
                            {equipped, greaves->UID()},
                            {EnchantmentPayloadFlags::Unequipped, cuirass->UID()},
                            {EnchantmentPayloadFlags::Unequipped, greaves->UID()}}));
    // A null item and an item without a slot are both refused, not answered with an empty list.
    EXPECT_EQ(Equip(nullptr), std::nullopt);
    EXPECT_EQ(Equip(Make(ItemGroups::Books, Books::Book0)), std::nullopt);
}

} // namespace
} // namespace km
