#pragma once

#include "engine/render/TextureFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace km {

class Texture2D;

// Reading loose PNG replacement files into ARGB32 textures.
struct PngImport
{
    // The setting MainFilterMode (0 point, 1 bilinear, 2 trilinear).
    static FilterMode MainFilterMode();
    // Width and height from the first "IHDR" found at an offset that is a
    // multiple of 4 (a standard PNG has it at 12); false when there is none.
    static bool FindPngResolution(std::span<const uint8_t> bytes, int32_t& width, int32_t& height);
    // Loads the file (".png" appended when missing) as an ARGB32 texture
    // with the setting MainFilterMode. False when it does not exist; false
    // and logged ("Failed to find PNG resolution for " or "Failed to import
    // texture data at " and the path) when it has no size or does not decode.
    // `readOnly` uploads it and drops the CPU copy.
    static bool TryImportTextureFromDisk(std::filesystem::path path, bool mipMaps, bool isLinear, bool readOnly,
                                         std::shared_ptr<Texture2D>& texture);
};

} // namespace km
