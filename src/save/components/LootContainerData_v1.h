/*
 * Declares the record that holds a loot container's state in a save, the name tables for its three
 * enumerations and the two functions that carry it to and from JSON.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "rules/items/ItemData_v1.h"
#include "scene/loot/KorvanmereLoot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

std::span<const JsonEnumName<KorvanmereLoot::LootContainerTypes>> JsonEnumNames(KorvanmereLoot::LootContainerTypes);
std::span<const JsonEnumName<KorvanmereLoot::InventoryContainerImages>>
    JsonEnumNames(KorvanmereLoot::InventoryContainerImages);
std::span<const JsonEnumName<KorvanmereLoot::WorldContexts>> JsonEnumNames(KorvanmereLoot::WorldContexts);

// The saved state of a world container: its kind, picture, place and items.
// `lootTableKey` is always written empty and never read.
struct LootContainerData_v1
{
    // Static, so it takes no room in a record and plays no part in the comparison below.
    static constexpr const char* Version = "v1";
    uint64_t loadID = 0;
    KorvanmereLoot::WorldContexts worldContext = KorvanmereLoot::WorldContexts::Nothing;
    KorvanmereLoot::LootContainerTypes containerType = KorvanmereLoot::LootContainerTypes::Nothing;
    // Unlike the two enumerations above, which start at Nothing, a fresh record already has a
    // picture.
    KorvanmereLoot::InventoryContainerImages containerImage = KorvanmereLoot::InventoryContainerImages::Chest;
    Vector3 currentPosition;
    Vector3 localPosition;
    Vector3 worldCompensation;
    float heightScale = 0.0f;
    int32_t textureArchive = 0;
    int32_t textureRecord = 0;
    std::string lootTableKey;
    std::string entityName;
    int32_t stockedDate = 0;
    uint64_t corpseQuestUID = 0;
    bool playerOwned = false;
    bool customDrop = false;
    bool isEnemyClass = false;
    std::vector<ItemData_v1> items;

    // Compares member by member, so a new field is included without a change here. Floats must
    // match exactly, and items must be equal in the same order.
    bool operator==(const LootContainerData_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const LootContainerData_v1& record);
void ReadJson(const JsonText::Json& json, LootContainerData_v1& record);

} // namespace km
