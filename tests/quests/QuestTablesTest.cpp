#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/resources/Item.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace km {
namespace {

using fixtures::QuestFixture;

// The game's own quest tables, read by the game's own quest machine: each
// row makes the thing its name promises to the scripts that use it.
class QuestTablesTest : public QuestFixture
{
protected:
    QuestTablesTest() { UseTheGamesScriptsAndTexts(); }
};

TEST_F(QuestTablesTest, EveryRowOfTheItemsTableMakesACatalogueItemOfTheKindItsNameSays)
{
    using Is = std::function<bool(const KorvanmereCoreItem&)>;
    const struct
    {
        const char* name;
        const char* kind;
        Is is;
    } rows[] = {
        {"lantern", "a light source", [](const KorvanmereCoreItem& item) { return item.IsLightSource(); }},
        {"letter", "a parchment",
         [](const KorvanmereCoreItem& item) {
             return item.IsOfTemplate(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Parchment));
         }},
        {"book", "a book", [](const KorvanmereCoreItem& item) { return item.ItemGroup() == ItemGroups::Books; }},
        {"relic", "an artifact", [](const KorvanmereCoreItem& item) { return item.IsArtifact(); }},
    };
    const Table& table = machine->ItemsTable();
    ASSERT_EQ(table.RowCount(), static_cast<int32_t>(std::size(rows))) << "every row of the table has its kind here";
    for (const auto& row : rows)
    {
        ASSERT_TRUE(table.HasValue(row.name)) << row.name;
        // As the scripts name it ("Item _relic_ artifact relic" for the relic).
        const std::string line =
            std::string("Item _thing_ ") + (row.name == std::string("relic") ? "artifact " : "") + row.name;
        Quest& quest = Start(row.name, {line});
        const auto& resource = dynamic_cast<const Item&>(*quest.GetResource(Symbol("_thing_")));
        ASSERT_TRUE(resource.KorvanmereCoreItem()) << row.name;
        const KorvanmereCoreItem& item = *resource.KorvanmereCoreItem();
        EXPECT_FALSE(item.ItemTemplate().name.empty()) << row.name << " is no item of the catalogue";
        EXPECT_TRUE(row.is(item)) << row.name << " makes " << item.ItemTemplate().name << ", not " << row.kind;
    }
    EXPECT_FALSE(log.Contains("Item index out of range"));
}

} // namespace
} // namespace km
