/*
 * Builds the app's folders as one set on the first request and answers later calls from that
 * cached set. Each getter goes through Get(), which holds the same mutex as the setters and
 * returns a copy, so a caller never sees a half-built set. An override changes later answers only;
 * paths already handed out keep their old value.
 */
#include "core/app/AppPaths.h"

#include "engine/Paths.h"

#include <mutex>
#include <optional>

namespace km {

namespace fs = std::filesystem;

namespace {

struct Folders
{
    fs::path streamingAssets;
    fs::path data;
    fs::path persistent;
    fs::path storage;
    fs::path base;
};

struct State
{
    std::mutex mutex;
    std::optional<Folders> folders;
    std::optional<fs::path> baseOverride;
    std::optional<fs::path> dataOverride;
};

State& GetState()
{
    static State state;
    return state;
}

// Computes the folders once; later callers get the same values.
Folders Get()
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.folders)
    {
        Folders f;
        f.base = state.baseOverride ? *state.baseOverride : Paths::ExecutableFolder();
        // The data folder follows the base: a base override of "/a" alone gives "/a" for both,
        // while adding a data override of "/b" leaves the base at "/a".
        f.data = state.dataOverride ? *state.dataOverride : f.base;
        f.streamingAssets = Paths::AssetsPath();
        f.persistent = Paths::PersistentDataPath();
        f.storage = "/";
        state.folders = std::move(f);
    }
    return *state.folders;
}

} // namespace

fs::path AppPaths::StreamingAssetsPath() { return Get().streamingAssets; }
fs::path AppPaths::DataPath() { return Get().data; }
fs::path AppPaths::PersistentDataPath() { return Get().persistent; }
fs::path AppPaths::StoragePath() { return Get().storage; }
fs::path AppPaths::LayoutsPath() { return Get().persistent / "TouchscreenLayouts"; }
fs::path AppPaths::BaseFolder() { return Get().base; }

void AppPaths::SetBaseFolder(const fs::path& path)
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.baseOverride = path;
    // The whole set is dropped because the data folder may derive from the base; the next Get()
    // also reads the engine's folders again.
    state.folders.reset();
}

void AppPaths::SetDataPath(const fs::path& path)
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.dataOverride = path;
    state.folders.reset();
}

void AppPaths::Reset()
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.folders.reset();
    state.baseOverride.reset();
    state.dataOverride.reset();
}

} // namespace km
