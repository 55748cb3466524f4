/*
 * Cuts and converts text for the table readers. Trim, Split, SplitWhiteSpace and Lines return
 * views into the caller's text, which must outlive them; FixedText returns a string of its own.
 */
#include "classic_data/world/WorldText.h"

#include "classic_data/files/Utf8.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace km {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

std::string_view WorldText::Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A field filled to its last byte needs no zero: the scan stops at length.
std::string WorldText::FixedText(const uint8_t* data, size_t length)
{
    size_t end = 0;
    while (end < length && data[end] != 0)
        ++end;
    return Utf8::Decode(data, end);
}

// There is always at least one part: "a,,b" gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string_view> WorldText::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true)
    {
        const size_t found = text.find(separator, start);
        if (found == std::string_view::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        // After a separator at the very end, start equals the text's size, which substr still
        // accepts, giving a last empty part.
        start = found + 1;
    }
}

std::vector<std::string_view> WorldText::SplitWhiteSpace(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (i > start)
            parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

int32_t WorldText::ParseInt32(std::string_view text)
{
    std::string_view number = Trim(text);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end test refuses trailing characters, as in "12a"; a number too large for 32 bits comes
    // back as an error.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        throw std::runtime_error("Input string '" + std::string(text) + "' was not in a correct format.");
    return value;
}

// "a\r\nb\n" gives "a" and "b". Only one empty line is dropped at the end, so "a\n\n" keeps its
// blank second line, and an empty text has no lines.
std::vector<std::string_view> WorldText::Lines(std::string_view text)
{
    std::vector<std::string_view> lines = Split(text, '\n');
    for (auto& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    // A final line break does not start another line.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace km
