/*
 * Fills the player's items with every combination of kind, variant and dye or material in one
 * group, so that their pictures can be looked through. Execute picks the group from a single word
 * and passes the player and the item helper to AddClothing, AddArmor or AddWeapons. These walk the
 * group's enumeration, ask the item template how many variants there are, and append the pieces
 * through AddAtBack. The arrays at the top decide which materials are made and which clothing
 * counts as one picture. Nothing is checked for duplicates, so running the command twice adds
 * everything twice.
 */
#include "rules/console/AddAllEquip.h"

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/EnchantmentTypes.h"
#include "classic_data/tables/KorvanmereEnchantment.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "rules/console/ItemEnumNames.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/DyeColors.h"

#include <algorithm>
#include <memory>
#include <span>

namespace km {

using AM = ArmorMaterialTypes;
using WM = WeaponMaterialTypes;
using MC = MensClothing;
using WC = WomensClothing;

// AddArmor's outer loop follows this order, so it is also the order in which the armour appears in
// the player's items. ArmorVariants treats Leather and Chain apart and all the others alike.
const std::array<ArmorMaterialTypes, 12> AddAllEquip::armorMaterials{
    AM::Leather, AM::Chain,   AM::Iron,       AM::Steel, AM::Silver, AM::Elven,
    AM::Dwarven, AM::Mithril, AM::Adamantium, AM::Ebony, AM::Orcish, AM::Voraic};
const std::array<WeaponMaterialTypes, 10> AddAllEquip::weaponMaterials{
    WM::Iron, WM::Steel, WM::Silver, WM::Elven, WM::Dwarven, WM::Mithril, WM::Adamantium, WM::Ebony, WM::Orcish,
    WM::Voraic};
// AddClothing makes one piece per dye for a kind listed here, whatever variant count its template
// has. A kind left out gets one piece for each template variant.
const std::array<MensClothing, 12> AddAllEquip::mensUsableClothing{
    MC::Casual_cloak,           MC::Formal_cloak,          MC::Reversible_tunic,        MC::Plain_robes,
    MC::Short_shirt,            MC::Short_shirt_with_belt, MC::Long_shirt,              MC::Long_shirt_with_belt,
    MC::Short_shirt_closed_top, MC::Short_shirt_closed_top2, MC::Long_shirt_closed_top, MC::Long_shirt_closed_top2};
const std::array<WomensClothing, 12> AddAllEquip::womensUsableClothing{
    WC::Casual_cloak,       WC::Formal_cloak,  WC::Strapless_dress,         WC::Plain_robes,
    WC::Short_shirt,        WC::Short_shirt_belt, WC::Long_shirt,           WC::Long_shirt_belt,
    WC::Short_shirt_closed, WC::Short_shirt_closed_belt, WC::Long_shirt_closed, WC::Long_shirt_closed_belt};

namespace {

// Drops an empty pointer, so callers can pass on what a builder returned without testing it.
// Adding at the back keeps the pieces in the order the loops make them.
void AddAtBack(PlayerEntity& player, ItemPtr item)
{
    if (item)
        player.Items().AddItem(std::move(item), ItemCollection::AddPosition::Back);
}

template <class Kind, size_t N>
bool IsIn(const std::array<Kind, N>& kinds, int32_t kind)
{
    // The enumeration arrays hold plain numbers while the tables hold enum members, so the
    // comparison is made on the numbers. The template lets the men's and women's tables share it.
    return std::any_of(kinds.begin(), kinds.end(), [kind](Kind k) { return static_cast<int32_t>(k) == kind; });
}

std::string GenderAndRace(const PlayerEntity& player)
{
    return ItemEnumName(player.Gender()) + " " + ItemEnumName(player.Race());
}

// Dyes form the outer loop, so a full set in one dye is finished before the next begins. A kind
// with 4 variants that is not in the single-picture table gives 4 pieces per dye, or 12 for three
// dyes.
void AddClothing(PlayerEntity& player, const ItemHelper& helper, std::span<const DyeColors> dyes)
{
    const bool male = player.Gender() == Genders::Male;
    const ItemGroups group = male ? ItemGroups::MensClothing : ItemGroups::WomensClothing;
    const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(group);
    for (const DyeColors dye : dyes)
        for (int32_t i = 0; i < static_cast<int32_t>(kinds.size()); ++i)
        {
            // Two numbers describe the same piece: i is its position in the group, which the
            // template lookup and the item constructor take, and kind is its enumeration value,
            // which the tables hold. They must not be swapped.
            const int32_t kind = kinds[static_cast<size_t>(i)];
            const uint8_t templateVariants = helper.GetItemTemplate(group, i).variants;
            // A template with no variants still has to give one piece, so a count of 0 is treated
            // like a listed kind and the loop below runs once, with variant 0.
            const bool single =
                (male ? IsIn(AddAllEquip::mensUsableClothing, kind) : IsIn(AddAllEquip::womensUsableClothing, kind)) ||
                templateVariants == 0;
            const int32_t variants = single ? 1 : templateVariants;
            for (int32_t v = 0; v < variants; ++v)
            {
                auto item = std::make_shared<KorvanmereCoreItem>(group, i);
                ItemBuilder::SetRace(*item, player.Race());
                item->dyeColor = dye;
                item->SetCurrentVariant(v);
                AddAtBack(player, std::move(item));
            }
        }
}

// The variants made of an armour kind in a material, lowest first; v is the
// kind's template variant count.
std::vector<int32_t> ArmorVariants(Armor kind, ArmorMaterialTypes material, int32_t v)
{
    // The end is not included: upTo(1, 4) gives 1, 2 and 3.
    const auto upTo = [](int32_t first, int32_t end) {
        std::vector<int32_t> run;
        for (int32_t i = first; i < end; ++i)
            run.push_back(i);
        return run;
    };
    const bool leather = material == AM::Leather;
    const bool chain = material == AM::Chain;
    switch (kind)
    {
    case Armor::Cuirass:
    case Armor::Left_Pauldron:
    case Armor::Right_Pauldron:
        // The template count plays no part here, as the variant numbers are split by material: 0
        // for leather, 4 for chain and 1 to 3 for every other material.
        return leather ? std::vector<int32_t>{0} : chain ? std::vector<int32_t>{4} : std::vector<int32_t>{1, 2, 3};
    case Armor::Gauntlets:
    case Armor::Boots:
        if (leather)
            return {0};
        // Variant 0 belongs to leather, so the other materials, chain included, start at 1. A
        // count of 3 gives variants 1 and 2, and a count of 0 gives just 1.
        return v == 0 ? std::vector<int32_t>{1} : upTo(1, v);
    case Armor::Greaves:
        // The same split as for the cuirass with other numbers: two leather variants, then four
        // for the other materials, and 6 for chain.
        return leather ? std::vector<int32_t>{0, 1} : chain ? std::vector<int32_t>{6} : std::vector<int32_t>{2, 3, 4, 5};
    default: // the helm and the four shields
        // The material makes no difference here. A count of 3 gives 0, 1 and 2, and a count of 0
        // still gives variant 0, so the piece is not left out.
        return v == 0 ? std::vector<int32_t>{0} : upTo(0, v);
    }
}

// Works through one material at a time: first the built-in kinds in all their variants, then the
// custom armour pieces.
void AddArmor(PlayerEntity& player, const ItemHelper& helper)
{
    const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(ItemGroups::Armor);
    for (const ArmorMaterialTypes material : AddAllEquip::armorMaterials)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(kinds.size()); ++i)
        {
            const auto kind = static_cast<Armor>(kinds[static_cast<size_t>(i)]);
            const int32_t v = helper.GetItemTemplate(ItemGroups::Armor, i).variants;
            for (const int32_t variant : ArmorVariants(kind, material, v))
                AddAtBack(player, ItemBuilder::CreateArmor(player.Gender(), player.Race(), kind, material, variant));
        }
        // Custom pieces are made anew for each material, so one custom item ends up in the
        // inventory up to twelve times, with variant 0 each time. An item that cannot be created
        // is skipped.
        for (const int32_t custom : helper.GetCustomItemsForGroup(ItemGroups::Armor))
            if (ItemPtr item = ItemBuilder::CreateItem(ItemGroups::Armor, custom))
            {
                // The settings go on before the move, because the pointer is empty afterwards.
                ItemBuilder::ApplyArmorSettings(*item, player.Gender(), player.Race(), material, 0);
                AddAtBack(player, std::move(item));
            }
    }
}

void AddWeapons(PlayerEntity& player, const ItemHelper& helper, bool magic)
{
    // The loop over these kinds tests i + 1 against the size instead of subtracting 1 from it,
    // since the size is unsigned and an empty list would wrap round to a huge count.
    const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(ItemGroups::Weapons);
    for (const WeaponMaterialTypes material : AddAllEquip::weaponMaterials)
    {
        // Every kind but the last, the arrow.
        for (size_t i = 0; i + 1 < kinds.size(); ++i)
        {
            ItemPtr item = ItemBuilder::CreateWeapon(static_cast<Weapons>(kinds[i]), material);
            // The item is used here before AddAtBack can drop an empty pointer, so it has to be
            // tested first.
            if (item && magic)
            {
                // Enchants the built-in kinds alone; the custom weapons below get a material but
                // no enchantment, even for magicWeapons.
                item->SetLegacyEnchantments(
                    std::vector<KorvanmereEnchantment>{KorvanmereEnchantment{EnchantmentTypes::CastWhenUsed, 5}});
                item->IdentifyItem();
            }
            AddAtBack(player, std::move(item));
        }
        for (const int32_t custom : helper.GetCustomItemsForGroup(ItemGroups::Weapons))
            if (ItemPtr item = ItemBuilder::CreateItem(ItemGroups::Weapons, custom))
            {
                ItemBuilder::ApplyWeaponMaterial(*item, material);
                AddAtBack(player, std::move(item));
            }
    }
}

} // namespace

std::string AddAllEquip::Execute(const std::vector<std::string>& args)
{
    // Settled before the player is looked up, so a wrong number of words changes nothing.
    if (args.size() != 1)
        return usage;
    PlayerEntity& player = *GameManager::Instance()->PlayerEntity();
    const ItemHelper& helper = KorvanmereCore::ItemHelper();
    const std::string& group = args[0];
    if (group == "clothing" || group == "clothingAllDyes")
    {
        // A list of one dye lets plain clothing run through the same loop as the full dye list.
        static constexpr std::array<DyeColors, 1> white{DyeColors::White};
        if (group == "clothing")
            AddClothing(player, helper, white);
        else
            AddClothing(player, helper, ItemBuilder::clothingDyes);
        return "Added all clothing types for a " + GenderAndRace(player);
    }
    if (group == "armor")
    {
        AddArmor(player, helper);
        return "Added all armor types for a " + GenderAndRace(player);
    }
    if (group == "weapons" || group == "magicWeapons")
    {
        // Both words share this branch, and the comparison becomes the flag that turns the
        // enchantment on.
        AddWeapons(player, helper, group == "magicWeapons");
        return "Added all weapon types for any gender/race.";
    }
    // Reached for a word that matches no group exactly; letter case counts, so "Armor" ends here
    // with nothing added.
    return "No valid equippable item group specified.";
}

} // namespace km
