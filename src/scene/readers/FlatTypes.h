#pragma once

#include <cstdint>

namespace km {

// What a flat (sprite) of a texture archive is.
enum class FlatTypes : int32_t
{
    Decoration = 0,
    NPC = 1,
    Editor = 2,
    Animal = 3,
    Light = 4,
    Nature = 5,
};

// What an editor flat marks.
enum class EditorFlatTypes : int32_t
{
    Other = 0,
    Enter = 1,
    Start = 2,
    FixedMobile = 3,
    RandomMobile = 4,
    RandomTreasure = 5,
};

} // namespace km
