/*
 * Holds the name tables of the item enumerations and the two lookups over them, from a typed word
 * to a value and from a value to its name. Each enumeration has its own Members specialization,
 * and ParseItemEnum and ItemEnumName scan that list from the front. The order within a list
 * therefore matters where two names share a value. The instances at the end make the lookups
 * available to other source files.
 */
#include "rules/console/ItemEnumNames.h"

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "core/console/ConsoleArgs.h"
#include "rules/items/ItemEnums.h"
#include "scene/readers/DyeColors.h"

namespace km {

namespace {

using MemberList = std::vector<std::pair<std::string_view, int32_t>>;

// Turns one entry of an item kind list into a table row, with the member's name as text. The item
// tables below thus follow the kind lists and need no second copy of the names.
#define KM_ITEM_KIND_PAIR(name, value) {#name, value},

} // namespace

template <>
const MemberList& ItemEnumNames<Weapons>::Members()
{
    // Built once on the first call and then shared by reference. The names are views of string
    // literals, which last as long as the program, so the views stay valid.
    static const MemberList members = {KM_ITEM_KINDS_Weapons(KM_ITEM_KIND_PAIR)};
    return members;
}

template <>
const MemberList& ItemEnumNames<Armor>::Members()
{
    static const MemberList members = {KM_ITEM_KINDS_Armor(KM_ITEM_KIND_PAIR)};
    return members;
}

template <>
const MemberList& ItemEnumNames<MensClothing>::Members()
{
    static const MemberList members = {KM_ITEM_KINDS_MensClothing(KM_ITEM_KIND_PAIR)};
    return members;
}

template <>
const MemberList& ItemEnumNames<WomensClothing>::Members()
{
    static const MemberList members = {KM_ITEM_KINDS_WomensClothing(KM_ITEM_KIND_PAIR)};
    return members;
}

template <>
const MemberList& ItemEnumNames<WeaponMaterialTypes>::Members()
{
    static const MemberList members = {{"None", -1},   {"Iron", 0},    {"Steel", 1},      {"Silver", 2},
                                    {"Elven", 3},   {"Dwarven", 4}, {"Mithril", 5},    {"Adamantium", 6},
                                    {"Ebony", 7},   {"Orcish", 8},  {"Voraic", 9}};
    return members;
}

template <>
const MemberList& ItemEnumNames<ArmorMaterialTypes>::Members()
{
    // The numbers are not consecutive: Chain is 256 and Iron 512, so a typed 513 means Steel. A
    // plain position in this list is not a material value.
    static const MemberList members = {{"None", -1},       {"Leather", 0x0000}, {"Chain", 0x0100},  {"Chain2", 0x0103},
                                    {"Iron", 0x0200},   {"Steel", 0x0201},   {"Silver", 0x0202}, {"Elven", 0x0203},
                                    {"Dwarven", 0x0204}, {"Mithril", 0x0205}, {"Adamantium", 0x0206},
                                    {"Ebony", 0x0207},  {"Orcish", 0x0208},  {"Voraic", 0x0209}};
    return members;
}

template <>
const MemberList& ItemEnumNames<Genders>::Members()
{
    static const MemberList members = {{"Male", 0}, {"Female", 1}};
    return members;
}

template <>
const MemberList& ItemEnumNames<Races>::Members()
{
    // No member has the value 0, so ItemEnumName gives an empty text for it.
    static const MemberList members = {{"None", -1},    {"Zizaru", 1},  {"Qasirin", 2}, {"Vardan", 3},
                                    {"DarkElf", 4},  {"HighElf", 5}, {"WoodElf", 6}, {"Felkar", 7},
                                    {"Sauren", 8},   {"Vampire", 9}, {"Werewolf", 10}, {"Wereboar", 11}};
    return members;
}

template <>
const MemberList& ItemEnumNames<DyeColors>::Members()
{
    // Four names share 18. Any of them can be typed, but the way back from 18 gives "Chain", the
    // first in the list, so moving these rows changes the printed name.
    static const MemberList members = {
        {"Blue", 0},    {"Grey", 1},    {"Red", 2},        {"DarkBrown", 3}, {"Purple", 4},   {"LightBrown", 5},
        {"White", 6},   {"Aquamarine", 7}, {"Yellow", 8},  {"Green", 9},     {"Iron", 15},    {"Steel", 16},
        {"Chain", 18},  {"Unchanged", 18}, {"SilverOrElven", 18}, {"Silver", 18}, {"Elven", 19}, {"Dwarven", 20},
        {"Mithril", 21}, {"Adamantium", 22}, {"Ebony", 23}, {"Orcish", 24}, {"Voraic", 25}};
    return members;
}

// Names are tried before numbers, so for a weapon material both "Steel" and "1" give Steel. A
// number is not checked against the table: 99 is accepted and becomes a value without a name.
template <class T>
std::optional<T> ParseItemEnum(std::string_view word)
{
    for (const auto& [name, value] : ItemEnumNames<T>::Members())
        if (name == word)
            return static_cast<T>(value);
    if (const std::optional<int32_t> number = ConsoleArgs::ParseInt(word))
        return static_cast<T>(*number);
    return std::nullopt;
}

// The reverse scan returns the first row with the value and copies the name out of its view.
template <class T>
std::string ItemEnumName(T value)
{
    for (const auto& [name, member] : ItemEnumNames<T>::Members())
        if (member == static_cast<int32_t>(value))
            return std::string(name);
    return {};
}

// The template bodies stand in this source file, so other files can link just to the instances
// listed here. A new enumeration needs a Members specialization above and a line below.
#define KM_ITEM_ENUM_INSTANCES(T)                                                                                    \
    template std::optional<T> ParseItemEnum<T>(std::string_view);                                                    \
    template std::string ItemEnumName<T>(T);
KM_ITEM_ENUM_INSTANCES(Weapons)
KM_ITEM_ENUM_INSTANCES(Armor)
KM_ITEM_ENUM_INSTANCES(MensClothing)
KM_ITEM_ENUM_INSTANCES(WomensClothing)
KM_ITEM_ENUM_INSTANCES(WeaponMaterialTypes)
KM_ITEM_ENUM_INSTANCES(ArmorMaterialTypes)
KM_ITEM_ENUM_INSTANCES(Genders)
KM_ITEM_ENUM_INSTANCES(Races)
KM_ITEM_ENUM_INSTANCES(DyeColors)
#undef KM_ITEM_ENUM_INSTANCES
#undef KM_ITEM_KIND_PAIR

} // namespace km
