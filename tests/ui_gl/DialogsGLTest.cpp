/*
 * Draws a message box and a movie on a GL device and reads single pixels back. The pictures are
 * filled with flat palette indices, so the colour at one point tells which picture was drawn
 * there. The files must be written before the window that loads them is shown, and two frames run
 * before pixels are read.
 */
#include "ui/hud/HUDFixture.h"
#include "ui_gl/UIGLTest.h"

#include "classic_data/images/KMPalette.h"
#include "fixtures/media/VidWriter.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

class DialogsGLTest : public UIGLTest<fixtures::HUDFixture>
{
protected:
    // Allows each channel to differ by up to 7. The bytes are widened to int before the
    // subtraction, so a negative difference is handled by abs.
    static bool Near(Color32 a, KMColor b)
    {
        return std::abs(a.r - b.R) < 8 && std::abs(a.g - b.G) < 8 && std::abs(a.b - b.B) < 8;
    }
    static std::string Show(Color32 c)
    {
        // Goes through to_string because a byte sent straight to a stream would print as a
        // character.
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

TEST_F(DialogsGLTest, AMessageBoxOverTheHUDShowsItsParchmentAndItsButton)
{
    ASSERT_NE(MakeHUD(), nullptr);
    const std::vector<std::vector<uint8_t>> pieces(9, std::vector<uint8_t>(22 * 22, 40));
    fixtures::WriteFile(Classic() / "SPOP.RCI", fixtures::CifRciFileWriter::BuildFixed(pieces));
    std::vector<std::vector<uint8_t>> buttons;
    // Every button picture has its own index, 60 for the first to 80 for the last, so a wrong
    // button shows in its colour. OK is expected at 65, the picture at position 5.
    for (int i = 0; i < 21; ++i)
        buttons.emplace_back(32 * 16, static_cast<uint8_t>(60 + i));
    fixtures::WriteFile(Classic() / "BUTTONS.RCI", fixtures::CifRciFileWriter::BuildFixed(buttons));
    KMPalette palette;
    ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    Engine::RunFrame(1.0f / 60.0f);
    Engine::RunFrame(1.0f / 60.0f);

    // The HUD is passed as the previous window, and the last check finds it still drawn beneath
    // the box.
    auto box = std::make_shared<KorvanmereMessageBox>(&ui->UserInterfaceManager(),
                                                      ui->UserInterfaceManager().TopWindowPtr());
    box->SetText("A notice over the world");
    box->AddButton(MessageBoxButtons::OK);
    box->Show();
    Engine::RunFrame(1.0f / 60.0f);
    Engine::RunFrame(1.0f / 60.0f);

    const Rect panel = box->MessagePanel()->Rectangle();
    EXPECT_GT(panel.width, 400.0f) << Describe(panel);
    // Six pixels in from the corner lies within the corner piece, well clear of the text and the
    // button.
    const Color32 parchment = At(static_cast<int32_t>(panel.x + 6), static_cast<int32_t>(panel.y + 6));
    EXPECT_TRUE(Near(parchment, palette.Get(40))) << Show(parchment);
    const Rect button = box->Buttons()[0]->Rectangle();
    const Color32 ok = At(static_cast<int32_t>(button.x + button.width / 2), static_cast<int32_t>(button.y + 4));
    EXPECT_TRUE(Near(ok, palette.Get(65))) << Show(ok) << " at " << Describe(button);
    // The HUD still shows beneath, outside the box.
    EXPECT_GT(Ink(Rect(0, 500, 200, 220)).height, 100.0f);
}

TEST_F(DialogsGLTest, AMovieFramesTopBandShowsAtTheTopOfTheScreen)
{
    ValidatedCore();
    ui = MakeUI();
    std::vector<uint8_t> rgb(768, 0);
    // A colour takes three bytes, so index 1 starts at byte 3 and index 2 at byte 6. Components
    // run up to 63 and are scaled up on loading, hence the bound of 200 below.
    rgb[3] = 63;     // index 1: red
    rgb[6 + 2] = 63; // index 2: blue
    std::vector<uint8_t> pixels(320 * 200, 2);
    // The top 50 of 200 rows are red, a quarter of the height. The uneven split is what tells an
    // upright picture from one upside down.
    std::fill(pixels.begin(), pixels.begin() + 320 * 50, 1);
    fixtures::VidWriter vid(320, 200, 1);
    vid.Palette(rgb).StartFrame(200, pixels).EndOfFile();
    fixtures::WriteFile(Classic() / "ANIM0001.VID", vid.Build());
    auto window = std::make_shared<KorvanmereVidPlayerWindow>(&ui->UserInterfaceManager(), "ANIM0001.VID");
    ui->UserInterfaceManager().PushWindow(window);
    // Set up in the first frame, the picture decoded and drawn in the second.
    Engine::RunFrame(1.0f / 60.0f);
    Engine::RunFrame(1.0f / 60.0f);
    // The movie must still be open, or the pixels below would belong to whatever lies behind it.
    ASSERT_EQ(ui->UserInterfaceManager().TopWindow(), window.get());

    // Over 720 pixels the red quarter covers y 0 to 180, so 60 is red and 600 blue. Upside down,
    // red would cover 540 to 720 and both points would fail.
    const Color32 top = At(640, 60);
    const Color32 bottom = At(640, 600);
    EXPECT_GT(top.r, 200) << Show(top);
    EXPECT_LT(top.b, 60) << Show(top);
    EXPECT_GT(bottom.b, 200) << Show(bottom);
    EXPECT_LT(bottom.r, 60) << Show(bottom);
}

} // namespace
} // namespace km
