/*
 * Folds only A-Z before comparing, independent of the locale; the prefix and suffix tests cut out
 * a piece of equal length and hand it to EqualsIgnoreCase.
 */
#include "classic_data/files/TextCase.h"

namespace km {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool TextCase::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool TextCase::StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool TextCase::EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the unsigned subtraction would wrap around for a suffix
    // longer than the text.
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string TextCase::ToLower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerAscii(c);
    return result;
}

} // namespace km
