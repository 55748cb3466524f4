#include "quests/QuestFixture.h"

#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "windows/character/inventory/InventoryQuestItems.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::QuestFixture;

// The inventory's questions about a quest's lantern, asked of the machine.
class InventoryQuestItemsTest : public QuestFixture
{
};

TEST_F(InventoryQuestItemsTest, DropUseAndTheWatchedDropFollowTheQuestsItem)
{
    Quest& quest = Start("LAMP", {"Item _lamp_ lantern"});
    auto& lamp = dynamic_cast<Item&>(*quest.GetResource(Symbol("_lamp_")));
    // Held as the player's items hold it: it outlives its quest.
    const std::shared_ptr<KorvanmereCoreItem> held = lamp.KorvanmereCoreItem();
    KorvanmereCoreItem& item = *held;

    EXPECT_EQ(InventoryQuestItems::AllowsDrop(item), false);
    lamp.SetAllowDrop(true);
    EXPECT_EQ(InventoryQuestItems::AllowsDrop(item), true);

    // A watched use takes the click once; later uses go on as usual.
    EXPECT_EQ(InventoryQuestItems::Use(item), false) << "nothing watches yet";
    lamp.SetActionWatching(true);
    EXPECT_EQ(InventoryQuestItems::Use(item), true);
    EXPECT_TRUE(lamp.UseClicked());
    EXPECT_EQ(InventoryQuestItems::Use(item), false);

    // Dropped from the player's items where dropping is allowed, and taken back.
    InventoryQuestItems::Moved(item, true, true);
    EXPECT_FALSE(lamp.PlayerDropped()) << "the wagon is no drop";
    InventoryQuestItems::Moved(item, true, false);
    EXPECT_TRUE(lamp.PlayerDropped());
    InventoryQuestItems::Moved(item, false, false);
    EXPECT_FALSE(lamp.PlayerDropped());

    // Its quest gone: no answer, logged.
    machine->ClearState();
    EXPECT_EQ(InventoryQuestItems::AllowsDrop(item), std::nullopt);
    EXPECT_EQ(InventoryQuestItems::Use(item), std::nullopt);
    EXPECT_TRUE(log.Contains("KorvanmereCoreItem references a QuestUID that could not be found."));
}

} // namespace
} // namespace km
