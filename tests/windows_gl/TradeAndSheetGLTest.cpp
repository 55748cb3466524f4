// The trade window and the character sheet drawn on a GL device at
// 1280 x 800, where a native unit of the 320 x 200 screens is 4 pixels.
#include "engine_gl/OffscreenGL.h"
#include "windows/CreationFixture.h"

#include "classic_data/images/KMPalette.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

// The tests fill each picture with a single palette index, so the colour of one pixel tells which
// picture was drawn there. Points on both sides of an edge then pin down a panel's position.
class TradeAndSheetGLTest : public OffscreenGLTest<fixtures::CreationFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::CreationFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 800);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
        // The paper doll's renderer is shared between windows and tests, so it is reset here and
        // again in TearDown, and no test draws with what an earlier one left behind.
        PaperDoll::ResetSharedRenderer();
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    }
    void TearDown() override
    {
        // The reset comes before the base TearDown, while the fixture is still up.
        PaperDoll::ResetSharedRenderer();
        OffscreenGLTest<fixtures::CreationFixture>::TearDown();
    }

    // A screen pixel, x and y from the top-left, at a native point.
    static Color32 AtNative(float x, float y)
    {
        Graphics::SetRenderTarget(nullptr);
        // One pixel is added to stay inside the native unit: (49, 13) reads pixel (197, 53), which
        // is row 799 - 53 = 746 counted from the bottom.
        const int32_t px = static_cast<int32_t>(x * 4.0f) + 1, py = static_cast<int32_t>(y * 4.0f) + 1;
        return Graphics::ReadBack({px, 799 - py, 1, 1}).at(0);
    }
    // With a tolerance of 7 per channel, two indices can be told apart only if their palette
    // colours differ by more than that, which matters when choosing indices for a new picture.
    bool Is(Color32 a, uint8_t index) const
    {
        const KMColor b = palette.Get(index);
        return std::abs(a.r - b.R) < 8 && std::abs(a.g - b.G) < 8 && std::abs(a.b - b.B) < 8;
    }
    static std::string Show(Color32 c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    KMPalette palette;
};

TEST_F(TradeAndSheetGLTest, TheBuyWindowShowsTheCostStripAndTheLitSelectButton)
{
    WritePicture(KorvanmereInventoryWindow::baseTextureName, 320, 200, 60);
    WritePicture(KorvanmereInventoryWindow::goldTextureName, 320, 200, 140);
    WritePicture(KorvanmereInventoryWindow::infoTextureName, 320, 200, 36);
    WritePicture(ItemListScroller::redArrowsTextureName, 9, 152, 90);
    WritePicture(ItemListScroller::greenArrowsTextureName, 9, 152, 91);
    WritePicture(KorvanmereTradeWindow::buyButtonsTextureName, 39, 190, 62);
    // The lit select button is expected in this picture's index, 142, even though the window is in
    // buy mode; the unlit column around it comes from the buy picture, 62.
    WritePicture(KorvanmereTradeWindow::sellButtonsGoldTextureName, 39, 190, 142);
    // At 111 x 9 from native (49, 13), the strip ends at 49 + 110 = 159 and 13 + 8 = 21, the two
    // corners sampled below.
    WritePicture(KorvanmereTradeWindow::costPanelTextureName, 111, 9, 34);
    auto window = std::make_shared<KorvanmereTradeWindow>(&ui->UserInterfaceManager(), nullptr,
                                                          KorvanmereTradeWindow::WindowModes::Buy, nullptr);
    Push(window);
    // No shop outside a building: the box that says so goes first.
    ui->UserInterfaceManager().PopWindow();
    // Frames are run after the pop so that the pixels read below show the trade window without the
    // box over it.
    Frame();
    Frame();
    ASSERT_TRUE(window->IsSetup());
    // The strip and the button are each sampled at two opposite corners, with one more point just
    // outside: row 12 is one unit above the strip, and row 73 is two units below the button's last
    // sampled row.
    const struct
    {
        float x, y;
        uint8_t colour;
        const char* what;
    } points[] = {
        {49.0f, 13.0f, 34, "the strip's top left"},     {159.0f, 21.0f, 34, "the strip's bottom right"},
        {104.0f, 12.0f, 60, "above the strip"},         {226.0f, 58.0f, 142, "the lit select button"},
        {256.0f, 71.0f, 142, "its far corner"},         {240.0f, 73.0f, 62, "below it, the buy column"},
    };
    for (const auto& p : points)
    {
        // A wrong point does not stop the loop, so one run reports every misplaced part by name
        // and colour.
        const Color32 c = AtNative(p.x, p.y);
        EXPECT_TRUE(Is(c, p.colour)) << p.what << ": " << Show(c);
    }
}

TEST_F(TradeAndSheetGLTest, TheSheetShowsThePaperDollAtItsPlace)
{
    // With geographic backgrounds off, the doll is expected to stand on its race's own background,
    // the picture written below in index 77.
    KorvanmereCore::Settings().SetEnableGeographicBackgrounds(false);
    WritePicture(KorvanmereCharacterSheetWindow::nativeImgName, 320, 200, 18);
    // The picture is larger than the place it fills: the doll's corners at (200, 8) and (309, 191)
    // span 110 x 184 units, so only part of the 125 x 198 pixels shows.
    WritePicture(player->GetLiveRaceTemplate().PaperDollBackground, 125, 198, 77);
    auto sheet = std::make_shared<KorvanmereCharacterSheetWindow>(&ui->UserInterfaceManager());
    Push(sheet);
    ASSERT_TRUE(sheet->IsSetup());
    // The last two points are one unit left of and one unit above the doll's first corner. They
    // must show the sheet's index 18, which fixes that corner exactly.
    const struct
    {
        float x, y;
        uint8_t colour;
        const char* what;
    } points[] = {
        {200.0f, 8.0f, 77, "the doll's top left"},   {309.0f, 191.0f, 77, "the doll's bottom right"},
        {199.0f, 8.0f, 18, "left of the doll"},      {200.0f, 7.0f, 18, "above the doll"},
    };
    for (const auto& p : points)
    {
        const Color32 c = AtNative(p.x, p.y);
        EXPECT_TRUE(Is(c, p.colour)) << p.what << ": " << Show(c);
    }
}

} // namespace
} // namespace km
