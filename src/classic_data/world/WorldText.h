#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Small text helpers shared by the world-map and text-table readers.
struct WorldText
{
    // Removes white space (space, TAB, CR, LF, FF, VT) at both ends.
    static std::string_view Trim(std::string_view text);
    // Text of a fixed-length field up to its first zero byte.
    static std::string FixedText(const uint8_t* data, size_t length);
    // Splits at every occurrence of a character (empty parts kept).
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // Splits at runs of white space, dropping empty parts.
    static std::vector<std::string_view> SplitWhiteSpace(std::string_view text);
    // A whole decimal 32-bit integer with an optional sign (surrounding white
    // space allowed); throws std::runtime_error for anything else.
    static int32_t ParseInt32(std::string_view text);
    // Splits text into lines at LF, dropping a CR before it.
    static std::vector<std::string_view> Lines(std::string_view text);
};

} // namespace km
