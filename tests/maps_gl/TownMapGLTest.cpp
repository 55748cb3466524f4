// Harrowgate's town map drawn on a GL device at 1280 x 800 (a native unit is
// 4 pixels, the 320 x 200 screen fills it): at zoom 64 over the player the
// tavern's square shows the tavern colour, the frame picture lies around the
// map and the black background around the town.
#include "maps_gl/MapWindowGLTest.h"

#include "classic_data/images/KMPalette.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/StbImage.h"
#include "fixtures/BinaryWriter.h"
#include "maps/town/ExteriorAutomap.h"
#include "maps/town/KorvanmereExteriorAutomapWindow.h"
#include "player/InputManager.h"
#include "ui/elements/Panel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

using Window = KorvanmereExteriorAutomapWindow;

class TownMapGLTest : public MapWindowGLTest
{
protected:
    // A screen pixel, x and y from the top-left, as the last frame left it.
    static Color32 At(float x, float y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({static_cast<int32_t>(x), 799 - static_cast<int32_t>(y), 1, 1}).at(0);
    }
    static bool Near(Color32 a, Color32 b)
    {
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    }
};

TEST_F(TownMapGLTest, TheTavernsSquareTheFrameAndTheBlackAroundTheTown)
{
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(Arrive());
    TapAutomapKey();
    auto window = std::dynamic_pointer_cast<Window>(
        KorvanmereUI::Instance()->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(window, nullptr);
    ExteriorAutomap* map = window->Model();
    Camera* camera = window->MapCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetOrthographicSize(64.0f);
    window->RunAction(Window::Action::BackgroundAlternative1, 0.0f);
    window->RunAction(Window::Action::FocusPlayerPosition, 0.0f);
    Frames(2);

    // A map point to the screen: render-texture pixels (from the bottom)
    // inside the render panel's screen rectangle.
    const Rect panel = window->PanelRenderAutomap()->Rectangle();
    EXPECT_NEAR(panel.x, 4.0f, 0.01f);
    EXPECT_NEAR(panel.width, 318.0f * 4.0f, 0.01f);
    const auto screenOf = [&](float mapX, float mapZ) {
        const Vector3 s = camera->WorldToScreenPoint(Vector3(mapX, 0.0f, mapZ));
        return Vector2(panel.x + s.x, panel.y + panel.height - s.y);
    };
    // The first block's tavern: a square of 12 image pixels about its
    // centre, where its plate would start; look 4 pixels left of it.
    const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(map->Location());
    Vector2 centre(-1.0f, -1.0f);
    for (const BuildingSummary& building : RMBLayout::GetBuildingData((*blocks)[0], 0, 0))
        if (building.BuildingType == KMLocation::BuildingTypes::Tavern)
            centre = Vector2(building.Position.x / 102.4f * 64.0f, building.Position.z / 102.4f * 64.0f);
    ASSERT_GE(centre.x, 0.0f) << "the first block has a tavern";
    const Vector2 tavern = screenOf(centre.x - 4.0f + 0.5f - 64.0f, centre.y - 0.5f - 64.0f);
    const Color32 tavernColor = KorvanmereCore::Settings().AutomapTavernColor();
    if (const char* out = std::getenv("KM_TOWN_MAP_VIEW"))
    {
        Graphics::SetRenderTarget(nullptr);
        const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 1280, 800});
        std::vector<Color32> topDown;
        for (int32_t y = 799; y >= 0; --y)
            topDown.insert(topDown.end(), pixels.begin() + y * 1280, pixels.begin() + (y + 1) * 1280);
        fixtures::WriteFile(out, stb::EncodePng(1280, 800, topDown));
    }
    EXPECT_TRUE(Near(At(tavern.x, tavern.y), tavernColor))
        << "the tavern at " << tavern.x << ", " << tavern.y;
    // Outside the town (128 map units wide, the view over 200): the black
    // alternative background at both edges of the map.
    const float middle = panel.y + panel.height / 2.0f;
    EXPECT_TRUE(Near(At(panel.x + 8.0f, middle), Color32{0, 0, 0, 255})) << "black west of the town";
    EXPECT_TRUE(Near(At(panel.x + panel.width - 8.0f, middle), Color32{0, 0, 0, 255})) << "black east of the town";
    // The frame picture around the map: the grid button's face (palette 8).
    KMPalette palette;
    std::filesystem::path paletteFile = DemoFolder() / "ART_PAL.COL";
    if (!std::filesystem::exists(paletteFile))
        paletteFile = DemoFolder() / "VESSA2" / "ART_PAL.COL";
    ASSERT_TRUE(palette.Load(paletteFile.string()));
    const KMColor face = palette.Get(8);
    const Color32 button = At(90.0f * 4.0f, 180.0f * 4.0f);
    EXPECT_TRUE(Near(button, Color32{face.R, face.G, face.B, 255})) << "the grid button of the frame";
}

} // namespace
} // namespace km
