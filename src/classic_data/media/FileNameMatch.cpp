/*
 * Compares names character by character in upper case, builds the prefix and suffix tests on that
 * comparison, and uses it to find a file whose name on disk differs in letter case.
 */
#include "classic_data/media/FileNameMatch.h"

#include <algorithm>
#include <cctype>

namespace km {

std::string FileNameMatch::FileName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool FileNameMatch::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::toupper is undefined for negative values, which a plain char can have.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool FileNameMatch::StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool FileNameMatch::EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::filesystem::path FileNameMatch::FindIgnoringCase(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    const auto exact = folder / name;
    if (std::filesystem::exists(exact, error))
        return exact;
    // With the error_code overload a folder that cannot be opened gives an empty range instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (EqualsIgnoreCase(entry.path().filename().string(), name))
            return entry.path();
    }
    // Nothing matched, so this path does not exist; callers find out when they use it.
    return exact;
}

} // namespace km
