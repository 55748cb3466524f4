/*
 * Fills the constant tables that loot and stocking code reads: icon records for treasure and
 * dropped piles, item groups with modifiers per shop kind, and item groups per building type for
 * house containers. The house tables are split into five bands of model numbers, so a reader first
 * picks the band and then indexes it by building type 0 to 20. No list here is empty. The vectors
 * are built during static initialisation, so static initialisers in other source files must not
 * read them.
 */
#include "scene/loot/KorvanmereLootDataTables.h"

namespace km {

namespace {
// Shortens the cast for the tables below. Nothing checks that the number names an enumerator, so a
// mistyped group still compiles.
constexpr ItemGroups G(int32_t group) { return static_cast<ItemGroups>(group); }
} // namespace

// The records have gaps, so a position is not a record: position 2 holds 22. All twenty values
// also occur in the 216 list below, which has ten more.
const std::vector<int32_t> KorvanmereLootDataTables::randomTreasureIconIndices = {
    0, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 43, 44, 45, 46, 47};

// A vector of pairs keeps the archives in the written order, which a hash map would not; finding
// one archive means scanning the pairs.
const std::vector<std::pair<int32_t, std::vector<int32_t>>> KorvanmereLootDataTables::dropIconIdxs = {
    {204, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {205, {1, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 42, 43, 44}},
    {207, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}},
    {209, {0, 1, 2, 3, 5, 6, 7, 8, 10}},
    {211, {2, 49, 51, 57}},
    {216, {0, 1, 3, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 43, 44, 45, 46, 47}},
};

// The modifiers are not shares of one hundred: this list adds up to 330, the bookseller's to 45.
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsAlchemist = {{G(14), 30}, {G(15), 50}, {G(16), 50}, {G(17), 30}, {G(18), 20}, {G(19), 20}, {G(20), 60}, {G(21), 40}, {G(22), 30}};
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsArmorer = {{G(2), 80}, {G(3), 20}};
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsBookseller = {{G(7), 40}, {G(11), 5}};
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsClothingStore = {{G(6), 50}, {G(12), 50}};
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsGemStore = {{G(14), 40}, {G(25), 50}};
// Groups 23 and 4 carry modifier 0 but remain entries, so a loop over the list still visits them.
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsGeneralStore = {{G(3), 20}, {G(6), 10}, {G(7), 10}, {G(9), 50}, {G(23), 0}, {G(12), 10}, {G(4), 0}};
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsPawnShop = {{G(2), 10}, {G(3), 10}, {G(4), 10}, {G(7), 10}, {G(9), 20}, {G(13), 5}, {G(14), 10}, {G(25), 10}, {G(10), 10}};
const std::vector<KorvanmereLootDataTables::ShopPair> KorvanmereLootDataTables::itemGroupsWeaponSmith = {{G(2), 30}, {G(3), 70}};

// The row position is the building type, so rows must not be reordered. A missing row would still
// compile and leave the last type with an empty list. Each row has groups 6 and 12; types 2, 4, 11
// to 13, 16 and 17 add group 2.
const KorvanmereLootDataTables::PrivatePropertyTable KorvanmereLootDataTables::privatePropertyItemsModels0to1 = {{
    {G(6), G(12)},
    {G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(2), G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
    {G(6), G(12)},
}};

// Group 9 is in every row of this band. Type 4 has the longest list, with twelve groups.
const KorvanmereLootDataTables::PrivatePropertyTable KorvanmereLootDataTables::privatePropertyItemsModels2to3 = {{
    {G(6), G(9), G(12)},
    {G(6), G(9), G(12)},
    {G(3), G(6), G(9), G(12)},
    {G(7), G(9), G(11)},
    {G(9), G(10), G(11), G(13), G(14), G(15), G(16), G(17), G(18), G(19), G(20), G(25)},
    {G(7), G(9), G(11)},
    {G(6), G(9), G(12)},
    {G(6), G(9), G(12)},
    {G(9), G(11), G(14), G(25)},
    {G(9), G(10)},
    {G(9), G(11)},
    {G(3), G(9), G(10), G(11)},
    {G(3), G(9), G(11)},
    {G(3), G(9)},
    {G(7), G(9), G(10), G(11), G(14)},
    {G(3), G(9), G(10)},
    {G(3), G(9), G(10), G(11), G(25)},
    {G(3), G(9), G(10), G(11)},
    {G(6), G(9), G(12)},
    {G(6), G(9), G(12)},
    {G(6), G(9), G(12)},
}};

// Group 9 is missing only for types 0 and 3; types 7 and 9 have nothing else.
const KorvanmereLootDataTables::PrivatePropertyTable KorvanmereLootDataTables::privatePropertyItemsModels4to10 = {{
    {G(7), G(14), G(15), G(16), G(17), G(18), G(19), G(21)},
    {G(9), G(21)},
    {G(9), G(21)},
    {G(7), G(25)},
    {G(9), G(10), G(11), G(13), G(14), G(15), G(16), G(17), G(18), G(19), G(20)},
    {G(7), G(9), G(10), G(11)},
    {G(6), G(9), G(10), G(12), G(15), G(16)},
    {G(9)},
    {G(7), G(9), G(10), G(21)},
    {G(9)},
    {G(9), G(13)},
    {G(9), G(10), G(13)},
    {G(9), G(10)},
    {G(9), G(10), G(21)},
    {G(4), G(9), G(10), G(20)},
    {G(9), G(15), G(16)},
    {G(7), G(9), G(13), G(20)},
    {G(7), G(9), G(13), G(20)},
    {G(9), G(10)},
    {G(9), G(10)},
    {G(9), G(10)},
}};

// Types 8 and 11 list their groups out of numeric order, so code must not assume sorted rows.
const KorvanmereLootDataTables::PrivatePropertyTable KorvanmereLootDataTables::privatePropertyItemsModels11to14 = {{
    {G(7), G(9), G(20)},
    {G(7), G(9), G(20)},
    {G(3), G(6), G(9), G(12)},
    {G(9), G(13), G(14)},
    {G(2), G(3), G(9)},
    {G(7), G(9)},
    {G(6), G(9), G(12)},
    {G(9)},
    {G(3), G(9), G(21), G(14)},
    {G(9), G(10)},
    {G(9)},
    {G(9), G(3), G(14)},
    {G(9), G(13), G(25)},
    {G(3), G(9), G(10), G(21)},
    {G(7), G(9), G(10)},
    {G(6), G(9), G(12)},
    {G(4), G(7), G(9), G(13), G(25)},
    {G(7), G(9), G(13), G(25)},
    {G(3), G(9)},
    {G(3), G(9)},
    {G(3), G(9)},
}};

// Here types 0 to 5 lack group 9 and all later types have it.
const KorvanmereLootDataTables::PrivatePropertyTable KorvanmereLootDataTables::privatePropertyItemsModels15AndUp = {{
    {G(15), G(16), G(17), G(18), G(19), G(21)},
    {G(2), G(21)},
    {G(2), G(21)},
    {G(13), G(25)},
    {G(2), G(3), G(4), G(13), G(14), G(15), G(16), G(17), G(18), G(19), G(21)},
    {G(7), G(13)},
    {G(6), G(9), G(12), G(15), G(16)},
    {G(9), G(13)},
    {G(9), G(21)},
    {G(9)},
    {G(9), G(13)},
    {G(2), G(9), G(13)},
    {G(2), G(3), G(9)},
    {G(3), G(9), G(21)},
    {G(9), G(10), G(13)},
    {G(9), G(15), G(16)},
    {G(9), G(13), G(25)},
    {G(9), G(13), G(25)},
    {G(6), G(9), G(12)},
    {G(6), G(9), G(12)},
    {G(6), G(9), G(12)},
}};

} // namespace km
