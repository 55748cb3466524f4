#pragma once

#include <filesystem>

namespace km {

// The app's folders as the rest of the core names them: read-only assets,
// data folder, the platform's persistent folder and the storage root. The
// values are taken once, on first use, and do not follow later changes of
// the persistent folder (the resolved folder lives in KorvanmereCoreApplication).
class AppPaths
{
public:
    // Read-only files that ship with the app (the engine's assets folder).
    static std::filesystem::path StreamingAssetsPath();
    // The app's data folder: the folder of the running program unless set.
    static std::filesystem::path DataPath();
    // The platform's persistent folder itself, as the engine gave it at first use.
    static std::filesystem::path PersistentDataPath();
    // The storage root: "/" on desktop platforms.
    static std::filesystem::path StoragePath();
    // Folder of the on-screen control layouts: "TouchscreenLayouts" in PersistentDataPath.
    static std::filesystem::path LayoutsPath();
    // The app's base folder (where "Portable.txt" and "PortableAppdata" live).
    static std::filesystem::path BaseFolder();

    // Overrides for tools and tests; they take effect at the next first use.
    static void SetBaseFolder(const std::filesystem::path& path);
    static void SetDataPath(const std::filesystem::path& path);
    // Forgets the computed folders and every override.
    static void Reset();
};

} // namespace km
