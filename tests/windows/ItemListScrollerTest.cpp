/*
 * Builds item lists over small pictures written to disk and checks their layout, scrolling, events
 * and slot contents. The fixture's constructor writes the arrow strips, the background and a
 * two-record item archive before a test creates a list. Tests then hand items over with SetItems,
 * move the view through the scroll bar and raise button events by hand, so no pointer or frame
 * loop takes part. The scroll index counts rows, so a slot shows item index times list width plus
 * slot.
 */
#include "windows/CreationFixture.h"

#include "engine/render/Texture2D.h"
#include "fixtures/images/TextureFileWriter.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "windows/character/elements/ItemListScroller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace km::fixtures {
namespace {

// The arrow strips (9 x 152, red and green) and the inventory background
// the enhanced slots are cut from, on the creation windows' UI root.
class ItemListScrollerTest : public CreationFixture
{
protected:
    ItemListScrollerTest()
    {
        WritePicture(ItemListScroller::redArrowsTextureName, 9, 152, 90);
        WritePicture(ItemListScroller::greenArrowsTextureName, 9, 152, 91);
        WritePicture(ItemListScroller::baseInvTextureName, 320, 200, 92);
        // Item pictures: record 0 smaller than a slot, record 1 larger.
        TextureFileWriter archive;
        // A standard slot is 50 x 38, so the 10 x 8 picture fits inside it and the 100 x 76 one is
        // twice its size each way.
        for (const auto& [width, height] : {std::pair{10, 8}, std::pair{100, 76}})
        {
            TextureRecordLayout record;
            record.width = static_cast<int16_t>(width);
            record.height = static_cast<int16_t>(height);
            // A frame holds one byte per pixel, so the vector must have exactly width times height
            // entries: 80 for the first record and 7600 for the second.
            record.frames = {std::vector<uint8_t>(static_cast<size_t>(width * height), 40)};
            archive.records.push_back(record);
        }
        fixtures::WriteFile(Classic() / "TEXTURE.204", archive.Build());
    }

    // Points the player picture and the world picture at the same archive and record, so it does
    // not matter which of the two a list draws. The item is changed in place and handed back,
    // which lets the call wrap Make.
    static ItemPtr Pictured(ItemPtr item, int32_t record = 0)
    {
        item->playerTextureArchive = item->worldTextureArchive = 204;
        item->playerTextureRecord = item->worldTextureRecord = record;
        return item;
    }

    // The setting is written before the list is constructed, because the layout is settled at
    // construction. It stays as set afterwards, so a list built later in the same test sees it
    // too.
    std::unique_ptr<ItemListScroller> Standard(bool enhanced)
    {
        KorvanmereCore::Settings().SetEnableEnhancedItemLists(enhanced);
        return std::make_unique<ItemListScroller>(nullptr, false);
    }

    // Each ruby comes from its own Make call, which lets a test tell by pointer which position in
    // the list was clicked.
    static std::vector<ItemPtr> Rubies(int32_t count)
    {
        std::vector<ItemPtr> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(Pictured(Make(ItemGroups::Gems, Gems::Ruby)));
        return items;
    }

    // Raises the event on the slot's button directly, with a zero position, so the slot number
    // alone decides which item is meant.
    static void Click(ItemListScroller& list, int32_t slot)
    {
        list.ItemButton(slot)->OnMouseClick.Raise(list.ItemButton(slot), Vector2());
    }
    static void RightClick(ItemListScroller& list, int32_t slot)
    {
        list.ItemButton(slot)->OnRightMouseClick.Raise(list.ItemButton(slot), Vector2());
    }
};

TEST_F(ItemListScrollerTest, StandardAndEnhancedLayouts)
{
    const std::unique_ptr<ItemListScroller> standard = Standard(false);
    EXPECT_FALSE(standard->Enhanced());
    EXPECT_EQ(standard->ListDisplayTotal(), 4);
    // Four slots of 38 stack to 152, the height of the arrow strips, and slot 3 starts at 3 x 38 =
    // 114.
    EXPECT_EQ(standard->ItemButton(3)->Position(), Vector2(0.0f, 114.0f));
    EXPECT_EQ(standard->ItemButton(3)->Size(), Vector2(50.0f, 38.0f));
    EXPECT_EQ(standard->ItemButton(0)->LeftMargin(), 2);
    EXPECT_EQ(standard->ScrollBar()->Size(), Vector2(6.0f, 117.0f));
    // The down button starts at 136, which leaves 16 of the list's 152 for it.
    EXPECT_EQ(standard->DownButton()->Position(), Vector2(0.0f, 136.0f));

    const std::unique_ptr<ItemListScroller> enhanced = Standard(true);
    ASSERT_TRUE(enhanced->Enhanced());
    EXPECT_EQ(enhanced->ListDisplayUnits(), 8);
    EXPECT_EQ(enhanced->ListWidth(), 2);
    EXPECT_EQ(enhanced->ItemButton(1)->Position(), Vector2(25.0f, 0.0f));
    // Slots run left to right and then down: slot 15 is row 7, column 1, so x is 25 and y is 7 x
    // 19 = 133.
    EXPECT_EQ(enhanced->ItemButton(15)->Position(), Vector2(25.0f, 133.0f));
    EXPECT_EQ(enhanced->ItemButton(15)->Size(), Vector2(25.0f, 19.0f));
    EXPECT_EQ(enhanced->ItemButton(0)->TopMargin(), 1);
    EXPECT_FLOAT_EQ(enhanced->StackLabel(0)->TextScale(), 0.75f);
    ASSERT_TRUE(enhanced->SlotTexture(0));
    EXPECT_EQ(enhanced->SlotTexture(0)->width(), 23);
    EXPECT_EQ(enhanced->SlotTexture(0)->height(), 22);

    // A window that asks for the plain list keeps it whatever the setting.
    const ItemListScroller plain(nullptr, true);
    // The setting is still on from the list above, so the constructor's second argument is what
    // turns the enhanced layout off here.
    EXPECT_FALSE(plain.Enhanced());
    EXPECT_EQ(plain.ListDisplayTotal(), 4);
}

TEST_F(ItemListScrollerTest, ArrowsTurnGreenWhereTheListCanScroll)
{
    // The up arrow is expected green when the index is above 0, the down arrow when rows remain
    // below the view. Six items in a plain list show four at a time, so index 1 has one hidden on
    // either side and index 2 is the last.
    struct Case
    {
        bool enhanced;
        int32_t items;
        int32_t index;
        bool up, down;
    };
    const Case cases[] = {
        {true, 17, 0, false, true}, // 9 rows of 2, 8 shown
        {true, 17, 1, true, false},
        {true, 16, 0, false, false},
        {false, 4, 0, false, false},
        {false, 6, 0, false, true},
        {false, 6, 1, true, true},
        {false, 6, 2, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.items << " items at " << c.index);
        const std::unique_ptr<ItemListScroller> list = Standard(c.enhanced);
        // Items go in before the index is set, since the number of rows decides how far the bar
        // may scroll.
        list->SetItems(Rubies(c.items));
        list->ScrollBar()->SetScrollIndex(c.index);
        // Confirms that the index was accepted as given; otherwise the arrow checks would describe
        // another position.
        EXPECT_EQ(list->GetScrollIndex(), c.index);
        EXPECT_EQ(list->UpArrowGreen(), c.up);
        EXPECT_EQ(list->DownArrowGreen(), c.down);
    }
}

TEST_F(ItemListScrollerTest, RemovingFromTheEndKeepsTheViewUntilTheMouseLeaves)
{
    const std::unique_ptr<ItemListScroller> list = Standard(false);
    std::vector<ItemPtr> items = Rubies(5);
    list->SetItems(items);
    list->ScrollBar()->SetScrollIndex(1);
    ASSERT_EQ(list->GetScrollIndex(), 1);

    items.pop_back();
    // Four items would fit at index 0, yet the list stays at 1: slots 0 to 2 show items 1 to 3 and
    // slot 3 is left empty. The slots under the pointer therefore keep their items while the
    // player removes things.
    list->SetItems(items);
    EXPECT_EQ(list->GetScrollIndex(), 1);
    EXPECT_NE(list->ItemButton(2)->ToolTipText(), "");
    EXPECT_EQ(list->ItemButton(3)->ToolTipText(), ""); // an empty slot

    // Leaving the panel ends the delay, and the index drops to 0, the highest value four items
    // allow.
    list->ItemListPanel()->OnMouseLeave.Raise(list->ItemListPanel());
    EXPECT_EQ(list->GetScrollIndex(), 0);

    // A list that shrank below the index jumps back even with the delay.
    list->SetItems(Rubies(9));
    list->ScrollBar()->SetScrollIndex(5);
    // Index 5 is past both remaining items, so waiting for the mouse would leave an entirely empty
    // view.
    list->SetItems(Rubies(2));
    EXPECT_EQ(list->GetScrollIndex(), 0);
}

TEST_F(ItemListScrollerTest, ClicksNameTheItemUnderTheSlot)
{
    const std::unique_ptr<ItemListScroller> list = Standard(true);
    const std::vector<ItemPtr> items = Rubies(19);
    std::vector<ItemPtr> clicked, hovered;
    list->OnItemClick.Add([&clicked](const ItemPtr& item) { clicked.push_back(item); }).Release();
    list->OnItemHover.Add([&hovered](const ItemPtr& item) { hovered.push_back(item); }).Release();
    list->SetItems(items);
    list->ScrollBar()->SetScrollIndex(1); // the second row of two at the top

    Click(*list, 3);
    // Without a listener of its own a right click acts as a left click.
    RightClick(*list, 0);
    ASSERT_EQ(clicked.size(), 2u);
    // Index 1 skips one row of two, so slot 3 is item 1 x 2 + 3 = 5 and slot 0 is item 2.
    EXPECT_EQ(clicked[0], items[5]);
    EXPECT_EQ(clicked[1], items[2]);
    // Each click is followed by the hover of the same slot.
    ASSERT_EQ(hovered.size(), 2u);
    EXPECT_EQ(hovered[0], items[5]);

    // At the last row (items 4 to 18 in slots 0 to 14) slot 15 is past the end.
    list->ScrollBar()->SetScrollIndex(2);
    // Slot 15 would be item 2 x 2 + 15 = 19, one past the last of 19. Neither the click nor the
    // mouse entering may reach a listener.
    Click(*list, 15);
    list->ItemButton(15)->OnMouseEnter.Raise(list->ItemButton(15));
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(hovered.size(), 2u);

    int32_t rightClicks = 0;
    // Once a right-click listener exists the fallback stops: the counter rises and the left-click
    // record stays at two.
    list->OnItemRightClick.Add([&rightClicks](const ItemPtr&) { ++rightClicks; }).Release();
    RightClick(*list, 0);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(ItemListScrollerTest, SlotsShowCountsLabelsColoursAndTitles)
{
    const std::unique_ptr<ItemListScroller> list = Standard(false);
    const int32_t bookID = *Catalogue().BookIDs().begin();
    // The replacement ignores the file name it is asked for, so the title does not depend on a
    // book file.
    RulesServices::OpenLocalizedBook = [](const std::string&) -> std::optional<RulesServices::LocalizedBookInfo> {
        return RulesServices::LocalizedBookInfo{"A Title", false, "", ""};
    };
    ItemPtr single = Pictured(Make(ItemGroups::Gems, Gems::Ruby));
    ItemPtr pair = Pictured(Make(ItemGroups::Gems, Gems::Ruby), 1);
    pair->stackCount = 2;
    ItemPtr book = Pictured(Make(ItemGroups::Books, Books::Book0));
    book->message = bookID;
    ItemPtr artifact = Pictured(Make(ItemGroups::Books, Books::Book0));
    artifact->message = bookID;
    // This book differs from the one before it by the artifact flag alone, so the flag must be why
    // its tooltip is the item's long name and not the book title.
    artifact->flags |= KorvanmereCoreItem::artifactMask;

    // Both handlers are in place before SetItems, which fills the slots and asks them about each
    // item.
    list->SetLabelTextHandler([&pair](const ItemPtr& item) { return item == pair ? "E" : ""; });
    list->SetBackgroundColourHandler([&pair](const ItemPtr& item) {
        return item == pair ? Color(1.0f, 0.0f, 0.0f, 0.5f) : Color(0.0f, 0.0f, 0.0f, 0.0f);
    });
    list->SetItems({single, pair, book, artifact});

    // Each picture at its own size; the slot's scale-to-fit shrinks the larger.
    ASSERT_TRUE(list->IconPanel(0)->BackgroundTexture());
    EXPECT_EQ(list->IconPanel(0)->Size(), Vector2(10.0f, 8.0f));
    EXPECT_EQ(list->IconPanel(1)->Size(), Vector2(100.0f, 76.0f));
    EXPECT_EQ(list->IconPanel(1)->AutoSize(), AutoSizeModes::ScaleToFit);
    EXPECT_FLOAT_EQ(list->IconPanel(1)->MaxAutoScale(), 1.0f);
    // A single item shows no count; the number appears from a stack of two.
    EXPECT_EQ(list->StackLabel(0)->Text(), "");
    EXPECT_EQ(list->StackLabel(1)->Text(), "2");
    EXPECT_EQ(list->StackLabel(1)->HorizontalAlignment(), HorizontalAlignment::Right);
    EXPECT_EQ(list->StackLabel(1)->VerticalAlignment(), VerticalAlignment::Bottom);
    EXPECT_EQ(list->MiscLabel(1)->Text(), "E");
    EXPECT_EQ(list->ItemButton(1)->BackgroundColor(), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(list->ItemButton(0)->ToolTipText(), single->LongName());
    EXPECT_EQ(list->ItemButton(2)->ToolTipText(), "A Title");
    EXPECT_EQ(list->ItemButton(3)->ToolTipText(), artifact->LongName());

    // A redraw without the item clears its slot.
    list->SetItems({single});
    EXPECT_EQ(list->StackLabel(1)->Text(), "");
    EXPECT_EQ(list->MiscLabel(1)->Text(), "");
    // The handlers are still set, but slot 1 has no item to ask about, so its label, colour and
    // picture must be reset and not merely left undrawn.
    EXPECT_EQ(list->ItemButton(1)->BackgroundColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(list->IconPanel(1)->BackgroundTexture());
}

TEST_F(ItemListScrollerTest, CustomGridChecksItsRectanglesAndOffsetsOneColumnOfLabels)
{
    TextLabel label;
    label.SetPosition(Vector2(1.0f, 2.0f));
    const std::vector<Rect> rects = {Rect(0, 0, 20, 20), Rect(20, 0, 20, 20), Rect(0, 20, 20, 20),
                                     Rect(20, 20, 20, 20)};
    // Three rows of two need six rectangles and four are given, so the constructor throws.
    EXPECT_THROW(ItemListScroller(3, 2, Rect(0, 0, 40, 60), rects, label, nullptr), std::invalid_argument);

    const ItemListScroller grid(2, 2, Rect(0, 0, 40, 40), rects, label, nullptr, 1, 1.0f, false, 5, 1);
    // A grid built this way has no scroll bar or arrow buttons, so code using it must allow for
    // null. The index still reads 0.
    EXPECT_EQ(grid.ScrollBar(), nullptr);
    EXPECT_EQ(grid.UpButton(), nullptr);
    EXPECT_EQ(grid.GetScrollIndex(), 0);
    EXPECT_EQ(grid.MiscLabel(0)->Position(), Vector2(1.0f, 2.0f));
    // The offset of 5 applies to column 1, which holds slots 1 and 3: 2 + 5 = 7. Column 0 keeps
    // the template label's position.
    EXPECT_EQ(grid.MiscLabel(1)->Position(), Vector2(1.0f, 7.0f));
    EXPECT_EQ(grid.MiscLabel(2)->Position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(grid.MiscLabel(3)->Position(), Vector2(1.0f, 7.0f));
}

} // namespace
} // namespace km::fixtures
