/*
 * Answers a resource name first from a mutex-guarded map of registered byte vectors, then from the
 * disk. Loading and the existence test go through both in that order, so they look in the same
 * places for a name. The lock covers the map alone: searching and reading files run outside it,
 * and file contents are not kept, so a second load reads the file again.
 */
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
#include <vector>

namespace km {

namespace fs = std::filesystem;

namespace {

struct ResourceState
{
    std::mutex mutex;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    // Keys match exactly: an entry registered as "a.txt" is not found under "a".
    std::map<std::string, std::vector<uint8_t>, std::less<>> registered;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

// The size test comes first because this form of std::equal would read past a shorter `b`. The
// casts are needed since std::tolower is undefined for negative values, which a plain char above
// 0x7F may be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of `folder` named `name`, matched exactly or, with
// `ignoreCase`, in any letter case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name, bool wantDirectory, bool ignoreCase)
{
    std::error_code error;
    // With an error code, these queries report a missing path as false instead of throwing.
    const auto matches = [&](const fs::path& path) {
        return wantDirectory ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
    };
    if (!ignoreCase)
    {
        fs::path exact = folder / name;
        return matches(exact) ? std::optional(exact) : std::nullopt;
    }
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (EqualsIgnoreCase(entry.path().filename().string(), name) && matches(entry.path()))
            return entry.path();
    return std::nullopt;
}

// Splits the name at "/", walks down the folders, then tries the last part with each extension.
// "Songs/02.mid" becomes "Songs" and "02.mid"; an empty name, a leading slash or "a//b" yields an
// empty part and is refused.
std::optional<fs::path> FindResourceFile(std::string_view name)
{
    // Names are file names, optionally under subfolders ("Songs/02.mid");
    // anything that could leave the folder is refused.
    std::vector<std::string> parts;
    for (size_t start = 0;;)
    {
        const size_t slash = name.find('/', start);
        const size_t length = slash == std::string_view::npos ? std::string_view::npos : slash - start;
        parts.emplace_back(name.substr(start, length));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos)
            return std::nullopt;

    fs::path folder = Paths::ResourcesPath();
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        // An exactly named folder wins, and the choice is final: a file missing there is not
        // sought in a sibling folder that differs only in case.
        auto sub = FindEntry(folder, parts[i], true, false);
        if (!sub)
            sub = FindEntry(folder, parts[i], true, true);
        if (!sub)
            return std::nullopt;
        folder = *sub;
    }
    static const char* const extensions[] = {"", ".txt", ".bytes", ".json"};
    // Case is the outer loop, so for the name "Foo" the file "Foo.txt" is preferred to "foo".
    for (bool ignoreCase : {false, true})
        for (const char* extension : extensions)
            if (auto file = FindEntry(folder, parts.back() + extension, false, ignoreCase))
                return file;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name)
{
    {
        auto& state = State();
        // The returned copy is made before the lock is released, so a concurrent Register cannot
        // change it halfway.
        std::lock_guard lock(state.mutex);
        if (auto found = state.registered.find(name); found != state.registered.end())
            return found->second;
    }
    auto path = FindResourceFile(name);
    if (!path)
        return std::nullopt;
    // Read at its size in one go: a buffer grown while reading would copy
    // the file over and over and keep up to twice its size.
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // Opened at its end, the stream's position is the file size, or -1 on failure; reading then
    // needs the seek back to 0. An empty file gives an empty vector, not nullopt.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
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
    // The file is found but not opened, so a later load can still fail.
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
