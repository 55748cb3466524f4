/*
 * Judges a PNG by the size its first bytes claim, so an oversized picture can be refused before
 * decoding. ReadHeader fetches the bytes, HeaderProblem hands them to FindPngSize and passes the
 * size it finds on to Problem. An empty string means no objection, which includes the case where
 * no size was found.
 */
#include "mods/core/ReplacementPictureLimit.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace km {
namespace {

// The caller must make sure that offset + 3 lies inside the bytes; nothing is checked here.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) << 24 | static_cast<uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<uint32_t>(bytes[offset + 2]) << 8 | static_cast<uint32_t>(bytes[offset + 3]);
}

constexpr uint32_t Ihdr = 'I' << 24 | 'H' << 16 | 'D' << 8 | 'R';

constexpr int64_t MiB = int64_t{1} << 20;

} // namespace

std::string ReplacementPictureLimit::Problem(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Sides of a header are 32-bit: their product fits in 64 unsigned bits.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels <= static_cast<uint64_t>(maxPixels))
        return {};
    // At four bytes a pixel, 262144 pixels fill one MiB. The division below rounds up, so 4097 x
    // 4096 is reported as 65 MiB and not as the 64 MiB that would be allowed.
    const uint64_t pixelsPerMiB = static_cast<uint64_t>(MiB / 4);
    return fmt::format("it is {0} x {1} pixels, {2} MiB decoded, more than the {3} MiB a replacement picture may be",
                       width, height, (pixels + pixelsPerMiB - 1) / pixelsPerMiB, maxDecodedBytes / MiB);
}

bool ReplacementPictureLimit::FindPngSize(std::span<const uint8_t> bytes, int32_t& width, int32_t& height)
{
    width = height = 0;
    // Twelve bytes hold the tag, the width and the height. Without this test the unsigned
    // subtraction in the loop bound would wrap for shorter input.
    if (bytes.size() < 12)
        return false;
    for (size_t offset = 0; offset <= bytes.size() - 12; offset += 4)
        if (BigEndian(bytes, offset) == Ihdr)
        {
            width = static_cast<int32_t>(BigEndian(bytes, offset + 4));
            height = static_cast<int32_t>(BigEndian(bytes, offset + 8));
            return true;
        }
    return false;
}

std::string ReplacementPictureLimit::HeaderProblem(std::span<const uint8_t> header)
{
    int32_t width = 0, height = 0;
    if (!FindPngSize(header, width, height))
        return {};
    // The header's fields are unsigned: 0x80000000 is large, not negative.
    return Problem(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

std::vector<uint8_t> ReplacementPictureLimit::ReadHeader(const std::filesystem::path& path)
{
    std::vector<uint8_t> header(headerBytes);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    // A file shorter than the buffer sets the stream's fail bit, so gcount() tells how much
    // arrived; it is 0 when the file did not open.
    header.resize(in ? header.size() : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return header;
}

} // namespace km
