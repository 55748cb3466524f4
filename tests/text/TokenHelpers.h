#pragma once

#include "classic_data/text/TextFile.h"

#include <string>
#include <vector>

namespace km::fixtures {

using Tokens = std::vector<TextFile::Token>;

// A text token (Text unless another formatting is given).
inline TextFile::Token Text(std::string text, TextFile::Formatting format = TextFile::Formatting::Text)
{
    return TextFile::Token(format, std::move(text), 0, 0);
}

// A formatting token without text.
inline TextFile::Token Code(TextFile::Formatting formatting, int32_t x = 0, int32_t y = 0)
{
    return TextFile::Token(formatting, std::string(), x, y);
}

} // namespace km::fixtures
