#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace km {

// A decoded picture: RGBA pixels, bottom row first (as textures keep them).
struct Image
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color32> pixels;

    // PNG or JPEG bytes to pixels; none, with the reason in `error`, when the
    // bytes are no image this reader understands (or larger than 16384 a side).
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string& error);
    // Pixels bottom row first to a PNG file's bytes (the file stores the top row first).
    static std::vector<uint8_t> EncodePng(int32_t width, int32_t height, std::span<const Color32> pixels);
    // The same as a JPEG of the given quality (1-100); alpha is dropped.
    static std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, std::span<const Color32> pixels,
                                           int32_t quality = 75);
};

} // namespace km
