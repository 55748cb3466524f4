#include "classic_data/files/Utf8.h"

#include <gtest/gtest.h>

namespace km {
namespace {

const std::string R = "\xEF\xBF\xBD"; // U+FFFD

TEST(Utf8Test, OneReplacementPerMaximalInvalidSubsequence)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\x80", R},                          // lone continuation byte
        {"\xC0\xAF", R + R},                  // over-long lead: each byte alone
        {"\xE2\x82", R},                      // truncated three-byte sequence: one
        {"\xE2\x82x", R + "x"},               // cut by an ASCII byte
        {"\xF0\x9F\x98", R},                  // truncated four-byte sequence
        {"\xE0\x80\x80", R + R + R},          // over-long three-byte form
        {"\xED\xA0\x80", R + R + R},          // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xF5\xFF", R + R},
        {"\xE2\x28\xA1", R + "(" + R},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Utf8::Decode(c.bytes), c.text);
        EXPECT_EQ(Utf8::IsValid(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.bytes == c.text);
    }
}

TEST(Utf8Test, Utf16LengthCountsPairsTwice)
{
    EXPECT_EQ(Utf8::Utf16Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 5u);
}

} // namespace
} // namespace km
