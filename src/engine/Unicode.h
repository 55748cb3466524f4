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
    // The code point as UTF-8 bytes at the end of `text` (nothing for a
    // surrogate or a value past U+10FFFF).
    static void AppendCodePoint(std::string& text, char32_t codePoint);
    static std::string FromCodePoints(std::u32string_view codePoints);
};

} // namespace km
