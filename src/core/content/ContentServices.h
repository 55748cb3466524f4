#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class HookLedger;

class IContentReader;
class ITextProvider;

// What the content root, the name generator and the asset unloading ask of
// subsystems above the core. Each subsystem registers its part at start-up;
// with nothing registered the core runs without it: no content reader, no
// caches to prune, no text provider, no localized texts, and an unloading
// that ends at once.
struct ContentServices
{
    // Makes the content reader over a classic data folder (may be empty).
    // Registered by the scene library.
    static std::function<std::unique_ptr<IContentReader>(const std::string& vessa2Path)> CreateContentReader;

    // Drops the content root's cached materials not used within `threshold`
    // seconds before `time` (the material reader).
    static std::function<void(float time, float threshold)> PruneMaterialCache;

    // Prunes the mods' cached assets in the same way; absent while there is
    // no mod manager.
    static std::function<void(float time, float threshold)> PruneModCaches;

    // The localized text of a key in the internal text collection (the text
    // manager). Without one, every key gives the empty text.
    static std::function<std::string(std::string_view key)> GetLocalizedText;
    static std::string LocalizedText(std::string_view key);

    // The lines of a localized list in the internal text collection (the
    // text manager); the array is shared and not to be changed. A missing
    // list throws "{key} array text not found" when `exception` is set, else
    // gives nullptr. Without a text manager every list is missing.
    using TextList = std::shared_ptr<const std::vector<std::string>>;
    static std::function<TextList(std::string_view key, bool exception)> GetLocalizedTextList;
    static TextList LocalizedTextList(std::string_view key, bool exception);

    // The localized name of a region and of a location by map id (the text
    // manager). Without one the classic name given stands.
    static std::function<std::string(int32_t regionIndex)> GetLocalizedRegionName;
    static std::function<std::string(int32_t mapId, const std::string& fallback)> GetLocalizedLocationName;
    static std::string LocalizedRegionName(int32_t regionIndex, const std::string& classicName);
    static std::string LocalizedLocationName(int32_t mapId, const std::string& classicName);

    // Makes the text provider the content root uses when none was set (the
    // text library).
    static std::function<std::shared_ptr<ITextProvider>()> CreateTextProvider;

    // Starts the engine's unloading of assets nothing references any more
    // and returns a test that tells when it has completed. Without one the
    // unloading is complete at once.
    static std::function<std::function<bool()>()> UnloadUnusedAssets;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
