/*
 * Reads replacement book files and registers extra books under new ids. Mapping lists from the
 * loose folder and from mods are parsed, checked against the game's book table and kept in one
 * process-wide map, which the lookups by id then read. FindAdditionalBooks does this gathering, so
 * conditions and file names of added books are known only after it has run. The file name found
 * for an id can be handed to TryImportBook, which looks in the books folder before the mods.
 */
#include "mods/replacement/BookReplacement.h"

#include "core/app/AppPaths.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "mods/replacement/LooseReplacementFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace km {
namespace {

namespace fs = std::filesystem;

struct Books
{
    // Keyed by book id and ordered, so the added books are listed by ascending id.
    std::map<int32_t, BookMappingEntry> entries;
    // Set once the mapping lists have been gone through, even if they yielded no book, so they are
    // not read again.
    bool customBooksSeeked = false;
};

Books& State()
{
    static Books books;
    return books;
}

bool AssetInjection() { return KorvanmereCore::Settings().AssetInjection(); }

// Each mapping text with the name it came from, loose lists first.
std::vector<std::pair<std::string, std::string>> GetBooksMaps()
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const fs::path& path : LooseReplacementFiles::List(BookReplacement::BooksPath() / "Mapping", "", ".json"))
    {
        const std::string name = path.filename().string();
        // Skips names ending in "IDs.json", such as "MyIDs.json" or "IDs.json" itself. The length
        // test must come first, or the subtraction would wrap around for a shorter name.
        if (name.size() >= 8 && name.compare(name.size() - 8, 8, "IDs.json") == 0)
            continue;
        if (std::optional<std::string> text = LooseReplacementFiles::ReadText(path))
            texts.emplace_back(name, std::move(*text));
    }
    ModManager* manager = ModManager::Instance();
    // Loose lists work without a mod manager.
    if (!manager)
        return texts;
    // The filter lets through only mods that have a BooksMapping, which is what allows the
    // dereference in the loop head.
    for (Mod* mod : manager->GetAllModsWithContributes(
             [](const ModContributes& contributes) { return contributes.BooksMapping.has_value(); }))
        for (const std::string& listed : *mod->modInfo.Contributes->BooksMapping)
        {
            const std::string assetName = ModManager::GetAssetName(listed);
            if (!mod->HasAsset(assetName))
                continue;
            if (std::shared_ptr<TextAsset> asset = mod->GetAsset<TextAsset>(assetName))
                texts.emplace_back(listed, asset->text());
        }
    return texts;
}

// Each entry is judged alone: a rejected one is logged and the rest of the list goes on. The first
// to claim an id keeps it, so loose lists win over mods because their texts come first.
void ProcessBookMappingEntries(const std::vector<BookMappingEntry>& list,
                               const std::unordered_map<int32_t, std::string>& bookTable)
{
    std::map<int32_t, BookMappingEntry>& entries = State().entries;
    for (const BookMappingEntry& entry : list)
    {
        if (entry.Name.empty() || entry.Title.empty() || entry.ID == 0)
        {
            Log::Error("Failed to register book because required information is missing.");
            continue;
        }
        const auto inTable = bookTable.find(entry.ID);
        const auto registered = entries.find(entry.ID);
        if (inTable != bookTable.end() || registered != entries.end())
        {
            // The game's own table is named as holder first; `registered` may be dereferenced only
            // when the table did not have the id, since one of the two must have matched.
            const std::string& holder = inTable != bookTable.end() ? inTable->second : registered->second.Title;
            Log::Error(fmt::format("Failed to register book {0} because id {1} is already in use by {2}.", entry.Title,
                                   entry.ID, holder));
            continue;
        }
        if (entry.ID == BookReplacement::ReservedBookID)
        {
            Log::Error(fmt::format("Failed to register book {0} because id 10000 is reserved.", entry.Title));
            continue;
        }
        // The name is later joined to the books folder, so anything but a plain name is refused at
        // registration already.
        if (!LooseReplacementFiles::IsPlainName(entry.Name))
        {
            Log::Error(fmt::format("Failed to register book {0} because its file name \"{1}\" is not a plain name.",
                                   entry.Title, entry.Name));
            continue;
        }
        entries.emplace(entry.ID, entry);
    }
}

} // namespace

fs::path BookReplacement::BooksPath() { return AppPaths::StreamingAssetsPath() / "Books"; }

std::optional<std::vector<uint8_t>> BookReplacement::TryImportBook(const std::string& name)
{
    if (!AssetInjection())
        return std::nullopt;
    if (!LooseReplacementFiles::IsPlainName(name))
    {
        Log::Error(fmt::format("The book name \"{0}\" is not a plain file name; no replacement is read.", name));
        return std::nullopt;
    }
    // A loose file wins; mods are asked only when none could be read.
    std::optional<std::string> text = LooseReplacementFiles::ReadText(BooksPath() / name);
    std::shared_ptr<TextAsset> asset;
    if (!text)
        if (ModManager* manager = ModManager::Instance(); manager && manager->TryGetAsset(name, false, asset))
            text = asset->text();
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::vector<BookMappingEntry> BookReplacement::ParseMappingList(const std::string& text)
{
    const nlohmann::json list = JsonText::ParseValue<nlohmann::json>(text);
    // Throwing rejects the list as a whole. Entries are returned only after the last one has
    // parsed, so a bad third entry also keeps the first two from being registered.
    if (!list.is_array())
        throw std::runtime_error("a book mapping list must be a JSON array");
    std::vector<BookMappingEntry> entries;
    for (const nlohmann::json& item : list)
    {
        if (!item.is_object())
            throw std::runtime_error("a book mapping entry must be a JSON object");
        BookMappingEntry entry;
        entry.Name = item.value("Name", std::string());
        entry.Title = item.value("Title", std::string());
        // A missing key falls back to its default, and 0 is then turned down at registration. A
        // key of the wrong type throws instead.
        entry.ID = item.value("ID", 0);
        entry.IsUnique = item.value("IsUnique", false);
        // An explicit null means the same as leaving the key out: no condition.
        if (const auto it = item.find("WhenVarSet"); it != item.end() && !it->is_null())
            entry.WhenVarSet = it->get<int32_t>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::pair<int32_t, std::string>> BookReplacement::FindAdditionalBooks(
    const std::unordered_map<int32_t, std::string>& bookTable)
{
    Books& state = State();
    // The scan happens once. Later calls return the same books and do not look at `bookTable`
    // until ResetStatics clears the flag.
    if (!state.customBooksSeeked)
    {
        // The try stands inside the loop so that one broken list costs only its own books.
        for (const auto& [name, text] : GetBooksMaps())
            try
            {
                ProcessBookMappingEntries(ParseMappingList(text), bookTable);
            }
            catch (const std::exception& error)
            {
                Log::Warning(fmt::format("Book mapping {0}: {1}; the list is skipped", name, error.what()));
            }
        state.customBooksSeeked = true;
    }
    std::vector<std::pair<int32_t, std::string>> books;
    for (const auto& [id, entry] : state.entries)
        books.emplace_back(id, entry.Title);
    return books;
}

bool BookReplacement::BookMeetsConditions(int32_t id, const std::function<bool(int32_t)>& globalVarSet)
{
    const auto found = State().entries.find(id);
    // Ids that were not added through a mapping list, such as the game's own books, carry no
    // conditions here.
    if (found == State().entries.end())
        return true;
    // Unique books are kept out of random choice altogether, whatever their variable says.
    if (found->second.IsUnique)
        return false;
    // With WhenVarSet 12 the book qualifies only while the callback returns true for 12. An empty
    // callback counts as not set.
    if (found->second.WhenVarSet)
        return globalVarSet && globalVarSet(*found->second.WhenVarSet);
    return true;
}

std::optional<std::string> BookReplacement::BookFileName(int32_t id)
{
    const auto found = State().entries.find(id);
    if (found == State().entries.end())
        return std::nullopt;
    return found->second.Name;
}

const std::map<int32_t, BookMappingEntry>& BookReplacement::BookMappingEntries() { return State().entries; }

// Clears the flag along with the entries, so the next FindAdditionalBooks reads the lists anew.
void BookReplacement::ResetStatics() { State() = Books{}; }

} // namespace km
