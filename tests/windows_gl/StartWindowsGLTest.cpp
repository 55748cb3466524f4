// The title menu and the classic saves' window drawn on a GL device at
// 1280 x 800, where a native unit of the 320 x 200 screens is 4 pixels.
#include "engine_gl/OffscreenGL.h"
#include "windows/CreationFixture.h"

#include "classic_data/images/KMPalette.h"
#include "core/game/StartServices.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "mods/ModsRegistration.h"
#include "mods/core/ModManager.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "scene/readers/TextureReplacement.h"
#include "engine/render/Texture2D.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/start/KorvanmereLoadClassicGameWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

// Each test draws one window into a 1280 x 800 screen and compares single pixels with palette
// colours or with each other. The tests set shared hooks (the saves path, the texture
// replacement), which TearDown puts back for the next test.
class StartWindowsGLTest : public OffscreenGLTest<fixtures::CreationFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::CreationFixture>::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before the screen and shaders are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 800);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    }
    void TearDown() override
    {
        // These are cleared before the base TearDown because they outlive the test: the saves path
        // hook captures the fixture's this, and the replacement refers to a temporary folder that
        // is gone by now.
        StartServices::ClassicSavesPath = nullptr;
        TextureReplacement::Register(nullptr);
        ModsRegistration::ResetStatics();
        OffscreenGLTest<fixtures::CreationFixture>::TearDown();
    }

    // The screen pixel at a pixel offset from a native point (x and y from the top-left).
    static Color32 AtNative(float x, float y, int32_t dx = 1, int32_t dy = 1)
    {
        Graphics::SetRenderTarget(nullptr);
        // The default offset of one pixel lands inside the 4 x 4 block of a native unit, away from
        // its edge: native (10, 10) reads pixel (41, 41). Tests of a one-pixel edge pass 0, 0
        // instead.
        const int32_t px = static_cast<int32_t>(x * 4.0f) + dx, py = static_cast<int32_t>(y * 4.0f) + dy;
        // ReadBack counts rows from the bottom, so pixel row 41 from the top is row 799 - 41 =
        // 758.
        return Graphics::ReadBack({px, 799 - py, 1, 1}).at(0);
    }
    // Each channel may differ by up to 7, which leaves room for rounding on the way through the
    // device. Alpha is ignored.
    static bool Near(Color32 a, int r, int g, int b)
    {
        return std::abs(a.r - r) < 8 && std::abs(a.g - g) < 8 && std::abs(a.b - b) < 8;
    }
    bool NearIndex(Color32 a, int index) const
    {
        const KMColor c = palette.Get(index);
        return Near(a, c.R, c.G, c.B);
    }
    static std::string Show(Color32 c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    KMPalette palette;
};

TEST_F(StartWindowsGLTest, TheTitleShowsItsPictureOverTheWholeScreen)
{
    std::vector<uint8_t> pixels(320 * 200, 70);
    // The block covers columns 72 to 218 and rows 99 to 113, 147 x 15 pixels, in index 90 on a
    // field of 70.
    for (int y = 99; y < 114; ++y)
        for (int x = 72; x < 219; ++x)
            pixels[static_cast<size_t>(y) * 320 + x] = 90;
    WritePixels("PICK03I0.IMG", 320, 200, pixels);
    auto title = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
    Push(title);
    ASSERT_TRUE(title->IsSetup());
    // The picture's two colours where it has them: the screen, and the new-game button's block.
    const Color32 background = AtNative(10.0f, 10.0f);
    // The clear colour is black, so any other colour here proves that something was drawn. The
    // checks below only compare with this pixel and would mean little if the screen had stayed
    // empty.
    EXPECT_FALSE(background.r == 0 && background.g == 0 && background.b == 0) << "the picture is drawn";
    // One point near the far corner, one four units above the block and one twelve units to its
    // left: all must match the first pixel.
    for (const auto& [x, y] : {std::pair{300.0f, 190.0f}, {140.0f, 95.0f}, {60.0f, 105.0f}})
    {
        const Color32 around = AtNative(x, y);
        EXPECT_TRUE(Near(around, background.r, background.g, background.b)) << x << "," << y << ": " << Show(around);
    }
    // The first and last points lie one unit inside the block's corners, (73, 100) against (72,
    // 99) and (217, 112) against (218, 113), so a shifted or scaled picture would miss one of
    // them.
    for (const auto& [x, y] : {std::pair{73.0f, 100.0f}, {140.0f, 105.0f}, {217.0f, 112.0f}})
    {
        const Color32 block = AtNative(x, y);
        EXPECT_FALSE(Near(block, background.r, background.g, background.b)) << x << "," << y << ": " << Show(block);
    }
}

TEST_F(StartWindowsGLTest, TheSelectedSlotHasTheTextColouredOutlineAroundItsPicture)
{
    WritePicture("LOAD00I0.IMG", 320, 200, 70);
    // Six folders are written, but only 2 and 4 hold a full save. The first of them, slot 2, is
    // the one the window is expected to select by itself.
    for (int slot = 0; slot < 6; ++slot)
    {
        fixtures::SaveFolderLayout save;
        save.folderName = "SAVE" + std::to_string(slot);
        if (slot == 2 || slot == 4)
        {
            // The assignment replaces the whole layout, so the folder name is passed in again and
            // the image is set afterwards.
            save = fixtures::MakeSaveFolder(save.folderName, "Slot");
            save.image = std::vector<uint8_t>(80 * 50, 90);
        }
        fixtures::WriteSaveFolder(Classic().parent_path(), save);
    }
    // The hook returns the same parent folder that the saves were written to, and is set before
    // the window is made.
    StartServices::ClassicSavesPath = [this] { return Classic().parent_path().string(); };
    auto window = std::make_shared<KorvanmereLoadClassicGameWindow>(&ui->UserInterfaceManager());
    Push(window);
    ASSERT_TRUE(window->IsSetup());
    // The outline coordinates below belong to slot 2, so the test stops here if another slot is
    // selected.
    ASSERT_EQ(window->SelectedSaveGame(), 2);
    const Color text = KorvanmereUI::KorvanmereDefaultTextColor;
    // Channels from 0 to 1 become bytes, with 0.5 added so that the cast rounds instead of cutting
    // off: 0.5 gives 127.5 + 0.5 = 128.
    const int r = static_cast<int>(text.r * 255.0f + 0.5f), g = static_cast<int>(text.g * 255.0f + 0.5f),
              b = static_cast<int>(text.b * 255.0f + 0.5f);
    // The outline's edges at 39, 133 (81 x 51): its first pixel row and column.
    const Color32 top = AtNative(70.0f, 133.0f, 0, 0);
    EXPECT_TRUE(Near(top, r, g, b)) << "top edge: " << Show(top);
    // Offset 0, 0 reads pixel (156, 640), the outline's very first column; the default offset
    // would read the column after it.
    const Color32 left = AtNative(39.0f, 160.0f, 0, 0);
    EXPECT_TRUE(Near(left, r, g, b)) << "left edge: " << Show(left);
    const Color32 inside = AtNative(80.0f, 159.0f);
    EXPECT_FALSE(Near(inside, r, g, b)) << Show(inside);
    EXPECT_FALSE(NearIndex(inside, 70)) << "the slot's picture, not the screen: " << Show(inside);
    // Slot 4 holds a save and a picture too, so this shows that the outline follows the selection
    // and not the presence of a save.
    const Color32 otherSlot = AtNative(199.0f, 90.0f, 0, 0);
    EXPECT_FALSE(Near(otherSlot, r, g, b)) << "slot 4 has no outline: " << Show(otherSlot);
}

// The demo's mod draws its own title: a picture twice the classic size in the
// classic 320 x 200 layout, so a screen pixel shows the texel there.
TEST_F(StartWindowsGLTest, TheFairsTitlePictureIsDrawnInTheClassicLayout)
{
    // The classic picture is there as well, in flat index 70, so that the last check can tell it
    // from the mod's picture.
    WritePicture("PICK03I0.IMG", 320, 200, 70);
    fixtures::TempDir mods("km-fair-title");
    std::filesystem::copy_file(KM_LANTERN_FAIR_PACKAGE, mods.Path() / "LanternFair.kmmod");
    // The folder is set before the ModManager component is added, since its mods are already
    // counted on the next line.
    ModManager::SetDefaultModDirectory(mods.Path());
    ASSERT_EQ(SceneObject::Create("Content")->AddComponent<ModManager>()->LoadedModCount(), 1);
    // The test puts nothing in the loose folder, so the picture has to come from the mod's
    // package.
    TextureReplacement::Register(std::make_shared<ModTextureReplacement>(mods.Path() / "loose"));
    std::shared_ptr<Texture2D> picture;
    // Importing the picture directly gives the test its own copy to read the expected texel from.
    ASSERT_TRUE(TextureReplacement::TryImportImage("PICK03I0.IMG", true, picture));
    ASSERT_EQ(picture->width(), 640);
    ASSERT_EQ(picture->height(), 400);

    auto title = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
    Push(title);
    ASSERT_TRUE(title->IsSetup());
    // Screen pixel (640, 400) from the top-left is texel (320, 200) from the
    // picture's top; the texture's rows run from the bottom.
    const Color32 expected = picture->GetPixel32(320, 399 - 200);
    // Native (160, 100) with no offset is pixel (640, 400), the first of the 2 x 2 screen pixels
    // that texel (320, 200) covers.
    const Color32 drawn = AtNative(160.0f, 100.0f, 0, 0);
    EXPECT_TRUE(Near(drawn, expected.r, expected.g, expected.b)) << Show(drawn) << " for " << Show(expected);
    EXPECT_FALSE(NearIndex(drawn, 70)) << "not the classic picture";
}

} // namespace
} // namespace km
