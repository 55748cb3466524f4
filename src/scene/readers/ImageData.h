#pragma once

#include "classic_data/images/KMBitmap.h"
#include "classic_data/images/KMPosition.h"
#include "classic_data/images/KMSize.h"
#include "scene/readers/ImageTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Texture2D;

// A picture read by the image reader: the classic bitmap of one record and
// frame with its size, offset and scale, and the textures made of it.
struct ImageData
{
    ImageTypes type = ImageTypes::None; // None: an empty record
    std::string filename;               // file name in the classic data folder
    int32_t record = 0;
    int32_t frame = 0;
    bool hasAlpha = false;              // alphaIndex is drawn transparent
    int32_t alphaIndex = 0;
    int32_t width = 0;                  // size of the bitmap read
    int32_t height = 0;
    KMBitmap kmBitmap;
    std::shared_ptr<Texture2D> texture;     // interface texture of the bitmap (or its replacement)
    std::shared_ptr<Texture2D> maskTexture; // built on request
    // One texture per frame of the record (texture archives only); empty for none.
    std::vector<std::shared_ptr<Texture2D>> animatedTextures;
    KMPosition offset;
    KMSize scale; // classic scale of the record (texture archives), else (0, 0)
    KMSize size;  // size of the record as the reader reports it
};

} // namespace km
