/*
 * Answers requests for string tables from JSON files, with one process-wide state behind all the
 * static methods. The locale list is read by the first call that needs it, and lookups by code go
 * through it. A table request checks both names, looks in the cache and only then reads the file.
 * Locale pointers handed out point into the list and hold until Reset; table pointers hold only
 * until the cache is emptied, by a change of locale or by Reset.
 */
#include "engine/localization/LocalizationStore.h"

#include "engine/FileNames.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>

namespace km {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct StoreState
{
    bool localesRead = false;
    std::vector<Locale> locales;
    // (locale code, table name) to the loaded table; nullptr remembers a
    // table that does not exist or could not be read.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<StringTable>, std::less<>> tables;
    std::function<void(StringTable*)> postprocessor;
};

// Built on the first call, so it does not depend on the initialization order of other source
// files.
StoreState& State()
{
    static StoreState state;
    return state;
}

void ReadLocales(StoreState& state)
{
    // Set before the read, so a missing or damaged list is tried and logged once instead of on
    // every request; Reset allows another try.
    state.localesRead = true;
    state.locales.clear();
    const fs::path path = LocalizationStore::RuntimePath() / LocalizationStore::localesFileName;
    const std::optional<std::string> text = FileText::Read(path);
    if (!text)
    {
        Log::Warning("Localization: no locale list at '" + path.string() + "'");
        return;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an array and so
    // ends in the error branch.
    const json parsed = JsonText::ParseValue<json>(*text, false);
    if (!parsed.is_array())
    {
        Log::Error("Localization: '" + path.string() + "' is not an array of locales");
        return;
    }
    for (const json& entry : parsed)
    {
        // The order matters: indexing a const json object with an absent key is undefined, so
        // contains has to come first.
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string())
        {
            Log::Warning("Localization: skipping a locale without a code in '" + path.string() + "'");
            continue;
        }
        Locale locale;
        locale.code = entry["code"].get<std::string>();
        // The code names a folder: it must stay inside the store's folder.
        if (!FileNames::IsBareFileName(locale.code))
        {
            Log::Warning("Localization: skipping locale code '" + locale.code + "', which is not a plain name");
            continue;
        }
        // A missing or non-text name falls back to the code: {"code": "fr"} is shown as "fr".
        locale.name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>()
                                                                          : locale.code;
        state.locales.push_back(std::move(locale));
    }
}

// Exact, case-sensitive match. When two entries share a code the first one wins, so equal codes
// always give the same pointer.
const Locale* FindLocale(std::string_view code)
{
    for (const Locale& locale : LocalizationStore::AvailableLocales())
        if (locale.code == code)
            return &locale;
    return nullptr;
}

std::unique_ptr<StringTable> LoadTable(const std::string& collectionName, const std::string& localeCode)
{
    const fs::path path = LocalizationStore::RuntimePath() / localeCode / (collectionName + ".json");
    const std::optional<std::string> text = FileText::Read(path);
    if (!text)
        return nullptr;
    const json parsed = JsonText::ParseValue<json>(*text, false);
    if (!parsed.is_object())
    {
        Log::Error("Localization: string table '" + path.string() + "' is not a JSON object of texts; skipped");
        return nullptr;
    }
    auto table = std::make_unique<StringTable>(collectionName, localeCode);
    for (const auto& [key, value] : parsed.items())
    {
        if (value.is_string())
            table->SetEntry(key, value.get<std::string>());
        else
            Log::Warning("Localization: entry '" + key + "' of '" + path.string() + "' is not a text; skipped");
    }
    return table;
}

} // namespace

fs::path LocalizationStore::RuntimePath()
{
    return Paths::AssetsPath() / folderName;
}

const std::vector<Locale>& LocalizationStore::AvailableLocales()
{
    StoreState& state = State();
    if (!state.localesRead)
        ReadLocales(state);
    return state.locales;
}

const Locale* LocalizationStore::SelectedLocale()
{
    const std::vector<Locale>& locales = AvailableLocales();
    if (locales.empty())
        return nullptr;
    // A stored code that the list does not hold falls through to the default locale.
    if (const Locale* chosen = FindLocale(Preferences::GetString(selectedLocaleKey)))
        return chosen;
    if (const Locale* english = FindLocale(defaultLocaleCode))
        return english;
    return &locales.front();
}

bool LocalizationStore::SetSelectedLocale(std::string_view code)
{
    const Locale* locale = FindLocale(code);
    if (!locale)
        return false;
    // Taken before the preference is written, because SelectedLocale works from that preference.
    const Locale* previous = SelectedLocale();
    Preferences::SetString(selectedLocaleKey, locale->code);
    Preferences::Save();
    // Both pointers lead into the same list, so comparing addresses is enough. Choosing the locale
    // that was already in effect by fallback still saves its code, but keeps the tables and raises
    // no event.
    if (previous == locale)
        return true;
    // Emptied before the event, so handlers that ask for tables get those of the new locale. Table
    // pointers obtained earlier dangle from here on.
    State().tables.clear();
    OnSelectedLocaleChanged().Raise(*locale);
    return true;
}

StringTable* LocalizationStore::GetTable(std::string_view collectionName)
{
    const Locale* locale = SelectedLocale();
    return locale ? GetTable(collectionName, locale->code) : nullptr;
}

StringTable* LocalizationStore::GetTable(std::string_view collectionName, std::string_view localeCode)
{
    // Both names become parts of a path. The locale code needs no check of its own, as the list
    // holds only plain names.
    if (!FileNames::IsBareFileName(collectionName) || !FindLocale(localeCode))
        return nullptr;
    StoreState& state = State();
    const auto key = std::make_pair(std::string(localeCode), std::string(collectionName));
    auto it = state.tables.find(key);
    if (it == state.tables.end())
    {
        std::unique_ptr<StringTable> table = LoadTable(key.second, key.first);
        // Cached before the post-processor runs, so a request for the same table from inside it
        // finds the entry instead of loading again. Loading other tables there leaves `it` valid,
        // since map insertions do not disturb iterators.
        it = state.tables.emplace(key, std::move(table)).first;
        if (it->second && state.postprocessor)
            state.postprocessor(it->second.get());
    }
    return it->second.get();
}

// Applies to later loads only; tables already in the cache are not handed to it.
void LocalizationStore::SetTablePostprocessor(std::function<void(StringTable*)> postprocessor)
{
    State().postprocessor = std::move(postprocessor);
}

Event<const Locale&>& LocalizationStore::OnSelectedLocaleChanged()
{
    static Event<const Locale&> event;
    return event;
}

void LocalizationStore::Reset()
{
    StoreState& state = State();
    state.localesRead = false;
    state.locales.clear();
    state.tables.clear();
    state.postprocessor = nullptr;
    OnSelectedLocaleChanged().Clear();
}

} // namespace km
