#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/loot/ItemGroups.h"
#include "scene/readers/DyeColors.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

// The factory of new items: plain items by group and template index,
// clothing for a race with dyes and variants, books, religious items, gems,
// jewellery, drugs, filled soul gems, weapons and armour of a material
// (chosen or rolled for a player level), regular magic items, potions and
// recipes, ingredients and gold. Random draws come from the engine's
// uniform generator (a range includes its lower and excludes its upper
// bound). Operations that cannot make their item return nullptr, logged.
// Main thread only.
class ItemBuilder
{
public:
    // The first paper-doll archive of armour for each gender.
    static constexpr int32_t firstFemaleArchive = 245;
    static constexpr int32_t firstMaleArchive = 249;
    // The variant value that asks for a random variant.
    static constexpr int32_t chooseAtRandom = -1;

    // Added to a worn item's paper-doll archive by the wearer's race.
    enum class BodyMorphology : int32_t
    {
        Sauren = 0,
        Elf = 1,
        Human = 2,
        Felkar = 3,
    };

    // --- tables (indexed by WeaponMaterialTypes) ---
    static constexpr std::array<uint8_t, 10> materialsByModifier{64, 128, 10, 21, 13, 8, 5, 3, 2, 5};
    // Quarters: 4 leaves the weight as it is.
    static constexpr std::array<int16_t, 10> weightMultipliersByMaterial{4, 5, 4, 4, 3, 4, 4, 2, 4, 5};
    static constexpr std::array<int16_t, 10> valueMultipliersByMaterial{1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    // Quarters.
    static constexpr std::array<int16_t, 10> conditionMultipliersByMaterial{4, 6, 6, 8, 12, 16, 20, 24, 28, 32};
    static constexpr std::array<DyeColors, 10> clothingDyes{
        DyeColors::Blue,   DyeColors::Grey,       DyeColors::Red,        DyeColors::DarkBrown, DyeColors::Purple,
        DyeColors::LightBrown, DyeColors::White, DyeColors::Aquamarine, DyeColors::Yellow,    DyeColors::Green};

    // The enchantment point cost of a classic enchantment of a regular magic
    // item: cast-when powers their classic spell's enchantment points, powers
    // with a table by their parameter (0 outside it), fixed powers their
    // cost, a bound soul the creature's soul points; none and later types 0.
    static int32_t EnchantmentPointCost(EnchantmentTypes type, int16_t param);

    // --- plain items ---

    // The item of a template index (below 288 looked up in its group; a
    // mod's index is its own group index, or the mod's item class). A
    // template index that is not in the group logs and gives nullptr.
    static ItemPtr CreateItem(ItemGroups itemGroup, int32_t templateIndex);

    // --- clothing ---

    // A negative variant picks one at random.
    static ItemPtr CreateMensClothing(MensClothing item, Races race, int32_t variant, DyeColors dye);
    static ItemPtr CreateWomensClothing(WomensClothing item, Races race, int32_t variant, DyeColors dye);
    static ItemPtr CreateRandomClothing(Genders gender, Races race);
    static DyeColors RandomClothingDye();
    static void RandomizeClothingVariant(KorvanmereCoreItem& item);

    // --- books ---

    // A bare file name ("BOK00042" or "BOK00042.TXT", or a name the book
    // mapping lists); a path separator or ".." gives nullptr, logged.
    static ItemPtr CreateBook(const std::string& fileName);
    // nullptr when the book opens neither as a replacement nor as a classic file.
    static ItemPtr CreateBook(int32_t id);
    static ItemPtr CreateRandomBook();

    // --- other random kinds ---

    static ItemPtr CreateRandomReligiousItem();
    static ItemPtr CreateRandomGem();
    static ItemPtr CreateRandomJewellery();
    static ItemPtr CreateRandomDrug();
    // A soul gem holding a random creature (never a dragonling or the
    // invalid horse), worth 5000 plus the creature's soul points.
    static ItemPtr CreateRandomlyFilledSoulTrap();

    // --- weapons ---

    // An arrow is a stack of 1 to 20 with no material and condition 0.
    static ItemPtr CreateWeapon(Weapons weapon, WeaponMaterialTypes material);
    static ItemPtr CreateRandomWeapon(int32_t playerLevel);
    static void ApplyWeaponMaterial(KorvanmereCoreItem& item, WeaponMaterialTypes material);
    static KorvanmereCoreItem& SetItemPropertiesByMaterial(KorvanmereCoreItem& item, WeaponMaterialTypes material);
    // Quarter kilograms times the material's multiplier, rounded half to even.
    static float CalculateWeightForMaterial(const KorvanmereCoreItem& item, WeaponMaterialTypes material);

    // --- armour ---

    static ItemPtr CreateArmor(Genders gender, Races race, Armor armor, ArmorMaterialTypes material, int32_t variant);
    static ItemPtr CreateRandomArmor(int32_t playerLevel, Genders gender, Races race);
    static void ApplyArmorSettings(KorvanmereCoreItem& item, Genders gender, Races race, ArmorMaterialTypes material,
                                   int32_t variant);
    static void ApplyArmorMaterial(KorvanmereCoreItem& item, ArmorMaterialTypes material);
    static void RandomizeArmorVariant(KorvanmereCoreItem& item);

    // --- magic items ---

    // -1 picks a regular template at random; an index outside them throws
    // std::runtime_error("Magic item subclass {0} does not exist").
    static ItemPtr CreateRegularMagicItem(int32_t chosenItem, int32_t playerLevel, Genders gender, Races race);
    static ItemPtr CreateRandomMagicItem(int32_t playerLevel, Genders gender, Races race);

    // --- ingredients, potions and gold ---

    // Only the ingredient groups (PlantIngredients1 to MiscellaneousIngredients2).
    static ItemPtr CreateRandomIngredient(ItemGroups ingredientGroup);
    static ItemPtr CreateRandomIngredient();
    static ItemPtr CreatePotion(int32_t recipeKey, int32_t stackSize = 1);
    // nullptr while no potion recipe is registered.
    static ItemPtr CreateRandomPotion(int32_t stackSize = 1);
    static ItemPtr CreateRandomRecipe(int32_t stackSize = 1);
    static ItemPtr CreateRandomClassicPotion();
    static ItemPtr CreateGoldPieces(int32_t amount);

    // --- race and variant ---

    // A race outside the eight player races throws
    // std::runtime_error("GetBodyMorphology() encountered unsupported race value.").
    static void SetRace(KorvanmereCoreItem& item, Races race);
    static void SetVariant(KorvanmereCoreItem& item, int32_t variant);
    static BodyMorphology GetBodyMorphology(Races race);

private:
    // A random kind of a group, mod kinds included when `withModKinds`.
    static ItemPtr RandomKindOf(ItemGroups group, bool withModKinds);
    static ItemPtr OpenBookItem(ItemPtr item, int32_t id);
};

} // namespace km
