#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

enum class Armor : int32_t;
enum class ArmorMaterialTypes : int32_t;
enum class DyeColors : int32_t;
enum class Genders : int32_t;
enum class MensClothing : int32_t;
enum class Races : int32_t;
enum class WeaponMaterialTypes : int32_t;
enum class Weapons : int32_t;
enum class WomensClothing : int32_t;

// The member names of the item enumerations that the typed item commands
// accept, in declaration order.
template <class T>
struct ItemEnumNames
{
    static const std::vector<std::pair<std::string_view, int32_t>>& Members();
};

// The value of a member name (letter case counts) or of a number; none for anything else.
template <class T>
std::optional<T> ParseItemEnum(std::string_view word);

// The name of a value ("" when it has none).
template <class T>
std::string ItemEnumName(T value);

} // namespace km
