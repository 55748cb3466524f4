#pragma once

#include <cstdint>

namespace km {

// One texture of the classic archives: archive, record and frame.
struct KorvanmereTextureIndex
{
    int32_t archive = 0;
    int32_t record = 0;
    int32_t frame = 0;
    bool operator==(const KorvanmereTextureIndex&) const = default;
};

} // namespace km
