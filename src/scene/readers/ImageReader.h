#pragma once

#include "classic_data/images/KMSize.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "scene/readers/ImageData.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {

class Texture2D;

// A file name of no supported picture type.
class UnsupportedImageTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Pictures of the classic image files by file name, for the interface, the
// items and the effects: single images (IMG), multi-record and animated
// images (CIF, RCI, CFA, BSS, GFX) and records of the texture archives
// ("TEXTURE."). Replacement images of the mod system come first. Interface
// textures are ARGB32 without mip maps, stay readable and take the
// interface's filter mode. Every call reads its file again. Main thread only.
//
// Sub-rectangles are given with y from the top of the picture; colour
// arrays and textures hold their rows bottom-up. Pixels of a sub-rectangle
// that lie outside the source come out transparent black (logged).
class ImageReader
{
public:
    // The picture of a record and frame; an empty record (type None) when
    // the content root is not ready, the name is of no supported type or
    // reaches outside the data folder (a folder separator or ".."; logged),
    // or the file cannot be read (logged).
    static ImageData GetImageData(const std::string& filename, int32_t record = 0, int32_t frame = 0,
                                  bool hasAlpha = false, bool createTexture = true,
                                  bool createAllFrameTextures = false, int32_t alphaIndex = 0);
    // The texture of GetImageData, or null for an empty record.
    static std::shared_ptr<Texture2D> GetTexture(const std::string& filename, int32_t record = 0, int32_t frame = 0,
                                                 bool hasAlpha = false, int32_t alphaIndex = 0);
    // An interface texture of srcWidth x srcHeight, of the colours when
    // given (else blank); null for a size below 1.
    static std::shared_ptr<Texture2D> GetTexture(const std::vector<Color32>& colors, int32_t srcWidth,
                                                 int32_t srcHeight);
    // The colours of the record's texture (made from the bitmap when it has none).
    static std::vector<Color32> GetColors(const ImageData& imageData);
    // Rebuilds the texture from the bitmap.
    static void UpdateTexture(ImageData& imageData);
    // Rebuilds the texture with palette index 255 drawn in maskColor.
    static void UpdateTexture(ImageData& imageData, const Color& maskColor);
    // Builds the mask texture: opaque black where the index is 255,
    // transparent elsewhere.
    static void UpdateMaskTexture(ImageData& imageData);

    static Rect ConvertToRelativeSubRect(const Rect& subRect, int32_t srcWidth, int32_t srcHeight);
    // `subRect` in pixels of a picture of srcSize: a texture of another size
    // (a replacement) is cut at the same relative place.
    static std::shared_ptr<Texture2D> GetSubTexture(const std::shared_ptr<Texture2D>& texture, const Rect& subRect,
                                                    const KMSize& srcSize);
    // `subRect` in pixels, or in fractions of the texture with useRelativeCoords.
    static std::shared_ptr<Texture2D> GetSubTexture(const std::shared_ptr<Texture2D>& texture, const Rect& subRect,
                                                    bool useRelativeCoords = false);
    static std::shared_ptr<Texture2D> GetSubTexture(const ImageData& imageData, const Rect& subRect);
    static std::shared_ptr<Texture2D> GetSubTexture(const std::vector<Color32>& colors, const Rect& subRect,
                                                    int32_t srcWidth, int32_t srcHeight);
    // The colours of a rectangle (in array rows, from the bottom) of an array.
    static std::vector<Color32> GetSubColors(const std::vector<Color32>& colors, const Rect& subRect,
                                             int32_t srcWidth, int32_t srcHeight);

    // The type of a file name (any letter case): "TEXTURE." at the start, or
    // the extension. Throws UnsupportedImageTypeError
    // "ParseFileType could not match filename with a supported image type."
    static ImageTypes ParseFileType(const std::string& filename);
};

} // namespace km
