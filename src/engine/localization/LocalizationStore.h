#pragma once

#include "engine/Event.h"
#include "engine/localization/Locale.h"
#include "engine/localization/StringTable.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The localization store: named string tables per locale, read from the
// folder "Localization" of the read-only assets. "locales.json" there lists
// the locales (an array of {"code", "name"}); each table is a JSON object of
// key to text in "<code>/<table>.json". The selected locale is kept in the
// preferences. Requests are answered at once: a table is read when first
// asked for, handed to the post-processor once, and kept until the selected
// locale changes. Main thread only.
class LocalizationStore
{
public:
    static constexpr const char* folderName = "Localization";
    static constexpr const char* localesFileName = "locales.json";
    static constexpr const char* selectedLocaleKey = "SelectedLocale";
    static constexpr const char* defaultLocaleCode = "en";

    // The folder the store reads: "Localization" under the assets folder.
    static std::filesystem::path RuntimePath();

    // The locales of "locales.json", in file order; read on first use.
    static const std::vector<Locale>& AvailableLocales();
    // The locale named in the preferences, else "en", else the first one;
    // nullptr when there are no locales.
    static const Locale* SelectedLocale();
    // Selects a locale of the list by code and stores it in the preferences;
    // false when the list has no such locale. A change drops the loaded
    // tables and raises OnSelectedLocaleChanged.
    static bool SetSelectedLocale(std::string_view code);

    // The table of the selected locale (or of `localeCode`); nullptr when the
    // locale or the table does not exist, the name is not a plain file name
    // or the file is damaged (logged once per load).
    static StringTable* GetTable(std::string_view collectionName);
    static StringTable* GetTable(std::string_view collectionName, std::string_view localeCode);

    // Called once for every table the store loads, before it is used.
    static void SetTablePostprocessor(std::function<void(StringTable*)> postprocessor);

    static Event<const Locale&>& OnSelectedLocaleChanged();

    // Forgets the locales, the loaded tables, the post-processor and the
    // event's handlers (used between tests and when the assets folder moves).
    static void Reset();
};

} // namespace km
