#pragma once

#include <string>
#include <string_view>

namespace km {

// The text with the first `symbol` replaced by `value` (a "%s" or "%d" of a
// localized text); unchanged when the symbol is absent.
inline std::string ReplaceFirst(std::string text, std::string_view symbol, std::string_view value)
{
    if (const size_t at = text.find(symbol); at != std::string::npos)
        text.replace(at, symbol.size(), value);
    return text;
}

} // namespace km
