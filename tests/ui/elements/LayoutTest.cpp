/*
 * Checks the rectangles that panels work out from position, size, scale, margins, alignment and
 * automatic sizing. A test builds a small tree from a root panel down and asks for rectangles
 * directly; no frame is run, so layout has to follow the latest settings when asked. Rectangles
 * are in screen pixels, while positions and sizes are given in the units of the parent. Expected
 * values assume a screen of 1280 x 720 unless the test sets another size.
 */
#include "../UIFixture.h"

#include <cmath>

namespace km {
namespace {

class LayoutTest : public fixtures::UIFixture
{
protected:
    // A root element over the screen (or over `rootSize`), its local scale `scale`.
    static std::shared_ptr<Panel> Root(Vector2 scale = Vector2(1, 1), Vector2 rootSize = Vector2(0, 0))
    {
        auto root = std::make_shared<Panel>();
        root->SetScale(scale);
        root->SetRootSize(rootSize);
        return root;
    }

    // Position and size are set before the child joins its parent, and the parent keeps a share in
    // it. The returned pointer lets the test change the child afterwards.
    static std::shared_ptr<Panel> Child(Panel& parent, Vector2 position, Vector2 size)
    {
        auto child = std::make_shared<Panel>();
        child->SetPosition(position);
        child->SetSize(size);
        parent.Components().Add(child);
        return child;
    }
};

// Compares field by field with a tolerance of a few float steps, since scaled values such as 3.6 x
// 320 need not come out exact. A failure thus also shows which side is off.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST_F(LayoutTest, SizesAreTruncatedBeforeScalingAndPositionsAreNot)
{
    auto root = Root(Vector2(2, 2));
    auto parent = Child(*root, Vector2(50, 25), Vector2(300, 200));
    auto element = Child(*parent, Vector2(3.5f, 0), Vector2(10.7f, 5.2f));
    ExpectRect(parent->Rectangle(), Rect(100, 50, 600, 400), "parent");
    // The size 10.7 x 5.2 is cut to 10 x 5 and then doubled; scaling first would give 21.4 across.
    // The position keeps its half unit: 100 + 3.5 x 2 = 107.
    ExpectRect(element->Rectangle(), Rect(107, 50, 20, 10), "element");
    EXPECT_EQ(element->LocalScale(), Vector2(2, 2));

    // A root covers the screen and takes its size; with a root size, that size.
    auto screen = Root();
    ExpectRect(screen->Rectangle(), Rect(0, 0, 1280, 720), "screen root");
    EXPECT_EQ(screen->Size(), Vector2(1280, 720));
    ExpectRect(Root(Vector2(1, 1), Vector2(640, 400))->Rectangle(), Rect(0, 0, 640, 400), "sized root");
}

TEST_F(LayoutTest, AlignmentsKeepInsideTheParentsMarginsExceptCentreAndMiddle)
{
    auto root = Root();
    auto parent = Child(*root, Vector2(100, 100), Vector2(200, 100));
    parent->SetLeftMargin(10);
    parent->SetRightMargin(20);
    parent->SetTopMargin(5);
    parent->SetBottomMargin(15);
    struct Case
    {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        Vector2 position;
        float x, y;
    };
    // Without alignment the position counts from inside the margins: 100 + 10 + 7 = 117 and 100 +
    // 5 + 3 = 108. Any alignment here replaces the position on its axis. Centre and middle use the
    // whole parent, 100 + (200 - 50) / 2 = 175 and 100 + (100 - 20) / 2 = 140. Right and bottom
    // stop at the margins, 300 - 20 - 50 = 230 and 200 - 15 - 20 = 165.
    const Case cases[] = {
        {HorizontalAlignment::None, VerticalAlignment::None, {7, 3}, 117, 108},
        {HorizontalAlignment::Left, VerticalAlignment::Top, {7, 3}, 110, 105},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, {7, 3}, 175, 140},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, {7, 3}, 230, 165},
    };
    for (const Case& c : cases)
    {
        auto element = Child(*parent, c.position, Vector2(50, 20));
        element->SetHorizontalAlignment(c.horizontal);
        element->SetVerticalAlignment(c.vertical);
        ExpectRect(element->Rectangle(), Rect(c.x, c.y, 50, 20),
                   "alignment " + std::to_string(static_cast<int>(c.horizontal)));
    }
    // The interior is the parent less both margins of an axis: 200 - 10 - 20 = 170 and 100 - 5 -
    // 15 = 80.
    EXPECT_EQ(parent->InteriorWidth(), 170);
    EXPECT_EQ(parent->InteriorHeight(), 80);

    auto fill = Child(*parent, Vector2(0, 0), Vector2(1, 1));
    fill->SetAutoSize(AutoSizeModes::ResizeToFill);
    ExpectRect(fill->Rectangle(), Rect(110, 105, 170, 80), "resize to fill");
    // Filling writes the new size back to the element, replacing the 1 x 1 it was given.
    EXPECT_EQ(fill->Size(), Vector2(170, 80));
}

TEST_F(LayoutTest, ANativePanelScalesToFitTheScreenAndItsChildrenScaleWithIt)
{
    struct Case
    {
        const char* what;
        int32_t screenWidth, screenHeight;
        // A limit of 0 means that there is none.
        float minScale, maxScale;
        Rect panel;
        float scale;
    };
    // The scale is the smaller of the two ratios, so the panel fits both ways: min(1280 / 320, 720
    // / 200) = 3.6, and 1152 pixels across leave (1280 - 1152) / 2 = 64 on each side. The limits
    // come after the fit, so a minimum of 2.5 makes the panel 800 pixels wide on a screen of 640,
    // and centring puts its left edge at -80.
    const Case cases[] = {
        {"1280 x 720", 1280, 720, 0, 0, {64, 0, 1152, 720}, 3.6f},
        {"portrait 720 x 1280", 720, 1280, 0, 0, {0, 415, 720, 450}, 2.25f},
        {"at most 1.5", 640, 400, 0, 1.5f, {80, 50, 480, 300}, 1.5f},
        {"at least 2.5", 640, 400, 2.5f, 0, {-80, -50, 800, 500}, 2.5f},
        {"320 x 200 no limit", 320, 200, 0, 0, {0, 0, 320, 200}, 1.0f},
    };
    for (const Case& c : cases)
    {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        auto root = Root();
        auto panel = Child(*root, Vector2(0, 0), Vector2(320, 200));
        panel->SetAutoSize(AutoSizeModes::ScaleToFit);
        panel->SetHorizontalAlignment(HorizontalAlignment::Center);
        panel->SetVerticalAlignment(VerticalAlignment::Middle);
        panel->SetMinAutoScale(c.minScale);
        panel->SetMaxAutoScale(c.maxScale);
        auto button = Child(*panel, Vector2(10, 10), Vector2(20, 10));
        ExpectRect(panel->Rectangle(), c.panel, c.what);
        EXPECT_FLOAT_EQ(panel->LocalScale().x, c.scale) << c.what;
        // The child starts from the panel's corner and takes over its scale for both position and
        // size.
        ExpectRect(button->Rectangle(),
                   Rect(c.panel.x + 10 * c.scale, c.panel.y + 10 * c.scale, 20 * c.scale, 10 * c.scale), c.what);
    }

    // The screen size is shared state and still holds the last case, so it is set again before the
    // next layout.
    Screen::SetSize(1280, 720);
    auto root = Root();
    auto free = Child(*root, Vector2(0, 0), Vector2(320, 200));
    free->SetAutoSize(AutoSizeModes::ScaleFreely);
    ExpectRect(free->Rectangle(), Rect(0, 0, 1280, 720), "scale freely");
    // Each axis takes its own ratio, 1280 / 320 and 720 / 200, and the proportions are not kept.
    EXPECT_EQ(free->LocalScale(), Vector2(4.0f, 3.6f));
}

TEST_F(LayoutTest, AnElementWithoutSizeScalesWithoutDividingByZero)
{
    auto root = Root();
    for (AutoSizeModes mode : {AutoSizeModes::ScaleToFit, AutoSizeModes::ScaleFreely})
    {
        auto empty = Child(*root, Vector2(0, 0), Vector2(0, 0));
        empty->SetAutoSize(mode);
        // A child is measured too, because an infinite or undefined scale in the empty parent
        // would carry on into its rectangle.
        auto inside = Child(*empty, Vector2(5, 5), Vector2(10, 10));
        const Rect rect = inside->Rectangle();
        for (float v : {rect.x, rect.y, rect.width, rect.height, empty->LocalScale().x, empty->LocalScale().y})
            EXPECT_TRUE(std::isfinite(v)) << static_cast<int>(mode);
    }
}

TEST_F(LayoutTest, ElementsWithoutAParentLayOutInTheCustomScreenRectangle)
{
    // The interface has to exist first, as it holds the custom rectangle that parentless elements
    // look up.
    KorvanmereUI* ui = MakeUI();
    ui->SetCustomScreenRect(Rect(160, 0, 960, 720));
    auto root = Root();
    auto panel = Child(*root, Vector2(0, 0), Vector2(320, 200));
    panel->SetAutoSize(AutoSizeModes::ScaleToFit);
    panel->SetHorizontalAlignment(HorizontalAlignment::Center);
    ExpectRect(root->Rectangle(), Rect(160, 0, 960, 720), "root");
    // The fit uses the custom width: min(960 / 320, 720 / 200) = 3, so 960 x 600. It fills the
    // rectangle across and therefore starts at its left edge, 160.
    ExpectRect(panel->Rectangle(), Rect(160, 0, 960, 600), "panel");
    ui->SetCustomScreenRect(std::nullopt);
    // Elements built under the custom rectangle follow the change without being built again.
    ExpectRect(root->Rectangle(), Rect(0, 0, 1280, 720), "whole screen again");
}

TEST_F(LayoutTest, OffsetFromPutsAnElementBesideAnotherOnOneSideOnly)
{
    auto root = Root(Vector2(2, 2));
    auto anchor = Child(*root, Vector2(100, 100), Vector2(40, 20)); // pixels (200, 200, 80, 40)
    auto element = Child(*root, Vector2(0, 0), Vector2(10, 10));
    // The results are counted in pixels, with the distance of 4 taken unscaled. Right is 200 + 80
    // + 4 = 284 and bottom is 200 + 40 + 4 = 244. Left and top also allow for the element's own 20
    // pixels: 200 - 20 - 4 = 176. The other axis keeps its value, and All or None moves nothing.
    const struct
    {
        Sides side;
        Vector2 position;
    } cases[] = {
        {Sides::Right, {284, 0}}, {Sides::Left, {176, 0}}, {Sides::Bottom, {0, 244}},
        {Sides::Top, {0, 176}},   {Sides::All, {0, 0}},     {Sides::None, {0, 0}},
    };
    for (const auto& c : cases)
    {
        // Back to the start, so that an axis left alone shows 0 and not the result of the case
        // before.
        element->SetPosition(Vector2(0, 0));
        element->OffsetFrom(anchor.get(), c.side, 4);
        EXPECT_EQ(element->Position(), c.position) << static_cast<int>(c.side);
    }
    element->OffsetFrom(nullptr, Sides::Right, 4);
    EXPECT_EQ(element->Position(), Vector2(0, 0));
}

} // namespace
} // namespace km
