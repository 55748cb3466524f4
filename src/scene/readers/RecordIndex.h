#pragma once

#include <cstdint>

namespace km {

// Where one record of an archive atlas starts and what it is.
struct RecordIndex
{
    int32_t startIndex = 0; // index in the atlas rectangles of the record's first frame
    int32_t frameCount = 0;
    int32_t width = 0;      // the record's size in the archive
    int32_t height = 0;
    bool operator==(const RecordIndex&) const = default;
};

} // namespace km
