/*
 * Keeps one screen size and full-screen flag for the whole program, starting at 1280 by 720 and
 * windowed, and Reset puts those back.
 */
#include "engine/render/Screen.h"

namespace km {

namespace {

constexpr int32_t DefaultWidth = 1280;
constexpr int32_t DefaultHeight = 720;

struct ScreenState
{
    int32_t width = DefaultWidth;
    int32_t height = DefaultHeight;
    bool fullScreen = false;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

} // namespace

int32_t Screen::width() { return State().width; }
int32_t Screen::height() { return State().height; }
bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetSize(int32_t width, int32_t height)
{
    // Both sides must be positive or neither changes, so SetSize(800, 0) leaves the old width too.
    if (width > 0 && height > 0)
    {
        State().width = width;
        State().height = height;
    }
}

void Screen::SetFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }
void Screen::Reset() { State() = ScreenState{}; }

} // namespace km
