#pragma once

#include <memory>
#include <vector>

namespace km {

class Texture2D;

// Replacement textures of a mobile sprite: per record, per frame.
struct MobileBillboardImportedTextures
{
    bool HasImportedTextures = false;
    bool IsEmissive = false;
    std::vector<std::vector<std::shared_ptr<Texture2D>>> Albedo;
    std::vector<std::vector<std::shared_ptr<Texture2D>>> EmissionMaps;
};

} // namespace km
