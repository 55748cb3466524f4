/*
 * Cuts text into lines, whether given as a string or read from a file, and parses decimal integers
 * strictly; nothing is kept between calls.
 */
#include "text/TextParsing.h"

#include "classic_data/world/WorldText.h"
#include "engine/FileText.h"

#include <charconv>

namespace km {

std::vector<std::string> TextParsing::SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // In "a\r\nb" the CR closes "a" and the LF is skipped, so start becomes 3 and no empty
        // line appears between the two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> TextParsing::ReadLines(const std::filesystem::path& path)
{
    const std::optional<std::string> text = FileText::Read(path);
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines = SplitLines(*text);
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

bool TextParsing::TryParseInt32(std::string_view text, int32_t& value)
{
    text = WorldText::Trim(text);
    // std::from_chars takes a minus but no plus, so the plus is dropped here, and "+-5" is refused
    // rather than read as -5.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    if (text.empty())
        return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

} // namespace km
