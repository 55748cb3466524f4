// The material roll and stacking formulas of the formula helper.
#include "rules/formulas/FormulaHelper.h"

#include "engine/Random.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "utility/Dice100.h"

#include <algorithm>
#include <array>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;

// The weights of the metals, Iron to Voraic (259 in all).
constexpr std::array<int32_t, 10> kMaterialsByModifier{64, 128, 10, 21, 13, 8, 5, 3, 2, 5};

// Turns an enum value into the plain integer that IsOfTemplate is given as template index.
constexpr int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

} // namespace

// Holds the part of the material choice without randomness: the same level and roll give the same
// metal. RandomMaterial supplies the roll, and its override is not consulted here.
WeaponMaterialTypes FormulaHelper::MaterialForRoll(int32_t playerLevel, int32_t roll)
{
    // Level 10 is neutral. Below it each level costs 4 points, above it each adds 2: level 1
    // shifts the roll by -36, level 20 by +20.
    const int32_t shift = playerLevel < 10 ? (playerLevel - 10) * 4 : (playerLevel - 10) * 2;
    int32_t r = std::clamp(roll + shift, 0, 256);
    size_t material = 0;
    // Each weight is a band that the remainder must exceed to move on. At level 5 a roll of 100
    // becomes 80, passes 64 with 16 left and stops at index 1. A remainder equal to the weight
    // stays in its band, and the size test keeps the index on the last metal.
    while (material + 1 < kMaterialsByModifier.size() && r > kMaterialsByModifier[material])
    {
        r -= kMaterialsByModifier[material];
        ++material;
    }
    return static_cast<WeaponMaterialTypes>(material);
}

WeaponMaterialTypes FormulaHelper::RandomMaterial(int32_t playerLevel)
{
    std::function<WeaponMaterialTypes(int32_t)> del;
    if (TryGetOverride(Catalogue::RandomMaterial, del))
        return del(playerLevel);
    return MaterialForRoll(playerLevel, Random::Range(0, 256));
}

ArmorMaterialTypes FormulaHelper::RandomArmorMaterial(int32_t playerLevel)
{
    std::function<ArmorMaterialTypes(int32_t)> del;
    if (TryGetOverride(Catalogue::RandomArmorMaterial, del))
        return del(playerLevel);
    // One roll picks the class of armor: below 70 leather, 70 to 89 chain, and from 90 up a metal.
    const int32_t roll = Dice100::Roll();
    if (roll < 70)
        return ArmorMaterialTypes::Leather;
    if (roll < 90)
        return ArmorMaterialTypes::Chain;
    // Metal armor values start at 0x200 in weapon material order, so index 3 becomes 0x203. The
    // metal comes from a second roll in RandomMaterial, whose override therefore affects armor
    // too.
    return static_cast<ArmorMaterialTypes>(0x200 + static_cast<int32_t>(RandomMaterial(playerLevel)));
}

bool FormulaHelper::IsItemStackable(const KorvanmereCoreItem& item)
{
    std::function<bool(KorvanmereCoreItem&)> del;
    // An override can only add stackable items: if it answers false, the built-in test below still
    // decides. The cast is needed because the delegate takes a non-const reference.
    if (TryGetOverride(Catalogue::IsItemStackable, del) && del(const_cast<KorvanmereCoreItem&>(item)))
        return true;
    return item.IsIngredient() || item.IsPotion() || item.ItemGroup() == ItemGroups::Books ||
           item.IsOfTemplate(ItemGroups::Currency, Kind(Currency::Gold_pieces)) ||
           item.IsOfTemplate(ItemGroups::Weapons, Kind(Weapons::Arrow)) ||
           item.IsOfTemplate(ItemGroups::UselessItems2, Kind(UselessItems2::Oil));
}

} // namespace km
