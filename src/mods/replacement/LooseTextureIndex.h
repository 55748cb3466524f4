#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>

namespace km {

// The file names of the loose replacement folders, listed once so that a
// lookup that misses costs no file-system call: "Textures", "Textures/Img"
// and "Textures/CifRci" under the read-only assets folder.
class LooseTextureIndex
{
public:
    explicit LooseTextureIndex(const std::filesystem::path& streamingAssets);

    const std::filesystem::path& TexturesPath() const { return textures_; }
    const std::filesystem::path& ImagesPath() const { return images_; }
    const std::filesystem::path& CifRciPath() const { return cifRci_; }

    // Whether `folder` (one of the three) holds a file of exactly that name.
    bool Contains(const std::filesystem::path& folder, const std::string& fileName) const;
    // Lists the three folders again (files added while running).
    void Rescan();

private:
    std::filesystem::path textures_, images_, cifRci_;
    // Paths as folder / file name, in their generic form.
    std::unordered_set<std::string> files_;
};

} // namespace km
