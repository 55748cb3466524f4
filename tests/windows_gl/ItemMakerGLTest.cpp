// The item maker drawn on a GL device at 1280 x 720 (a native unit is 3.6
// pixels, 64 pixels of border on the left): with the magic items tab chosen,
// the tab at native (175, 15), 81 x 9, shows that tab's lit picture, the
// rectangle (0, 9, 81, 9) of ITEM01I0.IMG.
#include "engine_gl/OffscreenGL.h"
#include "windows/SpellWindowsFixture.h"

#include "classic_data/images/KMPalette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "ui/elements/Button.h"
#include "windows/services/crafting/KorvanmereItemMakerWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

class ItemMakerGLTest : public OffscreenGLTest<fixtures::SpellWindowsFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::SpellWindowsFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 720);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
        WritePicture("ITEM00I0.IMG", 320, 200, 70);
        // The lit tabs: one palette index per tab (80 to 83), and a patch of
        // index 99 around pixel (40, 13) of the magic items tab.
        std::vector<uint8_t> lit(81 * 36);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 81; ++x)
                lit[static_cast<size_t>(y * 81 + x)] =
                    static_cast<uint8_t>(x >= 37 && x <= 43 && y >= 11 && y <= 15 ? 99 : 80 + y / 9);
        WritePixels("ITEM01I0.IMG", 81, 36, std::move(lit));
    }
    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }
    bool Is(Color32 a, uint8_t index) const
    {
        const KMColor b = palette.Get(index);
        return std::abs(a.r - b.R) < 8 && std::abs(a.g - b.G) < 8 && std::abs(a.b - b.B) < 8;
    }

    KMPalette palette;
};

TEST_F(ItemMakerGLTest, TheChosenMagicItemsTabShowsItsLitPicture)
{
    auto maker = std::make_shared<KorvanmereItemMakerWindow>(&ui->UserInterfaceManager(), nullptr);
    Push(maker);
    ASSERT_TRUE(maker->IsSetup());
    maker->TabButton(KorvanmereItemMakerWindow::TabPages::MagicItems)->TriggerMouseClick();
    Frame();
    const Rect tab = maker->TabButton(KorvanmereItemMakerWindow::TabPages::MagicItems)->Rectangle();
    EXPECT_NEAR(tab.x, 64.0f + 175.0f * 3.6f, 0.01f);
    EXPECT_NEAR(tab.y, 15.0f * 3.6f, 0.01f);
    EXPECT_TRUE(Is(At(840, 70), 99)) << "ITEM01I0.IMG's pixel (40, 13)";
    EXPECT_TRUE(Is(At(700, 60), 81)) << "the rest of the magic items tab's lit picture";
    EXPECT_TRUE(Is(At(700, 97), 70)) << "the unchosen clothing tab shows its part of ITEM00I0.IMG";
}

} // namespace
} // namespace km
