#pragma once

#include <string>
#include <string_view>

namespace km {

// UTF-8 text to Unicode code points and back. Malformed bytes are skipped.
class Utf8
{
public:
    // The code point starting at `i` (moved past it); false at the end.
    static bool Next(std::string_view text, size_t& i, char32_t& codePoint);
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& text, char32_t codePoint);
};

} // namespace km
