#pragma once

#include <memory>
#include <string>

namespace km {

class Material;
class Mod;
class TextureArray;

// Reads our material and texture-array files of a mod's package.
//
// ".material.json": {"Shader": name (default "Standard"), "Textures":
// {property: texture asset name, ...}, "Colors": {property: [r, g, b, a]},
// "Floats": {property: number}, "Keywords": [name, ...], "RenderQueue":
// number}; every member is optional. The material is named after its file
// (less the ending, letter case kept), so a material "112_3-0" stands for
// that classic texture.
//
// ".texarray.json": {"Slices": [texture asset name, ...]}: one layer per
// named texture, all of one size, layer 0 first.
//
// Textures are the mod's own assets. Both throw std::runtime_error naming
// the file for malformed JSON, a missing texture or a size mismatch.
struct ModMaterialReader
{
    static std::shared_ptr<Material> ReadMaterial(Mod& mod, const std::string& name, const std::string& text);
    static std::shared_ptr<TextureArray> ReadTextureArray(Mod& mod, const std::string& name, const std::string& text);

    // A texture array holds at most this many layers.
    static constexpr size_t MaxSlices = 2048;
};

} // namespace km
