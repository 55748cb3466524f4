#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "rules/items/ItemRepairData_v1.h"
#include "rules/records/EnchantmentSettings.h"
#include "rules/records/Poisons.h"
#include "scene/Symbol.h"
#include "scene/loot/ItemGroups.h"
#include "scene/readers/DyeColors.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The save record of one item, written as JSON with each field under its
// own name in this order. Collections save arrays of it in display order.
// `value2` packs the classic word `unknown` (low 16 bits) and the flags
// (high 16 bits); `hits3` packs `unknown2` (low byte) and the type data
// (next byte). `legacyMagic` holds two numbers per classic enchantment:
// type, then parameter. `className` names a mod's item class (none for
// the game's own items).
struct ItemData_v1
{
    uint64_t uid = 0;
    std::string shortName;
    int32_t nativeMaterialValue = 0;
    DyeColors dyeColor = DyeColors::Blue;
    float weightInKg = 0.0f;
    int32_t drawOrder = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t hits1 = 0;
    int32_t hits2 = 0;
    int32_t hits3 = 0;
    int32_t stackCount = 0;
    int32_t enchantmentPoints = 0;
    int32_t message = 0;
    std::optional<std::vector<int32_t>> legacyMagic;
    std::optional<std::vector<CustomEnchantment>> customMagic;
    int32_t playerTextureArchive = 0;
    int32_t playerTextureRecord = 0;
    int32_t worldTextureArchive = 0;
    int32_t worldTextureRecord = 0;
    ItemGroups itemGroup = ItemGroups::Drugs;
    int32_t groupIndex = 0;
    int32_t currentVariant = 0;
    bool isQuestItem = false;
    uint64_t questUID = 0;
    std::optional<Symbol> questItemSymbol;
    MobileTypes trappedSoulType = static_cast<MobileTypes>(0);
    std::optional<std::string> className;
    Poisons poisonType = Poisons::None;
    int32_t potionRecipe = 0;
    std::optional<ItemRepairData_v1> repairData;
    uint32_t timeForItemToDisappear = 0;
    uint32_t timeHealthLeechLastUsed = 0;
    int32_t artifactIndexBitfield = 0;

    bool operator==(const ItemData_v1&) const = default;
};

// The record as a JSON object, each field under its own name in order
// (enumerations as numbers, absent values as null). Reading takes the
// fields present and leaves the others at their defaults; a field of the
// wrong kind throws std::runtime_error.
void to_json(nlohmann::ordered_json& json, const ItemData_v1& data);
void from_json(const nlohmann::ordered_json& json, ItemData_v1& data);
void to_json(nlohmann::ordered_json& json, const ItemRepairData_v1& data);
void from_json(const nlohmann::ordered_json& json, ItemRepairData_v1& data);

} // namespace km
