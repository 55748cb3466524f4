#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Small text helpers of the text library.
struct TextParsing
{
    // Splits at "\r\n", "\r" and "\n" (a CR LF pair is one break); empty
    // lines stay, and a text ending in a break ends with an empty line.
    static std::vector<std::string> SplitLines(std::string_view text);
    // A text file's lines as SplitLines gives them, less the empty line
    // after a final break; none when the file cannot be read.
    static std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
    // A whole decimal 32-bit integer with an optional sign, white space
    // around it allowed; false for anything else, an overflow included.
    static bool TryParseInt32(std::string_view text, int32_t& value);
};

} // namespace km
