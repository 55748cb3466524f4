/*
 * Checks how the icon picker lays out, scrolls and hit-tests its grid, and when it closes. A test
 * may first write packs and point the collection hook at the user's folder, then opens the picker,
 * reads the grid's children back as headers and icons, and drives it with wheel, pointer or click.
 * Expected positions follow one pattern: columns and rows 22 units apart, and a header 18 units
 * above its first icon row. Packs must be on disk before the picker opens.
 */
#include "SpellWindowsFixture.h"

#include "ui/elements/Outline.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "windows/services/spells/SpellIconPickerWindow.h"

#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using Picker = SpellIconPickerWindow;

// The picker over an empty stack; its grid's origin is native (25, 12): the
// 274 x 180 frame centred in 320 x 200, the grid at (2, 2) in it.
class SpellIconPickerTest : public SpellWindowsFixture
{
protected:
    void Open()
    {
        picker = std::make_shared<Picker>(&ui->UserInterfaceManager());
        Push(picker);
    }
    // Labels and icons of the grid in their order.
    std::vector<TextLabel*> Headers() const
    {
        std::vector<TextLabel*> labels;
        // A panel counts as an icon when it carries a tag, so untagged panels in the grid are
        // skipped here and labels go to Headers().
        for (const auto& child : picker->Grid().Components())
            if (auto* label = dynamic_cast<TextLabel*>(child.get()))
                labels.push_back(label);
        return labels;
    }
    std::vector<Panel*> Icons() const
    {
        std::vector<Panel*> icons;
        for (const auto& child : picker->Grid().Components())
            if (auto* panel = dynamic_cast<Panel*>(child.get()); panel && panel->Tag().has_value())
                icons.push_back(panel);
        return icons;
    }
    // Throws std::bad_any_cast if the tag holds another type, so a changed tag type fails the test
    // loudly.
    static SpellIcon TagOf(const Panel& icon) { return std::any_cast<SpellIcon>(icon.Tag()); }
    // The pointer at a point of the grid's own units, the hit test run on it.
    void PointAt(float x, float y)
    {
        MouseAtNative(25.0f + x, 12.0f + y);
        Frame();
        picker->UpdateSelectedIcon();
    }
    void WritePack(const std::string& name, int icons)
    {
        // One row of 16-pixel cells: 12 icons give an atlas of 192 x 16, and the metadata gets the
        // same number as row count and icon count.
        WriteAtlas(UserPacks() / (name + ".png"), 16 * icons, 16, 16);
        WriteFile(UserPacks() / (name + ".txt"), Metadata(name, icons, icons));
    }
    // The collection of the game's folders, as the root makes it.
    void UseUserPacks()
    {
        // Load() yields a unique_ptr while the hook hands out shared ownership, hence the
        // conversion.
        UIServices::CreateSpellIconCollection = [this] { return std::shared_ptr<SpellIconCollection>(Load()); };
    }

    std::shared_ptr<Picker> picker;
};

TEST_F(SpellIconPickerTest, WithoutPacksTheClassicIconsFillSixRowsOfTwelve)
{
    Open();
    const std::vector<TextLabel*> headers = Headers();
    // Fatal on a wrong count, because the next lines index into the list.
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0]->Position(), Vector2(2, 6));
    EXPECT_EQ(headers[0]->Text(),
              TextManager::Instance()->GetLocalizedText("classicIcons", TextCollections::Internal, false));
    const std::vector<Panel*> icons = Icons();
    ASSERT_EQ(icons.size(), 69u);
    struct Case
    {
        int index;
        Vector2 position;
    };
    // Index 68 is row 5, column 8: x = 2 + 8 x 22 = 178 and y = 24 + 5 x 22 = 134. Indices 11 and
    // 12 sit on either side of the first row break.
    for (const Case c : {Case{0, {2, 24}}, Case{11, {244, 24}}, Case{12, {2, 46}}, Case{68, {178, 134}}})
    {
        EXPECT_EQ(icons[static_cast<size_t>(c.index)]->Position(), c.position) << c.index;
        EXPECT_EQ(TagOf(*icons[static_cast<size_t>(c.index)]), (SpellIcon{"", c.index}));
    }
    EXPECT_EQ(icons[5]->Size(), Vector2(16, 16));
    EXPECT_EQ(picker->Grid().ScrollTransform(), 22);
    // The last row at 134 gives 134 / 22 + 1 = 7 steps in whole numbers, one below the 8 the view
    // shows.
    EXPECT_EQ(picker->Grid().ScrollSteps(), 7);
    EXPECT_EQ(picker->Scroller().DisplayUnits(), 8);
    EXPECT_EQ(picker->Scroller().TotalUnits(), 7);
    // Fewer steps than the view shows: the wheel does not scroll.
    picker->ScrollingPanel_OnMouseScrollDown();
    EXPECT_EQ(picker->Grid().ScrollIndex(), 0);
}

TEST_F(SpellIconPickerTest, AFullRowOfAPackLeavesAnEmptyRowBeforeTheNextHeader)
{
    WritePack("A12", 12);
    WritePack("B13", 13);
    UseUserPacks();
    Open();
    const std::vector<TextLabel*> headers = Headers();
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0]->Text(), "A12");
    EXPECT_EQ(headers[0]->Position().y, 6.0f);
    EXPECT_EQ(headers[1]->Text(), "B13");
    // Twelve icons fill the row at 24, so the layout has already moved on to a row at 46, which
    // stays empty; the header follows 26 below it. The 13th icon of B13 uses its second row at
    // 112, and 112 + 26 = 138 gives the third header.
    EXPECT_EQ(headers[1]->Position().y, 72.0f) << "after the empty row";
    EXPECT_EQ(headers[2]->Position().y, 138.0f) << "right after the 13th icon's row";
    const std::vector<Panel*> icons = Icons();
    ASSERT_EQ(icons.size(), 12u + 13u + 69u);
    EXPECT_EQ(TagOf(*icons[11]), (SpellIcon{"A12", 11}));
    EXPECT_EQ(icons[11]->Position(), Vector2(244, 24));
    EXPECT_EQ(icons[12]->Position(), Vector2(2, 90));
    EXPECT_EQ(icons[24]->Position(), Vector2(2, 112));
    EXPECT_EQ(TagOf(*icons[25]), (SpellIcon{"", 0}));
    EXPECT_EQ(icons[25]->Position(), Vector2(2, 156));
    // The last classic row at 156 + 5 x 22: 266 / 22 + 1 steps, the wheel stopping 8 short.
    EXPECT_EQ(picker->Grid().ScrollSteps(), 13);
    // Ten wheel steps are more than the 13 - 8 = 5 available, so the test sees the index stop at
    // its limit and the grid agree with the scroller.
    for (int i = 0; i < 10; ++i)
        picker->ScrollingPanel_OnMouseScrollDown();
    EXPECT_EQ(picker->Scroller().ScrollIndex(), 5);
    EXPECT_EQ(picker->Grid().ScrollIndex(), 5);
    picker->ResetScrollPosition();
    EXPECT_EQ(picker->Grid().ScrollIndex(), 0);
}

TEST_F(SpellIconPickerTest, HitsIncludeTheTopLeftEdgesOnlyAndFollowTheScroll)
{
    WritePack("A12", 12);
    UseUserPacks();
    Open();
    struct Case
    {
        float x, y;
        std::optional<SpellIcon> hit;
    };
    // The first icon covers x 2 to 18 and y 24 to 40, the second starts at x 24. The points lie
    // just inside or outside those bounds, in the gap between the icons, and in the empty row
    // under the full one.
    const Case cases[] = {
        {2.05f, 24.05f, SpellIcon{"A12", 0}}, {17.75f, 39.75f, SpellIcon{"A12", 0}}, {18.05f, 30.0f, std::nullopt},
        {10.0f, 40.05f, std::nullopt},       {24.5f, 30.0f, SpellIcon{"A12", 1}},   {100.0f, 60.0f, std::nullopt},
    };
    for (const Case& c : cases)
    {
        PointAt(c.x, c.y);

        EXPECT_EQ(picker->SelectedIcon(), c.hit) << c.x << ", " << c.y;
    }
    PointAt(2.5f, 24.5f);
    EXPECT_TRUE(Icons()[0]->Outline().Enabled());
    PointAt(100.0f, 60.0f);
    EXPECT_FALSE(Icons()[0]->Outline().Enabled()) << "moving off clears the highlight and the selection";

    // One step down: the classic header's row (y 68) shows at 46, its first icons at 68.
    picker->Scroller().SetScrollIndex(1);
    // The pointer works in displayed coordinates: the first classic icon is laid out at y 90 and
    // one step of 22 brings it to 68, so y 69 hits it.
    PointAt(3.0f, 69.0f);
    EXPECT_EQ(picker->SelectedIcon(), (SpellIcon{"", 0}));
}

TEST_F(SpellIconPickerTest, OnlyAClickOnAnIconClosesAndACancelReturnsNone)
{
    Open();
    int closes = 0;
    picker->OnClose().Add([&] { ++closes; }).Release();
    ClickNative(25.0f + 100.0f, 12.0f + 10.0f);
    EXPECT_EQ(Top(), picker.get()) << "a background click keeps the window";
    EXPECT_EQ(closes, 0);
    // Point (30, 50) falls in column 1 (24 to 40) and row 1 (46 to 62), which is index 12 + 1 =
    // 13. The choice must survive the close, since it is read afterwards.
    ClickNative(25.0f + 30.0f, 12.0f + 50.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(picker->SelectedIcon(), (SpellIcon{"", 13}));
    EXPECT_NE(Top(), picker.get());

    // The same window is pushed again and a selection made first, so that the empty result after
    // the cancel proves it was cleared.
    Push(picker);
    PointAt(30.0f, 50.0f);
    ASSERT_TRUE(picker->SelectedIcon().has_value());
    picker->CancelWindow();
    Frame();
    EXPECT_FALSE(picker->SelectedIcon().has_value());
    EXPECT_NE(Top(), picker.get());
}

} // namespace
} // namespace km::fixtures
