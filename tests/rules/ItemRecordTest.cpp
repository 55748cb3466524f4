/*
 * Checks the ways an item comes into being: from a template or artifact index, from a saved
 * record, from a classic save record and as a clone. Saving goes from item to ItemData_v1 to
 * ordered JSON, and loading runs the same path backwards, with odd or old values corrected on the
 * way in. The tests fix how several fields are packed into one word, since a change there would
 * misread existing saves. They also fix which fields a clone drops although a saved item keeps
 * them.
 */
#include "classic_data/savetree/records/ItemRecord.h"
#include "rules/ItemsFixture.h"
#include "rules/items/ItemData_v1.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {
namespace {

class ItemRecordTest : public fixtures::ItemsFixture
{
protected:
    // The record through its JSON form and back into a new item.
    static KorvanmereCoreItem RoundTrip(const KorvanmereCoreItem& item)
    {
        // Going through JSON as well as the record means a field lost in either conversion shows
        // up in the restored item.
        const nlohmann::ordered_json json = item.GetSaveData();
        return KorvanmereCoreItem(json.get<ItemData_v1>());
    }
};

TEST_F(ItemRecordTest, TheSaveRecordPacksTheClassicWordsAndKeepsTheUid)
{
    ItemPtr sword = Make(ItemGroups::Weapons, Weapons::Longsword, 4);
    // Flags, unknown2 and typeDependentData get different values so that a swapped half-word or
    // byte is noticed.
    sword->flags = 0x820;
    sword->unknown = 0;
    sword->unknown2 = 5;
    sword->typeDependentData = 3;
    sword->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::CastWhenStrikes, -1},
                                             KorvanmereEnchantment{EnchantmentTypes::RegensHealth, 7}});
    sword->SetCustomEnchantments(std::vector{CustomEnchantment{"Glow", "blue"}});
    sword->LinkQuestItem(41, Symbol("_sword_"));
    sword->timeForItemToDisappear = 9000;

    const ItemData_v1 data = sword->GetSaveData();
    // The flags fill the upper sixteen bits of value2. In hits3 the high byte is
    // typeDependentData, 3, and the low byte unknown2, 5, giving 0x0305. Enchantments become a
    // flat list of type and parameter pairs, so two of them take four numbers.
    EXPECT_EQ(data.value2, 0x820 << 16);
    EXPECT_EQ(data.hits3, 0x0305);
    EXPECT_EQ(data.legacyMagic, (std::vector<int32_t>{2, -1, 5, 7}));

    // The JSON names every field in the record's order.
    const nlohmann::ordered_json json = data;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "uid", "shortName", "nativeMaterialValue", "dyeColor", "weightInKg", "drawOrder", "value1",
                        "value2", "hits1", "hits2", "hits3", "stackCount", "enchantmentPoints", "message",
                        "legacyMagic", "customMagic", "playerTextureArchive", "playerTextureRecord",
                        "worldTextureArchive", "worldTextureRecord", "itemGroup", "groupIndex", "currentVariant",
                        "isQuestItem", "questUID", "questItemSymbol", "trappedSoulType", "className", "poisonType",
                        "potionRecipe", "repairData", "timeForItemToDisappear", "timeHealthLeechLastUsed",
                        "artifactIndexBitfield"}));

    const KorvanmereCoreItem restored = RoundTrip(*sword);
    EXPECT_EQ(restored.UID(), sword->UID());
    EXPECT_EQ(restored.flags, 0x820);
    EXPECT_EQ(restored.unknown, 0);
    EXPECT_EQ(restored.unknown2, 5);
    EXPECT_EQ(restored.typeDependentData, 3);
    EXPECT_EQ(restored.LegacyEnchantments(), sword->LegacyEnchantments());
    EXPECT_EQ(restored.CustomEnchantments(), sword->CustomEnchantments());
    EXPECT_EQ(restored.QuestItemSymbol(), Symbol("_sword_"));
    EXPECT_EQ(restored.timeForItemToDisappear, 9000u);
    // Comparing the whole records also covers the fields not checked one by one above.
    EXPECT_EQ(restored.GetSaveData(), data);
}

TEST_F(ItemRecordTest, RestoringReadsOddArraysPoisonsAndOldBookMessages)
{
    ItemData_v1 data;
    data.uid = 0x4000123;
    data.itemGroup = ItemGroups::Weapons;
    // Read as pairs: 0 with 12, then 3 with 0x18001. The lone 9 at the end has no partner and is
    // dropped. The parameter is cut to sixteen signed bits, so 0x18001 becomes 0x8001, which is
    // -32767.
    data.legacyMagic = std::vector<int32_t>{0, 12, 3, 0x18001, 9};
    const KorvanmereCoreItem odd(data);
    ASSERT_TRUE(odd.LegacyEnchantments());
    EXPECT_EQ(*odd.LegacyEnchantments(), (std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenUsed, 12},
                                                                            {EnchantmentTypes::ExtraSpellPts, -32767}}));
    EXPECT_EQ(odd.UID(), 0x4000123u);

    struct Poison
    {
        Poisons stored;
        Poisons saved;
    };
    // A number that is no known poison, such as 127, becomes None both when saving and when
    // loading, so the two directions are checked separately.
    for (const Poison p : std::vector<Poison>{{Poisons::None, Poisons::None},
                                              {static_cast<Poisons>(127), Poisons::None},
                                              {Poisons::Nux_Vomica, Poisons::Nux_Vomica},
                                              {Poisons::Aegrotat, Poisons::Aegrotat}})
    {
        KorvanmereCoreItem item;
        item.poisonType = p.stored;
        EXPECT_EQ(item.GetSaveData().poisonType, p.saved) << static_cast<int32_t>(p.stored);
        data.poisonType = p.stored;
        EXPECT_EQ(KorvanmereCoreItem(data).poisonType, p.saved) << static_cast<int32_t>(p.stored);
    }

    // The same message is kept for a weapon but turned into 5 for a book, so the correction
    // depends on the item group and must not touch other kinds.
    data.message = 10000;
    EXPECT_EQ(KorvanmereCoreItem(data).message, 10000);
    data.itemGroup = ItemGroups::Books;
    EXPECT_EQ(KorvanmereCoreItem(data).message, 5);

    // An artifact of an old save finds its sub-type by its name.
    data.itemGroup = ItemGroups::Weapons;
    // The flags sit in the upper half of value2, so the mask has to be shifted there for the
    // record to count as an artifact. The name leads to index 14, stored as 14 * 2 + 1 = 29 with
    // the lowest bit set.
    data.value2 = KorvanmereCoreItem::artifactMask << 16;
    data.shortName = "Chrysalon";
    EXPECT_EQ(KorvanmereCoreItem(data).ArtifactIndexBitfield(), 14 * 2 + 1);
    // A record of the wrong kind is refused.
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"uid": "seven"})").get<ItemData_v1>(), std::runtime_error);
}

TEST_F(ItemRecordTest, ACopyHasItsOwnUidAndLeavesTheTransientFieldsBehind)
{
    ItemPtr gem = Make(ItemGroups::MiscItems, MiscItems::Soul_trap);
    // The fields set from here to the equip slot, and the repair below, must not reach the clone;
    // value and stack count must.
    gem->trappedSoulType = MobileTypes::Imp;
    gem->typeDependentData = 9;
    gem->poisonType = Poisons::Arsenic;
    gem->timeForItemToDisappear = 50;
    gem->SetEquipSlot(EquipSlots::Crystal0);
    gem->value = 321;
    gem->stackCount = 4;
    gem->RepairData().RestoreRepairData(ItemRepairData_v1{"Smithy", 10, 20});

    const ItemPtr copy = gem->Clone();
    EXPECT_NE(copy->UID(), gem->UID());
    EXPECT_EQ(copy->value, 321);
    EXPECT_EQ(copy->stackCount, 4);
    EXPECT_EQ(copy->shortName, gem->shortName);
    EXPECT_EQ(copy->trappedSoulType, MobileTypes::None);
    EXPECT_EQ(copy->typeDependentData, 0);
    EXPECT_EQ(copy->poisonType, Poisons::None);
    EXPECT_EQ(copy->timeForItemToDisappear, 0u);
    EXPECT_EQ(copy->EquipSlot(), EquipSlots::None);
    EXPECT_FALSE(copy->RepairData().IsBeingRepaired());

    // Two nulls count as equal, one null does not. The clone differs from its source because it
    // has its own uid, while an item restored from the save keeps the uid and matches.
    EXPECT_TRUE(KorvanmereCoreItem::CompareItems(nullptr, nullptr));
    EXPECT_FALSE(KorvanmereCoreItem::CompareItems(gem.get(), nullptr));
    EXPECT_FALSE(KorvanmereCoreItem::CompareItems(gem.get(), copy.get()));
    const KorvanmereCoreItem restored(gem->GetSaveData());
    EXPECT_TRUE(KorvanmereCoreItem::CompareItems(gem.get(), &restored));
    EXPECT_TRUE(restored.RepairData().IsBeingRepaired());
}

TEST_F(ItemRecordTest, ItemsFromTemplatesAndArtifacts)
{
    // The second argument is the index within the group, not the template index: armour 0 is
    // template 102.
    const KorvanmereCoreItem cuirass(ItemGroups::Armor, 0);
    const ItemTemplate& t = Catalogue().GetItemTemplate(102);
    EXPECT_EQ(cuirass.shortName, "Cuirass");
    EXPECT_EQ(cuirass.value, t.basePrice);
    EXPECT_EQ(cuirass.maxCondition, t.hitPoints);
    EXPECT_EQ(cuirass.currentCondition, t.hitPoints);
    EXPECT_EQ(cuirass.dyeColor, DyeColors::Chain);
    EXPECT_EQ(cuirass.stackCount, 1);
    EXPECT_EQ(cuirass.message, 0);

    // A painting draws its message at random when built. The fixed seed makes the fifty draws
    // repeatable, and the value has to fit sixteen bits.
    Random::InitState(7);
    for (int32_t i = 0; i < 50; ++i)
    {
        const int32_t seed = KorvanmereCoreItem(ItemGroups::Paintings, 0).message;
        EXPECT_TRUE(seed >= 0 && seed <= 0xFFFF) << seed;
    }

    const MagicItemTemplate& mail = Catalogue().GetArtifactTemplate(18);
    // An artifact ends up in the group of the piece it is, here armour, and its condition starts
    // at the template's uses. Its armour material is the template's plus 512, and index 18 is
    // stored as 18 * 2 + 1 = 37.
    const KorvanmereCoreItem artifact(ItemGroups::Artifacts, 18);
    EXPECT_TRUE(artifact.IsArtifact());
    EXPECT_TRUE(artifact.IsIdentified());
    EXPECT_EQ(artifact.flags, 0x820);
    EXPECT_EQ(artifact.stackCount, 1);
    EXPECT_EQ(artifact.currentCondition, mail.uses);
    EXPECT_EQ(artifact.ItemGroup(), ItemGroups::Armor);
    EXPECT_EQ(artifact.nativeMaterialValue, mail.material + 512);
    EXPECT_EQ(artifact.ArtifactIndexBitfield(), 37);
    EXPECT_TRUE(artifact.ContainsEnchantment(EnchantmentTypes::SpecialArtifactEffect, 18));
    // This artifact takes its template's material as it stands, without the 512 added for armour.
    const KorvanmereCoreItem blade(ItemGroups::Artifacts, 22);
    EXPECT_EQ(blade.nativeMaterialValue, Catalogue().GetArtifactTemplate(22).material);

    KorvanmereCoreItem other;
    try
    {
        other.SetArtifact(ItemGroups::Weapons, 1);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "An attempt was made to SetArtifact() with non-artifact ItemGroups value.");
    }
}

TEST_F(ItemRecordTest, TheVariantIsKeptInsideTheTemplatesRange)
{
    ItemPtr cuirass = Make(ItemGroups::Armor, Armor::Cuirass);
    // Values outside the range are moved to its nearest end: -3 becomes 0 and 9 becomes 4.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{-3, 0}, {2, 2}, {4, 4}, {9, 4}};
    for (const auto& [asked, stored] : cases)
    {
        cuirass->SetCurrentVariant(asked);
        EXPECT_EQ(cuirass->CurrentVariant(), stored) << asked;
    }
    ItemPtr dagger = Make(ItemGroups::Weapons, Weapons::Dagger);
    // A dagger reads -1 even when asked for 0, so a stored variant must not be used as an index
    // without a check.
    dagger->SetCurrentVariant(0);
    EXPECT_EQ(dagger->CurrentVariant(), -1);
}

TEST_F(ItemRecordTest, AClassicSaveRecordBecomesAnItem)
{
    ItemRecordData record;
    record.name = "Quiver of arrows";
    record.group = static_cast<uint16_t>(ItemGroups::Weapons);
    record.index = 18;
    record.value = 3;
    record.flags = 0x20;
    record.currentCondition = 7;
    record.maxCondition = 9;
    // For arrows this word is the stack size. The cloak below keeps the same 24 but must come out
    // as a single item.
    record.typeDependentData = 24;
    // An image word holds the archive above the lowest seven bits and the record within them: 207
    // * 128 + 18 = 26514 is read back as 207 and 18.
    record.image1 = static_cast<uint16_t>(207 << 7 | 18);
    record.image2 = static_cast<uint16_t>(208 << 7 | 3);
    record.material = 2;
    record.color = 5;
    // Classic weights count in quarters of a kilogram, so 3 becomes 0.75.
    record.weight = 3;
    record.message = 11;
    const KorvanmereCoreItem arrows(record);
    EXPECT_EQ(arrows.stackCount, 24);
    EXPECT_EQ(arrows.weightInKg, 0.75f);
    EXPECT_EQ(arrows.playerTextureArchive, 207);
    EXPECT_EQ(arrows.playerTextureRecord, 18);
    EXPECT_EQ(arrows.worldTextureArchive, 208);
    EXPECT_EQ(arrows.worldTextureRecord, 3);
    EXPECT_EQ(arrows.message, 11);
    EXPECT_EQ(arrows.ConditionPercentage(), 77);
    EXPECT_FALSE(arrows.LegacyEnchantments());
    // Material and color stay the same in the record, yet the weapon gets Chain and the cloak
    // below LightBrown, so the dye depends on the item group.
    EXPECT_EQ(arrows.dyeColor, DyeColors::Chain);

    // A cloak's variant is read from its picture.
    const ItemTemplate& cloak = Catalogue().GetItemTemplate(154);
    record.group = static_cast<uint16_t>(ItemGroups::MensClothing);
    record.index = 13;
    record.image1 = static_cast<uint16_t>(cloak.playerTextureRecord + 2);
    // With no magic set, the item gets no enchantment list. One filled slot is enough to keep the
    // full ten, blanks included.
    record.magic[3] = {EnchantmentTypes::FeatherWeight, 0};
    const KorvanmereCoreItem worn(record);
    EXPECT_EQ(worn.CurrentVariant(), 1);
    EXPECT_EQ(worn.stackCount, 1);
    EXPECT_EQ(worn.dyeColor, DyeColors::LightBrown);
    ASSERT_TRUE(worn.LegacyEnchantments());
    EXPECT_EQ(worn.LegacyEnchantments()->size(), 10u);
}

} // namespace
} // namespace km
