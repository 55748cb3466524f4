/*
 * Converts between UTF-8 bytes and code points in both directions. Decoding a whole text repeats
 * the single-step decoder until it reports the end, and encoding a whole sequence appends one code
 * point at a time, so the rules for bad input sit in the two single-step functions.
 */
#include "engine/Unicode.h"

#include <cstdint>

namespace km {

bool Unicode::NextCodePoint(std::string_view text, size_t& i, char32_t& codePoint)
{
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte (0x80 to 0xBF) matches no pattern and gives 0.
        const int32_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size())
        {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: for C3 A9 the mask is 0x1F, leaving 3, and (3
        // << 6) | 0x29 gives U+00E9.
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
            // Only the lead byte is dropped, so in C3 41 the "A" is still decoded.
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
    // Each code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    size_t i = 0;
    char32_t c = 0;
    while (NextCodePoint(text, i, c))
        out.push_back(c);
    return out;
}

void Unicode::AppendCodePoint(std::string& text, char32_t c)
{
    if (c < 0x80)
    {
        text.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        if (c >= 0xD800 && c <= 0xDFFF)
            return;
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c <= 0x10FFFF)
    {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Unicode::FromCodePoints(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        AppendCodePoint(out, c);
    return out;
}

} // namespace km
