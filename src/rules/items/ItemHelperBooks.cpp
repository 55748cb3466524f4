// The item catalogue's books: file names, titles and random books.
#include "rules/items/ItemHelper.h"

#include "classic_data/text/BookFile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rules/RulesServices.h"

#include <fmt/format.h>

namespace km {

namespace {

constexpr int32_t LegacyBookID = 10000;
// After this many rejected draws GetRandomBookID stops drawing and takes a fixed pick, so
// conditions that no book meets cannot keep it looping.
constexpr int32_t RandomBookAttempts = 6;

std::optional<RulesServices::LocalizedBookInfo> OpenLocalizedBook(const std::optional<std::string>& fileName)
{
    if (!fileName || !RulesServices::OpenLocalizedBook)
        return std::nullopt;
    return RulesServices::OpenLocalizedBook(*fileName);
}

bool IsReplacementBook(int32_t id)
{
    return RulesServices::ReplacementBookFileName && RulesServices::ReplacementBookFileName(id).has_value();
}

} // namespace

const std::string* ItemHelper::BookTitle(int32_t id) const
{
    const auto found = bookIDNameMapping.find(id);
    return found == bookIDNameMapping.end() ? nullptr : &found->second;
}

std::optional<std::string> ItemHelper::GetBookFileName(int32_t id) const
{
    // Remapped before every lookup below, so the replacement hook, the title table and the warning
    // all see 5 when the caller passes 10000.
    if (id == LegacyBookID)
        id = 5;
    // A replacement wins over the catalogue and needs no entry in bookIDNameMapping.
    if (RulesServices::ReplacementBookFileName)
        if (std::optional<std::string> replacement = RulesServices::ReplacementBookFileName(id))
            return replacement;
    if (BookTitle(id))
        return BookFile::messageToBookFilename(id);
    Log::Warning(fmt::format("ID {0} is not assigned to any known book; a mod that provides books was probably removed.",
                             id));
    return std::nullopt;
}

// Tries four sources in order: titles already read, the localized book file, the catalogue's
// mapping, then the caller's default. Only a title from a localized file is remembered; the other
// results are worked out again on each call.
std::string ItemHelper::GetBookTitle(int32_t id, const std::string& defaultBookTitle)
{
    if (const auto found = localizedBookIDNameMapping.find(id); found != localizedBookIDNameMapping.end())
        return found->second;
    // Tested here as well as in OpenLocalizedBook so that, without the hook, GetBookFileName is
    // not run and logs no warning for an unknown ID.
    if (RulesServices::OpenLocalizedBook)
        if (const auto book = OpenLocalizedBook(GetBookFileName(id)))
        {
            localizedBookIDNameMapping[id] = book->Title;
            return book->Title;
        }
    if (const std::string* title = BookTitle(id))
        return *title;
    return defaultBookTitle;
}

bool ItemHelper::LocalizedBookExists(int32_t id) const
{
    if (!RulesServices::LocalizedBookExists)
        return false;
    const std::optional<std::string> fileName = GetBookFileName(id);
    return fileName && RulesServices::LocalizedBookExists(*fileName);
}

bool ItemHelper::LocalizedBookMeetsConditions(int32_t id) const
{
    const auto book = OpenLocalizedBook(GetBookFileName(id));
    if (!book || book->IsUnique)
        return false;
    // The variable decides only when the hook gives an answer: an empty name, no hook or an empty
    // result all leave the book allowed.
    if (!book->WhenVarSet.empty() && RulesServices::QuestGlobalVarSet)
        if (const std::optional<bool> set = RulesServices::QuestGlobalVarSet(book->WhenVarSet))
            return *set;
    return true;
}

int32_t ItemHelper::GetRandomBookID()
{
    // No books: no book at all, rather than a failure.
    if (bookIDs.empty())
        return -1;
    for (int32_t attempt = 0; attempt < RandomBookAttempts; ++attempt)
    {
        const int32_t id = bookIDs[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(bookIDs.size())))];
        // A localized book is judged by its own conditions, any other by the BookMeetsConditions
        // hook; without that hook it is accepted.
        const bool accepted = LocalizedBookExists(id)
                                  ? LocalizedBookMeetsConditions(id)
                                  : !RulesServices::BookMeetsConditions || RulesServices::BookMeetsConditions(id);
        if (accepted)
            return id;
    }
    // The fallback tests no conditions, only that the book is not a replacement; -1 remains if
    // every ID is one.
    for (const int32_t id : bookIDs)
        if (!IsReplacementBook(id))
            return id;
    return -1;
}

} // namespace km
