/*
 * Checks the arithmetic that places things on the town map, and the console replies when no map
 * exists. The player arrow, the location borders and the default zoom come from static functions,
 * so no map or window is created.
 */
#include "core/console/ConsoleCommandsDatabase.h"
#include "maps/town/ExteriorAutomap.h"
#include "maps/town/ExteriorAutomapConsoleCommands.h"
#include "maps/town/KorvanmereExteriorAutomapWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Border = ExteriorAutomap::LocationBorder;

TEST(TownMapGeometryTest, TheArrowStandsAtItsMapPixelsPlace)
{
    struct Case
    {
        Vector3 player;
        bool custom;
        Vector3 arrow;
    };
    // A map pixel is 819.2 world units wide and 512 map units across, centred on the origin. For x
    // 1024 the remainder is 204.8, a quarter of the pixel, giving 0.25 * 512 - 256 = -128. For x
    // -204.8 the remainder stays negative and gives -128 - 256 = -384. A custom location shifts
    // the result by -64 in x and 3 in z.
    const Case cases[] = {
        {{409.6f, 0.0f, 409.6f}, false, {0.0f, 0.1f, 0.0f}},        // the pixel's centre
        {{409.6f, 5.0f, 409.6f}, true, {-64.0f, 0.1f, 3.0f}},       // a custom location
        {{819.2f + 204.8f, 0.0f, 0.0f}, false, {-128.0f, 0.1f, -256.0f}}, // the next pixel
        {{-204.8f, 0.0f, 0.0f}, false, {-384.0f, 0.1f, -256.0f}},   // the remainder keeps the sign
    };
    for (const Case& c : cases)
    {
        const Vector3 at = ExteriorAutomap::ArrowPosition(c.player, c.custom);
        EXPECT_NEAR(at.x, c.arrow.x, 1e-3f) << c.player.x;
        // The arrow's height is fixed; the player at y 5 gets the same 0.1.
        EXPECT_FLOAT_EQ(at.y, 0.1f);
        EXPECT_NEAR(at.z, c.arrow.z, 1e-3f) << c.player.z;
    }
}

TEST(TownMapGeometryTest, BordersLieHalfTheLayoutFromTheOrigin)
{
    // A town 3 blocks wide and 2 high: 192 x 128 pixels.
    EXPECT_EQ(ExteriorAutomap::LocationBorderPos(Border::Left, 192, 128), Vector3(-96, 0, 0));
    EXPECT_EQ(ExteriorAutomap::LocationBorderPos(Border::Right, 192, 128), Vector3(96, 0, 0));
    EXPECT_EQ(ExteriorAutomap::LocationBorderPos(Border::Top, 192, 128), Vector3(0, 0, 64));
    EXPECT_EQ(ExteriorAutomap::LocationBorderPos(Border::Bottom, 192, 128), Vector3(0, 0, -64));
    // A value outside the enum falls back to the origin.
    EXPECT_EQ(ExteriorAutomap::LocationBorderPos(static_cast<Border>(7), 192, 128), Vector3(0, 0, 0));
}

TEST(TownMapGeometryTest, TheDefaultZoomIsEightTimesTheSettingWithin25To250)
{
    // The last two settings hit the limits: 2 * 8 = 16 is raised to 25, and 40 * 8 = 320 is cut to
    // 250.
    const std::pair<float, float> cases[] = {{25.0f, 200.0f}, {4.0f, 32.0f}, {31.0f, 248.0f},
                                             {2.0f, 25.0f},   {40.0f, 250.0f}};
    for (const auto& [setting, zoom] : cases)
        EXPECT_FLOAT_EQ(KorvanmereExteriorAutomapWindow::ComputeZoom(setting), zoom) << setting;
}

TEST(TownMapGeometryTest, TheConsoleCommandsNeedATownMap)
{
    ConsoleCommandsDatabase::Reset();
    ExteriorAutomapConsoleCommands::RegisterCommands();
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_revealbuildings", {}),
              ExteriorAutomapConsoleCommands::noInstance);
    // Surplus words do not change the reply.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_hidebuildings", {"extra", "words"}),
              ExteriorAutomapConsoleCommands::noInstance);
    ConsoleCommandsDatabase::Reset();
}

} // namespace
} // namespace km
