// Decodes arbitrary bytes as a PNG or JPEG picture: the result is an image
// whose pixel count matches its size, or none with a reason; never a crash
// or a read outside the bytes.
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    std::optional<km::Image> image = km::Image::Decode(std::span<const uint8_t>(data, size), error);
    if (image && image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height))
        std::abort();
    if (!image && error.empty())
        std::abort();
    return 0;
}
