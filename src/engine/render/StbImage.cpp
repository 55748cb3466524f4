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

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool ImageInfo(std::span<const uint8_t> bytes, int& width, int& height, int& channels)
{
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
}

bool DecodeRgba(std::span<const uint8_t> bytes, int32_t& width, int32_t& height, std::vector<Color32>& pixels)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        return false;
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(pixels.data(), data, pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return true;
}

const char* FailureReason()
{
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown error";
}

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

std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const std::vector<Color32>& topDownPixels,
                                int32_t quality)
{
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(AppendBytes, &out, width, height, 4, topDownPixels.data(), quality);
    return out;
}

} // namespace km::stb
