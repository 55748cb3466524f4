#pragma once

#include "engine/math/Rect.h"

namespace km {

// Where the first-person weapon and casting hands draw: the UI root's
// custom screen rectangle when set, else the whole screen; and how far the
// large HUD lifts them (its height truncated, while it is on and docked or
// set to offset the weapon; 0 otherwise).
struct FirstPersonScreen
{
    static Rect ScreenRect();
    static float LargeHUDOffset();
    // The factor of the classic-to-screen scale: 1.01 unless filtering is
    // point (0), so filtered edges do not show a seam.
    static float FilterScale();
};

} // namespace km
