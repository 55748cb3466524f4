#pragma once

#include <cstdint>

namespace km {

// The kinds of texture a surface may have; replacements are looked up per kind.
enum class TextureMap : int32_t
{
    Albedo = 0,
    Normal = 1,
    Height = 2,
    Emission = 3,
    MetallicGloss = 4,
    Mask = 5,
};

// Where replacement textures may come from.
enum class TextureImport : int32_t
{
    None = 0,         // nowhere: the classic data only
    LooseFiles = 1,   // loose image files of the textures folder
    AllLocations = 2, // loose files first, then mod assets
};

} // namespace km
