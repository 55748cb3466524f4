#pragma once

#include "mods/replacement/BookMappingEntry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

// Replacement book files ("Books" loose files, then mods' text assets) and
// the mapping lists that add books to the game's book table: the loose
// "Books/Mapping/*.json" (but "*IDs.json") and the lists that mods' manifests
// name under BooksMapping. Only while the setting AssetInjection is on.
class BookReplacement
{
public:
    static constexpr int32_t ReservedBookID = 10000;

    static std::filesystem::path BooksPath();
    // The bytes of the replacement of a book file; none without one or for
    // a name that is not a plain file name (logged).
    static std::optional<std::vector<uint8_t>> TryImportBook(const std::string& name);
    // Registers the mapped books once per run (ids of `bookTable` count as
    // in use) and returns every registered book's id and title.
    static std::vector<std::pair<int32_t, std::string>> FindAdditionalBooks(
        const std::unordered_map<int32_t, std::string>& bookTable);
    // True for an unmapped id; false for a unique book; with WhenVarSet,
    // whether that quest global variable is set (`globalVarSet`).
    static bool BookMeetsConditions(int32_t id, const std::function<bool(int32_t)>& globalVarSet);
    // The file name of a mapped book; none when unmapped.
    static std::optional<std::string> BookFileName(int32_t id);
    static const std::map<int32_t, BookMappingEntry>& BookMappingEntries();

    // Reads one mapping list's JSON text (throws when it does not fit).
    static std::vector<BookMappingEntry> ParseMappingList(const std::string& text);
    // Forgets the registered books (between tests).
    static void ResetStatics();
};

} // namespace km
