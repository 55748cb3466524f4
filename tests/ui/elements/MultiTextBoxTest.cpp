/*
 * Checks a grid of text boxes: where the boxes are placed, what they show as hints and how their
 * contents are read back as numbers or text. Make stores the rectangle and row length, then runs a
 * layout callback, and DoLayout inside it creates the boxes. Values are read from the boxes on
 * demand, with the hint standing in until a box has text of its own. A new layout discards the old
 * boxes together with what was entered in them, so settings have to be in place before DoLayout.
 */
#include "../ControlsFixture.h"

#include "core/settings/SettingsText.h"
#include "ui/elements/MultiTextBox.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextBox.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

class MultiTextBoxTest : public fixtures::ControlsFixture
{
protected:
    // Reads position and size relative to the grid, which is why the grid's own offset of (5, 6)
    // never appears in the expected rectangles.
    static std::vector<Rect> BoxRects(const MultiTextBox& grid)
    {
        std::vector<Rect> rects;
        for (const auto& box : grid.TextBoxes())
            rects.emplace_back(box->Position().x, box->Position().y, box->Size().x, box->Size().y);
        return rects;
    }
};

TEST_F(MultiTextBoxTest, TheBoxesFillTheGridWithTheGapsBetweenThem)
{
    struct Case
    {
        const char* what;
        Vector2 size;
        int32_t boxes;
        int32_t maxItemsPerRow;
        int32_t rows, columns;
        std::vector<Rect> rects;
    };
    // A box is 95 % of its cell, and boxes after the first column or row start half a gap into
    // theirs. With 40 units and two columns the cell is 20 and the gap 1, so the widths are 19 and
    // the second box starts at 20 + 0.5. A direction with a single row or column has no gap. Five
    // boxes at two per row still count as two rows, and the fifth sits at 20 - 9.5 = 10.5.
    const Case cases[] = {
        {"one row of two", {40, 10}, 2, -1, 1, 2, {{0, 0, 19, 10}, {20.5f, 0, 19, 10}}},
        {"a single box fills the element", {40, 10}, 1, -1, 1, 1, {{0, 0, 40, 10}}},
        {"two rows of two", {40, 20}, 4, 2, 2, 2,
         {{0, 0, 19, 9.5f}, {20.5f, 0, 19, 9.5f}, {0, 10.25f, 19, 9.5f}, {20.5f, 10.25f, 19, 9.5f}}},
        {"the remainder against the bottom", {40, 20}, 5, 2, 2, 2,
         {{0, 0, 19, 9.5f}, {20.5f, 0, 19, 9.5f}, {0, 10.25f, 19, 9.5f}, {20.5f, 10.25f, 19, 9.5f},
          {0, 10.5f, 19, 9.5f}}},
        {"a column of three", {10, 30}, 3, 1, 3, 1, {{0, 0, 10, 9.5f}, {0, 10.25f, 10, 9.5f}, {0, 20.25f, 10, 9.5f}}},
        {"more per row than boxes: one row", {30, 10}, 3, 5, 1, 3,
         {{0, 0, 9.5f, 10}, {10.25f, 0, 9.5f, 10}, {20.25f, 0, 9.5f, 10}}},
        {"none per row (as Make stores it): one row", {40, 10}, 2, 0, 1, 2, {{0, 0, 19, 10}, {20.5f, 0, 19, 10}}},
        {"no boxes", {40, 10}, 0, -1, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The callback runs before Make returns, so capturing the loop's case by reference is
        // enough and the checks below see a finished layout.
        auto grid = MultiTextBox::Make(
            Rect(5, 6, c.size.x, c.size.y), [&](MultiTextBox& g) { g.DoLayout(c.boxes, false, NumericMode::Natural); },
            c.maxItemsPerRow);
        EXPECT_EQ(grid->Rect(), Rect(5, 6, c.size.x, c.size.y));
        EXPECT_EQ(grid->Rows(), c.rows);
        EXPECT_EQ(grid->Columns(), c.columns);
        EXPECT_EQ(BoxRects(*grid), c.rects);
        // The boxes are the only children: the panel's outline went too.
        EXPECT_EQ(grid->Components().Count(), c.boxes);
    }
}

TEST_F(MultiTextBoxTest, TheGapsAreClampedAndANegativeRowLengthMeansOneRow)
{
    MultiTextBox grid;
    EXPECT_FLOAT_EQ(grid.HorizontalSpace(), 0.05f);
    EXPECT_FLOAT_EQ(grid.VerticalSpace(), 0.05f);
    EXPECT_EQ(grid.MaxItemsPerRow(), -1);
    EXPECT_TRUE(grid.EnableOutline());
    grid.SetHorizontalSpace(2);
    grid.SetVerticalSpace(-0.5f);
    grid.SetMaxItemsPerRow(-5);
    // The setters limit a gap to the range 0 to 1, as a fraction of the cell.
    EXPECT_EQ(grid.HorizontalSpace(), 1.0f);
    EXPECT_EQ(grid.VerticalSpace(), 0.0f);
    // Negative lengths are all stored as -1, the value for a single row.
    EXPECT_EQ(grid.MaxItemsPerRow(), -1);
    grid.SetMaxItemsPerRow(3);
    EXPECT_EQ(grid.MaxItemsPerRow(), 3);

    // Make keeps what it is given and lays out one row of it.
    auto made = MultiTextBox::Make(
        Rect(0, 0, 30, 10), [](MultiTextBox& g) { g.DoLayout(3, true, NumericMode::Integer); }, -5);
    EXPECT_EQ(made->MaxItemsPerRow(), -5);
    EXPECT_EQ(made->Rows(), 1);
    EXPECT_EQ(made->Columns(), 3);

    // A full gap leaves boxes of no width beside the first column's.
    grid.SetRect(Rect(0, 0, 40, 10));
    grid.SetMaxItemsPerRow(-1);
    grid.DoLayout(2, false, NumericMode::Natural);
    // The cells are 20 wide and so is the gap. The second box starts at 20 + 10 = 30, half a gap
    // into its cell, and the single row keeps its full height of 10.
    EXPECT_EQ(BoxRects(grid), (std::vector<Rect>{{0, 0, 0, 10}, {30, 0, 0, 10}}));
}

TEST_F(MultiTextBoxTest, DefaultValuesAreTheBoxesHintsInTheFixedCultureAndReadBackUntilEdited)
{
    struct Case
    {
        const char* what;
        std::function<void(MultiTextBox&)> layout;
        std::vector<std::string> hints;
        bool numeric;
        NumericMode mode;
    };
    // The value type passed to DoLayout decides the numeric flag and mode of the boxes. Only the
    // overload that takes a box count has them passed explicitly, and it leaves the hints empty.
    const Case cases[] = {
        {"integers", [](MultiTextBox& g) { g.DoLayout(std::vector<int32_t>{3, -7}); }, {"3", "-7"}, true,
         NumericMode::Integer},
        {"floats", [](MultiTextBox& g) { g.DoLayout(std::vector<float>{0.5f, -2.25f, 100}); },
         {"0.5", "-2.25", "100"}, true, NumericMode::Float},
        {"texts", [](MultiTextBox& g) { g.DoLayout(std::vector<std::string>{"a", "", "b"}); }, {"a", "", "b"}, false,
         NumericMode::Natural},
        {"empty boxes", [](MultiTextBox& g) { g.DoLayout(2, true, NumericMode::Float); }, {"", ""}, true,
         NumericMode::Float},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto grid = MultiTextBox::Make(Rect(0, 0, 60, 10), c.layout);
        std::vector<std::string> hints;
        for (const auto& box : grid->TextBoxes())
        {
            hints.push_back(box->DefaultText());
            // The values are hints and not contents, so a fresh box has no text.
            EXPECT_EQ(box->Text(), "");
            EXPECT_EQ(box->Numeric(), c.numeric);
            EXPECT_EQ(box->NumericMode(), c.mode);
            EXPECT_TRUE(box->UseFocus());
            EXPECT_TRUE(box->FixedSize());
            EXPECT_EQ(box->MaxCharacters(), TextBox::defaultMaxCharacters);
        }
        EXPECT_EQ(hints, c.hints);
    }

    auto ints =
        MultiTextBox::Make(Rect(0, 0, 40, 10), [](MultiTextBox& g) { g.DoLayout(std::vector<int32_t>{3, -7}); });
    EXPECT_EQ(ints->GetIntTuple(0), (Tuple<int32_t, int32_t>(3, -7)));
    // Text in a box takes precedence over its hint; the untouched first box still yields 3.
    ints->TextBoxes()[1]->SetText("12");
    EXPECT_EQ(ints->GetIntTuple(0), (Tuple<int32_t, int32_t>(3, 12)));
    auto floats =
        MultiTextBox::Make(Rect(0, 0, 40, 10), [](MultiTextBox& g) { g.DoLayout(std::vector<float>{1.5f, -0.25f}); });
    EXPECT_EQ(floats->GetFloatTuple(0), (Tuple<float, float>(1.5f, -0.25f)));
}

TEST_F(MultiTextBoxTest, ValuesAreReadByIndexByRowAndColumnAndInOrder)
{
    // Five values at two per row: the boxes are numbered row by row, so row r and column c mean
    // box 2 * r + c, and the fifth box is left over.
    auto grid = MultiTextBox::Make(
        Rect(0, 0, 40, 30), [](MultiTextBox& g) { g.DoLayout(std::vector<float>{1, 2, 3.5f, 4, 5}); }, 2);
    grid->TextBoxes()[3]->SetText("-8.25");

    EXPECT_FLOAT_EQ(grid->GetFloatValue(1, 0), 3.5f); // the third box
    EXPECT_FLOAT_EQ(grid->GetFloatValue(1, 1), -8.25f);
    EXPECT_FLOAT_EQ(grid->GetFloatValue(4), 5.0f);
    // The hint of a whole float is written without decimals, as "2", so it can be read as an
    // integer.
    EXPECT_EQ(grid->GetIntValue(0, 1), 2);
    EXPECT_EQ(grid->GetFloatTuple(1), (Tuple<float, float>(3.5f, -8.25f)));

    std::vector<std::string> input;
    for (const std::string& text : grid->GetInput())
        input.push_back(text);
    // All boxes in creation order, mixing the one entered text with the hints of the others.
    EXPECT_EQ(input, (std::vector<std::string>{"1", "2", "3.5", "-8.25", "5"}));
    std::vector<float> floats;
    for (float value : grid->GetFloatValues())
        floats.push_back(value);
    EXPECT_EQ(floats, (std::vector<float>{1, 2, 3.5f, -8.25f, 5}));

    // Boxes that are not there.
    EXPECT_THROW(grid->GetFloatValue(5), std::out_of_range);
    EXPECT_THROW(grid->GetIntValue(-1), std::out_of_range);
    // Row 3, column 0 would be box 6, past the last index of 4.
    EXPECT_THROW(grid->GetFloatValue(3, 0), std::out_of_range);
    // Row 2 needs boxes 4 and 5; the first exists, but a tuple is not returned half filled.
    EXPECT_THROW(grid->GetFloatTuple(2), std::out_of_range); // the fifth box has no partner
}

TEST_F(MultiTextBoxTest, ATextThatIsNoNumberIsAFormatErrorWhenItIsRead)
{
    auto grid = MultiTextBox::Make(Rect(0, 0, 40, 10),
                                   [](MultiTextBox& g) { g.DoLayout(std::vector<int32_t>{4, 9}); });
    grid->TextBoxes()[1]->SetDefaultText(""); // neither text nor default

    EXPECT_EQ(grid->GetIntValue(0), 4);
    // The range is lazy: each box is parsed when its iterator is dereferenced. The valid first
    // value can therefore be used before the second one fails.
    auto values = grid->GetIntValues(); // nothing is read yet
    auto it = values.begin();
    EXPECT_EQ(*it, 4);
    ++it;
    try
    {
        (void)*it;
        ADD_FAILURE() << "no error";
    }
    catch (const SettingValueError& e)
    {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
    // A single unreadable box is enough to fail the pair, even though the first holds 4.
    EXPECT_THROW(grid->GetIntTuple(0), SettingValueError);
    grid->TextBoxes()[1]->SetText("1.5");
    // The getter decides how the text is parsed: "1.5" is no integer but is a valid float, even in
    // a box laid out for integers.
    EXPECT_THROW(grid->GetIntValue(1), SettingValueError);
    EXPECT_FLOAT_EQ(grid->GetFloatValue(1), 1.5f);
}

TEST_F(MultiTextBoxTest, EachLayoutReplacesTheBoxesWithOutlinesAsSetAndCallsBackForEach)
{
    // Plain pointers to boxes the grid owns. They are compared before the next layout replaces
    // those boxes, and the list is cleared ahead of it.
    std::vector<TextBox*> called;
    auto grid = MultiTextBox::Make(
        Rect(0, 0, 40, 10), [](MultiTextBox& g) { g.DoLayout(std::vector<int32_t>{1, 2}); }, -1,
        [&](TextBox& box) { called.push_back(&box); });
    // Make already has the callback when it runs the layout, so the first boxes are reported too,
    // in grid order.
    ASSERT_EQ(called.size(), 2u);
    EXPECT_EQ(called[0], grid->TextBoxes()[0].get());
    EXPECT_EQ(called[1], grid->TextBoxes()[1].get());
    for (const auto& box : grid->TextBoxes())
    {
        EXPECT_TRUE(box->Outline().Enabled());
        EXPECT_EQ(box->Parent(), grid.get());
    }

    // Typed text is lost with the old boxes; the outline setting applies now.
    grid->TextBoxes()[0]->SetText("77");
    grid->SetEnableOutline(false);
    // The setting is read when boxes are created; existing ones keep their outline until the next
    // layout.
    EXPECT_TRUE(grid->TextBoxes()[0]->Outline().Enabled());
    called.clear();
    grid->DoLayout(std::vector<int32_t>{5, 6, 7});
    // The callback stays attached after Make and is called for the new boxes as well.
    EXPECT_EQ(called.size(), 3u);
    // Three and not five: the two old boxes have been removed from the grid's children.
    EXPECT_EQ(grid->Components().Count(), 3);
    for (const auto& box : grid->TextBoxes())
        EXPECT_FALSE(box->Outline().Enabled());
    // The new hint is read, not the 77 entered in the box that was replaced.
    EXPECT_EQ(grid->GetIntValue(0), 5);

    // The callback can be set afterwards; a grid without one lays out all the same.
    MultiTextBox plain;
    plain.SetRect(Rect(0, 0, 20, 10));
    plain.DoLayout(std::vector<std::string>{"x"});
    EXPECT_EQ(plain.TextBoxes().size(), 1u);
    int later = 0;
    plain.OnAddTextBoxCallback = [&](TextBox&) { ++later; };
    plain.DoLayout(std::vector<std::string>{"x", "y"});
    // Called for both boxes of the second layout, including the one at the place where a box stood
    // before.
    EXPECT_EQ(later, 2);
}

} // namespace
} // namespace km
