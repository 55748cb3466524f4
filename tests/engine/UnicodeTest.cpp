/*
 * Checks that UTF-8 text survives a trip through code points and back, and that surrogates and
 * values past Unicode's end append nothing.
 */
#include "engine/Unicode.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(UnicodeTest, CodePointsOfOneToFourBytesGoBackToTheSameUtf8AndInvalidOnesAreDropped)
{
    const std::string text = "a\u00e9\u20ac\U0001F600";
    const std::u32string codes = Unicode::CodePoints(text);
    EXPECT_EQ(codes, (std::u32string{U'a', U'\u00e9', U'\u20ac', U'\U0001F600'}));
    EXPECT_EQ(Unicode::FromCodePoints(codes), text);

    std::string out;
    // Both ends of the surrogate range and the first value past 0x10FFFF share one string, so a
    // byte from any of them would show.
    for (char32_t invalid : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}})
        Unicode::AppendCodePoint(out, invalid);
    EXPECT_EQ(out, "");
    Unicode::AppendCodePoint(out, U'\u07ff');
    EXPECT_EQ(out, "\u07ff");
}

} // namespace
} // namespace km
