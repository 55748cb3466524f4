#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Texture2D;

// Replacement textures of a sprite from mods or loose files, one per frame.
struct BillboardImportedTextures
{
    bool HasImportedTextures = false;
    int32_t FrameCount = 0;
    bool IsEmissive = false;
    std::vector<std::shared_ptr<Texture2D>> Albedo;
    std::vector<std::shared_ptr<Texture2D>> Emission;
};

} // namespace km
