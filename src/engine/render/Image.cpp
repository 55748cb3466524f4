/*
 * Converts between image file bytes and pixels held bottom row first, leaving the codecs to the
 * stb wrappers. Decoding checks the byte count, then the header, then the size, and only then
 * unpacks pixels; a failure comes back as an empty result with a reason. Encoding throws instead
 * when the pixel count does not fit the size.
 */
#include "engine/render/Image.h"

#include "engine/render/PixelFormat.h"
#include "engine/render/StbImage.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace km {

namespace {

constexpr int32_t MaxImageSide = 16384;

void CheckPixels(int32_t width, int32_t height, std::span<const Color32> pixels)
{
    // The sides are tested before the casts, since a negative one would turn into a huge size_t.
    // Multiplying as size_t keeps large sides from overflowing 32 bits.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("Image of " + std::to_string(width) + " x " + std::to_string(height) + " has " +
                                    std::to_string(pixels.size()) + " pixels");
}

// Top row first, as image files store them.
std::vector<Color32> TopDown(int32_t width, int32_t height, std::span<const Color32> pixels)
{
    // The rows are flipped in a copy because the caller's pixels are read-only.
    std::vector<Color32> rows(pixels.begin(), pixels.end());
    PixelFormat::FlipRows(rows, width, height);
    return rows;
}

} // namespace

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, std::string& error)
{
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX))
    {
        error = bytes.empty() ? "no image data" : "image data too large";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // Reading only the size first lets an oversized picture be refused before memory for its
    // pixels is taken.
    if (!stb::ImageInfo(bytes, width, height, channels))
    {
        error = std::string("not a PNG or JPEG image: ") + stb::FailureReason();
        return std::nullopt;
    }
    if (width > MaxImageSide || height > MaxImageSide)
    {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
                std::to_string(MaxImageSide) + " a side";
        return std::nullopt;
    }
    Image image;
    if (!stb::DecodeRgba(bytes, image.width, image.height, image.pixels))
    {
        error = std::string("damaged image: ") + stb::FailureReason();
        return std::nullopt;
    }
    // Decoded rows come top first; the flip gives the bottom-up order that Image promises.
    PixelFormat::FlipRows(image.pixels, image.width, image.height);
    return image;
}

std::vector<uint8_t> Image::EncodePng(int32_t width, int32_t height, std::span<const Color32> pixels)
{
    CheckPixels(width, height, pixels);
    return stb::EncodePng(width, height, TopDown(width, height, pixels));
}

std::vector<uint8_t> Image::EncodeJpeg(int32_t width, int32_t height, std::span<const Color32> pixels,
                                       int32_t quality)
{
    CheckPixels(width, height, pixels);
    // Out-of-range qualities are pulled in, not refused: 0 becomes 1 and 250 becomes 100.
    return stb::EncodeJpeg(width, height, TopDown(width, height, pixels), std::clamp(quality, 1, 100));
}

} // namespace km
