/*
 * Serves the game's localized strings, lists, names and fonts, and the text tables read from the
 * text folder. String lookups go through the core's text provider, by a collection name and a key;
 * some fall back to the default collection, to a text from the caller or to classic data. Register
 * connects this to the service hooks and makes sure that a loaded scene has a manager; Awake then
 * loads the tables and starts watching the locale. Split lists are cached until the locale
 * changes, while tables and registered fonts stay in maps of their own.
 */
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"

#include "classic_data/files/TextCase.h"
#include "classic_data/tables/MobileTypes.h"
#include "classic_data/world/MapsFile.h"
#include "core/app/AppPaths.h"
#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SingleInstance.h"
#include "player/transitions/PlayerEnterExit.h"
#include "text/DefaultTextProvider.h"
#include "text/LocaleCommands.h"
#include "text/TextParsing.h"
#include "text/TextServices.h"
#include "text/tables/StringTablePatcher.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

constexpr const char* invalidEnemyName = "(invalid enemy)";
// What GetText returns when neither the table nor its built-in texts know the key.
constexpr const char* textNotFound = "<TextError-NotFound>";

// Brings any value outside the enum to Internal, so 10 or -1 reads the internal strings. Factions
// serves as the upper bound; a member added after it would be treated as Internal until this check
// is changed.
TextCollections Normalized(TextCollections collection)
{
    const auto value = static_cast<int32_t>(collection);
    return value >= 0 && value <= static_cast<int32_t>(TextCollections::Factions) ? collection
                                                                                 : TextCollections::Internal;
}

} // namespace

// ------------------------------------------------------------------ static

TextManager* TextManager::Instance()
{
    if (TextManager* found = SingleInstance<TextManager>::Find())
        return found;
    KorvanmereCore::LogMessage("Could not locate TextManager in the scene. Creating one.");
    // Reached when the scene holds no manager, so callers of Instance() need not place one first.
    return SingleInstance<TextManager>::Get(objectName);
}

bool TextManager::HasInstance()
{
    return SingleInstance<TextManager>::Find() != nullptr;
}

void TextManager::Register()
{
    // The hooks below look up the manager at the time of the call and capture no pointer, so they
    // keep working when a manager is destroyed and another takes its place.
    ContentServices::CreateTextProvider = [] { return std::make_shared<DefaultTextProvider>(); };
    ContentServices::GetLocalizedText = [](std::string_view key) {
        // With exceptions off, a missing key reaches the caller as the localizedTextLookupError
        // text.
        return Instance()->GetLocalizedText(std::string(key), TextCollections::Internal, false);
    };
    ContentServices::GetLocalizedTextList = [](std::string_view key, bool exception) {
        return Instance()->GetLocalizedTextList(std::string(key), TextCollections::Internal, exception);
    };
    ContentServices::GetLocalizedRegionName = [](int32_t regionIndex) {
        return Instance()->GetLocalizedRegionName(regionIndex);
    };
    ContentServices::GetLocalizedLocationName = [](int32_t mapId, const std::string& fallback) {
        return Instance()->GetLocalizedLocationName(mapId, fallback);
    };
    // The building the player stands in, as the town's directory records it.
    TextServices::GetEnteredBuilding = []() -> std::optional<IBuildingDirectory::Building> {
        const PlayerEnterExit* enterExit = PlayerEnterExit::Current();
        // The result is empty in three cases: the player is not inside a building, no town
        // directory is current, or the directory does not know the building's key.
        if (!enterExit || !enterExit->IsPlayerInsideBuilding())
            return std::nullopt;
        const IBuildingDirectory* directory = StreamingWorldServices::CurrentBuildingDirectory();
        IBuildingDirectory::Building building;
        if (!directory || !directory->GetBuildingSummary(enterExit->BuildingDiscoveryData().buildingKey, building))
            return std::nullopt;
        return building;
    };
    LocalizationStore::SetTablePostprocessor(&StringTablePatcher::PostprocessTable);
    Log::Message(fmt::format("MacroHelper knows {0} macro symbols; {1} of them have no handler.",
                             MacroHelper::SymbolCount(), MacroHelper::UnhandledCount()));
    // The manager loads the text databases when it is made: every scene gets
    // one as soon as it is built, so start-up reports them and the locale.
    SceneManager::sceneLoaded()
        .Add([](int32_t) {
            // The check keeps a scene that already has a manager from going through Instance(),
            // which would log a creation message when none is found.
            if (!HasInstance())
                Instance();
        })
        .Release();
}

std::string TextManager::GetDefaultCollectionName(TextCollections collection)
{
    switch (Normalized(collection))
    {
    case TextCollections::TextRSC: return defaultInternalRSCCollectionName;
    case TextCollections::TextFlats: return defaultInternalFlatsCollectionName;
    case TextCollections::TextQuests: return defaultInternalQuestsCollectionName;
    case TextCollections::TextLocations: return defaultInternalLocationsCollectionName;
    case TextCollections::TextSettings: return defaultInternalSettingsCollectionName;
    case TextCollections::TextSpells: return defaultInternalSpellsCollectionName;
    case TextCollections::TextItems: return defaultInternalItemsCollectionName;
    case TextCollections::TextMagicItems: return defaultInternalMagicItemsCollectionName;
    case TextCollections::Factions: return defaultInternalFactionsCollectionName;
    // Internal lands here, and so does any value outside the enum, through Normalized.
    default: return defaultInternalStringsCollectionName;
    }
}

std::string TextManager::GetRuntimeCollectionName(TextCollections collection) const
{
    return RuntimeName(collection);
}

// Returns a reference to the member that holds the name, so lookups use the name set at that
// moment and copy nothing. The reference is good for as long as the manager lives.
const std::string& TextManager::RuntimeName(TextCollections collection) const
{
    switch (Normalized(collection))
    {
    case TextCollections::TextRSC: return runtimeRSCStrings;
    case TextCollections::TextFlats: return runtimeFlatStrings;
    case TextCollections::TextQuests: return runtimeQuestsStrings;
    case TextCollections::TextLocations: return runtimeLocationsStrings;
    case TextCollections::TextSettings: return runtimeSettingsStrings;
    case TextCollections::TextSpells: return runtimeSpellsStrings;
    case TextCollections::TextItems: return runtimeItemsStrings;
    case TextCollections::TextMagicItems: return runtimeMagicItemsStrings;
    case TextCollections::Factions: return runtimeFactionsStrings;
    default: return runtimeInternalStrings;
    }
}

// ---------------------------------------------------------------- lifecycle

void TextManager::Awake()
{
    SingleInstance<TextManager>::Set(this);
    // A list read in one language is not the list of another.
    localeChanged = LocalizationStore::OnSelectedLocaleChanged().Add([this](const Locale&) {
        // The cache key holds the collection and the key but not the locale, so without this a
        // list split in the old language would still be served after a switch. Lists already
        // handed out stay alive through their shared pointers.
        cachedLocalizedTextLists.clear();
    });
    EnumerateTextDatabases();

    const std::vector<Locale>& locales = LocalizationStore::AvailableLocales();
    if (const Locale* locale = LocalizationStore::SelectedLocale())
        Log::Message(fmt::format("TextManager selected locale '{0}' ({1}) of {2} available", locale->name,
                                 locale->code, locales.size()));
    else
        Log::Warning(fmt::format("TextManager found no locales in '{0}'; localized texts are missing",
                                 LocalizationStore::RuntimePath().string()));
}

void TextManager::Start()
{
    LocaleCommands::Register();
}

void TextManager::OnDestroy()
{
    // The handler captures this manager, so it has to be disconnected before the object goes away;
    // a later locale change would otherwise call into a dead object.
    localeChanged.Disconnect();
}

// --------------------------------------------------------- localized strings

std::string TextManager::GetLocalizedText(const std::string& key, TextCollections collection, bool exception)
{
    std::string result;
    // The runtime collection comes first and the default one second, so a replacement collection
    // may hold just some of the keys and the rest still resolve.
    if (TryGetLocalizedText(RuntimeName(collection), key, result))
        return result;
    if (TryGetLocalizedText(GetDefaultCollectionName(collection), key, result))
        return result;
    if (exception)
        throw std::runtime_error(fmt::format("Localized text not found for collection='{0}', key='{1}'",
                                             TextCollectionName(Normalized(collection)), key));
    return localizedTextLookupError;
}

// Adds a third step to the lookup: a non-empty `reversion` is returned when both collections lack
// the key. In that case `exception` has no effect.
std::string TextManager::GetLocalizedTextWithReversion(const std::string& key, TextCollections collection,
                                                       bool exception, const std::string& reversion)
{
    std::string result;
    if (TryGetLocalizedText(RuntimeName(collection), key, result))
        return result;
    if (TryGetLocalizedText(GetDefaultCollectionName(collection), key, result))
        return result;
    if (!reversion.empty())
        return reversion;
    // Both lookups have failed by now; the call repeats them to end in the shared failure path,
    // which throws or returns the error text.
    return GetLocalizedText(key, collection, exception);
}

// Asks the runtime collection alone, with no second try in the default collection as
// GetLocalizedText makes.
bool TextManager::TryGetLocalizedText(TextCollections collection, const std::string& key,
                                      std::string& localizedString)
{
    return TryGetLocalizedText(RuntimeName(collection), key, localizedString);
}

bool TextManager::TryGetLocalizedText(const std::string& collectionName, const std::string& key,
                                      std::string& localizedString)
{
    // Cleared first, so that without a provider the caller is left with an empty string and not
    // with its old text.
    localizedString.clear();
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    return provider && provider->GetLocalizedString(collectionName, key, localizedString);
}

// The optional tells a missing key from a text that exists but is empty.
std::optional<std::string> TextManager::GetLocalizedText(const std::string& collectionName, const std::string& key)
{
    std::string result;
    if (TryGetLocalizedText(collectionName, key, result))
        return result;
    return std::nullopt;
}

TextManager::TextList TextManager::GetLocalizedTextList(const std::string& key, TextCollections collection,
                                                        bool exception)
{
    return GetLocalizedTextList(RuntimeName(collection), key, exception);
}

TextManager::TextList TextManager::GetLocalizedTextList(const std::string& collectionName, const std::string& key,
                                                        bool exception)
{
    const std::string cacheKey = collectionName + key;
    // A hit returns the shared list itself, with no lookup or split. The list is const because
    // several callers may hold the same one.
    if (const auto it = cachedLocalizedTextLists.find(cacheKey); it != cachedLocalizedTextLists.end())
        return it->second;
    std::string text;
    if (!TryGetLocalizedText(collectionName, key, text))
    {
        if (exception)
            throw std::runtime_error(fmt::format("{0} array text not found", cacheKey));
        // Failures are not cached, so a later call looks the key up again. Callers that pass false
        // for `exception` must check for null.
        return nullptr;
    }
    TextList list = std::make_shared<const std::vector<std::string>>(SplitTextList(text));
    cachedLocalizedTextLists.emplace(cacheKey, list);
    return list;
}

std::optional<std::vector<std::string>> TextManager::GetLocalizedTextListFromKeyArray(
    const std::vector<std::string>& keyArray, TextCollections collection, bool exception)
{
    return GetLocalizedTextListFromKeyArray(RuntimeName(collection), keyArray, exception);
}

// All or nothing: the result has one text per key, in the order of the keys, or is empty. If the
// second of three keys is missing, the first text is thrown away too. The result is built anew on
// each call and not cached.
std::optional<std::vector<std::string>> TextManager::GetLocalizedTextListFromKeyArray(
    const std::string& collectionName, const std::vector<std::string>& keyArray, bool exception)
{
    if (keyArray.empty())
    {
        if (exception)
            throw std::runtime_error("keyArray is null or empty");
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(keyArray.size());
    for (const std::string& key : keyArray)
    {
        std::string text;
        if (!TryGetLocalizedText(collectionName, key, text))
        {
            if (exception)
                throw std::runtime_error(fmt::format("Text for key {0} not found", key));
            return std::nullopt;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<std::string> TextManager::SplitTextList(std::string_view textList)
{
    // Trailing line breaks are cut so that they add no empty entries: "a\nb\n\n" is split as
    // "a\nb". A text made up of nothing but line breaks becomes an empty view.
    const size_t last = textList.find_last_not_of("\n\r");
    textList = last == std::string_view::npos ? std::string_view() : textList.substr(0, last + 1);
    return TextParsing::SplitLines(textList);
}

// -------------------------------------------------------------------- names

std::string TextManager::GetLocalizedName(TextCollections collection, int32_t id, const std::string& fallback)
{
    std::string result;
    // The key is the id in decimal, so id 42 is looked up as "42". The default collection is not
    // tried; `fallback` covers a miss there.
    return TryGetLocalizedText(RuntimeName(collection), std::to_string(id), result) ? result : fallback;
}

std::string TextManager::GetLocalizedLocationName(int32_t mapId, const std::string& fallback)
{
    return GetLocalizedName(TextCollections::TextLocations, mapId, fallback);
}

std::string TextManager::GetLocalizedItemName(int32_t id, const std::string& fallback)
{
    return GetLocalizedName(TextCollections::TextItems, id, fallback);
}

std::string TextManager::GetLocalizedMagicItemName(int32_t id, const std::string& fallback)
{
    return GetLocalizedName(TextCollections::TextMagicItems, id, fallback);
}

std::string TextManager::GetLocalizedFactionName(int32_t id, const std::string& fallback)
{
    return GetLocalizedName(TextCollections::Factions, id, fallback);
}

// Takes no fallback from the caller; a spell without a localized text gets the standard name for
// its id.
std::string TextManager::GetLocalizedSpellName(int32_t id)
{
    std::string result;
    if (TryGetLocalizedText(runtimeSpellsStrings, std::to_string(id), result))
        return result;
    return TextServices::StandardSpellName(id);
}

std::string TextManager::GetLocalizedRegionName(int32_t regionIndex)
{
    // Without a "regionNames" list (none ships) the classic name stands.
    const TextList names = GetLocalizedTextList(runtimeInternalStrings, "regionNames", false);
    // A list that is too short counts as missing for the regions beyond its end: with three names,
    // region 5 goes on to the classic map data.
    if (names && regionIndex >= 0 && regionIndex < static_cast<int32_t>(names->size()))
        return (*names)[static_cast<size_t>(regionIndex)];
    if (!KorvanmereCore::HasInstance())
        return std::string();
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    // Without a reader the name is empty and nothing is logged.
    return reader ? reader->MapFileReader().GetRegionName(regionIndex) : std::string();
}

std::string TextManager::GetLocalizedEnemyName(int32_t enemyID)
{
    if (IsMobileType(enemyID))
    {
        // The list holds the 43 monsters, then the 19 classes (128 and up).
        const TextList names = GetLocalizedTextList(runtimeInternalStrings, "enemyNames", true);
        // The classes close up behind the monsters: 128 becomes 43, the entry right after the last
        // monster at 42, and 146 becomes 61, the last of the 62 names. The list was requested with
        // exceptions on, so it cannot be null here.
        const int32_t index = enemyID < 128 ? enemyID : enemyID - 85;
        if (index < static_cast<int32_t>(names->size()))
            return (*names)[static_cast<size_t>(index)];
        // None, and any type the list does not reach, has no name.
        return invalidEnemyName;
    }
    // Ids outside the built-in types are custom enemies. The provider's name wins unless it is
    // empty, then the name of a registered career is used; an id that neither knows is logged and
    // gets the invalid name.
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    if (provider)
        if (std::optional<std::string> custom = provider->GetCustomEnemyName(enemyID); custom && !custom->empty())
            return *custom;
    if (std::optional<std::string> career = TextServices::CustomCareerName(enemyID))
        return *career;
    Log::Error(fmt::format("Enemy ID '{0}' did not have a registered custom career template", enemyID));
    return invalidEnemyName;
}

// ----------------------------------------------------------- text databases

void TextManager::EnumerateTextDatabases()
{
    Log::Message("TextManager enumerating text databases.");
    const fs::path folder = AppPaths::StreamingAssetsPath() / textFolderName;
    // The error code form reports a failed check as false instead of throwing, so a missing folder
    // ends in a log message and no tables.
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        Log::Message(fmt::format("TextManager found no text folder at '{0}'.", folder.string()));
        return;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && TextCase::EndsWithIgnoreCase(entry.path().filename().string(), ".txt"))
            files.push_back(entry.path());
    // Directory order is not specified. Sorting makes the load order repeatable, and with it which
    // of two files with the same stem is kept.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files)
    {
        // The handler sits inside the loop, so a file that cannot be read or parsed is logged and
        // the next ones still load.
        try
        {
            const std::optional<std::string> text = FileText::Read(file);
            if (!text)
                throw std::runtime_error("the file cannot be read");
            Table table(*text);
            const std::string name = file.stem().string();
            // The extension is matched without regard to case, so "names.TXT" and "names.txt" can
            // both turn up on a case-sensitive file system. They share the stem "names"; the first
            // one loaded stays and the second is reported as an error.
            if (textDatabases.contains(name))
                throw std::runtime_error(fmt::format("TextManager database name {0} already exists.", name));
            // The count is taken before the table is moved into the map, as a moved-from table can
            // no longer be relied on for it.
            const int32_t rows = table.RowCount();
            textDatabases.emplace(name, std::move(table));
            Log::Message(fmt::format("TextManager read text database table {0} with {1} rows", name, rows));
        }
        catch (const std::exception& e)
        {
            Log::Error(fmt::format("TextManager unable to parse text database table {0} with exception message {1}",
                                   file.string(), e.what()));
        }
    }
    Log::Message(fmt::format("TextManager loaded {0} of {1} text databases.", textDatabases.size(), files.size()));
}

bool TextManager::HasDatabase(const std::string& databaseName) const
{
    return textDatabases.contains(databaseName);
}

bool TextManager::HasText(const std::string& databaseName, const std::string& key) const
{
    const auto it = textDatabases.find(databaseName);
    return it != textDatabases.end() && it->second.HasValue(key);
}

std::string TextManager::GetText(const std::string& databaseName, const std::string& key) const
{
    // HasText has confirmed both the table and the key, so at() finds its entry here.
    if (HasText(databaseName, key))
        return textDatabases.at(databaseName).GetValue(textColumn, key);
    // Built-in English texts for three keys, used whatever database was asked for when it lacks
    // the key. The "{0}" in the confirmation is returned unfilled, for the caller to replace.
    if (key == "removeMod")
        return "Remove Mod";
    if (key == "removeModInfo")
        return "Uninstall the mod";
    if (key == "removeModConfirmation")
        return "Are you sure you want to remove {0}? This will restart the app.";
    return textNotFound;
}

// ------------------------------------------------------------------- fonts

std::string TextManager::GetLocaleFontKey(const Locale& locale, int32_t fontName)
{
    // The font number is padded to four digits and followed by the locale's name, not its code:
    // font 3 with a locale named "English" gives "FONT0003_English".
    return fmt::format("FONT{0:04}_{1}", fontName, locale.name);
}

void TextManager::RegisterLocalizedFont(const Locale* locale, int32_t fontName, std::shared_ptr<KorvanmereFont> font)
{
    if (!locale || !font)
    {
        Log::Error("RegisterLocalizedFont() locale and font cannot be null.");
        return;
    }
    // Registering again for the same locale and font number replaces the earlier font; holders of
    // the old one keep it alive through their own pointer.
    localizedFonts.insert_or_assign(GetLocaleFontKey(*locale, fontName), std::move(font));
    // Changes a setting for the whole game, not just for this font. It is not touched when the
    // arguments are rejected above.
    KorvanmereCore::Settings().SetSDFFontRendering(true);
}

bool TextManager::HasLocalizedFont(const Locale* locale, int32_t fontName) const
{
    // A null locale simply has no font; this overload logs nothing.
    return locale && localizedFonts.contains(GetLocaleFontKey(*locale, fontName));
}

// Null means either that no locale was given or that no font is registered for the pair; the two
// cases look the same to the caller.
std::shared_ptr<KorvanmereFont> TextManager::GetLocalizedFont(const Locale* locale, int32_t fontName) const
{
    if (!locale)
        return nullptr;
    const auto it = localizedFonts.find(GetLocaleFontKey(*locale, fontName));
    return it == localizedFonts.end() ? nullptr : it->second;
}

bool TextManager::HasLocalizedFont(int32_t fontName) const
{
    const Locale* locale = LocalizationStore::SelectedLocale();
    if (!locale)
    {
        // A missing selected locale is logged as an error, whereas a locale without a registered
        // font is an ordinary false.
        Log::Error("HasLocalizedFont() failed to get the selected locale.");
        return false;
    }
    return HasLocalizedFont(locale, fontName);
}

// Reads the selected locale anew on each call, so after a language switch the same font number
// gives the new locale's font, or null if that locale has none.
std::shared_ptr<KorvanmereFont> TextManager::GetLocalizedFont(int32_t fontName) const
{
    const Locale* locale = LocalizationStore::SelectedLocale();
    if (!locale)
    {
        Log::Error("GetLocalizedFont() failed to get the selected locale.");
        return nullptr;
    }
    return GetLocalizedFont(locale, fontName);
}

} // namespace km
