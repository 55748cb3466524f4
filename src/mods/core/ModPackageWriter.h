#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace km {

// Writes mod packages (ZIP archives, libzip): the mod tool's and the tests'
// way of making them. Entries are stored as given, so tests can write the
// hostile names the reader must refuse (a '\0' in a name is written as is).
class ModPackageWriter
{
public:
    struct Entry
    {
        std::string name;
        std::string bytes;
        // Marks the entry with a link's mode bits.
        bool link = false;
    };

    void Add(std::string name, std::string bytes, bool link = false);
    // Writes the entries in the order added, replacing `path` (through a
    // temporary file beside it); throws std::runtime_error on failure.
    void Write(const std::filesystem::path& path) const;

    // Packs every file under `sourceFolder` (sorted by path, '/' separators)
    // into `outPath`. When the folder holds a manifest "*.kmmod.json", its
    // "Files" member is set to the package's paths, manifest included.
    static void PackFolder(const std::filesystem::path& sourceFolder, const std::filesystem::path& outPath);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace km
