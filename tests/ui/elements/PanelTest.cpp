/*
 * Checks how a panel draws its border and outline, reacts to focus, routes hotkeys and manages its
 * child elements. The drawing tests hang a tree of elements on a scene object, run a frame and
 * read the recorded quads back by texture name, so the name given to each test texture is the key
 * to its quads. The remaining tests call the panels directly and need no frame. Positions and
 * sizes are set in the element's own units, while border rectangles and quads are in scaled
 * pixels.
 */
#include "../UIFixture.h"

#include "engine/gui/GuiEvent.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "ui/elements/Outline.h"

#include <functional>
#include <stdexcept>

namespace km {
namespace {

// Draws a tree of elements in every repaint.
struct TreeDrawer : Component
{
    // Shared ownership keeps the tree alive for as long as the drawer component exists.
    std::shared_ptr<BaseScreenComponent> root;
    void OnDrawGui() override { root->Draw(); }
};

// A button-like element that takes every key and notes who asked.
class KeyTaker : public Panel
{
public:
    // The list is held by reference and must outlive the element, so the test declares it before
    // any taker.
    KeyTaker(std::string name, std::vector<std::string>& asked) : name_(std::move(name)), asked_(asked) {}

protected:
    // Returning true claims the key whatever the modifiers are, which ends the search; the
    // recorded names therefore show who was asked and in what order.
    bool ProcessButtonHotkey(HotkeySequence::KeyModifiers) override
    {
        asked_.push_back(name_);
        return true;
    }

private:
    std::string name_;
    std::vector<std::string>& asked_;
};

class PanelTest : public fixtures::UIFixture
{
protected:
    static std::shared_ptr<Texture2D> Piece(int32_t width, int32_t height, const char* name)
    {
        auto texture = std::make_shared<Texture2D>(width, height);
        texture->SetName(name);
        return texture;
    }

    // The quads of the last frame, by texture name.
    static std::vector<GuiQuad> QuadsOf(const std::string& texture)
    {
        // One texture can occur in several batches, so the quads of all matching batches are
        // joined in the order they were recorded.
        std::vector<GuiQuad> quads;
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            if (batch.textureName == texture)
                quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
        return quads;
    }

    void DrawEveryFrame(std::shared_ptr<BaseScreenComponent> root)
    {
        // One call is enough for a test: later frames draw the same tree again with whatever state
        // it has by then.
        SceneObject::Create("Drawer")->AddComponent<TreeDrawer>()->root = std::move(root);
    }

    // A panel with the nine test pieces: 16 x 16 corners, 8 x 4 top and
    // bottom, 4 x 8 sides, 8 x 8 fill.
    static void SetPieces(Panel& panel)
    {
        // The pieces go in row by row: top left, top, top right, then left, fill, right, then the
        // bottom row.
        panel.SetBorderTextures(Piece(16, 16, "tl"), Piece(8, 4, "top"), Piece(16, 16, "tr"), Piece(4, 8, "left"),
                                Piece(8, 8, "fill"), Piece(4, 8, "right"), Piece(16, 16, "bl"), Piece(8, 4, "bottom"),
                                Piece(16, 16, "br"), FilterMode::Point);
    }
};

TEST_F(PanelTest, BorderPiecesRepeatAtTheirSizeInNativeUnitsAndEdgesSnapHalvesToEven)
{
    auto root = std::make_shared<Panel>();
    // The root's scale doubles everything below it: the panel's 100 x 50 units become 200 x 100
    // pixels, and a 16 pixel corner texture becomes 32.
    root->SetScale(Vector2(2, 2));
    auto panel = std::make_shared<Panel>();
    panel->SetPosition(Vector2(5.25f, 5)); // pixel x 10.5
    panel->SetSize(Vector2(100, 50));
    root->Components().Add(panel);
    // The border starts off, and setting the textures is what turns it on.
    EXPECT_FALSE(panel->EnableBorder());
    SetPieces(*panel);
    EXPECT_TRUE(panel->EnableBorder());
    DrawEveryFrame(root);
    Frame();

    const Border<Rect>& rects = panel->BorderRects();
    // The left edge is 5.25 x 2 = 10.5, which snaps to the even 10.
    EXPECT_EQ(rects.TopLeft, Rect(10, 10, 32, 32));
    // Between two 32 pixel corners 200 - 64 = 136 pixels remain, starting at 10 + 32 = 42.
    EXPECT_EQ(rects.Top, Rect(42, 10, 136, 8)); // 8 pixels thick
    EXPECT_EQ(rects.BottomRight, Rect(178, 78, 32, 32));
    // The fill is inset by the thickness of the edges, 4 x 2 = 8, and not by the corners, so it
    // reaches under the corner pieces: 200 - 16 = 184 by 100 - 16 = 84.
    EXPECT_EQ(rects.Fill, Rect(18, 18, 184, 84));
    const std::vector<GuiQuad> top = QuadsOf("top");
    ASSERT_EQ(top.size(), 1u);
    // The 8 pixel texture is 16 wide after scaling, so the strip holds 8.5 repetitions; the last
    // one is cut, not squeezed.
    EXPECT_FLOAT_EQ(top[0].uv.width, 136.0f / 16.0f); // one repetition every 16 pixels
    EXPECT_FLOAT_EQ(top[0].uv.height, 1.0f);
    EXPECT_EQ(QuadsOf("tl")[0].uv, Rect(0, 0, 1, 1));

    // The second half value tells the rounding rules apart. 11.5 goes up to 12, where truncation
    // would give 11; 10.5 went down to 10, where rounding halves up would give 11.
    panel->SetPosition(Vector2(5.75f, 5)); // pixel x 11.5
    Frame();
    EXPECT_EQ(panel->BorderRects().TopLeft.x, 12.0f);
}

TEST_F(PanelTest, ABorderNeedsAllNinePiecesAndEnableBorderAloneDrawsNone)
{
    auto panel = std::make_shared<Panel>();
    panel->SetEnableBorder(true);
    DrawEveryFrame(panel);
    Frame();
    EXPECT_TRUE(Graphics::recorder().CommandsOf<GuiBatchCommand>().empty());

    // Capturing has to start before the textures are set, since that call is what logs the error.
    fixtures::LogCapture logs;
    panel->SetBorderTextures(Piece(16, 16, "tl"), nullptr, Piece(16, 16, "tr"), Piece(4, 8, "left"),
                             Piece(8, 8, "fill"), Piece(4, 8, "right"), Piece(16, 16, "bl"), nullptr,
                             Piece(16, 16, "br"), FilterMode::Point);
    EXPECT_TRUE(logs.Contains(LogType::Error, "Panel border pieces missing (top, bottom)"));
    Frame();
    EXPECT_TRUE(Graphics::recorder().CommandsOf<GuiBatchCommand>().empty());

    SetPieces(*panel);
    // This has to follow SetPieces, which switches the border on by itself.
    panel->SetEnableBorder(false);
    Frame();
    EXPECT_TRUE(Graphics::recorder().CommandsOf<GuiBatchCommand>().empty());
    panel->SetEnableBorder(true);
    Frame();
    EXPECT_EQ(QuadsOf("fill").size(), 1u);
}

TEST_F(PanelTest, AnOutlineDrawsTopAndLeftInsideAndRightAndBottomJustOutside)
{
    auto root = std::make_shared<Panel>();
    auto outline = std::make_shared<Outline>();
    outline->SetPosition(Vector2(10, 10));
    outline->SetSize(Vector2(20, 10));
    outline->SetColor(Color::red());
    root->Components().Add(outline);
    DrawEveryFrame(root);
    Frame();
    std::vector<GuiQuad> lines = QuadsOf("Outline");
    ASSERT_EQ(lines.size(), 4u);
    // The quads come in the fixed order top, left, right, bottom. The box covers columns 10 to 29,
    // so the right line lies in column 30, and the bottom line needs 21 pixels to close the corner
    // at (30, 20).
    EXPECT_EQ(lines[0].rect, Rect(10, 10, 20, 1)); // top
    EXPECT_EQ(lines[1].rect, Rect(10, 10, 1, 10)); // left
    EXPECT_EQ(lines[2].rect, Rect(30, 10, 1, 10)); // right, column 30
    EXPECT_EQ(lines[3].rect, Rect(10, 20, 21, 1)); // bottom, row 20, 21 long
    EXPECT_EQ(lines[0].tint, Color::red());

    outline->SetSides(Sides::None);
    Frame();
    EXPECT_TRUE(QuadsOf("Outline").empty());

    // Thickness is clamped to 1 through 16: 0 and -5 are stored as 1, 40 as 16, and 7 stays.
    for (const auto& [given, stored] : {std::pair{0, 1}, {-5, 1}, {40, 16}, {7, 7}})
    {
        outline->SetThickness(given);
        EXPECT_EQ(outline->Thickness(), stored) << given;
    }
}

TEST_F(PanelTest, FocusRecoloursTheOutlineOnlyForAPanelThatUsesFocus)
{
    Panel focusing, plain;
    focusing.SetUseFocus(true);
    focusing.GotFocus();
    // A panel that uses focus shows yellow while it has the focus and grey after losing it; it
    // does not return to white.
    EXPECT_EQ(focusing.Outline().Color(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    focusing.LostFocus();
    EXPECT_EQ(focusing.Outline().Color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Without UseFocus the same call leaves the outline white and disabled, though it is still the
    // panel's first component.
    plain.GotFocus();
    EXPECT_EQ(plain.Outline().Color(), Color::white());
    EXPECT_FALSE(plain.Outline().Enabled());
    EXPECT_EQ(plain.Components()[0].get(), &plain.Outline());
}

TEST_F(PanelTest, ADirectButtonWinsTheHotkeyOverADeeperOneAndDisabledChildrenAreNotAsked)
{
    std::vector<std::string> asked;
    Panel window;
    auto nested = std::make_shared<Panel>();
    nested->Components().Add(std::make_shared<KeyTaker>("deep", asked));
    auto disabled = std::make_shared<KeyTaker>("disabled", asked);
    disabled->SetEnabled(false);
    // The nested panel is added first and the disabled taker second, so a plain walk in order
    // would ask "deep" before "direct". The result shows that a panel asks its own enabled
    // children before it descends.
    window.Components().Add(nested);
    window.Components().Add(disabled);
    window.Components().Add(std::make_shared<KeyTaker>("direct", asked));
    EXPECT_EQ(window.ProcessHotkeySequences(HotkeySequence::KeyModifiers::None),
              HotkeySequence::HotkeySequenceProcessStatus::Handled);
    EXPECT_EQ(asked, std::vector<std::string>{"direct"});

    // An empty panel still holds its outline, which takes no keys, so the result is NotFound.
    Panel empty;
    EXPECT_EQ(empty.ProcessHotkeySequences(HotkeySequence::KeyModifiers::None),
              HotkeySequence::HotkeySequenceProcessStatus::NotFound);
}

TEST_F(PanelTest, TheCollectionParentsWhatItAddsAndRaisesRemovalEvenOfAbsentElements)
{
    Panel panel;
    ScreenComponentCollection& children = panel.Components();
    int added = 0, removed = 0;
    // The handlers are attached after the panel is built, so its own outline is not counted.
    children.OnComponentAdded.Add([&](ScreenComponentCollection&, const auto&) { ++added; }).Release();
    children.OnComponentRemoved.Add([&](ScreenComponentCollection&, const auto&) { ++removed; }).Release();
    auto child = std::make_shared<Panel>();
    children.Add(child);
    EXPECT_EQ(child->Parent(), &panel);
    EXPECT_EQ(added, 1);

    Panel stranger;
    // The removal event is raised for an element that was never in the collection, so a handler
    // can't take it as proof that something left.
    children.Remove(&stranger);
    EXPECT_EQ(removed, 1);
    children.Remove(child.get());
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(child->Parent(), &panel); // the link stays
    EXPECT_THROW(children[5], std::out_of_range);

    children.Add(child);
    // Clear raises no removal events, so the counter stays at 2. It takes the panel's own outline
    // out as well, which is why the count is 0.
    children.Clear();
    EXPECT_EQ(children.Count(), 0);
    EXPECT_EQ(removed, 2);

    children.Add(child);
    children.Add(child);
    // Removing an element while a range-for walks the collection makes the walk throw, so callers
    // must finish iterating before they change it.
    EXPECT_THROW(
        {
            for (const auto& c : children)
                if (c)
                    children.Remove(c.get());
        },
        std::logic_error);
}

TEST_F(PanelTest, AnElementForgetsAParentThatIsGone)
{
    auto child = std::make_shared<Panel>();
    {
        Panel parent;
        parent.Components().Add(child);
        // After this the parent no longer lists the child, yet the child still points to it. The
        // destroyed parent must therefore be forgotten without being found through its children,
        // or the pointer would dangle.
        parent.Components().Remove(child.get());
        EXPECT_EQ(child->Parent(), &parent);
    }
    EXPECT_EQ(child->Parent(), nullptr);
    // With no parent and no size of its own, the element's rectangle is 1280 x 720 from the
    // origin.
    EXPECT_EQ(child->Rectangle(), Rect(0, 0, 1280, 720));
}

} // namespace
} // namespace km
