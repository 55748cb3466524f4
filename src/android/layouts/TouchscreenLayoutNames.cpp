/*
 * Decides which layout names may become folders, builds a layout's paths from them, lists the
 * layouts on disk and numbers new buttons. The file path is built from the folder check, which
 * starts from the name check, so a refused name gives nullopt from both. Nothing here keeps state
 * or creates files.
 */
#include "android/layouts/TouchscreenLayoutNames.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace km {

bool TouchscreenLayoutNames::IsAcceptable(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // char may be signed; without the cast a UTF-8 byte such as 0xC3 would be negative, fall
        // below 0x20 and be refused.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

std::optional<fs::path> TouchscreenLayoutNames::FolderOf(const fs::path& layoutsFolder, std::string_view name)
{
    if (!IsAcceptable(name))
        return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(layoutsFolder, ec);
    if (ec)
        return std::nullopt;
    // Both paths are canonical, so a symbolic link leading out of the layouts folder shows a
    // different parent and is refused. The folder need not exist yet.
    const fs::path folder = fs::weakly_canonical(root / fs::path(std::string(name)), ec);
    if (ec || folder.parent_path() != root)
        return std::nullopt;
    return folder;
}

std::optional<fs::path> TouchscreenLayoutNames::FileOf(const fs::path& layoutsFolder, std::string_view name)
{
    auto folder = FolderOf(layoutsFolder, name);
    if (!folder)
        return std::nullopt;
    return *folder / (std::string(name) + ".json");
}

std::vector<std::string> TouchscreenLayoutNames::List(const fs::path& layoutsFolder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The checks in the body reuse ec, but increment sets it anew before the loop test, so an
    // entry that fails a check is skipped without ending the listing.
    for (fs::directory_iterator it(layoutsFolder, ec), end; !ec && it != end; it.increment(ec))
    {
        if (!it->is_directory(ec))
            continue;
        const std::string name = it->path().filename().string();
        if (IsAcceptable(name) && fs::is_regular_file(it->path() / (name + ".json"), ec))
            names.push_back(name);
    }
    return names;
}

std::string TouchscreenLayoutNames::NextButtonName(const std::vector<std::string>& buttonNames)
{
    const std::string_view prefix = NewButtonPrefix;
    std::optional<int64_t> largest;
    for (const auto& name : buttonNames)
    {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        int32_t number = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(first, last, number);
        // Text after the digits or a number beyond 32 bits drops the name: new-button-3 and
        // new-button-7b give new-button-4.
        if (error == std::errc() && end == last)
            largest = std::max<int64_t>(largest.value_or(number), number);
    }
    return std::string(prefix) + std::to_string(largest.value_or(0) + 1);
}

} // namespace km
