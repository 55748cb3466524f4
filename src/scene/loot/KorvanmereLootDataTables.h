#pragma once

#include "scene/loot/ItemGroups.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace km {

// The stocking tables of shops and house containers and the icon lists of
// treasure piles and dropped loot.
struct KorvanmereLootDataTables
{
    static constexpr int32_t randomTreasureArchive = 216;
    static constexpr int32_t clothingArchive = 204;
    static constexpr int32_t boxesNbottlesArchive = 205;
    static constexpr int32_t combatArchive = 207;
    static constexpr int32_t academicArchive = 209;
    static constexpr int32_t miscArchive = 211;

    // One shop table entry: a group and its chance modifier.
    using ShopPair = std::pair<ItemGroups, int32_t>;
    // One list of item groups per building type 0 to 20.
    using PrivatePropertyTable = std::array<std::vector<ItemGroups>, 21>;

    static const std::vector<int32_t> randomTreasureIconIndices;
    // The icons a dropped pile may show, by archive, in this order.
    static const std::vector<std::pair<int32_t, std::vector<int32_t>>> dropIconIdxs;

    static const std::vector<ShopPair> itemGroupsAlchemist;
    static const std::vector<ShopPair> itemGroupsArmorer;
    static const std::vector<ShopPair> itemGroupsBookseller;
    static const std::vector<ShopPair> itemGroupsClothingStore;
    static const std::vector<ShopPair> itemGroupsGemStore;
    static const std::vector<ShopPair> itemGroupsGeneralStore;
    static const std::vector<ShopPair> itemGroupsPawnShop;
    static const std::vector<ShopPair> itemGroupsWeaponSmith;

    static const PrivatePropertyTable privatePropertyItemsModels0to1;
    static const PrivatePropertyTable privatePropertyItemsModels2to3;
    static const PrivatePropertyTable privatePropertyItemsModels4to10;
    static const PrivatePropertyTable privatePropertyItemsModels11to14;
    static const PrivatePropertyTable privatePropertyItemsModels15AndUp;
};

} // namespace km
