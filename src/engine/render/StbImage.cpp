/*
 * Decodes PNG and JPEG bytes to RGBA pixels and encodes pixels to PNG or JPEG in memory, through
 * the stb libraries compiled privately here. Decoding first walks a PNG's chunk lengths and
 * refuses damaged data before stb allocates for it. A refusal is noted per thread, and
 * FailureReason prefers that note to stb's own message, so it should be asked right after the
 * failed call on the same thread. The encoders collect stb's output through one callback that
 * appends to a vector.
 */
#include "engine/render/StbImage.h"

#include <cstring>

// The one translation unit with the stb implementations.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace km::stb {

namespace {

// stb's write callback. It may be called many times for one image, so each block goes after the
// last; context is the vector the encoder passed in.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Set when a check of ours refused the data before the decoder saw it.
thread_local const char* refusedReason = nullptr;

// PNG stores its integers high byte first: 00 00 01 02 is 258. Widening before the shift keeps a
// first byte of 0x80 or more out of the sign bit of int.
uint32_t ReadBigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A PNG's chunks must lie inside the data: the decoder grows its buffer to
// the length a chunk claims, so a damaged length would ask for gigabytes.
bool PngChunksFit(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0)
        return true; // not a PNG: nothing to check
    size_t offset = 8;
    // Each chunk starts with a 4-byte length and a 4-byte type. The offset grows by at least 12 a
    // round, so the walk ends even when lengths are zero.
    while (offset + 8 <= bytes.size()) {
        const uint64_t length = ReadBigEndian32(bytes.data() + offset);
        const bool isEnd = std::memcmp(bytes.data() + offset + 4, "IEND", 4) == 0;
        // Summed in 64 bits, so a claimed length near 4 GB cannot wrap round and pass the test. A
        // first chunk of 13 data bytes ends at 8 + 8 + 13 + 4 = 33.
        const uint64_t chunkEnd = offset + 8 + length + 4; // header, data, CRC
        if (chunkEnd > bytes.size())
            return false;
        // Bytes after the end chunk are not looked at.
        if (isEnd)
            return true;
        offset = static_cast<size_t>(chunkEnd);
    }
    return true; // a missing end chunk is the decoder's to report
}

} // namespace

bool ImageInfo(std::span<const uint8_t> bytes, int& width, int& height, int& channels)
{
    refusedReason = nullptr;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
}

bool DecodeRgba(std::span<const uint8_t> bytes, int32_t& width, int32_t& height, std::vector<Color32>& pixels)
{
    // Drops the note of an earlier refusal, which would otherwise hide stb's reason for this call.
    refusedReason = nullptr;
    if (!PngChunksFit(bytes)) {
        refusedReason = "PNG chunk runs past the end of the data";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb for RGBA whatever the source holds; channels receives the source's own
    // count and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        return false;
    // The outputs are written only after a successful decode, so a failed one leaves the caller's
    // values alone.
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(pixels.data(), data, pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return true;
}

const char* FailureReason()
{
    // After a refusal stb has not run, so its own message would belong to some earlier call.
    if (refusedReason)
        return refusedReason;
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown error";
}

// The pixels must number width x height, as stb reads that many without knowing the vector's size.
// The last argument is the row stride in bytes. stb's result is not passed on, so callers see a
// failure as an empty vector.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<Color32>& topDownPixels)
{
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, topDownPixels.data(), width * 4);
    return out;
}

std::vector<uint8_t> EncodeGreyPng(int32_t width, int32_t height, const std::vector<uint8_t>& topDownValues)
{
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, width, height, 1, topDownValues.data(), width);
    return out;
}

// JPEG has no alpha, so stb drops the fourth channel. Quality runs from 1 to 100.
std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const std::vector<Color32>& topDownPixels,
                                int32_t quality)
{
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(AppendBytes, &out, width, height, 4, topDownPixels.data(), quality);
    return out;
}

} // namespace km::stb
