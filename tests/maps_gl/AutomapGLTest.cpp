// Blackfen Barrow's 3D map drawn on a GL device at 1280 x 800, seen from the
// top: the floor under the player, revealed in this visit, in colour; the
// same floor remembered from an earlier visit in grey; and with the cut
// below everything in Cutout, only the background style around it.
#include "maps_gl/MapWindowGLTest.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/StbImage.h"
#include "fixtures/BinaryWriter.h"
#include "maps/automap/Automap.h"
#include "maps/automap/KorvanmereAutomapWindow.h"
#include "player/InputManager.h"
#include "ui/elements/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace km {
namespace {

using Window = KorvanmereAutomapWindow;

class AutomapGLTest : public MapWindowGLTest
{
protected:
    // Opens the map and looks straight down on the player in Cutout over
    // the second alternative background, the beacons put aside.
    std::shared_ptr<Window> OpenFromTheTop()
    {
        TapAutomapKey();
        auto window = TopAs<Window>();
        if (!window)
            return nullptr;
        if (SceneObject* beacons = SceneObject::Find("Automap/InteriorAutomap/Beacons"))
            beacons->SetActive(false);
        if (window->ViewMode() == Window::AutomapViewMode::View3D)
            window->RunAction(Window::Action::ToggleView, 0.0f);
        window->RunAction(Window::Action::ResetView, 0.0f);
        window->RunAction(Window::Action::Cutout, 0.0f);
        window->RunAction(Window::Action::BackgroundAlternative2, 0.0f);
        Frames(2);
        return window;
    }

    // The map's middle pixel as the last frame left the screen.
    static Color32 Middle(const Window& window, const char* dump)
    {
        const Rect panel = window.PanelRenderAutomap()->Rectangle();
        Graphics::SetRenderTarget(nullptr);
        if (const char* out = std::getenv("KM_AUTOMAP_VIEW"))
        {
            const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 1280, 800});
            std::vector<Color32> topDown;
            for (int32_t y = 799; y >= 0; --y)
                topDown.insert(topDown.end(), pixels.begin() + y * 1280, pixels.begin() + (y + 1) * 1280);
            fixtures::WriteFile(std::string(out) + "-" + dump + ".png", stb::EncodePng(1280, 800, topDown));
        }
        const int32_t x = static_cast<int32_t>(panel.x + panel.width / 2);
        const int32_t y = static_cast<int32_t>(panel.y + panel.height / 2);
        return Graphics::ReadBack({x, 799 - y, 1, 1}).at(0);
    }
    static int32_t Spread(Color32 c)
    {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    }
    static bool Near(Color32 a, Color32 b)
    {
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    }
    // How many pixels of the map show the background.
    static int32_t BackgroundPixels(const Window& window)
    {
        const Rect panel = window.PanelRenderAutomap()->Rectangle();
        Graphics::SetRenderTarget(nullptr);
        const int32_t w = static_cast<int32_t>(panel.width), h = static_cast<int32_t>(panel.height);
        int32_t count = 0;
        for (const Color32& c :
             Graphics::ReadBack({static_cast<int32_t>(panel.x), 800 - static_cast<int32_t>(panel.y) - h, w, h}))
            count += Near(c, background) ? 1 : 0;
        return count;
    }
    // The second alternative background, (0.2, 0.1, 0.3).
    static constexpr Color32 background{51, 26, 77, 255};
};

TEST_F(AutomapGLTest, TheSeenFloorInColourTheRememberedOneGreyAndTheCutShowsTheBackground)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(Arrive());
    Frames(60);
    Automap* automap = GameManager::Instance()->InteriorAutomap();
    ASSERT_NE(automap, nullptr);
    ASSERT_GT(automap->ExploredPercentage(), 0);

    auto window = OpenFromTheTop();
    ASSERT_NE(window, nullptr);
    const Color32 seen = Middle(*window, "seen");
    EXPECT_FALSE(Near(seen, background)) << "the floor under the player is drawn";
    EXPECT_GT(Spread(seen), 12) << "in colour: " << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b);

    // The cut below everything: nothing of the copy is drawn, the
    // transparent clear lets the background style show.
    automap->SetSlicingBiasY(-50.0f);
    window->RunAction(Window::Action::SliceDown, 0.0f);
    Frames(2);
    EXPECT_TRUE(Near(Middle(*window, "cut"), background));
    TapAutomapKey();
    Frames(10);
    ASSERT_EQ(TopAs<Window>(), nullptr) << "closed";

    // Out and back in: the floor comes back remembered, in grey.
    automap->SaveStateAutomapDungeon(true);
    ASSERT_TRUE(automap->InitWhenInInteriorOrDungeon(nullptr, false));
    automap->SetSlicingBiasY(0.2f);
    window = OpenFromTheTop();
    ASSERT_NE(window, nullptr);
    const Color32 remembered = Middle(*window, "remembered");
    EXPECT_FALSE(Near(remembered, background)) << "the remembered floor is drawn";
    EXPECT_LE(Spread(remembered), 6) << "in grey: " << int(remembered.r) << ", " << int(remembered.g) << ", "
                                     << int(remembered.b);
    TapAutomapKey();
}

TEST_F(AutomapGLTest, InCutoutTheWallsAboveTheCutAreLeftOutAndTheBackgroundShowsThrough)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(Arrive());
    Frames(10);
    Automap* automap = GameManager::Instance()->InteriorAutomap();
    ASSERT_NE(automap, nullptr);
    automap->RevealAll();
    TapAutomapKey();
    auto window = TopAs<Window>();
    ASSERT_NE(window, nullptr);
    // The default 3D view, behind and above the player, looking at the walls.
    window->RunAction(Window::Action::ResetView, 0.0f);
    window->RunAction(Window::Action::BackgroundAlternative2, 0.0f);
    window->RunAction(Window::Action::Cutout, 0.0f);
    Frames(2);
    Middle(*window, "cutout");
    const int32_t cutout = BackgroundPixels(*window);
    automap->SwitchToAutomapRenderModeSolid();
    window->RunAction(Window::Action::ResetPivot, 0.0f);
    Frames(2);
    Middle(*window, "solid");
    const int32_t solid = BackgroundPixels(*window);
    const Rect panel = window->PanelRenderAutomap()->Rectangle();
    const int32_t all = static_cast<int32_t>(panel.width * panel.height);
    EXPECT_GT(cutout - solid, all / 50) << "cut walls leave the background: " << cutout << " against " << solid;
    EXPECT_LT(solid, all) << "something drawn";
    TapAutomapKey();
}

} // namespace
} // namespace km
