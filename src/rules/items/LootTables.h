#pragma once

#include "engine/Event.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/items/LootChanceMatrix.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class IPlayerEntity;
class KorvanmereLoot;

// What listeners to LootTables::OnLootSpawned receive: the location index,
// the row's key and the pile's items (which they may change).
struct TabledLootSpawnedEventArgs
{
    int32_t LocationIndex = 0;
    std::string Key;
    ItemCollection* Items = nullptr;
};

// The loot tables and the random loot generator. The rows, the location
// keys of the 19 dungeon and location types and the extra map chances are
// read from the built-in resource "LootTables" on first use; a missing or
// broken resource is logged once and leaves only row "-" (nothing at all),
// so every pile stays empty. Main thread only.
class LootTables
{
public:
    static constexpr const char* resourceName = "LootTables";
    static constexpr int32_t locationCount = 19;

    // Raised each time GenerateLoot fills a pile.
    static Event<const TabledLootSpawnedEventArgs&> OnLootSpawned;

    // The rows in resource order; row 0 is "-".
    static const std::vector<LootChanceMatrix>& DefaultLootTables();
    // The first row of the key; row "-" for an unknown key.
    static LootChanceMatrix GetMatrix(const std::string& key);
    // The key of a location index; empty outside 0 to 18.
    static std::string LocationKey(int32_t locationIndex);
    // The extra map chance of a key's first character (0 for none).
    static int32_t ExtraMapChance(const std::string& key);

    // Fills the pile from the row of the location's key, with a possible
    // map, potion and recipe for keys J to O, and announces it; false (and
    // nothing done) for an index of 19 or more.
    static bool GenerateLoot(KorvanmereLoot& loot, int32_t locationIndex);
    // New items of the row for the player: gold by level, then weapons,
    // armour, ingredients, magic items, clothing, books and religious items,
    // each repeated with half the chance while the roll succeeds. The draws
    // run on a fresh seed; the engine generator's state is put back
    // afterwards.
    static std::vector<ItemPtr> GenerateRandomLoot(const LootChanceMatrix& matrix, const IPlayerEntity& playerEntity);
    // Adds ingredients of the group while the halving chance succeeds.
    static void RandomIngredient(float chance, ItemGroups ingredientGroup, std::vector<ItemPtr>& targetItems);

    // Each pile's seed, a fresh number per call; unset, numbers of a
    // generator seeded by the platform (tests fix it so that piles repeat).
    static std::function<uint32_t()> SeedSource;

    // Forgets the loaded tables, the listeners and the seed source (used
    // between tests).
    static void Reset();
};

} // namespace km
