#pragma once

#include "mods/core/ModAssetKind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;

namespace km {

// A mod package opened for reading: a ZIP archive (libzip) whose files are
// the mod's assets. The index of names is built once, when it opens.
//
// An asset is asked for by its file name (any case) or by its short name,
// the file name less its kind's ending; a short name answers only with a
// file of the asked kind, so a texture "112_3-0" is never "112_3-0.xml".
//
// Hostile packages: entries with absolute names, a drive, a ".." part, a
// '\', a NUL or the bits of a link are left out of the index (logged). A
// package of more than MaxEntries entries, with an entry over MaxEntryBytes
// or over MaxTotalBytes in all (unpacked, as the archive declares them) is
// refused whole. Main thread only.
class AssetPackage
{
public:
    struct Limits
    {
        uint64_t maxEntries = 65536;
        uint64_t maxEntryBytes = 256ull << 20;
        uint64_t maxTotalBytes = 2ull << 30;
    };

    struct Entry
    {
        std::string path;     // as stored, '/' separators
        std::string fileName; // last part, lower case
        std::string shortName;
        ModAssetKind kind = ModAssetKind::Bytes;
        uint64_t size = 0;
        uint64_t zipIndex = 0;
    };

    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    // Opens a package file; nullptr with the reason in `error` when it is
    // missing, not a ZIP archive or refused (said of the file as "it ...",
    // without its path: the caller names the file).
    static std::unique_ptr<AssetPackage> Open(const std::string& path, std::string& error);
    static std::unique_ptr<AssetPackage> Open(const std::string& path, std::string& error, const Limits& limits);

    const std::string& Path() const { return path_; }
    // The full paths of the listed assets, in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<Entry>& Entries() const { return entries_; }

    // Whether an asset of that file name or short name (any kind) is listed;
    // of a path, only the last part counts.
    bool Contains(std::string_view name) const;
    // The entry for a name when asked as one of `kinds` (empty: any kind):
    // its file name matches whatever the kind; its short name only for
    // those kinds. Of several, the first in archive order.
    const Entry* Find(std::string_view name, const std::vector<ModAssetKind>& kinds = {}) const;
    // The unpacked bytes of an entry; none (the reason in `error`) when the
    // entry cannot be read whole.
    std::optional<std::string> Read(const Entry& entry, std::string& error) const;

private:
    AssetPackage() = default;

    std::string path_;
    zip* archive_ = nullptr;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::vector<size_t>> byFileName_;
    std::unordered_map<std::string, std::vector<size_t>> byShortName_;
};

} // namespace km
