/*
 * Adds one weapon, armor or piece of clothing whose kind, material or dye is spelled out in
 * enumeration names. A command checks the number of its words and hands them to
 * AddItemHelper::Execute with a function that parses them one after the other and builds the item
 * from the values. The order of the Parse calls is therefore the order of the words in the usage
 * text, and the two must be changed together.
 */
#include "rules/console/RulesItemCommands.h"

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "core/console/ConsoleArgs.h"
#include "rules/console/AddAllEquip.h"
#include "rules/console/AddItemHelper.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEnums.h"
#include "scene/readers/DyeColors.h"

namespace km {

namespace {

struct AddWeapon
{
    static constexpr const char* name = "add_weapon";
    static constexpr const char* description = "Adds a weapon to inventory.";
    static constexpr const char* usage = "add_weapon {Weapons} {WeaponMaterialTypes}";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // The exact count matches the Parse calls below, one for each word.
        if (args.size() != 2)
            return usage;
        return AddItemHelper::Execute(args, [](AddItemHelper& words) {
            const Weapons weapon = words.Parse<Weapons>();
            const WeaponMaterialTypes material = words.Parse<WeaponMaterialTypes>();
            return ItemBuilder::CreateWeapon(weapon, material);
        });
    }
};

struct AddArmor
{
    static constexpr const char* name = "add_armor";
    static constexpr const char* description = "Adds an armor to inventory.";
    static constexpr const char* usage = "add_armor {Genders} {Races} {Armor} {ArmorMaterialTypes}";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.size() != 4)
            return usage;
        // The words are parsed in statements of their own because C++ leaves the order of
        // evaluating function arguments open; with the Parse calls inside the CreateArmor call, a
        // race could be read as a gender.
        return AddItemHelper::Execute(args, [](AddItemHelper& words) {
            const Genders gender = words.Parse<Genders>();
            const Races race = words.Parse<Races>();
            const Armor armor = words.Parse<Armor>();
            const ArmorMaterialTypes material = words.Parse<ArmorMaterialTypes>();
            return ItemBuilder::CreateArmor(gender, race, armor, material, -1);
        });
    }
};

struct AddClothing
{
    static constexpr const char* name = "add_clothing";
    static constexpr const char* description = "Adds clothing to inventory.";
    static constexpr const char* usage = "add_clothing {Genders} {MensClothing|WomensClothing} {Races} {DyeColors}";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.size() != 4)
            return usage;
        // The first word decides how the second is read: after Male it must be a MensClothing
        // name, after any other gender a WomensClothing name. Race and dye follow in both cases,
        // but are parsed after the piece to keep to the word order.
        return AddItemHelper::Execute(args, [](AddItemHelper& words) {
            if (words.Parse<Genders>() == Genders::Male)
            {
                const MensClothing piece = words.Parse<MensClothing>();
                const Races race = words.Parse<Races>();
                const DyeColors dye = words.Parse<DyeColors>();
                return ItemBuilder::CreateMensClothing(piece, race, -1, dye);
            }
            const WomensClothing piece = words.Parse<WomensClothing>();
            const Races race = words.Parse<Races>();
            const DyeColors dye = words.Parse<DyeColors>();
            return ItemBuilder::CreateWomensClothing(piece, race, -1, dye);
        });
    }
};

} // namespace

void RegisterRulesTypedItemCommands()
{
    ConsoleArgs::Register<AddWeapon>();
    ConsoleArgs::Register<AddArmor>();
    ConsoleArgs::Register<AddClothing>();
    ConsoleArgs::Register<AddAllEquip>();
}

} // namespace km
