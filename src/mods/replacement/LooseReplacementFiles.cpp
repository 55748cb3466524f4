/*
 * Reads and lists loose files without throwing for a missing path: file-system queries use error
 * codes, and failures come back as no text or a shorter list. List compares names in lower case
 * but returns the paths as they are on disk.
 */
#include "mods/replacement/LooseReplacementFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

std::optional<std::string> LooseReplacementFiles::ReadText(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    // Binary mode keeps line endings and byte counts unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> LooseReplacementFiles::List(const fs::path& folder, const std::string& prefix,
                                                  const std::string& suffix)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return files;
    const std::string lowerPrefix = Lower(prefix);
    const std::string lowerSuffix = Lower(suffix);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (!it->is_regular_file(error))
            continue;
        const std::string name = Lower(it->path().filename().string());
        // The length test keeps prefix and suffix from sharing characters: "ab" and "bc" do not
        // match "abc".
        if (name.size() >= lowerPrefix.size() + lowerSuffix.size() && name.rfind(lowerPrefix, 0) == 0 &&
            name.compare(name.size() - lowerSuffix.size(), lowerSuffix.size(), lowerSuffix) == 0)
            files.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string LooseReplacementFiles::Lower(std::string text)
{
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool LooseReplacementFiles::IsPlainName(const std::string& name)
{
    // Any ".." is refused, even inside a name such as "a..b".
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

} // namespace km
