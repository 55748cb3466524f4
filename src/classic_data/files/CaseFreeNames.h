#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Finds files and folders by name without regard to letter case. The classic
// game's files come from a file system that ignores case, so a data folder
// (or a save folder) copied to Linux may hold "texture.001" or "Maps.bsa"
// where the readers ask for "TEXTURE.001" and "MAPS.BSA". Every classic
// reader opens its files through FileProxy, which resolves names here.
//
// A name that exists exactly as asked costs one status query. Otherwise the
// folder is listed once and the listing kept until the folder's modification
// time changes (an entry added, removed or renamed), so later lookups in the
// same folder cost two status queries and no listing. Names compare with
// ASCII letters folded to lower case; other bytes compare as they are.
// Safe to use from any thread.
class CaseFreeNames
{
public:
    // The entry of `folder` (file or folder) named `name` in any letter case:
    // `folder / name` itself when it exists, else the entry whose name
    // differs from it only in case (the first in byte order when several
    // do). None when there is no such entry, the folder cannot be listed, or
    // `name` is not a single entry name (empty, ".", ".." or holding "/").
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, std::string_view name);

    // Resolves each component of the relative path `relative` under `root`
    // in turn (for example "SAVE0/SAVETREE.DAT" under the classic folder).
    // None when any component is missing.
    static std::optional<std::filesystem::path> FindPath(const std::filesystem::path& root,
                                                         const std::filesystem::path& relative);

    // `path` with its last component found in its parent folder as Find
    // does; `path` unchanged when nothing matches (so that opening it fails,
    // or creates it, as it would have).
    static std::filesystem::path Resolve(const std::filesystem::path& path);

    // The names of the regular files directly in `folder`, in byte order
    // (empty when it cannot be listed).
    static std::vector<std::string> FileNames(const std::filesystem::path& folder);

    // Drops the kept listing of one folder, or of every folder. Code that
    // renames entries within the same clock tick as a lookup calls this.
    static void Forget(const std::filesystem::path& folder);
    static void ForgetAll();
};

} // namespace km
