/*
 * Checks that AScreen follows the window's size until DisplaySize is set; both resets at the end
 * keep this static state from reaching other tests.
 */
#include "core/app/AScreen.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(AScreenTest, TheWindowSizeUnlessThePlatformGivesTheDisplayResolution)
{
    Screen::SetSize(800, 600);
    EXPECT_EQ(AScreen::width(), 800);
    EXPECT_EQ(AScreen::height(), 600);
    AScreen::DisplaySize = [] { return AScreen::Size{2400, 1080}; };
    EXPECT_EQ(AScreen::width(), 2400);
    EXPECT_EQ(AScreen::height(), 1080);
    AScreen::Reset();
    Screen::Reset();
}

} // namespace
} // namespace km
