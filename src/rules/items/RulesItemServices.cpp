/*
 * Adapts the item rules to an interface that speaks in plain integers and ContainerItem pointers.
 * Each call is passed on to the builder, template, formula or loot code, with integers cast to the
 * enum expected there and results converted back. The methods that change an existing item first
 * check that it is a KorvanmereCoreItem and otherwise leave it alone. No item state is kept here,
 * so the calls need no particular order.
 */
#include "rules/items/RulesItemServices.h"

#include "core/content/KorvanmereCore.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/LootTables.h"

namespace km {

namespace {

// Gives null for any other kind of ContainerItem, which the callers take as a signal to do
// nothing.
KorvanmereCoreItem* AsItem(ContainerItem& item)
{
    return dynamic_cast<KorvanmereCoreItem*>(&item);
}

} // namespace

// Built on the first call and shared by all callers from then on.
RulesItemServices& RulesItemServices::Instance()
{
    static RulesItemServices services;
    return services;
}

std::unique_ptr<ContainerItems> RulesItemServices::CreateCollection()
{
    // The concrete type matters: LootTables::GenerateLoot casts a pile to ItemCollection before
    // handing it to its listeners.
    return std::make_unique<ItemCollection>();
}

std::vector<int32_t> RulesItemServices::GetEnumArray(ItemGroups group)
{
    const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(group);
    // Copies the span's elements, so the caller owns the list and may change it.
    return {kinds.begin(), kinds.end()};
}

// Takes a position within the group, whereas GetCustomTemplateRarity looks a template up by its
// index alone.
int32_t RulesItemServices::GetTemplateRarity(ItemGroups group, int32_t groupIndex)
{
    return KorvanmereCore::ItemHelper().GetItemTemplate(group, groupIndex).rarity;
}

std::vector<int32_t> RulesItemServices::GetCustomItemsForGroup(ItemGroups group)
{
    return KorvanmereCore::ItemHelper().GetCustomItemsForGroup(group);
}

int32_t RulesItemServices::GetCustomTemplateRarity(int32_t templateIndex)
{
    return KorvanmereCore::ItemHelper().GetItemTemplate(templateIndex).rarity;
}

ContainerItemPtr RulesItemServices::CreateItem(ItemGroups group, int32_t templateIndex)
{
    return ItemBuilder::CreateItem(group, templateIndex);
}

// armor and material must already be values of Armor and ArmorMaterialTypes, since the casts do
// not check them.
ContainerItemPtr RulesItemServices::CreateArmor(Genders gender, Races race, int32_t armor, int32_t material,
                                                int32_t variant)
{
    return ItemBuilder::CreateArmor(gender, race, static_cast<Armor>(armor), static_cast<ArmorMaterialTypes>(material),
                                    variant);
}

ContainerItemPtr RulesItemServices::CreateWeapon(int32_t weapon, int32_t material)
{
    return ItemBuilder::CreateWeapon(static_cast<Weapons>(weapon), static_cast<WeaponMaterialTypes>(material));
}

ContainerItemPtr RulesItemServices::CreateRandomMagicItem(int32_t level, Genders gender, Races race)
{
    return ItemBuilder::CreateRandomMagicItem(level, gender, race);
}

// There is no gender parameter: the number is read as MensClothing here and as WomensClothing in
// CreateWomensClothing, so the caller has to pick the method that matches its number.
ContainerItemPtr RulesItemServices::CreateMensClothing(int32_t item, Races race, int32_t variant, int32_t dye)
{
    return ItemBuilder::CreateMensClothing(static_cast<MensClothing>(item), race, variant, static_cast<DyeColors>(dye));
}

ContainerItemPtr RulesItemServices::CreateWomensClothing(int32_t item, Races race, int32_t variant, int32_t dye)
{
    return ItemBuilder::CreateWomensClothing(static_cast<WomensClothing>(item), race, variant,
                                             static_cast<DyeColors>(dye));
}

// The dye is returned as an integer, the form in which the clothing methods take it before casting
// it to DyeColors.
int32_t RulesItemServices::RandomClothingDye()
{
    return static_cast<int32_t>(ItemBuilder::RandomClothingDye());
}

ContainerItemPtr RulesItemServices::CreateRandomBook()
{
    return ItemBuilder::CreateRandomBook();
}

ContainerItemPtr RulesItemServices::CreateRandomArmor(int32_t level, Genders gender, Races race)
{
    return ItemBuilder::CreateRandomArmor(level, gender, race);
}

ContainerItemPtr RulesItemServices::CreateRandomWeapon(int32_t level)
{
    return ItemBuilder::CreateRandomWeapon(level);
}

ContainerItemPtr RulesItemServices::CreateRandomClothing(Genders gender, Races race)
{
    return ItemBuilder::CreateRandomClothing(gender, race);
}

ContainerItemPtr RulesItemServices::CreateRandomPotion(int32_t stackSize)
{
    return ItemBuilder::CreateRandomPotion(stackSize);
}

// Changes the item in place; one that is not a KorvanmereCoreItem stays as it was, and the caller
// is not told.
void RulesItemServices::ApplyArmorSettings(ContainerItem& item, Genders gender, Races race, int32_t material,
                                           int32_t variant)
{
    if (KorvanmereCoreItem* armor = AsItem(item))
        ItemBuilder::ApplyArmorSettings(*armor, gender, race, static_cast<ArmorMaterialTypes>(material), variant);
}

void RulesItemServices::ApplyWeaponMaterial(ContainerItem& item, int32_t material)
{
    if (KorvanmereCoreItem* weapon = AsItem(item))
        ItemBuilder::ApplyWeaponMaterial(*weapon, static_cast<WeaponMaterialTypes>(material));
}

// The material leaves as an integer, the same form in which CreateWeapon and ApplyWeaponMaterial
// accept one.
int32_t RulesItemServices::RandomMaterial(int32_t level)
{
    return static_cast<int32_t>(FormulaHelper::RandomMaterial(level));
}

int32_t RulesItemServices::RandomArmorMaterial(int32_t level)
{
    return static_cast<int32_t>(FormulaHelper::RandomArmorMaterial(level));
}

bool RulesItemServices::IsOfTemplate(const ContainerItem& item, ItemGroups group, int32_t templateIndex)
{
    // Casts directly because AsItem takes a non-const reference. An item of another kind matches
    // no template, so the answer is false.
    const auto* rulesItem = dynamic_cast<const KorvanmereCoreItem*>(&item);
    return rulesItem && rulesItem->IsOfTemplate(group, templateIndex);
}

void RulesItemServices::SetStackCount(ContainerItem& item, int32_t count)
{
    // Writes the count as given, with no limit applied and no split into several stacks.
    if (KorvanmereCoreItem* rulesItem = AsItem(item))
        rulesItem->stackCount = count;
}

void RulesItemServices::SetPotionRecipeKey(ContainerItem& item, int32_t key)
{
    if (KorvanmereCoreItem* rulesItem = AsItem(item))
        rulesItem->SetPotionRecipeKey(key);
}

std::vector<int32_t> RulesItemServices::ClassicRecipeKeys()
{
    // The source of the keys is a replaceable function; while it is unset the list is empty, and
    // testing it first avoids calling an empty one.
    return RulesServices::ClassicRecipeKeys ? RulesServices::ClassicRecipeKeys() : std::vector<int32_t>{};
}

// The level, gender and race come from the current player, so without one the result is empty and
// neither the tables nor a seed is touched. An unknown key is not an error: GetMatrix supplies row
// "-" instead.
std::vector<ContainerItemPtr> RulesItemServices::GenerateRandomLoot(const std::string& lootTableKey)
{
    const IPlayerEntity* player = GameRulesServices::Player();
    if (!player)
        return {};
    const std::vector<ItemPtr> items = LootTables::GenerateRandomLoot(LootTables::GetMatrix(lootTableKey), *player);
    // Each ItemPtr is converted to a ContainerItemPtr one by one, as a vector of one pointer type
    // does not convert to a vector of the other.
    return {items.begin(), items.end()};
}

} // namespace km
