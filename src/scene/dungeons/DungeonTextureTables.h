#pragma once

#include "classic_data/world/KMLocation.h"

#include <array>
#include <cstdint>

namespace km {

// Six texture archives that stand in for the dungeon archives 119, 120,
// 122, 123, 124 and 168 (entry 5 is the water archive): the default table,
// the classic table a dungeon draws, the alternate table, and an archive
// mapped through a table.
struct DungeonTextureTables
{
    using TextureTable = std::array<int32_t, 6>;

    static constexpr TextureTable DefaultTextureTable = {119, 120, 122, 123, 124, 168};

    // 74 becomes 74 + the climate base type; the six dungeon archives become
    // the table's entries; any other archive stays.
    static int32_t ApplyTextureTable(int32_t archive, const TextureTable& table,
                                     KMLocation::ClimateBaseType climateBaseType);

    // The classic draw for the player's current climate, seeded with the
    // dungeon's location id (the classic generator is reseeded).
    static TextureTable RandomTextureTableClassic(int32_t seed, int32_t randomDungeonTextures);
    // The classic draw for a given climate index (223 to 232).
    static TextureTable RandomTextureTableClassic(int32_t seed, int32_t randomDungeonTextures, int32_t climateIndex);
    // Six of the 24 dungeon archives, the last one a water archive; the
    // engine generator is seeded and put back afterwards.
    static TextureTable RandomTextureTableAlternate(int32_t seed);
};

} // namespace km
