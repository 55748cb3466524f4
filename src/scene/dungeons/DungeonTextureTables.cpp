/*
 * Swaps dungeon texture archives through six-entry tables and draws those tables from a seed. The
 * classic draw picks an archive base from the climate and adds small offsets to it, while the
 * alternate draw takes entries from a fixed list whatever the climate. Applying a table is a
 * separate lookup that keeps no state. The shorter classic overload also depends on the player's
 * current climate, so its seed alone does not fix the result.
 */
#include "scene/dungeons/DungeonTextureTables.h"

#include "utility/KMRandom.h"
#include "engine/Random.h"
#include "scene/StreamedWorld.h"

#include <algorithm>

namespace km {

namespace {

constexpr std::array<int32_t, 10> climateGroups = {0, 0, 1, 4, 4, 0, 3, 3, 3, 0};
constexpr std::array<int32_t, 5> basesWithRandomTextures = {19, 119, 119, 319, 419};
constexpr std::array<int32_t, 5> basesWithoutRandomTextures = {19, 119, 319, 419, 119};
// The travel-time climate table of the world map.
constexpr std::array<int32_t, 10> climateIndices = {0, 0, 0, 1, 2, 3, 4, 5, 5, 5};
constexpr std::array<int32_t, 24> alternateArchives = {19,  20,  22,  23,  24,  68,  119, 120, 122, 123, 124, 168,
                                                       319, 320, 322, 323, 324, 368, 419, 420, 422, 423, 424, 468};
constexpr std::array<int32_t, 4> waterArchives = {68, 168, 368, 468};

// Climate groups by index, 0 for an index outside the table (a climate the
// classic data never gives).
int32_t At(const std::array<int32_t, 10>& table, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(index)] : 0;
}

} // namespace

int32_t DungeonTextureTables::ApplyTextureTable(int32_t archive, const TextureTable& table,
                                                KMLocation::ClimateBaseType climateBaseType)
{
    if (archive == 74)
        return archive + static_cast<int32_t>(climateBaseType);
    // The position in the default table picks the replacement: 122 sits at index 2, so it becomes
    // table[2].
    const auto found = std::find(DefaultTextureTable.begin(), DefaultTextureTable.end(), archive);
    if (found == DefaultTextureTable.end())
        return archive;
    return table[static_cast<size_t>(found - DefaultTextureTable.begin())];
}

DungeonTextureTables::TextureTable DungeonTextureTables::RandomTextureTableClassic(int32_t seed,
                                                                                   int32_t randomDungeonTextures)
{
    return RandomTextureTableClassic(seed, randomDungeonTextures, StreamedWorld::CurrentClimateSettings().WorldClimate);
}

DungeonTextureTables::TextureTable DungeonTextureTables::RandomTextureTableClassic(int32_t seed,
                                                                                   int32_t randomDungeonTextures,
                                                                                   int32_t climateIndex)
{
    // 223 is treated as 228. Climate 231 shows how the two readings differ: with random textures,
    // slot 7 gives group 3 and base 319; without them, slot 8 gives 5, whose group is 0, so the
    // base is 19.
    const int32_t c = climateIndex == 223 ? 228 : climateIndex;
    // Without random textures the climate group is read at the climate's
    // travel-time slot rather than at the climate itself.
    const int32_t group = randomDungeonTextures != 0 ? At(climateGroups, c - 224)
                                                     : At(climateGroups, At(climateIndices, c - 223));
    const auto& bases = randomDungeonTextures != 0 ? basesWithRandomTextures : basesWithoutRandomTextures;
    const int32_t base = bases[static_cast<size_t>(std::clamp(group, 0, 4))];
    KMRandom::srand(seed);
    TextureTable table{};
    for (size_t i = 0; i < 5; ++i)
    {
        // A 2 is turned into 4, so the offsets are 0, 1, 3 and 4: base 119 yields 119, 120, 122 or
        // 123, never 121.
        int32_t d = KMRandom::random_range_inclusive(0, 4);
        if (d == 2)
            d = 4;
        table[i] = base + d;
    }
    // The water entry follows the climate itself even without random textures: climate 231 gives 3
    // * 100 + 68 = 368.
    table[5] = At(climateGroups, c - 224) * 100 + 68;
    return table;
}

DungeonTextureTables::TextureTable DungeonTextureTables::RandomTextureTableAlternate(int32_t seed)
{
    const RandomState saved = Random::State();
    Random::InitState(seed);
    TextureTable table{};
    for (int32_t& entry : table)
        entry = alternateArchives[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(alternateArchives.size())))];
    // A sixth entry such as 168 is kept; one such as 322 is replaced by a further draw from the
    // water archives.
    if (table[5] % 100 != 68)
        table[5] = waterArchives[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(waterArchives.size())))];
    // The generator is shared, so other users continue their sequence as if nothing had been drawn
    // here.
    Random::SetState(saved);
    return table;
}

} // namespace km
