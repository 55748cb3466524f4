/*
 * Works out the program's folders on each call: an override comes first, then an environment
 * variable, then a default. Overrides share one mutex-guarded state, and nothing else is
 * remembered, so a change shows on the next call. Paths are only computed here; no folder is
 * created.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

struct PathState
{
    std::mutex mutex;
    std::optional<fs::path> persistent;
    std::optional<fs::path> assets;
    std::optional<fs::path> cache;
};

PathState& State()
{
    static PathState state;
    return state;
}

fs::path HomeFolder()
{
    // An empty HOME counts as unset; used as it is, it would make the folders relative to the
    // working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home);
    return fs::temp_directory_path();
}

// The fallback is relative to the home folder, while the variable's value replaces the whole base.
fs::path XdgFolder(const char* variable, const char* fallback)
{
    if (const char* value = std::getenv(variable); value && *value)
        return fs::path(value);
    return HomeFolder() / fallback;
}

} // namespace

fs::path Paths::PersistentDataPath()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An override is returned as given, without the program's folder name added.
    if (state.persistent)
        return *state.persistent;
    // With HOME=/home/a and XDG_DATA_HOME unset or empty, this is /home/a/.local/share/korvanmere.
    return XdgFolder("XDG_DATA_HOME", ".local/share") / "korvanmere";
}

void Paths::SetPersistentDataPath(const fs::path& path)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.persistent = path;
}

fs::path Paths::AssetsPath()
{
    auto& state = State();
    {
        // The lock covers just the override; the lookups below do not use the shared state.
        std::lock_guard lock(state.mutex);
        if (state.assets)
            return *state.assets;
    }
    if (const char* value = std::getenv("KM_ASSETS_DIR"); value && *value)
        return fs::path(value);
    return ExecutableFolder() / "assets";
}

void Paths::SetAssetsPath(const fs::path& path)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.assets = path;
}

// Follows any override of the assets folder, having none of its own.
fs::path Paths::ResourcesPath() { return AssetsPath() / "Resources"; }

fs::path Paths::CachePath()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.cache)
        return *state.cache;
    return XdgFolder("XDG_CACHE_HOME", ".cache") / "korvanmere";
}

void Paths::SetCachePath(const fs::path& path)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.cache = path;
}

fs::path Paths::ExecutableFolder()
{
    std::error_code error;
    // On Linux this link names the running binary; if it cannot be read, the working directory
    // stands in.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path();
    return self.parent_path();
}

void Paths::Reset()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.persistent.reset();
    state.assets.reset();
    state.cache.reset();
}

} // namespace km
