#pragma once

#include <array>
#include <string>
#include <vector>

namespace km {

enum class ArmorMaterialTypes : int32_t;
enum class MensClothing : int32_t;
enum class WeaponMaterialTypes : int32_t;
enum class WomensClothing : int32_t;

// The console command that gives the player every equippable piece of a
// group (for checking the paper-doll pictures): clothing of the player's
// gender and race, armour of every material, or every weapon.
class AddAllEquip
{
public:
    static constexpr const char* name = "add_all_equip";
    static constexpr const char* description = "Adds all equippable item types to inventory for the current characters "
                                               "gender & race. (for testing paperdoll images)";
    static constexpr const char* usage = "add_all_equip (clothing|clothingAllDyes|armor|weapons|magicWeapons)";

    // The materials made, in order (Chain2 is not among them).
    static const std::array<ArmorMaterialTypes, 12> armorMaterials;
    static const std::array<WeaponMaterialTypes, 10> weaponMaterials;
    // The clothing kinds whose variants are one picture each.
    static const std::array<MensClothing, 12> mensUsableClothing;
    static const std::array<WomensClothing, 12> womensUsableClothing;

    static std::string Execute(const std::vector<std::string>& args);
};

} // namespace km
