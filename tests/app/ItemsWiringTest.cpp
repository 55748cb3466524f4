/*
 * Starts the demo game through the shared fixture and checks that the item catalogue and the
 * career registry answer behind the function seams used by lower layers. The first test follows a
 * book from the catalogue's id list through the dungeon seams to the file on disk, and the second
 * follows a career from the entity model to the text seam.
 */
#include "GameSceneFixture.h"

#include "classic_data/text/BookFile.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/ItemHelper.h"
#include "scene/dungeons/DungeonServices.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

// The item catalogue and the entity model as the game wires them into the
// seams below the rules.
class ItemsWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(ItemsWiringTest, TheGameLoadsOneCatalogueWhoseBooksFillTheShelves)
{
    ASSERT_TRUE(StartGame(5));
    ItemHelper& catalogue = KorvanmereCore::ItemHelper();
    EXPECT_EQ(GameManager::Instance()->ItemHelper(), &catalogue);
    EXPECT_TRUE(log.Contains(LogType::Log, fmt::format("Item catalogue: 288 item templates, {0} magic items "
                                                       "(23 artifacts), {1} books",
                                                       catalogue.MagicItemTemplateCount(), catalogue.BookCount())));
    EXPECT_GT(catalogue.BookCount(), 0u);

    // Both seams are tested before their first call, so an unset one ends the test here.
    ASSERT_TRUE(DungeonServices::GetRandomBookID);
    ASSERT_TRUE(DungeonServices::GetBookTitle);
    const std::vector<int32_t>& ids = catalogue.BookIDs();
    // The id is drawn at random, so ten draws are checked for membership in the catalogue's list,
    // not for a fixed value.
    for (int32_t i = 0; i < 10; ++i)
    {
        const int32_t id = DungeonServices::GetRandomBookID();
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        EXPECT_EQ(DungeonServices::GetBookTitle(id), catalogue.GetBookTitle(id, ""));
    }
    EXPECT_EQ(DungeonServices::GetBookTitle(250), "");

    // The demo holds the file of every book, under the book's title.
    for (const int32_t id : ids)
    {
        const std::optional<std::string> file = catalogue.GetBookFileName(id);
        ASSERT_TRUE(file) << id;
        BookFile book;
        ASSERT_TRUE(book.OpenBook(DemoFolder() / "VESSA2", *file, FileUsage::UseMemory, true)) << *file;
        EXPECT_EQ(book.Title(), catalogue.GetBookTitle(id, "")) << *file;
    }
}

TEST_F(ItemsWiringTest, TextsNameTheCareersModsGiveEnemies)
{
    ASSERT_TRUE(StartGame(1));
    ASSERT_TRUE(TextServices::GetCustomCareerName);
    KMCareer golem;
    golem.Name = "Clay Golem";
    // The registration is static and would outlive this test. The checks below are non-fatal, so
    // the reset at the end still runs when one fails. Id 301 stays unregistered to show the empty
    // answer.
    KorvanmereEntity::RegisterCustomCareerTemplate(300, golem);
    EXPECT_EQ(TextServices::CustomCareerName(300), "Clay Golem");
    EXPECT_EQ(TextServices::CustomCareerName(301), std::nullopt);
    KorvanmereEntity::ResetStatics();
}

} // namespace
} // namespace km
