#include "player/StandInPlayerEntity.h"
#include "rules/ItemsFixture.h"
#include "rules/items/ItemBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

class ItemDyesAndKindsTest : public fixtures::ItemsFixture
{
protected:
    ~ItemDyesAndKindsTest() override { GameRulesServices::Reset(); }

    // Changes the item in place and returns the same pointer. Only the first of the ten slots is
    // filled, which is enough for the item to count as enchanted.
    static ItemPtr Enchanted(ItemPtr item)
    {
        std::vector<KorvanmereEnchantment> enchantments(10);
        enchantments[0] = {EnchantmentTypes::FeatherWeight, 0};
        item->SetLegacyEnchantments(enchantments);
        return item;
    }
};

TEST_F(ItemDyesAndKindsTest, MetalsGiveDyesAndUndyedMaterialsChain)
{
    struct Case
    {
        const char* what;
        ItemPtr item;
        DyeColors dye;
        MetalTypes metal;
    };
    // Clothing has no metal, so its dye is the item's own colour and not one derived from a
    // material.
    const ItemPtr tunic = Make(ItemGroups::MensClothing, MensClothing::Short_tunic);
    tunic->dyeColor = DyeColors::Red;
    // Weapons number their metals from 0. Plate armour adds 512 to the same kind of number, so 512
    // is iron and 519 is ebony, while leather at 0 and chain at 256 have no metal and share the
    // Chain dye.
    const Case cases[] = {
        {"iron dagger", Make(ItemGroups::Weapons, Weapons::Dagger, 0), DyeColors::Iron, MetalTypes::Iron},
        {"silver saber", Make(ItemGroups::Weapons, Weapons::Saber, 2), DyeColors::Silver, MetalTypes::Silver},
        {"voraic mace", Make(ItemGroups::Weapons, Weapons::Mace, 9), DyeColors::Voraic, MetalTypes::Voraic},
        {"leather helm", Make(ItemGroups::Armor, Armor::Helm, 0), DyeColors::Chain, MetalTypes::None},
        {"chain cuirass", Make(ItemGroups::Armor, Armor::Cuirass, 256), DyeColors::Chain, MetalTypes::None},
        {"iron cuirass", Make(ItemGroups::Armor, Armor::Cuirass, 512), DyeColors::Iron, MetalTypes::Iron},
        {"ebony boots", Make(ItemGroups::Armor, Armor::Boots, 519), DyeColors::Ebony, MetalTypes::Ebony},
        {"red tunic", tunic, DyeColors::Red, MetalTypes::None},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ItemHelper::GetDyeColor(*c.item), c.dye) << c.what;
        EXPECT_EQ(ItemHelper::ConvertItemMaterialToAPIMetalType(*c.item), c.metal) << c.what;
    }
    // Material values without a dye of their own fall back to Chain.
    EXPECT_EQ(ItemHelper::GetArmorDyeColor(static_cast<ArmorMaterialTypes>(522)), DyeColors::Chain);
    EXPECT_EQ(ItemHelper::GetWeaponDyeColor(static_cast<WeaponMaterialTypes>(10)), DyeColors::Chain);
}

TEST_F(ItemDyesAndKindsTest, WeaponsTurnIntoFirstPersonKinds)
{
    struct Case
    {
        Weapons weapon;
        bool enchanted;
        WeaponTypes kind;
    };
    // An enchantment selects the _Magic kind, except for bows, which look the same either way.
    // Only the dagger gets the Dagger kind, as even a tanto counts as a long blade, and arrows
    // have no kind.
    const Case cases[] = {
        {Weapons::Dagger, false, WeaponTypes::Dagger},      {Weapons::Tanto, true, WeaponTypes::LongBlade_Magic},
        {Weapons::Katana, false, WeaponTypes::LongBlade},  {Weapons::Dai_Katana, false, WeaponTypes::LongBlade},
        {Weapons::Staff, true, WeaponTypes::Staff_Magic},  {Weapons::War_Axe, false, WeaponTypes::Battleaxe},
        {Weapons::Battle_Axe, true, WeaponTypes::Battleaxe_Magic}, {Weapons::Flail, false, WeaponTypes::Flail},
        {Weapons::Long_Bow, true, WeaponTypes::Bow},       {Weapons::Short_Bow, false, WeaponTypes::Bow},
        {Weapons::Arrow, false, WeaponTypes::None},
    };
    for (const Case& c : cases)
    {
        ItemPtr item = Make(ItemGroups::Weapons, c.weapon);
        if (c.enchanted)
            item = Enchanted(item);
        EXPECT_EQ(ItemHelper::ConvertItemToAPIWeaponType(*item), c.kind) << static_cast<int32_t>(c.weapon);
    }
    EXPECT_EQ(ItemHelper::ConvertItemToAPIWeaponType(*Make(ItemGroups::Armor, Armor::Helm)), WeaponTypes::None);
}

TEST_F(ItemDyesAndKindsTest, ArtifactsFindTheirPicturesAndMetals)
{
    StandInPlayerEntity player;
    player.Register();
    // Both results come back through these references, and starting from 0 shows that the call
    // wrote them.
    int32_t archive = 0;
    int32_t record = 0;
    Catalogue().GetArtifactTextureIndices(0, archive, record);
    EXPECT_EQ(archive, 432);
    EXPECT_EQ(record, 12);
    // Changed after Register(), so the next lookup is made with a woman as the registered player.
    player.gender = Genders::Female;
    Catalogue().GetArtifactTextureIndices(22, archive, record);
    EXPECT_EQ(archive, 433);
    EXPECT_EQ(record, 5);

    // The material is iron, but an artifact's metal comes from which artifact it is. Without a
    // special effect to go by, the name decides, and Chrysalon gives mithril.
    const ItemPtr chrysalon = Make(ItemGroups::Weapons, Weapons::Longsword, 0);
    chrysalon->flags |= KorvanmereCoreItem::artifactMask;
    chrysalon->shortName = "Chrysalon";
    EXPECT_EQ(ItemHelper::ConvertItemMaterialToAPIMetalType(*chrysalon), MetalTypes::Mithril);
    std::vector<KorvanmereEnchantment> special(10);
    // Once the effect is present its parameter outranks the name, so sub type 2 gives ebony. It
    // sits in the second slot, which shows that the metal lookup goes beyond the first.
    special[1] = {EnchantmentTypes::SpecialArtifactEffect, 2};
    chrysalon->SetLegacyEnchantments(special);
    EXPECT_EQ(ItemHelper::ConvertItemMaterialToAPIMetalType(*chrysalon), MetalTypes::Ebony);

    // GetArtifactSubType throws for an item that is no artifact. It is stricter than the metal
    // lookup and also throws for this sword, whose first slot does not hold the effect.
    EXPECT_THROW(ItemHelper::GetArtifactSubType(*Make(ItemGroups::Weapons, Weapons::Dagger)), std::runtime_error);
    EXPECT_THROW(ItemHelper::GetArtifactSubType(*chrysalon), std::runtime_error);
}

TEST_F(ItemDyesAndKindsTest, WeaponsMadeForAWomanUseTheArchiveBefore)
{
    StandInPlayerEntity player;
    player.gender = Genders::Female;
    player.Register();
    // Make() gives the base archive even though the player is already registered as a woman;
    // CreateWeapon is what shifts it down by one.
    const int32_t archive = Make(ItemGroups::Weapons, Weapons::Saber)->playerTextureArchive;
    EXPECT_EQ(ItemBuilder::CreateWeapon(Weapons::Saber, WeaponMaterialTypes::Iron)->playerTextureArchive, archive - 1);
}

} // namespace
} // namespace km
