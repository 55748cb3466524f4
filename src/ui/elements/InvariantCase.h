#pragma once

#include "engine/Unicode.h"

#include <string_view>

namespace km {

// Upper case independent of any locale, for the characters the interface's
// fonts draw: ASCII, Latin-1 and Latin Extended-A. Other characters are
// their own upper case.
inline char32_t ToUpperInvariant(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x131 || c == 0x17F) // dotless i, long s
        return c == 0x131 ? U'I' : U'S';
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper && c % 2 == 1)
        return c - 1;
    if (oddUpper && c % 2 == 0)
        return c - 1;
    return c;
}

// The same characters, ignoring case as above.
inline bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    char32_t x = 0, y = 0;
    while (true)
    {
        const bool moreA = Unicode::NextCodePoint(a, i, x);
        const bool moreB = Unicode::NextCodePoint(b, j, y);
        if (moreA != moreB)
            return false;
        if (!moreA)
            return true;
        if (x != y && ToUpperInvariant(x) != ToUpperInvariant(y))
            return false;
    }
}

} // namespace km
