#pragma once

#include "scene/readers/DyeColors.h"
#include "scene/readers/TextureMaps.h"

#include <cstdint>
#include <string>

namespace km {

// The names under which replacement pictures are looked up: loose files
// (with ".png" added) and mod assets (as they stand).
struct ReplacementNames
{
    // "{archive:000}_{record}-{frame}", "_" and the dye unless Chain, the map's suffix.
    static std::string GetName(int32_t archive, int32_t record, int32_t frame,
                               TextureMap textureMap = TextureMap::Albedo, DyeColors dye = DyeColors::Chain);
    // "{fileName}_{record}-{frame}", "_" and the metal unless None.
    static std::string GetNameCifRci(const std::string& fileName, int32_t record, int32_t frame,
                                     MetalTypes metalType = MetalTypes::None);
    // "{archive:000}-TexArray" and the map's suffix.
    static std::string GetNameTexArray(int32_t archive, TextureMap textureMap);
    // "" for Albedo, "_Normal", "_Height", "_Emission", "_MetallicGloss", "_Mask".
    static const char* MapSuffix(TextureMap textureMap);
    static const char* DyeName(DyeColors dye);
    static const char* MetalName(MetalTypes metalType);
    // Whether `name` is a classic texture's frame-0 name ("112_3-0",
    // "112_13-0"); archive and record are -1 when it is not.
    static bool IsKorvanmereTexture(const std::string& name, int32_t& archive, int32_t& record);
};

} // namespace km
