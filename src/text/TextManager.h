#pragma once

#include "engine/Connection.h"
#include "engine/localization/Locale.h"
#include "engine/scene/Component.h"
#include "text/TextCollections.h"
#include "text/tables/Table.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

class KorvanmereFont;

// The one place game code gets display text from: localized strings by key
// from the ten string collections (runtime name first, then the default
// name), cached lists of lines, display names with their fallbacks, and the
// text databases of the "Text" folder of the read-only assets. Every
// localized string is read through the content root's text provider. One
// per scene.
class TextManager : public Component
{
public:
    using TextList = std::shared_ptr<const std::vector<std::string>>;

    static constexpr const char* localizedTextLookupError = "<LocaleText-NotFound>";
    static constexpr const char* textFolderName = "Text";
    static constexpr const char* textColumn = "text";
    static constexpr const char* objectName = "TextManager";

    static constexpr const char* defaultInternalStringsCollectionName = "Internal_Strings";
    static constexpr const char* defaultInternalRSCCollectionName = "Internal_RSC";
    static constexpr const char* defaultInternalFlatsCollectionName = "Internal_Flats";
    static constexpr const char* defaultInternalQuestsCollectionName = "Internal_Quests";
    static constexpr const char* defaultInternalLocationsCollectionName = "Internal_Locations";
    static constexpr const char* defaultInternalSettingsCollectionName = "Internal_Settings";
    static constexpr const char* defaultInternalSpellsCollectionName = "Internal_Spells";
    static constexpr const char* defaultInternalItemsCollectionName = "Internal_Items";
    static constexpr const char* defaultInternalMagicItemsCollectionName = "Internal_MagicItems";
    static constexpr const char* defaultInternalFactionsCollectionName = "Internal_Factions";

    // The current manager; found in the scene or created on a new object.
    static TextManager* Instance();
    static bool HasInstance();

    // Registers the text library with the rest of the program: the content
    // root's default text provider, the localized-text seams of the core,
    // the string-table patcher of the localization store, and the creation
    // of a manager in every scene that loads.
    static void Register();

    static std::string GetDefaultCollectionName(TextCollections collection);
    std::string GetRuntimeCollectionName(TextCollections collection) const;

    const std::string& RuntimeInternalStrings() const { return runtimeInternalStrings; }
    void SetRuntimeInternalStrings(std::string name) { runtimeInternalStrings = std::move(name); }
    const std::string& RuntimeRSCStrings() const { return runtimeRSCStrings; }
    void SetRuntimeRSCStrings(std::string name) { runtimeRSCStrings = std::move(name); }

    // Runtime collection names, each the default unless the scene sets another.
    std::string runtimeInternalStrings = defaultInternalStringsCollectionName;
    std::string runtimeRSCStrings = defaultInternalRSCCollectionName;
    std::string runtimeFlatStrings = defaultInternalFlatsCollectionName;
    std::string runtimeQuestsStrings = defaultInternalQuestsCollectionName;
    std::string runtimeLocationsStrings = defaultInternalLocationsCollectionName;
    std::string runtimeSettingsStrings = defaultInternalSettingsCollectionName;
    std::string runtimeSpellsStrings = defaultInternalSpellsCollectionName;
    std::string runtimeItemsStrings = defaultInternalItemsCollectionName;
    std::string runtimeMagicItemsStrings = defaultInternalMagicItemsCollectionName;
    std::string runtimeFactionsStrings = defaultInternalFactionsCollectionName;

    // --- localized strings ---

    // Runtime name, then default name; throws or gives the not-found text.
    std::string GetLocalizedText(const std::string& key, TextCollections collection, bool exception);
    // As above, but a non-empty reversion is returned when nothing is found.
    std::string GetLocalizedTextWithReversion(const std::string& key, TextCollections collection, bool exception,
                                              const std::string& reversion);
    // The runtime name only.
    bool TryGetLocalizedText(TextCollections collection, const std::string& key, std::string& localizedString);
    bool TryGetLocalizedText(const std::string& collectionName, const std::string& key, std::string& localizedString);
    // None when the named collection lacks the key.
    std::optional<std::string> GetLocalizedText(const std::string& collectionName, const std::string& key);

    // The text of a key split into lines, cached; the array is shared and
    // not to be changed. A missing list throws "{collection}{key} array
    // text not found" when `exception` is set, else gives nullptr.
    TextList GetLocalizedTextList(const std::string& key, TextCollections collection, bool exception);
    TextList GetLocalizedTextList(const std::string& collectionName, const std::string& key, bool exception);
    std::optional<std::vector<std::string>> GetLocalizedTextListFromKeyArray(const std::vector<std::string>& keyArray,
                                                                             TextCollections collection,
                                                                             bool exception);
    std::optional<std::vector<std::string>> GetLocalizedTextListFromKeyArray(const std::string& collectionName,
                                                                             const std::vector<std::string>& keyArray,
                                                                             bool exception);
    // Trailing line breaks removed, then split at "\r\n", "\r" and "\n".
    static std::vector<std::string> SplitTextList(std::string_view textList);

    // --- names ---

    std::string GetLocalizedLocationName(int32_t mapId, const std::string& fallback);
    std::string GetLocalizedItemName(int32_t id, const std::string& fallback);
    std::string GetLocalizedMagicItemName(int32_t id, const std::string& fallback);
    std::string GetLocalizedFactionName(int32_t id, const std::string& fallback);
    std::string GetLocalizedSpellName(int32_t id);
    // Entry of "regionNames", else the classic region name of the data folder.
    std::string GetLocalizedRegionName(int32_t regionIndex);
    std::string GetLocalizedEnemyName(int32_t enemyID);

    // --- text databases ---

    bool HasDatabase(const std::string& databaseName) const;
    bool HasText(const std::string& databaseName, const std::string& key) const;
    // The "text" value of the key, else a built-in fallback text.
    std::string GetText(const std::string& databaseName, const std::string& key) const;
    const std::map<std::string, Table>& TextDatabases() const { return textDatabases; }

    // --- fonts per locale (fontName 0 to 4: FONT0000 to FONT0004) ---

    static std::string GetLocaleFontKey(const Locale& locale, int32_t fontName);
    void RegisterLocalizedFont(const Locale* locale, int32_t fontName, std::shared_ptr<KorvanmereFont> font);
    bool HasLocalizedFont(const Locale* locale, int32_t fontName) const;
    std::shared_ptr<KorvanmereFont> GetLocalizedFont(const Locale* locale, int32_t fontName) const;
    // The same for the store's selected locale.
    bool HasLocalizedFont(int32_t fontName) const;
    std::shared_ptr<KorvanmereFont> GetLocalizedFont(int32_t fontName) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnumerateTextDatabases();
    const std::string& RuntimeName(TextCollections collection) const;
    std::string GetLocalizedName(TextCollections collection, int32_t id, const std::string& fallback);

    std::map<std::string, Table> textDatabases;
    std::unordered_map<std::string, TextList> cachedLocalizedTextLists;
    std::unordered_map<std::string, std::shared_ptr<KorvanmereFont>> localizedFonts;
    Connection localeChanged;
};

} // namespace km
