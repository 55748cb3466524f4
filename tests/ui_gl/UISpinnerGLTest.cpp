#include "ui/TextFixture.h"
#include "ui_gl/UIGLTest.h"

#include "fixtures/images/CounterPictures.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "ui/elements/UpDownSpinner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

// The demo's up-down counter picture on a GL device, in a window on the UI
// root at 3.6 pixels a unit: a spinner at (20, 20) units covers pixels 72
// to 126 across and 72 to 144 down. The uniform fonts put a glyph's ink in
// its top row; the window is dark grey.
class UISpinnerGLTest : public UIGLTest<fixtures::TextFixture>
{
protected:
    static constexpr float Scale = 3.6f;
    static constexpr uint8_t Grey = 30;

    void SetUp() override
    {
        UIGLTest<fixtures::TextFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ValidatedCore(false);
        fixtures::WriteFile(Classic() / "ART_PAL.COL", palette.BuildCol());
        fixtures::WriteFile(Classic() / "CHAR02I1.IMG", fixtures::CounterPictures::UpDown());
        ui = MakeUI();
        window = Window(*ui, "Spinner", nullptr, false);
        window->ParentPanel()->SetScale(Vector2(Scale, Scale));
        // A dark grey that the ink search takes for empty, but not black.
        window->ParentPanel()->SetBackgroundColor(Color(Grey / 255.0f, Grey / 255.0f, Grey / 255.0f, 1.0f));
        ui->UserInterfaceManager().PushWindow(window);
        Engine::RunFrame(1.0f / 60.0f); // the root's materials
    }

    // The pixel at the centre of a unit of the spinner.
    static Color32 AtUnit(float x, float y)
    {
        return At(static_cast<int32_t>((20 + x + 0.5f) * Scale), static_cast<int32_t>((20 + y + 0.5f) * Scale));
    }

    Color32 PaletteColour(uint8_t index) const
    {
        const auto& e = palette.entries[index];
        return Color32(e[0], e[1], e[2], 255);
    }

    static bool Near(Color32 a, Color32 b)
    {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    fixtures::PaletteFileWriter palette = fixtures::PaletteFileWriter::Distinct();
    KorvanmereUI* ui = nullptr;
    std::shared_ptr<fixtures::TestWindow> window;
};

TEST_F(UISpinnerGLTest, AnUpDownSpinnerShowsItsValueBetweenTheArrowsOfItsPicture)
{
    auto spinner = std::make_shared<UpDownSpinner>();
    spinner->SetPosition(Vector2(20, 20));
    spinner->SetValue(47);
    window->ParentPanel()->Components().Add(spinner);
    Engine::RunFrame(1.0f / 60.0f);

    // The picture: framed cells with the arrows, index 0 left transparent.
    const Color32 frame = PaletteColour(fixtures::CounterPictures::frameIndex);
    const Color32 arrow = PaletteColour(fixtures::CounterPictures::arrowIndex);
    EXPECT_TRUE(Near(AtUnit(0, 0), frame));
    EXPECT_TRUE(Near(AtUnit(7, 1), arrow));  // the up arrow's tip
    EXPECT_TRUE(Near(AtUnit(7, 18), arrow)); // the down arrow's tip
    EXPECT_TRUE(Near(AtUnit(7, 16), arrow));
    // Beside the arrows index 0 lets the window's grey through.
    EXPECT_TRUE(Near(AtUnit(1, 1), Color32(Grey, Grey, Grey, 255)));
    EXPECT_TRUE(Near(AtUnit(1, 12), Color32(Grey, Grey, Grey, 255)));

    // The value: the only ink of the band between the cells (units 7 to
    // 12), centred across the spinner, in the text colour.
    const Rect band(72, static_cast<float>(static_cast<int32_t>(72 + 7 * Scale) + 1), 54,
                    static_cast<float>(static_cast<int32_t>(6 * Scale) - 1));
    const Rect ink = Ink(band);
    ASSERT_GT(ink.width, 0.0f) << "no value drawn";
    EXPECT_TRUE(Inside(ink, band)) << Describe(ink);
    EXPECT_NEAR(ink.x + ink.width / 2, 72 + 7.5f * Scale, 2.0f) << Describe(ink);
    // Two glyphs 3 units wide with a unit between them: 7 units of ink, at
    // the scale that fits the fixture's font (taller than the value's slot)
    // between the arrows.
    const float textScale = spinner->ValueLabel().TextScale();
    EXPECT_LE(textScale, 1.0f);
    EXPECT_LE(spinner->ValueLabel().Size().y, 6.0f + 0.01f);
    EXPECT_NEAR(ink.width, 7 * Scale * textScale, 2.0f) << Describe(ink);
    EXPECT_TRUE(Near(At(static_cast<int32_t>(ink.x) + 1, static_cast<int32_t>(ink.y) + 1),
                     KorvanmereUI::KorvanmereDefaultTextColor.ToColor32()));
}

} // namespace
} // namespace km
