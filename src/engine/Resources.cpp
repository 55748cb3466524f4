#include "engine/Resources.h"

#include "engine/Paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

struct ResourceState
{
    std::mutex mutex;
    std::map<std::string, std::vector<uint8_t>, std::less<>> registered;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A file of `folder` named `name` with one of the extensions, matched
// exactly first, then ignoring case.
std::optional<fs::path> FindInFolder(const fs::path& folder, std::string_view name, bool withExtensions)
{
    static const char* const extensions[] = {"", ".txt", ".bytes", ".json"};
    const size_t count = withExtensions ? std::size(extensions) : 1;
    std::error_code error;
    for (size_t i = 0; i < count; ++i)
    {
        fs::path candidate = folder / (std::string(name) + extensions[i]);
        if (withExtensions ? fs::is_regular_file(candidate, error) : fs::is_directory(candidate, error))
            return candidate;
    }
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    for (const auto& entry : fs::directory_iterator(folder, error))
    {
        if (withExtensions ? !entry.is_regular_file(error) : !entry.is_directory(error))
            continue;
        const std::string fileName = entry.path().filename().string();
        for (size_t i = 0; i < count; ++i)
            if (EqualsIgnoreCase(fileName, std::string(name) + extensions[i]))
                return entry.path();
    }
    return std::nullopt;
}

std::optional<fs::path> FindResourceFile(std::string_view name)
{
    // Names are file names, or paths of plain names through subfolders
    // ("Fonts/FONT0003-SDF"); anything that could leave the folder is refused.
    if (name.empty() || name.find('\\') != std::string_view::npos || name.front() == '/')
        return std::nullopt;
    fs::path folder = Paths::ResourcesPath();
    while (true)
    {
        const size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        if (slash == std::string_view::npos)
            return FindInFolder(folder, part, true);
        std::optional<fs::path> sub = FindInFolder(folder, part, false);
        if (!sub)
            return std::nullopt;
        folder = *sub;
        name = name.substr(slash + 1);
    }
}

} // namespace

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name)
{
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (auto found = state.registered.find(name); found != state.registered.end())
            return found->second;
    }
    auto path = FindResourceFile(name);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    auto bytes = LoadBytes(name);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::Exists(std::string_view name)
{
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.registered.find(name) != state.registered.end())
            return true;
    }
    return FindResourceFile(name).has_value();
}

void Resources::Register(std::string name, std::vector<uint8_t> bytes)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.registered.insert_or_assign(std::move(name), std::move(bytes));
}

void Resources::RegisterText(std::string name, std::string_view text)
{
    Register(std::move(name), std::vector<uint8_t>(text.begin(), text.end()));
}

void Resources::Unregister(std::string_view name)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (auto found = state.registered.find(name); found != state.registered.end())
        state.registered.erase(found);
}

void Resources::Reset()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.registered.clear();
}

} // namespace km
