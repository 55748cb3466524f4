/*
 * Connects the rules, magic and text libraries to mods' text assets by assigning function hooks,
 * so those libraries need not include the mod code. The hooks look up the mods each time they are
 * called, not when they are registered.
 */
#include "mods/replacement/TextAssetHooks.h"

#include "magic/MagicServices.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "mods/replacement/TextAssetReader.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemTemplateJson.h"
#include "text/TextServices.h"

namespace km {

void TextAssetHooks::RegisterWithGame()
{
    // An entry whose "index" equals a loaded template's index edits that template; one with a new
    // index is appended.
    RulesServices::MergeItemTemplates = [](std::vector<ItemTemplate>& templates) {
        TextAssetReader::Merge<ItemTemplate>(templates, "ItemTemplates.json", &TextAssetReader::IndexMatches<ItemTemplate>,
                                             &ReadItemTemplateFields);
    };
    MagicServices::FindModTextAssets = [](const std::string& assetName) {
        std::vector<MagicServices::ModTextAsset> assets;
        for (TextAssetReader::ModText& text : TextAssetReader::EnabledModTexts(assetName))
            assets.push_back({std::move(text.modTitle), std::move(text.text)});
        return assets;
    };
    // No mod manager, no such asset and a null asset all give the same empty result.
    TextServices::TryGetModTextAsset = [](std::string_view name) -> std::optional<std::string> {
        ModManager* manager = ModManager::Instance();
        std::shared_ptr<TextAsset> asset;
        if (!manager || !manager->TryGetAsset<TextAsset>(std::string(name), false, asset) || !asset)
            return std::nullopt;
        return asset->text();
    };
}

} // namespace km
