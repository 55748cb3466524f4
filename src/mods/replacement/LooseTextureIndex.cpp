/*
 * Answers whether a loose texture exists from a set of paths filled by Rescan, so changes on disk
 * go unseen until the next Rescan.
 */
#include "mods/replacement/LooseTextureIndex.h"

#include <system_error>

namespace km {

// textures_ is declared first and so is built before the two paths derived from it.
LooseTextureIndex::LooseTextureIndex(const std::filesystem::path& streamingAssets)
    : textures_(streamingAssets / "Textures"), images_(textures_ / "Img"), cifRci_(textures_ / "CifRci")
{
    Rescan();
}

void LooseTextureIndex::Rescan()
{
    files_.clear();
    for (const std::filesystem::path& folder : {textures_, images_, cifRci_})
    {
        // A missing folder only sets the error and adds nothing.
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error))
                files_.insert((folder / it->path().filename()).generic_string());
    }
}

bool LooseTextureIndex::Contains(const std::filesystem::path& folder, const std::string& fileName) const
{
    // Must build the key just as Rescan does; case counts.
    return files_.count((folder / fileName).generic_string()) != 0;
}

} // namespace km
