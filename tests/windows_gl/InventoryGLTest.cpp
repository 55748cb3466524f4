// The inventory drawn on a GL device at 1280 x 800, where a native unit of
// the 320 x 200 screen is 4 pixels: the paper doll's body where its image
// offset puts it, and the first carried item's picture in its list slot.
#include "engine_gl/OffscreenGL.h"
#include "windows/CreationFixture.h"

#include "classic_data/character/Genders.h"
#include "classic_data/images/KMPalette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "core/settings/SettingsManager.h"
#include "rules/items/ItemBuilder.h"
#include "rules/races/RaceTemplate.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDoll.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace km {
namespace {

using Window = KorvanmereInventoryWindow;

// Draws the inventory with one carried item from generated single-colour pictures and checks which
// picture shows at chosen native points. The constants are palette indices, each different, so the
// colour of a sampled pixel tells which layer is on top there. SetUp writes the pictures and
// settings before a window exists, the test adds the item and pushes the window, and the sampling
// helpers turn native points into screen pixels and compare them with the loaded palette. The
// paper doll's shared renderer outlives a single window, so it is reset around each test.
constexpr uint8_t screenColour = 60;
constexpr uint8_t backgroundColour = 77;
constexpr uint8_t bodyColour = 100;
constexpr uint8_t itemColour = 40;

class InventoryGLTest : public OffscreenGLTest<fixtures::CreationFixture>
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
        // Needs the base SetUp to have run first, since the file is read from the fixture's
        // classic folder. A failed load ends SetUp, and the test body is then not run.
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
        // Drops a renderer shared from earlier use, so that the doll here is built from the
        // pictures and settings that follow.
        PaperDoll::ResetSharedRenderer();
        // With this off, the doll is expected to stand on the race's own background picture, which
        // is written below in backgroundColour.
        KorvanmereCore::Settings().SetEnableGeographicBackgrounds(false);
        KorvanmereCore::Settings().SetEnableInventoryInfoPanel(false);
        // The standard lists: four slots of 50 x 38 in one column.
        KorvanmereCore::Settings().SetEnableEnhancedItemLists(false);

        WritePicture(Window::baseTextureName, 320, 200, screenColour);
        // The gold, info and arrow pictures get indices that no sampled point expects, so one of
        // them drawn in the wrong place shows up as a mismatch.
        WritePicture(Window::goldTextureName, 320, 200, 140);
        WritePicture(Window::infoTextureName, 320, 200, 36);
        WritePicture(ItemListScroller::redArrowsTextureName, 9, 152, 90);
        WritePicture(ItemListScroller::greenArrowsTextureName, 9, 152, 91);
        // Set before the race template is read, and it matches the male body pictures written
        // below.
        player->SetGender(Genders::Male);
        const RaceTemplate race = player->GetLiveRaceTemplate();
        WritePicture(race.PaperDollBackground, 125, 198, backgroundColour);
        // A 20 x 30 body at screen (235, 40): doll point (35, 32), so native
        // (84, 45) with the doll at (49, 13). Its clothed twin is the same.
        for (const std::string& name : {race.PaperDollBodyMaleUnclothed, race.PaperDollBodyMaleClothed})
        {
            fixtures::ImgFileWriter body;
            body.xOffset = 235;
            body.yOffset = 40;
            body.width = 20;
            body.height = 60;
            // Rows 30 to 59 stay at index 0, which must let the background through. On screen the
            // opaque rows are native 45 to 74 and the transparent ones 75 to 104.
            body.pixels.assign(20 * 60, 0);
            for (size_t i = 0; i < 20 * 30; ++i)
                body.pixels[i] = bodyColour;
            fixtures::WriteFile(Classic() / name, body.Build());
        }
        // Every item's picture: 30 x 20 of one colour.
        fixtures::TextureFileWriter archive;
        fixtures::TextureRecordLayout record;
        record.width = 30;
        record.height = 20;
        record.frames = {std::vector<uint8_t>(30 * 20, itemColour)};
        archive.records.push_back(record);
        fixtures::WriteFile(Classic() / "TEXTURE.204", archive.Build());
    }
    void TearDown() override
    {
        // Runs while the base fixture is still up, hence before its TearDown. GoogleTest calls
        // TearDown even when SetUp skipped or failed, so this must also work after an early
        // return.
        PaperDoll::ResetSharedRenderer();
        OffscreenGLTest<fixtures::CreationFixture>::TearDown();
    }

    // The screen pixel at a native point (x and y from the top-left).
    static Color32 AtNative(float x, float y)
    {
        Graphics::SetRenderTarget(nullptr);
        // Native (85, 46) becomes pixel (341, 185), one pixel inside its 4 x 4 block, and is read
        // from row 614 because ReadBack counts rows from the bottom.
        const int32_t px = static_cast<int32_t>(x * 4.0f) + 1, py = static_cast<int32_t>(y * 4.0f) + 1;
        return Graphics::ReadBack({px, 799 - py, 1, 1}).at(0);
    }
    bool Shows(float x, float y, uint8_t index) const
    {
        const Color32 at = AtNative(x, y);
        const KMColor c = palette.Get(index);
        // Allows each channel to be off by up to 7 and ignores alpha.
        return std::abs(at.r - c.R) < 8 && std::abs(at.g - c.G) < 8 && std::abs(at.b - c.B) < 8;
    }

    static std::string Show(Color32 c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    KMPalette palette;
};

TEST_F(InventoryGLTest, TheDollShowsTheBodyAtItsOffsetAndTheListTheFirstItemInItsSlot)
{
    ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Steel);
    // Both texture pairs point at the only record of the TEXTURE.204 written in SetUp, so the
    // picture is the same whichever pair the list reads.
    sword->playerTextureArchive = sword->worldTextureArchive = 204;
    sword->playerTextureRecord = sword->worldTextureRecord = 0;
    player->Items().AddItem(sword);
    auto window = std::make_shared<Window>(&ui->UserInterfaceManager());
    Push(window);
    ASSERT_TRUE(window->IsSetup());
    // Exactly one item must pass the filter: it fills the first slot, and the second has to stay
    // empty for the last point below.
    ASSERT_EQ(window->LocalItemsFiltered().size(), 1u);

    struct Point
    {
        float x, y;
        uint8_t index;
        const char* what;
    };
    // The body covers native x 84 to 103 and opaque y 45 to 74, so (103, 74) is its very last
    // opaque unit. In the slot, margins of (50 - 30) / 2 = 10 and (38 - 20) / 2 = 9 put the item's
    // picture at x 182 to 211 and y 57 to 76. The second slot starts at y 86, and 105 is its
    // middle row.
    const Point points[] = {
        {85.0f, 46.0f, bodyColour, "the body's top-left corner"},
        {103.0f, 74.0f, bodyColour, "the body's last opaque row"},
        {82.0f, 60.0f, backgroundColour, "left of the body"},
        {94.0f, 43.0f, backgroundColour, "above the body"},
        {94.0f, 77.0f, backgroundColour, "below the body (transparent rows)"},
        {51.0f, 15.0f, backgroundColour, "the doll's corner"},
        // The slot (172, 48, 50, 38) holds the 30 x 20 picture at its centre.
        {183.0f, 58.0f, itemColour, "the picture's top-left corner"},
        {211.0f, 76.0f, itemColour, "the picture's bottom-right corner"},
        {197.0f, 67.0f, itemColour, "the slot's centre"},
        {175.0f, 51.0f, screenColour, "the slot around the picture"},
        {197.0f, 105.0f, screenColour, "the empty second slot"},
    };
    // EXPECT rather than ASSERT lets one run report every wrong point, and the pixel is read again
    // for the message only when a check fails.
    for (const Point& point : points)
        EXPECT_TRUE(Shows(point.x, point.y, point.index))
            << point.what << " at " << point.x << ", " << point.y << ": " << Show(AtNative(point.x, point.y));
}

} // namespace
} // namespace km
