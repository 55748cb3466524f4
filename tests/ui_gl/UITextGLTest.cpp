#include "engine_gl/OffscreenGL.h"
#include "ui/TextFixture.h"

#include "engine/render/Graphics.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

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

class PlainPopup : public KorvanmerePopupWindow
{
public:
    using KorvanmerePopupWindow::KorvanmerePopupWindow;
};

// Labels and windows drawn on a GL device into an off-screen 1280 x 720
// screen, in the GL API ctest chose (OpenGL 3.3 core and ES 3.0).
class UITextGLTest : public OffscreenGLTest<fixtures::TextFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::TextFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Engine::SetClearColor(Color::black());
    }

    static void DrawFrame(std::function<void()> draw)
    {
        struct Painter : Component
        {
            std::function<void()> draw;
            void OnDrawGui() override { draw(); }
        };
        SceneObject* object = SceneObject::Create("Painter");
        object->AddComponent<Painter>()->draw = std::move(draw);
        Engine::RunFrame(1.0f / 60.0f);
        SceneObject::Destroy(object);
    }

    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }

    // The smallest rectangle holding every pixel of the region that is not
    // black; empty when all are.
    static Rect Ink(const Rect& region)
    {
        Graphics::SetRenderTarget(nullptr);
        const int32_t x0 = static_cast<int32_t>(region.x), y0 = static_cast<int32_t>(region.y);
        const int32_t w = static_cast<int32_t>(region.width), h = static_cast<int32_t>(region.height);
        const std::vector<Color32> pixels = Graphics::ReadBack({x0, 720 - y0 - h, w, h});
        int32_t minX = w, minY = h, maxX = -1, maxY = -1;
        for (int32_t row = 0; row < h; ++row)
            for (int32_t x = 0; x < w; ++x)
            {
                const Color32 c = pixels[static_cast<size_t>(row * w + x)];
                if (c.r < 40 && c.g < 40 && c.b < 40)
                    continue;
                const int32_t y = h - 1 - row;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        if (maxX < 0)
            return Rect();
        return Rect(static_cast<float>(x0 + minX), static_cast<float>(y0 + minY), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxY - minY + 1));
    }

    static std::string Describe(const Rect& r)
    {
        std::ostringstream out;
        out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
        return out.str();
    }

    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.width > 0 && inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
               inner.yMax() <= outer.yMax();
    }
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
    EXPECT_NEAR(dimmed.r, 128, 1);
    EXPECT_NEAR(dimmed.g, 128, 1);
    EXPECT_NEAR(dimmed.b, 128, 1);
    EXPECT_EQ(At(64, 10).r, dimmed.r); // the panel's first column
    const Color32 beside = At(10, 360);
    EXPECT_EQ(beside.r + beside.g + beside.b, 0); // black stays black
}

TEST_F(UITextGLTest, ClassicAndScalableLabelsDrawInsideTheirRectangleAndTheirRestrictedArea)
{
    RegisterSdfFont(U"AB? ");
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
        label->SetRestrictedRenderAreaCoordinateType(BaseScreenComponent::RestrictedRenderArea_CoordinateType::None);
        DrawFrame([&] { label->Draw(); });
        const Rect rect = label->Rectangle();
        const Rect ink = Ink(Rect(50, 50, 200, 150));
        EXPECT_TRUE(Inside(ink, rect)) << "sdf " << sdf << ": ink " << Describe(ink) << " label " << Describe(rect);
        if (!sdf)
            EXPECT_EQ(ink, Rect(100, 100, 28, 4)); // two glyphs 12 wide, 4 apart; ink in their top row

        // Clipped to the first 14 pixels of the label: the second glyph is cut off.
        label->SetRestrictedRenderAreaCoordinateType(
            BaseScreenComponent::RestrictedRenderArea_CoordinateType::ScreenCoordinates);
        label->SetRectRestrictedRenderArea(Rect(rect.x, rect.y, 14, rect.height));
        DrawFrame([&] { label->Draw(); });
        const Rect clipped = Ink(Rect(50, 50, 200, 150));
        EXPECT_TRUE(Inside(clipped, Rect(rect.x, rect.y, 14, rect.height)))
            << "sdf " << sdf << ": clipped ink " << Describe(clipped);
        EXPECT_LT(clipped.width, ink.width) << "sdf " << sdf;
    }
}

} // namespace
} // namespace km
