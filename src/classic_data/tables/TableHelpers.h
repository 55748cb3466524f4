#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace km {

// Small text helpers shared by the readers of the classic tables.
class TableHelpers
{
public:
    // The last component of a path (after the last '/' or '\\').
    static std::string FileNamePart(std::string_view path);
    // A fixed-length text field: decoded as UTF-8 (bad bytes become U+FFFD)
    // with trailing zero characters removed.
    static std::string FixedText(const uint8_t* data, size_t size);
};

} // namespace km
