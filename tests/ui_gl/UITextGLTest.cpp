/*
 * Checks how a popup dims the window below it and how a text label keeps to its rectangle and to a
 * clip area. The popup test lets the window manager draw whole frames with Engine::RunFrame, while
 * the label test draws one label by itself through DrawFrame, once per font rendering mode. Both
 * read the screen back afterwards, so a frame has to run between a change and its check.
 */
#include "ui/TextFixture.h"
#include "ui_gl/UIGLTest.h"

#include "engine/render/Graphics.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <gtest/gtest.h>


namespace km {
namespace {

// A full screen whose native panel is white.
class WhiteWindow : public KorvanmereBaseWindow
{
public:
    using KorvanmereBaseWindow::KorvanmereBaseWindow;

protected:
    void Setup() override { NativePanel()->SetBackgroundColor(Color::white()); }
};

// Adds nothing of its own, so what the test sees is the base popup's drawing.
class PlainPopup : public KorvanmerePopupWindow
{
public:
    using KorvanmerePopupWindow::KorvanmerePopupWindow;
};

// Labels and windows on a GL device.
class UITextGLTest : public UIGLTest<fixtures::TextFixture>
{
};

TEST_F(UITextGLTest, APopupWithAHalfBlackDimDarkensTheFullWindowBeneathByHalf)
{
    KorvanmereUI* ui = MakeUI();
    UserInterfaceManager& manager = ui->UserInterfaceManager();
    auto full = std::make_shared<WhiteWindow>(&manager);
    manager.PushWindow(full);
    Engine::RunFrame(1.0f / 60.0f); // set up
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(At(640, 360), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(10, 360), (Color32{0, 0, 0, 255})); // black beside the 320 x 200 panel

    auto popup = std::make_shared<PlainPopup>(&manager, full);
    popup->SetScreenDimColor(Color(0, 0, 0, 0.5f));
    manager.PushWindow(popup);
    Engine::RunFrame(1.0f / 60.0f);
    const Color32 dimmed = At(640, 360);
    // Half-transparent black over white leaves 255 x 0.5 = 127.5, which may round either way,
    // hence the tolerance of 1.
    EXPECT_NEAR(dimmed.r, 128, 1);
    EXPECT_NEAR(dimmed.g, 128, 1);
    EXPECT_NEAR(dimmed.b, 128, 1);
    EXPECT_EQ(At(64, 10).r, dimmed.r); // the panel's first column
    const Color32 beside = At(10, 360);
    EXPECT_EQ(beside.r + beside.g + beside.b, 0); // black stays black
}

TEST_F(UITextGLTest, ClassicAndScalableLabelsDrawInsideTheirRectangleAndTheirRestrictedArea)
{
    RegisterBuiltInSdf(U"AB? ");
    MakeUI();
    Engine::RunFrame(1.0f / 60.0f); // the root's materials
    auto root = ScaledRoot(4);
    auto label = std::make_shared<TextLabel>(KorvanmereUI::DefaultFont());
    label->SetPosition(Vector2(25, 25));
    label->SetText("AB");
    label->SetTextColor(Color::white());
    root->Components().Add(label);

    for (const bool sdf : {false, true})
    {
        KorvanmereCore::Settings().SetSDFFontRendering(sdf);
        // The first pass leaves the label clipped, so the second has to lift the limit before it
        // measures the full ink.
        label->SetRestrictedRenderAreaCoordinateType(BaseScreenComponent::RestrictedRenderArea_CoordinateType::None);
        DrawFrame([&] { label->Draw(); });
        const Rect rect = label->Rectangle();
        const Rect ink = Ink(Rect(50, 50, 200, 150));
        EXPECT_TRUE(Inside(ink, rect)) << "sdf " << sdf << ": ink " << Describe(ink) << " label " << Describe(rect);
        if (!sdf)
        {
            EXPECT_EQ(ink, Rect(100, 100, 28, 4)); // two glyphs 12 wide, 4 apart; ink in their top row
        }

        // Clipped to the first 14 pixels of the label: the second glyph is cut off.
        label->SetRestrictedRenderAreaCoordinateType(
            BaseScreenComponent::RestrictedRenderArea_CoordinateType::ScreenCoordinates);
        // In the classic font the first glyph covers 12 pixels and the next starts at 16. A clip
        // of 14 ends in the gap, so 12 of the 28 pixels of ink remain.
        label->SetRectRestrictedRenderArea(Rect(rect.x, rect.y, 14, rect.height));
        DrawFrame([&] { label->Draw(); });
        const Rect clipped = Ink(Rect(50, 50, 200, 150));
        EXPECT_TRUE(Inside(clipped, Rect(rect.x, rect.y, 14, rect.height)))
            << "sdf " << sdf << ": clipped ink " << Describe(clipped);
        // Lying inside the clip area is not enough: the ink must also have become narrower than in
        // the unclipped frame.
        EXPECT_LT(clipped.width, ink.width) << "sdf " << sdf;
    }
}

} // namespace
} // namespace km
