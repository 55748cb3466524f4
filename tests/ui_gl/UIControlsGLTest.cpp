#include "ui/TextFixture.h"
#include "ui_gl/UIGLTest.h"

#include "engine/gui/GuiEvents.h"
#include "engine/render/Graphics.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace km {
namespace {

// Controls on a GL device, in a window on the UI root at 4 pixels a unit.
// The uniform fonts put the ink of each glyph in its top row: 3 texels,
// 12 x 4 pixels at this scale, every 4 units.
class UIControlsGLTest : public UIGLTest<fixtures::TextFixture>
{
protected:
    void SetUp() override
    {
        UIGLTest<fixtures::TextFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ui = MakeUI();
        window = Window(*ui, "Controls", nullptr, false);
        window->ParentPanel()->SetScale(Vector2(4, 4));
        ui->UserInterfaceManager().PushWindow(window);
        Engine::RunFrame(1.0f / 60.0f); // the root's materials
    }

    static bool Near(Color32 a, Color32 b)
    {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    KorvanmereUI* ui = nullptr;
    std::shared_ptr<fixtures::TestWindow> window;
};

TEST_F(UIControlsGLTest, AListOfTwentyRowsShowsNineWithTheSelectedOneInItsColour)
{
    auto list = std::make_shared<ListBox>();
    list->SetPosition(Vector2(10, 10));
    list->SetSize(Vector2(200, 150));
    window->ParentPanel()->Components().Add(list);
    for (int32_t i = 0; i < 20; ++i)
        list->AddItem("row" + std::to_string(i));
    list->SelectIndex(3);
    Engine::RunFrame(1.0f / 60.0f);

    // Rows are 8 units apart: row k's ink starts at y 40 + 32 k.
    for (int32_t k = 0; k < 12; ++k)
    {
        const Rect line(40, 40.0f + 32.0f * static_cast<float>(k), 400, 32);
        const Rect ink = Ink(line);
        if (k < 9)
            EXPECT_EQ(ink, Rect(40, line.y, 4 * 16 - 4, 4)) << "row " << k << " " << Describe(ink);
        else
            EXPECT_EQ(ink, Rect()) << "row " << k << " " << Describe(ink);
    }
    const Color32 selected = KorvanmereUI::KorvanmereDefaultSelectedTextColor.ToColor32();
    const Color32 plain = KorvanmereUI::KorvanmereDefaultTextColor.ToColor32();
    EXPECT_TRUE(Near(At(41, 40 + 32 * 3 + 1), selected));
    EXPECT_TRUE(Near(At(41, 40 + 32 * 2 + 1), plain));
    EXPECT_TRUE(Near(At(41, 40 + 32 * 4 + 1), plain));
}

TEST_F(UIControlsGLTest, ATextBoxShowsItsTypedTextAndItsCursor)
{
    auto box = std::make_shared<TextBox>();
    box->SetPosition(Vector2(20, 20));
    box->SetTextOffset(1);
    window->ParentPanel()->Components().Add(box);
    for (char32_t c : std::u32string(U"ab"))
    {
        GuiEvents::Post(GuiEvent::Character(c));
        Engine::RunFrame(1.0f / 60.0f);
        Engine::RunFrame(1.0f / 60.0f);
    }
    ASSERT_EQ(box->Text(), "ab");

    // The text from (84, 84): two glyphs 12 wide, 4 apart, one row of ink.
    EXPECT_EQ(Ink(Rect(80, 80, 32, 10)), Rect(84, 84, 28, 4));
    EXPECT_TRUE(Near(At(85, 85), KorvanmereUI::KorvanmereDefaultInputTextColor.ToColor32()));
    // The cursor: 1 unit wide and 6 high at x 1 + 8 - 1 = 8 units; its
    // colour at alpha 200 over black.
    const Color cursor = KorvanmereUI::KorvanmereDefaultTextCursorColor;
    const Color32 blended = Color(cursor.r * cursor.a, cursor.g * cursor.a, cursor.b * cursor.a, 1).ToColor32();
    EXPECT_TRUE(Near(At(80 + 32 + 1, 84 + 12), blended));
    EXPECT_EQ(Ink(Rect(80 + 32, 70, 10, 50)), Rect(80 + 32, 84, 4, 24));
}

} // namespace
} // namespace km
