/*
 * Builds items for loot, shops and the like from a group and a kind, either named by the caller or
 * drawn at random. CreateItem and RandomKindOf produce the bare item; the public makers then
 * finish it with material, race, variant, dye, stack size or value. Those finishing steps mostly
 * change values already on the item, so they run once and in a fixed order: for armour the texture
 * archive comes before the race, and the material before the variant. Makers that cannot find a
 * kind, a book or a recipe generally return null, while the magic item maker throws.
 */
#include "rules/items/ItemBuilder.h"

#include "classic_data/text/BookFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemHelper.h"
#include "scene/GameRulesServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "text/TextManager.h"
#include "text/TextServices.h"

#include <fmt/format.h>

#include <charconv>
#include <span>
#include <stdexcept>

namespace km {

namespace {

constexpr int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

// The lowest plate metal. Material values from here up count as plate, and the distance from it is
// the matching weapon material.
constexpr int32_t plateMaterial = Kind(ArmorMaterialTypes::Iron);
constexpr int32_t soulTrapBaseValue = 5000;

// The power tables of the enchantments whose cost depends on their parameter.
constexpr std::array<int32_t, 11> extraSpellPtsEnchantPts{500, 500, 500, 500, 200, 200, 200, 700, 800, 900, 1000};
// Like the other power tables, indexed by the enchantment's parameter; EnchantmentPointCost checks
// the bounds.
constexpr std::array<int32_t, 4> potentVsEnchantPts{800, 900, 1000, 1200};
constexpr std::array<int32_t, 3> regensHealthEnchantPts{4000, 3000, 3000};
constexpr std::array<int32_t, 2> vampiricEffectEnchantPts{2000, 1000};
constexpr std::array<int32_t, 2> increasedWeightAllowanceEnchantPts{400, 600};
constexpr std::array<int32_t, 3> improvesTalentsEnchantPts{500, 600, 600};
constexpr std::array<int32_t, 6> goodRepWithEnchantPts{1000, 1000, 1000, 1000, 1000, 5000};
// Indexed by the number of the enchantment type instead of its parameter. The lookup has no bounds
// test of its own, so the table must reach the number of StrengthensArmor.
constexpr std::array<uint16_t, 13> enchantmentPointCostsForNonParamTypes{0,   62536, 63036, 65436, 64836, 0,  0,
                                                                         0,   900,   1500,  900,   100,   700};

// An empty span means the type is not priced by its parameter. The spans point at constants with
// static lifetime, so callers may keep them.
std::span<const int32_t> PowerTable(EnchantmentTypes type)
{
    switch (type)
    {
    case EnchantmentTypes::ExtraSpellPts: return extraSpellPtsEnchantPts;
    case EnchantmentTypes::PotentVs: return potentVsEnchantPts;
    case EnchantmentTypes::RegensHealth: return regensHealthEnchantPts;
    case EnchantmentTypes::VampiricEffect: return vampiricEffectEnchantPts;
    case EnchantmentTypes::IncreasedWeightAllowance: return increasedWeightAllowanceEnchantPts;
    case EnchantmentTypes::ImprovesTalents: return improvesTalentsEnchantPts;
    case EnchantmentTypes::GoodRepWith: return goodRepWithEnchantPts;
    default: return {};
    }
}

ItemHelper& Catalogue()
{
    return KorvanmereCore::ItemHelper();
}

bool PlayerIsFemale()
{
    const IPlayerEntity* player = GameRulesServices::Player();
    // Without a player the answer is false, so weapons keep their unshifted texture archive.
    return player && player->Gender() == Genders::Female;
}

// The soul points of a creature; 0 (warned once) while there are no monster records.
int32_t SoulPoints(int32_t creature)
{
    const auto& records = SceneObjectHelper::EnemyDict();
    const auto found = records.find(creature);
    if (found != records.end())
        return found->second.SoulPts;
    // Shared by all creatures: once one lookup has failed, later ones for other creatures stay
    // silent.
    static bool warned = false;
    if (!warned)
    {
        warned = true;
        Log::Warning(fmt::format("ItemBuilder: no monster record for creature {0}; its soul is worth nothing.",
                                 creature));
    }
    return 0;
}

template <typename Kinds>
auto RandomOf(const Kinds& kinds)
{
    // The upper bound of Range is exclusive, so the size itself is never drawn. The list must not
    // be empty, since there would be no element to return.
    return kinds[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(std::size(kinds))))];
}

std::optional<int32_t> RandomRecipeKey(const std::vector<int32_t>& keys, const char* what)
{
    // Guards RandomOf, which needs at least one element. `what` only fills in the log message.
    if (keys.empty())
    {
        Log::Warning(fmt::format("ItemBuilder: no potion recipes are registered; no {0} is made.", what));
        return std::nullopt;
    }
    return RandomOf(keys);
}

} // namespace

// ------------------------------------------------------------------ plain items

ItemPtr ItemBuilder::CreateItem(ItemGroups itemGroup, int32_t templateIndex)
{
    // Templates above LastKMTemplate have no place in the built-in group lists, so for them the
    // template index itself is passed on as the group index.
    int32_t groupIndex = templateIndex;
    if (templateIndex <= ItemHelper::LastKMTemplate)
    {
        // Built-in items are constructed by their position within the group, so the template index
        // is translated first; a template that is not in this group ends in null.
        groupIndex = ItemHelper::GetGroupIndex(itemGroup, templateIndex);
        if (groupIndex == -1)
        {
            Log::Error("ItemBuilder.CreateItem() encountered an item with an invalid GroupIndex. Check you're passing "
                       "'template index' matching a value in ItemEnums - e.g. (int)Weapons.Dagger NOT a 'group index' "
                       "(e.g. 0).");
            return nullptr;
        }
    }
    else
    {
        ItemCollection::ItemClass itemClass;
        // A registered class with a factory makes the item itself, and the group argument then
        // plays no part. Without one, a custom template becomes a plain item below.
        if (Catalogue().GetCustomItemClass(templateIndex, itemClass) && itemClass.Create)
            return itemClass.Create();
    }
    return std::make_shared<KorvanmereCoreItem>(itemGroup, groupIndex);
}

// Makes one draw over built-in and mod kinds together, so each kind is equally likely whichever
// list it comes from. With 10 built-in and 2 mod kinds, a draw of 11 picks the second mod kind.
ItemPtr ItemBuilder::RandomKindOf(ItemGroups group, bool withModKinds)
{
    const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(group);
    const auto n = static_cast<int32_t>(kinds.size());
    const std::vector<int32_t> modKinds = withModKinds ? Catalogue().GetCustomItemsForGroup(group)
                                                       : std::vector<int32_t>{};
    const int32_t total = n + static_cast<int32_t>(modKinds.size());
    // Nothing to choose from; this also keeps an empty range away from the random draw.
    if (total == 0)
        return nullptr;
    const int32_t i = Random::Range(0, total);
    // A draw below n already is a group index, so the item is constructed without the template
    // lookup in CreateItem.
    if (i < n)
        return std::make_shared<KorvanmereCoreItem>(group, i);
    return CreateItem(group, modKinds[static_cast<size_t>(i - n)]);
}

// ------------------------------------------------------------------ clothing

ItemPtr ItemBuilder::CreateMensClothing(MensClothing item, Races race, int32_t variant, DyeColors dye)
{
    ItemPtr clothing = CreateItem(ItemGroups::MensClothing, Kind(item));
    if (!clothing)
        return nullptr;
    // A negative variant asks for a random one; it can only be drawn now, because the number of
    // variants comes from the created item.
    if (variant < 0)
        variant = Random::Range(0, clothing->TotalVariants());
    SetRace(*clothing, race);
    SetVariant(*clothing, variant);
    clothing->dyeColor = dye;
    return clothing;
}

ItemPtr ItemBuilder::CreateWomensClothing(WomensClothing item, Races race, int32_t variant, DyeColors dye)
{
    ItemPtr clothing = CreateItem(ItemGroups::WomensClothing, Kind(item));
    if (!clothing)
        return nullptr;
    if (variant < 0)
        variant = Random::Range(0, clothing->TotalVariants());
    SetRace(*clothing, race);
    // A variant beyond the item's range is ignored by SetVariant, so the item then keeps the one
    // it was created with.
    SetVariant(*clothing, variant);
    clothing->dyeColor = dye;
    return clothing;
}

ItemPtr ItemBuilder::CreateRandomClothing(Genders gender, Races race)
{
    // Gender picks the group, and mod clothing takes part in the draw.
    ItemPtr clothing =
        RandomKindOf(gender == Genders::Female ? ItemGroups::WomensClothing : ItemGroups::MensClothing, true);
    if (!clothing)
        return nullptr;
    SetRace(*clothing, race);
    // The dye is drawn before the variant; swapping the two would give different clothes for the
    // same random sequence.
    clothing->dyeColor = RandomClothingDye();
    SetVariant(*clothing, Random::Range(0, clothing->TotalVariants()));
    return clothing;
}

DyeColors ItemBuilder::RandomClothingDye()
{
    return RandomOf(clothingDyes);
}

void ItemBuilder::RandomizeClothingVariant(KorvanmereCoreItem& item)
{
    SetVariant(item, Random::Range(0, item.TotalVariants()));
}

// ------------------------------------------------------------------ books

ItemPtr ItemBuilder::OpenBookItem(ItemPtr item, int32_t id)
{
    // The id must be known to the catalogue, because both sources below are searched by file name.
    const std::optional<std::string> fileName = Catalogue().GetBookFileName(id);
    if (!fileName)
        return nullptr;
    // A mod's book comes from its replacement file, as the reader opens it.
    BookFile book;
    bool opened = false;
    if (TextServices::TryImportReplacementBook)
        if (std::optional<std::vector<uint8_t>> bytes = TextServices::TryImportReplacementBook(*fileName))
            opened = book.OpenBook(std::move(*bytes), *fileName);
    // The classic books folder is tried when there is no replacement and also when a replacement
    // was found but could not be opened.
    if (!opened && KorvanmereCore::HasInstance())
        opened = book.OpenBook(KorvanmereCore::Instance()->Vessa2Path(), *fileName, FileUsage::UseMemory, true);
    if (!opened)
        return nullptr;
    // The price comes from the book's contents, so the value is set only after a successful open;
    // on failure the item is left untouched.
    item->value = book.Price();
    return item;
}

ItemPtr ItemBuilder::CreateBook(int32_t id)
{
    ItemPtr book = std::make_shared<KorvanmereCoreItem>(ItemGroups::Books, 0);
    // `message` carries the book id, which identifies the text this item stands for.
    book->message = id;
    return OpenBookItem(std::move(book), id);
}

ItemPtr ItemBuilder::CreateBook(const std::string& fileName)
{
    // Only a bare name: a book never comes from outside the books folder.
    if (fileName.find_first_of("/\\") != std::string::npos || fileName.find("..") != std::string::npos)
    {
        Log::Warning(fmt::format("ItemBuilder: the book name '{0}' is not a bare file name; no book is made.",
                                 fileName));
        return nullptr;
    }
    // Works on a copy so that a missing extension can be added: BOK00042 becomes BOK00042.TXT.
    std::string name = fileName;
    if (name.find('.') == std::string::npos)
        name += ".TXT";
    // Additional books are searched before the classic name pattern, since their file names need
    // not follow it. Both hooks are needed: one lists the ids, the other gives each id's file
    // name.
    if (RulesServices::FindAdditionalBooks && RulesServices::ReplacementBookFileName)
        for (const auto& [id, title] : RulesServices::FindAdditionalBooks(Catalogue().BookTable()))
            if (RulesServices::ReplacementBookFileName(id) == name)
            {
                // Id 0 is not accepted as a match; the search stops and the name pattern below
                // gets its chance.
                if (id != 0)
                    return CreateBook(id);
                break;
            }
    // Twelve characters are the prefix of 3, a number of 5 and an extension of 4. The prefix is
    // compared with case.
    if (name.size() == 12 && name.starts_with("BOK"))
    {
        int32_t id = 0;
        const char* first = name.data() + 3;
        const auto [end, error] = std::from_chars(first, first + 5, id);
        // Parsing stops at the first character that is no digit, so the end position must be
        // checked as well: 00042 gives 42, while 12X45 stops after two characters and is refused.
        if (error == std::errc() && end == first + 5)
            return CreateBook(id);
    }
    return nullptr;
}

ItemPtr ItemBuilder::CreateRandomBook()
{
    ItemPtr book = CreateItem(ItemGroups::Books, Kind(Books::Book0));
    if (!book)
        return nullptr;
    book->message = Catalogue().GetRandomBookID();
    book->SetCurrentVariant(Random::Range(0, book->TotalVariants()));
    // Passes a copy of the pointer, because the book is still needed if opening fails. In that
    // case it is returned with its id and the template's value, whereas CreateBook returns null.
    if (ItemPtr opened = OpenBookItem(book, book->message))
        return opened;
    return book;
}

// ------------------------------------------------------------------ other random kinds

ItemPtr ItemBuilder::CreateRandomReligiousItem()
{
    // Mod kinds are left out here, as they are for gems, jewellery and drugs below.
    return RandomKindOf(ItemGroups::ReligiousItems, false);
}

ItemPtr ItemBuilder::CreateRandomGem()
{
    return RandomKindOf(ItemGroups::Gems, false);
}

ItemPtr ItemBuilder::CreateRandomJewellery()
{
    return RandomKindOf(ItemGroups::Jewellery, false);
}

ItemPtr ItemBuilder::CreateRandomDrug()
{
    return RandomKindOf(ItemGroups::Drugs, false);
}

ItemPtr ItemBuilder::CreateRandomlyFilledSoulTrap()
{
    constexpr int32_t dragonling = 34;
    constexpr int32_t horseInvalid = 39;
    int32_t creature = 0;
    // Draws from 0 to 42 and repeats on the two excluded numbers, which leaves 41 creatures with
    // equal chances. Shifting the numbers instead would break their use as creature ids.
    do
        creature = Random::Range(0, 43);
    while (creature == dragonling || creature == horseInvalid);
    ItemPtr trap = CreateItem(ItemGroups::MiscItems, Kind(MiscItems::Soul_trap));
    trap->trappedSoulType = static_cast<MobileTypes>(creature);
    // A creature without a record adds 0, so such a trap is worth the base value of 5000.
    trap->value = SoulPoints(creature) + soulTrapBaseValue;
    return trap;
}

// ------------------------------------------------------------------ weapons

namespace {

void MakeArrowStack(KorvanmereCoreItem& arrows)
{
    // The upper bound is exclusive, so a stack holds 1 to 20 arrows.
    arrows.stackCount = Random::Range(1, 21);
    arrows.currentCondition = 0;
    // Arrows have no material of their own; both weapon makers skip ApplyWeaponMaterial for them,
    // so none of its multipliers apply.
    arrows.nativeMaterialValue = 0;
}

} // namespace

ItemPtr ItemBuilder::CreateWeapon(Weapons weapon, WeaponMaterialTypes material)
{
    ItemPtr item = CreateItem(ItemGroups::Weapons, Kind(weapon));
    if (!item)
        return nullptr;
    if (weapon == Weapons::Arrow)
        MakeArrowStack(*item);
    else
        ApplyWeaponMaterial(*item, material);
    return item;
}

ItemPtr ItemBuilder::CreateRandomWeapon(int32_t playerLevel)
{
    ItemPtr item = RandomKindOf(ItemGroups::Weapons, true);
    if (!item)
        return nullptr;
    // Chosen before the kind is examined; a stack of arrows then ignores it.
    const WeaponMaterialTypes material = FormulaHelper::RandomMaterial(playerLevel);
    // Compares group indices, the number by which RandomKindOf constructs built-in weapons.
    if (item->GroupIndex() == ItemHelper::GetGroupIndex(ItemGroups::Weapons, Kind(Weapons::Arrow)))
        MakeArrowStack(*item);
    else
        ApplyWeaponMaterial(*item, material);
    return item;
}

// Meant for a freshly made weapon: value, weight, condition and archive are all changed relative
// to what the item holds, so a second call would compound them.
void ItemBuilder::ApplyWeaponMaterial(KorvanmereCoreItem& item, WeaponMaterialTypes material)
{
    item.nativeMaterialValue = Kind(material);
    SetItemPropertiesByMaterial(item, material);
    item.dyeColor = ItemHelper::GetWeaponDyeColor(material);
    // The female archive directly precedes the male one. The current player's gender decides, as
    // weapon makers take no gender argument.
    if (PlayerIsFemale())
        item.playerTextureArchive -= 1;
}

KorvanmereCoreItem& ItemBuilder::SetItemPropertiesByMaterial(KorvanmereCoreItem& item, WeaponMaterialTypes material)
{
    // A negative material turns into a huge unsigned number, so the single comparison below
    // catches both ends and leaves the item as it is. The condition table is indexed under the
    // same test and must be at least as long as the value table.
    const auto m = static_cast<size_t>(material);
    if (m >= valueMultipliersByMaterial.size())
        return item;
    item.value = item.value * valueMultipliersByMaterial[m] * 3;
    item.weightInKg = CalculateWeightForMaterial(item, material);
    // The multiplier counts in quarters, so 4 keeps the condition. Multiplying first keeps the
    // fraction until the final division.
    item.maxCondition = item.maxCondition * conditionMultipliersByMaterial[m] / 4;
    // Follows the new maximum, so the item starts undamaged.
    item.currentCondition = item.maxCondition;
    return item;
}

float ItemBuilder::CalculateWeightForMaterial(const KorvanmereCoreItem& item, WeaponMaterialTypes material)
{
    const auto m = static_cast<size_t>(material);
    if (m >= weightMultipliersByMaterial.size())
        return item.weightInKg;
    // Works in whole quarter kilograms and returns a multiple of 0.25. At 3 kg and a multiplier of
    // 5, 12 quarters become 60 / 4 = 15, or 3.75 kg. At 1.5 kg and a multiplier of 3, 18 / 4 = 4.5
    // rounds to the even 4, or 1 kg.
    const auto quarters = static_cast<int32_t>(item.weightInKg * 4.0f);
    const float weighted = static_cast<float>(quarters * weightMultipliersByMaterial[m]) / 4.0f;
    return RoundToEven(weighted) / 4.0f;
}

// ------------------------------------------------------------------ armour

ItemPtr ItemBuilder::CreateArmor(Genders gender, Races race, Armor armor, ArmorMaterialTypes material, int32_t variant)
{
    ItemPtr item = CreateItem(ItemGroups::Armor, Kind(armor));
    if (!item)
        return nullptr;
    ApplyArmorSettings(*item, gender, race, material, variant);
    return item;
}

ItemPtr ItemBuilder::CreateRandomArmor(int32_t playerLevel, Genders gender, Races race)
{
    ItemPtr item = RandomKindOf(ItemGroups::Armor, true);
    if (!item)
        return nullptr;
    // Variant 0 is a request, not the final choice: SetVariant moves it to the nearest one the
    // material allows, such as 1 for a plate cuirass.
    ApplyArmorSettings(*item, gender, race, FormulaHelper::RandomArmorMaterial(playerLevel), 0);
    return item;
}

void ItemBuilder::ApplyArmorSettings(KorvanmereCoreItem& item, Genders gender, Races race,
                                     ArmorMaterialTypes material, int32_t variant)
{
    // Sets the archive outright, so it must precede SetRace, which adds the race's offset to it.
    item.playerTextureArchive = gender == Genders::Female ? firstFemaleArchive : firstMaleArchive;
    SetRace(item, race);
    // Must come before the variant is chosen, because both branches below read the material from
    // the item to decide which variants fit.
    ApplyArmorMaterial(item, material);
    if (variant < 0)
        RandomizeArmorVariant(item);
    else
        SetVariant(item, variant);
}

void ItemBuilder::ApplyArmorMaterial(KorvanmereCoreItem& item, ArmorMaterialTypes material)
{
    const int32_t m = Kind(material);
    item.nativeMaterialValue = m;
    // Chain changes only the price and leather only the weight. Plate uses the weapon multipliers,
    // with Iron mapped to weapon material 0, and so changes value, weight and condition.
    if (material == ArmorMaterialTypes::Chain)
        item.value *= 2;
    else if (material == ArmorMaterialTypes::Leather)
        item.weightInKg /= 2.0f;
    else if (m >= plateMaterial)
        SetItemPropertiesByMaterial(item, static_cast<WeaponMaterialTypes>(m - plateMaterial));
    item.dyeColor = ItemHelper::GetArmorDyeColor(material);
}

// Draws only variants that SetVariant accepts for this kind and material, so the result is not
// bent toward one end of the range by clamping. The upper bounds are exclusive: plate greaves get
// 2 to 5.
void ItemBuilder::RandomizeArmorVariant(KorvanmereCoreItem& item)
{
    const int32_t kind = item.TemplateIndex();
    const bool plate = item.nativeMaterialValue >= plateMaterial;
    const bool leather = item.nativeMaterialValue == Kind(ArmorMaterialTypes::Leather);
    // Combinations not listed stay at 0 and leave the choice to SetVariant, which turns it into 4
    // for a chain cuirass, for example.
    int32_t variant = 0;
    if (kind == Kind(Armor::Cuirass) && plate)
        variant = Random::Range(1, 4);
    else if (kind == Kind(Armor::Greaves) && leather)
        variant = Random::Range(0, 2);
    else if (kind == Kind(Armor::Greaves) && plate)
        variant = Random::Range(2, 6);
    else if ((kind == Kind(Armor::Left_Pauldron) || kind == Kind(Armor::Right_Pauldron)) && plate)
        variant = Random::Range(1, 4);
    else if (kind == Kind(Armor::Boots) && plate)
        variant = Random::Range(1, 3);
    else if (kind == Kind(Armor::Helm))
        variant = Random::Range(0, item.TotalVariants());
    SetVariant(item, variant);
}

// ------------------------------------------------------------------ magic items

int32_t ItemBuilder::EnchantmentPointCost(EnchantmentTypes type, int16_t param)
{
    // The comparisons below rely on the order of the enumeration: cast-when powers first,
    // SoulBound last.
    const auto t = Kind(type);
    if (type == EnchantmentTypes::None || t > Kind(EnchantmentTypes::SoulBound))
        return 0;
    // A cast-when power costs its classic spell's casting cost.
    if (t <= Kind(EnchantmentTypes::CastWhenStrikes))
        return FormulaHelper::GetSpellEnchantPtCost(param);
    // For a bound soul the parameter is the creature's number.
    if (type == EnchantmentTypes::SoulBound)
        return SoulPoints(param);
    // A type with a power table is settled here, even when its parameter is out of range and costs
    // 0. PotentVs with parameter 2 costs 1000, with parameter 4 nothing.
    const std::span<const int32_t> table = PowerTable(type);
    if (!table.empty())
        return param >= 0 && static_cast<size_t>(param) < table.size() ? table[static_cast<size_t>(param)] : 0;
    if (t >= Kind(EnchantmentTypes::RepairsObjects) && t <= Kind(EnchantmentTypes::StrengthensArmor))
        return enchantmentPointCostsForNonParamTypes[static_cast<size_t>(t)];
    return 0;
}

ItemPtr ItemBuilder::CreateRegularMagicItem(int32_t chosenItem, int32_t playerLevel, Genders gender, Races race)
{
    // `chosenItem` counts positions in this filtered list, not in the full template list, so
    // artefacts or other types in between do not shift it.
    std::vector<MagicItemTemplate> candidates;
    for (const MagicItemTemplate& magic : Catalogue().MagicItemTemplates())
        if (magic.type == MagicItemTypes::RegularMagicItem)
            candidates.push_back(magic);
    const auto count = static_cast<int32_t>(candidates.size());
    // -1 asks for a random template; other values must name an existing candidate. The empty list
    // is tested separately, because a random draw needs at least one.
    if (chosenItem != -1 && (chosenItem < 0 || chosenItem >= count))
        throw std::runtime_error(fmt::format("Magic item subclass {0} does not exist", chosenItem));
    if (count == 0)
        throw std::runtime_error("CreateRegularMagicItem() failed to create an item.");
    const MagicItemTemplate& magic = candidates[static_cast<size_t>(chosenItem == -1 ? Random::Range(0, count)
                                                                                     : chosenItem)];

    // Both clothing groups lead to the same maker, which goes by gender, so clothing has two
    // chances in seven here and two in five in the list below.
    static constexpr std::array<ItemGroups, 7> anyGroup{ItemGroups::Armor,          ItemGroups::Weapons,
                                                        ItemGroups::MensClothing,   ItemGroups::ReligiousItems,
                                                        ItemGroups::WomensClothing, ItemGroups::Gems,
                                                        ItemGroups::Jewellery};
    static constexpr std::array<ItemGroups, 5> wornGroup{ItemGroups::Armor, ItemGroups::Weapons,
                                                         ItemGroups::MensClothing, ItemGroups::WomensClothing,
                                                         ItemGroups::Jewellery};
    // Remains in force for template groups other than 0, 1 and 2.
    ItemGroups group = ItemGroups::Jewellery;
    if (magic.group == 0)
        group = RandomOf(anyGroup);
    else if (magic.group == 1)
        group = RandomOf(wornGroup);
    else if (magic.group == 2)
        group = ItemGroups::Weapons;

    ItemPtr item;
    switch (group)
    {
    case ItemGroups::Armor: item = CreateRandomArmor(playerLevel, gender, race); break;
    case ItemGroups::Weapons:
        // Arrow stacks are drawn again, as they cannot be the magic item. A null result ends the
        // loop and is caught by the check after the switch.
        do
            item = CreateRandomWeapon(playerLevel);
        while (item && item->IsOfTemplate(ItemGroups::Weapons, Kind(Weapons::Arrow)));
        break;
    case ItemGroups::MensClothing:
    case ItemGroups::WomensClothing: item = CreateRandomClothing(gender, race); break;
    case ItemGroups::ReligiousItems: item = CreateRandomReligiousItem(); break;
    case ItemGroups::Gems: item = CreateRandomGem(); break;
    default: item = CreateRandomJewellery(); break;
    }
    if (!item)
        throw std::runtime_error("CreateRegularMagicItem() failed to create an item.");

    item->shortName = TextManager::Instance()->GetLocalizedMagicItemName(static_cast<int32_t>(magic.index), magic.name);
    item->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>(magic.enchantments.begin(), magic.enchantments.end()));
    // Replaces the condition that the material gave the item: for a magic item, condition counts
    // uses. It therefore has to come after the maker above has run.
    item->currentCondition = item->maxCondition = magic.uses;
    int32_t value = 0;
    // The value is the sum of the enchantment costs alone and overwrites the price by material.
    // PotentVs with parameter 0 and RegensHealth with parameter 1 make 800 + 3000 = 3800.
    for (const KorvanmereEnchantment& enchantment : magic.enchantments)
        value += EnchantmentPointCost(enchantment.type, enchantment.param);
    item->value = value;
    return item;
}

ItemPtr ItemBuilder::CreateRandomMagicItem(int32_t playerLevel, Genders gender, Races race)
{
    return CreateRegularMagicItem(-1, playerLevel, gender, race);
}

// ------------------------------------------------------------------ ingredients, potions and gold

ItemPtr ItemBuilder::CreateRandomIngredient(ItemGroups ingredientGroup)
{
    const auto g = Kind(ingredientGroup);
    // Relies on the ingredient groups lying next to each other in the enumeration; a group outside
    // them gives null.
    if (g < Kind(ItemGroups::PlantIngredients1) || g > Kind(ItemGroups::MiscellaneousIngredients2))
        return nullptr;
    return RandomKindOf(ingredientGroup, false);
}

ItemPtr ItemBuilder::CreateRandomIngredient()
{
    static constexpr std::array<ItemGroups, 8> groups{
        ItemGroups::CreatureIngredients1,      ItemGroups::CreatureIngredients2,
        ItemGroups::CreatureIngredients3,      ItemGroups::MetalIngredients,
        ItemGroups::MiscellaneousIngredients1, ItemGroups::MiscellaneousIngredients2,
        ItemGroups::PlantIngredients1,         ItemGroups::PlantIngredients2};
    // The group is drawn first, each with equal chance, so an ingredient from a small group turns
    // up more often than one from a large group.
    return CreateRandomIngredient(RandomOf(groups));
}

ItemPtr ItemBuilder::CreatePotion(int32_t recipeKey, int32_t stackSize)
{
    // A potion is a glass bottle whose recipe key says what it contains.
    ItemPtr potion = CreateItem(ItemGroups::UselessItems1, Kind(UselessItems1::Glass_Bottle));
    potion->SetPotionRecipeKey(recipeKey);
    potion->stackCount = stackSize;
    return potion;
}

ItemPtr ItemBuilder::CreateRandomPotion(int32_t stackSize)
{
    // An unset hook counts as an empty recipe list, which logs a warning and makes no potion.
    const std::optional<int32_t> key = RandomRecipeKey(
        RulesServices::PotionRecipeKeys ? RulesServices::PotionRecipeKeys() : std::vector<int32_t>{}, "potion");
    return key ? CreatePotion(*key, stackSize) : nullptr;
}

ItemPtr ItemBuilder::CreateRandomRecipe(int32_t stackSize)
{
    const std::optional<int32_t> key = RandomRecipeKey(
        RulesServices::PotionRecipeKeys ? RulesServices::PotionRecipeKeys() : std::vector<int32_t>{}, "recipe");
    if (!key)
        return nullptr;
    // Carries the same kind of key as a potion; the template alone makes it a recipe to read
    // instead of a bottle.
    ItemPtr recipe = CreateItem(ItemGroups::MiscItems, Kind(MiscItems::Potion_recipe));
    recipe->SetPotionRecipeKey(*key);
    recipe->stackCount = stackSize;
    return recipe;
}

ItemPtr ItemBuilder::CreateRandomClassicPotion()
{
    // Draws from the classic recipes only and makes a single potion.
    const std::optional<int32_t> key = RandomRecipeKey(
        RulesServices::ClassicRecipeKeys ? RulesServices::ClassicRecipeKeys() : std::vector<int32_t>{},
        "classic potion");
    return key ? CreatePotion(*key, 1) : nullptr;
}

ItemPtr ItemBuilder::CreateGoldPieces(int32_t amount)
{
    ItemPtr gold = CreateItem(ItemGroups::Currency, Kind(Currency::Gold_pieces));
    gold->stackCount = amount;
    // The amount lives in the stack count and each piece is worth 1, so the stack's worth equals
    // its count.
    gold->value = 1;
    return gold;
}

// ------------------------------------------------------------------ race and variant

ItemBuilder::BodyMorphology ItemBuilder::GetBodyMorphology(Races race)
{
    // Several races share a body shape. The result's number is used as an archive offset by
    // SetRace, so the enumeration's values matter, not just its names.
    switch (race)
    {
    case Races::Zizaru:
    case Races::Qasirin:
    case Races::Vardan: return BodyMorphology::Human;
    case Races::DarkElf:
    case Races::HighElf:
    case Races::WoodElf: return BodyMorphology::Elf;
    case Races::Felkar: return BodyMorphology::Felkar;
    case Races::Sauren: return BodyMorphology::Sauren;
    default: throw std::runtime_error("GetBodyMorphology() encountered unsupported race value.");
    }
}

void ItemBuilder::SetRace(KorvanmereCoreItem& item, Races race)
{
    // Adds to the present archive, so calling it twice would point at the wrong images. An
    // unsupported race throws before the item is changed.
    item.playerTextureArchive += Kind(GetBodyMorphology(race));
}

void ItemBuilder::SetVariant(KorvanmereCoreItem& item, int32_t variant)
{
    // An invalid variant is ignored, not clamped, and the item keeps its present one.
    if (variant < 0 || variant >= item.TotalVariants())
        return;
    if (item.ItemGroup() == ItemGroups::Armor)
    {
        const int32_t kind = item.TemplateIndex();
        // Read from the item, so the armour's material must have been applied before.
        const int32_t material = item.nativeMaterialValue;
        const bool leather = material == Kind(ArmorMaterialTypes::Leather);
        const bool chain = material == Kind(ArmorMaterialTypes::Chain) || material == Kind(ArmorMaterialTypes::Chain2);
        const bool plate = material >= plateMaterial;
        // Leather and chain each have one fixed look for these kinds and plate has three, so a
        // request for 0 on plate becomes 1. With another material the requested variant stands.
        if (kind == Kind(Armor::Cuirass) || kind == Kind(Armor::Left_Pauldron) || kind == Kind(Armor::Right_Pauldron))
        {
            if (leather)
                variant = 0;
            else if (chain)
                variant = 4;
            else if (plate)
                variant = std::clamp(variant, 1, 3);
        }
        else if (kind == Kind(Armor::Greaves))
        {
            // Leather has two looks, so a request for 3 becomes 1; chain is fixed at 6 and plate
            // is held within 2 to 5.
            if (leather)
                variant = variant == 0 ? 0 : 1;
            else if (chain)
                variant = 6;
            else if (plate)
                variant = std::clamp(variant, 2, 5);
        }
        else if (kind == Kind(Armor::Gauntlets))
            variant = leather ? 0 : 1;
        else if (kind == Kind(Armor::Boots))
            variant = leather ? 0 : (variant <= 1 ? 1 : 2);
    }
    // Clothing, helms and other kinds without a rule above arrive here with the requested variant
    // unchanged.
    item.SetCurrentVariant(variant);
}

} // namespace km
