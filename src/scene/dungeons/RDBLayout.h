#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace km {

// Lays out dungeon blocks. So far: which flat archives show people.
class RDBLayout
{
public:
    // The texture archives whose flats are people (townsfolk, guards and
    // the like), in this order.
    static constexpr std::array<int32_t, 13> NPCFlatArchives = {334, 346, 357, 175, 176, 177, 178,
                                                                179, 180, 181, 182, 183, 184};

    // True when flats of the archive show a person.
    static constexpr bool IsNPCFlat(int32_t archive)
    {
        return std::find(NPCFlatArchives.begin(), NPCFlatArchives.end(), archive) != NPCFlatArchives.end();
    }
};

} // namespace km
