#pragma once

#include "engine/math/Vector2.h"

namespace km {

class Texture2D;

// The mouse cursor's picture: a readable texture with its hot spot (pixels
// from the picture's top-left corner), or the system arrow. Applied to the
// game window at once and to windows opened later; headless only kept.
class Cursor
{
public:
    // nullptr: the system cursor. False when the window could not take it
    // (an unreadable or empty texture); the cursor then stays as it was.
    static bool SetCursor(const Texture2D* texture, Vector2 hotSpot);
    static const Texture2D* texture();
    static Vector2 hotSpot();
    // Window use: applies the kept cursor (after the window opens); frees
    // the window's copy (before it closes), keeping the picture for the next.
    static void Apply();
    static void WindowClosing();
    // Back to the system cursor (used between tests and at exit).
    static void Reset();
};

} // namespace km
