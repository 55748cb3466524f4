#pragma once

#include "classic_data/images/SkyFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace km {

// How large a replacement picture (a loose PNG under the assets'
// "Textures", or a mod's texture) may be once decoded, and the check that
// reads the size from the picture's header before anything is decoded.
// Replacements have more pixels than the classic pictures they stand for,
// but no sensible one has more than the largest classic picture (the sky's
// 512-pixel frames) at eight times its side, square: a header asking for
// more (a 1 MB file claiming 16384 x 16384 would decode to 1 GiB) is
// refused and the classic picture stays. Any thread: no state.
class ReplacementPictureLimit
{
public:
    // The longest side of a classic picture.
    static constexpr int64_t largestClassicSide = SkyFile::frameWidth;
    // The most a replacement enlarges a classic picture's side.
    static constexpr int64_t largestSensibleScale = 8;
    // 4096 x 4096 pixels: any shape of at most that many is taken.
    static constexpr int64_t maxPixels = (largestClassicSide * largestSensibleScale) *
                                         (largestClassicSide * largestSensibleScale);
    // Four bytes a pixel once decoded: 64 MiB.
    static constexpr int64_t maxDecodedBytes = maxPixels * 4;
    // How much of a file the header check reads: a PNG names its size in
    // its first 24 bytes.
    static constexpr size_t headerBytes = 64;

    // Why a picture of that size is refused ("it is 16384 x 16384 pixels,
    // 1024 MiB decoded, more than the 64 MiB a replacement picture may
    // be"); empty when it is within the limit. A side of 0 or less is no
    // size to refuse here (the decoder answers for it). Sides up to 2^32.
    static std::string Problem(int64_t width, int64_t height);
    // Width and height from the first "IHDR" found at an offset that is a
    // multiple of 4 (a standard PNG has it at 12); false when there is none.
    static bool FindPngSize(std::span<const uint8_t> bytes, int32_t& width, int32_t& height);
    // Problem() of the size a PNG header names (FindPngSize among
    // `header`); empty when the bytes name no size.
    static std::string HeaderProblem(std::span<const uint8_t> header);
    // The first headerBytes of a file (fewer when it is shorter; none when
    // it cannot be read).
    static std::vector<uint8_t> ReadHeader(const std::filesystem::path& path);
};

} // namespace km
