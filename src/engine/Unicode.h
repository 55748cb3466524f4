#pragma once

#include <string>
#include <string_view>

namespace km {

// Unicode code points of UTF-8 text. Malformed bytes are skipped.
class Unicode
{
public:
    // The code point starting at byte `i` (moved past it); false at the end.
    static bool NextCodePoint(std::string_view text, size_t& i, char32_t& codePoint);
    static std::u32string CodePoints(std::string_view text);
};

} // namespace km
