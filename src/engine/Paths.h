#pragma once

#include <filesystem>

namespace km {

// The program's folders. Each has a default and can be set from the command
// line before the first scene starts.
class Paths
{
public:
    // Writable folder for the program's own files (settings, saves, logs).
    // Default: $XDG_DATA_HOME/korvanmere, else ~/.local/share/korvanmere.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // Read-only assets: "assets" beside the executable unless set.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(const std::filesystem::path& path);

    // Built-in named resources: "Resources" under the assets folder.
    static std::filesystem::path ResourcesPath();

    // Cache folder: $XDG_CACHE_HOME/korvanmere, else ~/.cache/korvanmere.
    static std::filesystem::path CachePath();
    static void SetCachePath(const std::filesystem::path& path);

    // Folder that holds the running executable.
    static std::filesystem::path ExecutableFolder();

    // Forgets every override (used between tests).
    static void Reset();
};

} // namespace km
