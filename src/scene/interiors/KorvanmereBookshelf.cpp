/*
 * Fills a shelf with random books and lets the player pick one to open. Start draws the book IDs,
 * ReadBook checks access and hands the titles to a picker, and the picker's callback returns an
 * index that is turned back into a book. All outside work goes through DungeonServices hooks.
 */
#include "scene/interiors/KorvanmereBookshelf.h"

#include "engine/Log.h"
#include "scene/dungeons/DungeonServices.h"

namespace km {

namespace {

// With no title service each book counts as untitled, so nothing is listed.
std::string Title(int32_t book) { return DungeonServices::GetBookTitle ? DungeonServices::GetBookTitle(book) : ""; }

} // namespace

void KorvanmereBookshelf::Start()
{
    // A shelf that already has its list, even an empty one, is not drawn again.
    if (books)
        return;
    books.emplace();
    if (!DungeonServices::GetRandomBookID)
        return;
    // Ten draws, not ten books: untitled ones are dropped without a new try, and the same book may
    // come up twice.
    for (int32_t i = 0; i < 10; ++i)
    {
        const int32_t book = DungeonServices::GetRandomBookID();
        if (!Title(book).empty())
            books->push_back(book);
    }
}

std::vector<int32_t> KorvanmereBookshelf::TitledBooks() const
{
    std::vector<int32_t> titled;
    if (books)
        for (const int32_t book : *books)
            if (!Title(book).empty())
                titled.push_back(book);
    return titled;
}

void KorvanmereBookshelf::ReadBook()
{
    using BuildingTypes = KMLocation::BuildingTypes;
    const int32_t faction = DungeonServices::CurrentBuildingFaction ? DungeonServices::CurrentBuildingFaction() : 0;
    const BuildingTypes type = DungeonServices::BuildingType();
    Log::Message("Bookshelf access, Faction ID = " + std::to_string(faction));
    // Only temples and guild halls ask for library access.
    if ((type == BuildingTypes::Temple || type == BuildingTypes::GuildHall) && !DungeonServices::LibraryAccess(faction))
    {
        if (DungeonServices::ShowMessage)
            DungeonServices::ShowMessage("accessMembersOnly");
        return;
    }
    std::vector<std::string> titles;
    for (const int32_t book : TitledBooks())
        titles.push_back(Title(book));
    if (DungeonServices::ShowListPicker)
        DungeonServices::ShowListPicker(titles, [this](int32_t index, const std::string& title) {
            BookShelf_OnItemPicked(index, title);
        });
}

void KorvanmereBookshelf::BookShelf_OnItemPicked(int32_t index, const std::string& bookName)
{
    (void)bookName;
    // The picker lists the titled books; the index is into that list.
    const std::vector<int32_t> titled = TitledBooks();
    // Covers a negative index as well as one past the end.
    if (index < 0 || index >= static_cast<int32_t>(titled.size()))
        return;
    if (DungeonServices::OpenBook)
        DungeonServices::OpenBook(titled[static_cast<size_t>(index)]);
}

} // namespace km
