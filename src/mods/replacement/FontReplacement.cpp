/*
 * Fetches a font's bytes from the mods' text assets into the caller's buffer, which is emptied
 * first and so stays empty on failure.
 */
#include "mods/replacement/FontReplacement.h"

#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"

#include <memory>

namespace km {

bool FontReplacement::TryImportFont(const std::string& fileName, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    ModManager* manager = ModManager::Instance();
    std::shared_ptr<TextAsset> asset;
    // An asset without bytes counts as not found.
    if (!manager || !manager->TryGetAsset(fileName, false, asset) || asset->bytes.empty())
        return false;
    bytes.assign(asset->bytes.begin(), asset->bytes.end());
    return true;
}

} // namespace km
