#pragma once

#include <cstdint>
#include <memory>

namespace km {

class TextureFile;

// A request to the texture reader: which texture and how to build it.
struct GetTextureSettings
{
    int32_t archive = 0;
    int32_t record = 0;
    int32_t frame = 0;
    int32_t alphaIndex = -1;         // palette index drawn fully transparent; -1 for none
    int32_t emissionIndex = 0;       // carried along; the builders choose their own
    int32_t borderSize = 0;          // transparent border in pixels on every side
    bool copyToOppositeBorder = false; // fill the border by wrapping the opposite edges
    bool dilate = false;             // spread opaque colours into transparent neighbours (with a border)
    bool stayReadable = false;       // keep the pixels readable after upload
    bool sharpen = false;
    bool createNormalMap = false;
    bool createEmissionMap = false;  // always produce an emission map
    float normalStrength = 0.0f;
    int32_t atlasPadding = 0;        // pixels between atlas entries
    int32_t atlasMaxSize = 0;        // atlas width and height
    int32_t atlasShrinkUVs = 0;      // pixels by which each atlas rectangle is pulled in
    bool autoEmission = false;       // an emission map when the emissive table lists the texture
    bool autoEmissionForWindows = false; // the window emission map for exterior windows
    // An archive already opened to read from; the builder opens it when null.
    std::shared_ptr<TextureFile> textureFile;
};

} // namespace km
