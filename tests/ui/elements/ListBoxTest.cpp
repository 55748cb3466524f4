/*
 * Checks a list box: selection, scrolling, hit testing, keys, and editing of its rows. The list
 * scrolls either by text lines or by units, so the same index means a different distance in the
 * two modes. Events are recorded by name in the order they arrive, and tests clear the record
 * before the step they look at. Which rows were drawn is read from their labels, because drawing
 * is what moves a label into place. Pointer tests run a frame after moving the mouse so that the
 * list can take the new place in.
 */
#include "../ControlsFixture.h"

#include "fixtures/OnScreenKeyboard.h"

#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Modes = ListBox::VerticalScrollModes;

// Rows are 7 units high (the uniform fonts) with the list's spacing of 1,
// so a row-mode line is 8 units; the list is at (10, 10), 100 x 80 units
// at one pixel a unit.
class ListBoxTest : public fixtures::ControlsFixture
{
protected:
    std::shared_ptr<ListBox> MakeList(int32_t rows)
    {
        auto list = Add(std::make_shared<ListBox>());
        list->SetPosition(Vector2(10, 10));
        list->SetSize(Vector2(100, 80));
        // Rows are added before the recorders are attached, so filling the list leaves no entries.
        for (int32_t i = 0; i < rows; ++i)
            list->AddItem("row" + std::to_string(i));
        for (auto [event, name] : {std::pair{&list->OnSelectPrevious, "previous"}, {&list->OnSelectNext, "next"},
                                   {&list->OnSelectItem, "select"}, {&list->OnUseSelectedItem, "use"},
                                   {&list->OnScroll, "scroll"}})
            event->Add([this, name = std::string(name)] { events.push_back(name); }).Release();
        return list;
    }

    // The rows a frame draws: their labels are moved only when drawn.
    static std::vector<int32_t> DrawnRows(ListBox& list)
    {
        // The marker lies far from any place a row is drawn at in these tests. A label that still
        // has it after the frame was not drawn.
        for (int32_t i = 0; i < list.Count(); ++i)
            list.GetItem(i).textLabel->SetPosition(Vector2(-99, -99));
        Frame();
        std::vector<int32_t> drawn;
        for (int32_t i = 0; i < list.Count(); ++i)
            if (list.GetItem(i).textLabel->Position() != Vector2(-99, -99))
                drawn.push_back(i);
        return drawn;
    }

    // Shared by the lists of a test, so entries from an earlier list stay until they are cleared.
    std::vector<std::string> events;
};

TEST_F(ListBoxTest, ANewListShowsRowZeroSelectedAndAClearedOneSelectsNothing)
{
    auto list = MakeList(3);
    Frame();
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_EQ(list->GetItem(0).textLabel->TextColor(), KorvanmereUI::KorvanmereDefaultSelectedTextColor);
    EXPECT_EQ(list->GetItem(0).textLabel->ShadowPosition(), Vector2(0, 0));
    EXPECT_EQ(list->GetItem(1).textLabel->TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_EQ(list->GetItem(1).textLabel->ShadowPosition(), Vector2(1, 1));
    EXPECT_EQ(list->SelectedItem(), "row0");

    // Clearing drops the selection to -1, and rows added later do not bring it back to 0. Reading
    // the selected text then throws, and none of this raises an event.
    list->ClearItems();
    list->AddItems({"a", "b", "c"});
    Frame();
    EXPECT_EQ(list->SelectedIndex(), -1);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetItem(i).textLabel->TextColor(), KorvanmereUI::KorvanmereDefaultTextColor) << i;
    EXPECT_THROW(list->SelectedItem(), std::out_of_range);
    EXPECT_TRUE(events.empty());
}

TEST_F(ListBoxTest, RowModeShowsLinesSoAWrappedRowTakesSeveralOfTheRowsShown)
{
    auto list = MakeList(0);
    list->SetSize(Vector2(20, 80)); // 4 characters a line
    list->SetWrapTextItems(true);
    list->AddItems({"a", "bbbbbbbbbbbb", "c"});
    ASSERT_EQ(list->GetItem(1).textLabel->NumTextLines(), 3);
    list->SetRowsDisplayed(3);
    // Three lines are shown, 0 to 2, and the long row uses up two of them, which leaves no room
    // for "c".
    EXPECT_EQ(DrawnRows(*list), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(list->GetItem(1).textLabel->Position(), Vector2(0, 8));
    list->SetScrollIndex(1);
    EXPECT_EQ(DrawnRows(*list), (std::vector<int32_t>{1}));
    // The index counts lines, not rows, so 4 brings up row 2. It is also not held back to the last
    // full view, which would start at 5 - 3 = 2.
    list->SetScrollIndex(4);
    EXPECT_EQ(DrawnRows(*list), (std::vector<int32_t>{2}));
    EXPECT_EQ(list->GetItem(2).textLabel->Position(), Vector2(0, 0));
}

TEST_F(ListBoxTest, UnitModeDrawsTheRowsThatReachIntoTheListFromTheirScrolledPlace)
{
    auto list = MakeList(10);
    list->SetSize(Vector2(100, 20));
    list->SetVerticalScrollMode(Modes::PixelWise);
    list->SetScrollIndex(10);
    // Rows start every 8 units from -10: row 0 ends above the top, row 4 starts at 22.
    EXPECT_EQ(DrawnRows(*list), (std::vector<int32_t>{1, 2, 3}));
    // Row 1 starts at 1 x 8 - 10 = -2, partly above the top edge, and still counts as visible.
    EXPECT_EQ(list->GetItem(1).textLabel->Position(), Vector2(0, -2));
    // Of ten rows four are walked, so drawing stops after the bottom edge instead of going through
    // the whole list.
    EXPECT_EQ(list->RowsWalked(), 4);

    // Across by units: every drawn row moves left by the index.
    list->SetHorizontalScrollMode(ListBox::HorizontalScrollModes::PixelWise);
    // The maximum goes first, because the index is held between 0 and it.
    list->SetMaxHorizontalScrollIndex(10);
    list->SetHorizontalScrollIndex(6);
    Frame();
    EXPECT_EQ(list->GetItem(2).textLabel->HorzPixelScrollOffset(), -6.0f);
}

TEST_F(ListBoxTest, SelectingStepsOverDisabledRowsAndRaisesItsEventsInOrderEvenWhenNothingMoves)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> disabled;
        int32_t from;
        bool next;
        int32_t selected;
        int32_t scroll;
    };
    // Disabled rows are passed over until an enabled one is found, as from 0 over 1 and 2 to 3. If
    // there is none in that direction the selection stays, as from 2 with 0 and 1 disabled. The
    // case starting on row 4 also shows that SelectIndex leaves the scroll index at 0.
    const Case cases[] = {
        {"next over two disabled rows", {1, 2}, 0, true, 3, 1},
        {"next on the last row", {1, 2}, 4, true, 4, 0},
        {"previous onto disabled rows only", {0, 1}, 2, false, 2, 0},
        {"previous from the top", {1, 2}, 0, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto list = MakeList(5);
        list->SetRowsDisplayed(2);
        for (int32_t row : c.disabled)
            list->GetItem(row).SetEnabled(false);
        list->SelectIndex(c.from);
        // Drops what the setup recorded, so that the comparison covers the single step alone.
        events.clear();
        c.next ? list->SelectNext() : list->SelectPrevious();
        EXPECT_EQ(list->SelectedIndex(), c.selected) << c.what;
        EXPECT_EQ(list->ScrollIndex(), c.scroll) << c.what;
        // The direction comes first, then the selection, then the scroll, also in the cases where
        // the selection did not move.
        EXPECT_EQ(events, (std::vector<std::string>{c.next ? "next" : "previous", "select", "scroll"})) << c.what;
        // The next list is placed at the same spot, so the old one has to leave the screen.
        Screen().Components().Remove(list.get());
    }

    auto list = MakeList(3);
    list->GetItem(1).SetEnabled(false);
    events.clear();
    list->SelectIndex(1); // disabled: ignored
    list->SelectIndex(3); // no such row
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_TRUE(events.empty());
    // A selection left past the end by a removal steps back from the last row.
    list->SelectIndex(2);
    // The higher row is removed first, so that removing it does not shift the other. One row is
    // left while the selection still says 2.
    list->RemoveItem(2);
    list->RemoveItem(1);
    list->SelectPrevious();
    EXPECT_EQ(list->SelectedIndex(), 0);
}

TEST_F(ListBoxTest, ThePointerHighlightsAndClicksRowsByLineInRowModeAndByBandInUnitMode)
{
    auto list = MakeList(4);
    list->GetItem(2).SetEnabled(false);
    list->SetScrollIndex(1);
    MouseAt(20, 10 + 8 + 3); // the second line shown: row 2
    Frame();
    EXPECT_EQ(list->HighlightedIndex(), 2);
    Frame();
    EXPECT_EQ(list->GetItem(2).textLabel->TextColor(), KorvanmereUI::KorvanmereHighlightDisabledTextColor);
    ClickAt(20, 21); // disabled: nothing
    EXPECT_EQ(list->SelectedIndex(), 0);
    Frame(1.0f);
    ClickAt(20, 10 + 3 * 8 + 1); // below the last row (row 4): nothing
    EXPECT_EQ(list->SelectedIndex(), 0);
    Frame(1.0f);
    ClickAt(20, 10 + 2 * 8 + 1); // row 3
    EXPECT_EQ(list->SelectedIndex(), 3);
    // A row that is selected and under the pointer at once has a colour of its own.
    EXPECT_EQ(list->GetItem(3).textLabel->TextColor(), KorvanmereUI::KorvanmereBrighterSelectedTextColor);
    MouseAt(500, 500);
    Frame();
    EXPECT_EQ(list->HighlightedIndex(), -1);

    // Bands: with a spacing of 2 a row reaches one unit above and below its text.
    list->SetVerticalScrollMode(Modes::PixelWise);
    list->SetRowSpacing(2);
    list->SetScrollIndex(3); // rows start at 0, 9, 18 of the content
    // The pointer's place in the content is y + 3. Row 0 has its text at 0 to 7 and its band ends
    // at 8, so y 4 (7) is row 0 and y 5 (8) is row 1. The bands join without a gap, and the last
    // one ends at 27 + 7 + 1 = 35, so y 32 hits nothing.
    for (const auto& [y, row] : {std::pair{4, 0}, {5, 1}, {13, 1}, {14, 2}, {31, 3}, {32, -1}})
    {
        MouseAt(20, 10.0f + static_cast<float>(y));
        Frame();
        EXPECT_EQ(list->HighlightedIndex(), row) << y;
    }
}

TEST_F(ListBoxTest, KeysWorkOverTheListOrWhenAlwaysAcceptedAndADoubleClickUsesTheRow)
{
    auto list = MakeList(5);
    MouseAt(500, 500);
    Frame();
    Type(KeyCode::DownArrow);
    EXPECT_EQ(list->SelectedIndex(), 0); // the pointer is elsewhere
    list->SetAlwaysAcceptKeyboardInput(true);
    Type(KeyCode::DownArrow);
    Type(KeyCode::DownArrow);
    Type(KeyCode::UpArrow);
    // Down twice and up once from row 0; the first key, pressed before the switch, did not count.
    EXPECT_EQ(list->SelectedIndex(), 1);
    events.clear();
    Type(KeyCode::Return);
    EXPECT_EQ(events, std::vector<std::string>{"use"});
    // Submitting the on-screen keyboard adds a second event after Return, once a frame has taken
    // it in.
    fixtures::SubmitOnScreenKeyboard(*ui);
    Frame();
    EXPECT_EQ(events.size(), 2u);

    // Across only when switched on, within 0 to the maximum.
    list->SetMaxHorizontalScrollIndex(1);
    // The maximum alone does not let the arrow keys scroll across; the switch below has to be on
    // as well.
    Type(KeyCode::RightArrow);
    EXPECT_EQ(list->HorizontalScrollIndex(), 0);
    list->SetEnabledHorizontalScroll(true);
    Type(KeyCode::RightArrow);
    Type(KeyCode::RightArrow);
    EXPECT_EQ(list->HorizontalScrollIndex(), 1);
    Frame();
    // In this mode the index counts characters: an index of 1 starts the text at its second
    // letter.
    EXPECT_EQ(list->GetItem(0).textLabel->StartCharacterIndex(), 1);
    EXPECT_EQ(list->GetItem(0).textLabel->GlyphLayout().size(), 3u); // "ow0"
    Type(KeyCode::LeftArrow);
    EXPECT_EQ(list->HorizontalScrollIndex(), 0);
    // Setting the index directly is clamped at both ends, with the maximum of 1 from above.
    for (const auto& [given, kept] : {std::pair{50, 1}, {-3, 0}})
    {
        list->SetHorizontalScrollIndex(given);
        EXPECT_EQ(list->HorizontalScrollIndex(), kept) << given;
    }

    events.clear();
    list->SetAlwaysAcceptKeyboardInput(false);
    // A pause before the presses, so that they are not joined with earlier input. The two presses
    // below are 0.1 seconds apart, close enough for a double click.
    Frame(1.0f);
    MouseAt(20, 10 + 2 * 8 + 1);
    for (int press = 0; press < 2; ++press)
    {
        MouseButton(true);
        Frame(0.05f);
        MouseButton(false);
        Frame(0.05f);
    }
    EXPECT_EQ(list->SelectedIndex(), 2);
    // Each click selects the row, and the second one uses it in addition.
    EXPECT_EQ(events, (std::vector<std::string>{"select", "select", "use"}));
}

TEST_F(ListBoxTest, TheWheelAndScrollToSelectedKeepTheRowsInViewAndAlwaysScroll)
{
    struct Case
    {
        const char* what;
        int32_t rows, selected, scroll;
    };
    for (const Case& c : {Case{"row 15 of 20", 20, 15, 11}, Case{"row 3 of 5", 5, 3, 0}, Case{"none", 20, -1, 0}})
    {
        auto list = MakeList(c.rows);
        c.selected < 0 ? list->SelectNone() : list->SelectIndex(c.selected);
        // Starting from 7 makes the expected 0 a real move, both for a short list and for one with
        // nothing selected.
        list->SetScrollIndex(7);
        list->ScrollToSelected();
        EXPECT_EQ(list->ScrollIndex(), c.scroll) << c.what;
        Screen().Components().Remove(list.get());
    }

    auto list = MakeList(5);
    events.clear();
    MouseAt(20, 20);
    Input::ReportMouseScroll(Vector2(0, -1));
    Frame();
    EXPECT_EQ(list->ScrollIndex(), 0); // fewer rows than shown
    // The event is raised although the index could not change.
    EXPECT_EQ(events, std::vector<std::string>{"scroll"});

    list->SetVerticalScrollMode(Modes::PixelWise);
    // Five rows of 7 and four gaps of 1 make 39, of which 20 are visible, so the index ends at 39
    // - 20 = 19. The 25 steps below run past that on purpose.
    list->SetSize(Vector2(100, 20)); // 5 rows: 39 units of content
    for (int32_t i = 0; i < 25; ++i)
        list->ScrollDown();
    EXPECT_EQ(list->ScrollIndex(), 19);
    // A positive wheel step goes back up, and in this mode it moves a single unit.
    Input::ReportMouseScroll(Vector2(0, 1));
    Frame();
    EXPECT_EQ(list->ScrollIndex(), 18);
}

TEST_F(ListBoxTest, RowsAreFoundIgnoringCaseMeasuredAndCheckedForTheirIndex)
{
    auto list = MakeList(0);
    list->AddItems({"Dagger", "Long Sword", "\u00e9p\u00e9e"});
    // The whole text has to match, so "Sword" alone finds nothing. Case is ignored for accented
    // letters too, not just for ASCII.
    EXPECT_EQ(list->FindIndex("long SWORD"), 1);
    EXPECT_EQ(list->FindIndex("\u00c9P\u00c9E"), 2);
    EXPECT_EQ(list->FindIndex("Sword"), -1);
    EXPECT_EQ(list->LengthOfLongestItem(), 10);
    // Ten characters at 4 units each, for "Long Sword".
    EXPECT_EQ(list->WidthContent(), 40);
    // Spacing lies between rows only, so three rows have two gaps.
    EXPECT_EQ(list->HeightContent(), 3 * 7 + 2);

    // 80 units high with 7-unit lines: 11 lines, one fewer shown.
    list->SetRowsDisplayedByHeight();
    // 80 / 7 gives 11 whole lines, less one is 10. The empty list below has no row to measure and
    // gives 9.
    EXPECT_EQ(list->RowsDisplayed(), 10);
    auto empty = MakeList(0);
    empty->SetRowsDisplayedByHeight();
    EXPECT_EQ(empty->RowsDisplayed(), 9);

    // The style of a row is fixed when it is added.
    list->SetTextColor(Color::green());
    // Index 0 puts the new row in front, so "Dagger" moves to 1 and keeps the colour it was added
    // with.
    list->AddItem("Staff", 0, std::string("tag"));
    EXPECT_EQ(list->GetItem(0).textColor, Color::green());
    EXPECT_EQ(list->GetItem(1).textColor, KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_EQ(std::any_cast<std::string>(list->GetItem(0).tag), "tag");
    list->SwapItems(0, 3);
    EXPECT_EQ(list->GetItem(3).textLabel->Text(), "Staff");
    list->UpdateItem(3, "Cane");
    // The search sees the new text, so an update replaces what FindIndex compares.
    EXPECT_EQ(list->FindIndex("cane"), 3);

    // A ready label keeps its own look; none adds nothing.
    auto own = std::make_shared<TextLabel>(KorvanmereUI::SmallFont());
    // The label gets its text and colour before it is handed over. The list takes this very object
    // and becomes its parent instead of making a copy.
    own->SetText("mine");
    own->SetTextColor(Color::blue());
    list->AddItem(own);
    EXPECT_EQ(list->GetItem(4).textLabel.get(), own.get());
    EXPECT_EQ(own->Parent(), list.get());
    // The pointer is empty but typed, which selects the overload for labels. The returned item has
    // no label, and the count stays at 5.
    EXPECT_EQ(list->AddItem(std::shared_ptr<TextLabel>())->textLabel, nullptr);
    EXPECT_EQ(list->Count(), 5);

    // Returns the text of the exception, or a fixed phrase if nothing is thrown. An exception of
    // another kind is not caught here and fails the test.
    const auto message = [](const std::function<void()>& call) {
        try
        {
            call();
        }
        catch (const std::out_of_range& error)
        {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { list->RemoveItem(-1); }), "ListBox: RemoveItem index out of range.");
    // With five rows 5 is the first index past the end, so the check has to refuse the count
    // itself as well as negative numbers.
    EXPECT_EQ(message([&] { list->RemoveItem(5); }), "ListBox: RemoveItem index out of range.");
    EXPECT_EQ(message([&] { list->UpdateItem(5, "x"); }), "ListBox: UpdateItem index out of range.");
    EXPECT_NE(message([&] { list->SwapItems(0, 5); }), "no error");
    EXPECT_NE(message([&] { list->GetItem(-1); }), "no error");
    // Inserting at 6 would leave a hole after the five rows.
    EXPECT_NE(message([&] { list->AddItem("late", 6); }), "no error");
    // The refused calls have left the list as it was.
    EXPECT_EQ(list->Count(), 5);
}

} // namespace
} // namespace km
