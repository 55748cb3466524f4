#include "engine/Unicode.h"

#include <cstdint>

namespace km {

bool Unicode::NextCodePoint(std::string_view text, size_t& i, char32_t& codePoint)
{
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int32_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size())
        {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        bool valid = true;
        for (int32_t k = 1; k < length && valid; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid)
        {
            ++i;
            continue;
        }
        i += static_cast<size_t>(length);
        codePoint = c;
        return true;
    }
    return false;
}

std::u32string Unicode::CodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    char32_t c = 0;
    while (NextCodePoint(text, i, c))
        out.push_back(c);
    return out;
}

} // namespace km
