#pragma once

#include "android/canvas/CanvasRect.h"

#include <string>

namespace km {

// A touch canvas: the root rectangle covering the screen, in canvas units
// of `scaleFactor` pixels each, and whether it is shown and takes presses.
// Its camera maps canvas units to screen pixels: each corner times the
// scale, rounded to the nearest pixel (halves to even). Main thread only.
class Canvas
{
public:
    explicit Canvas(std::string name);

    CanvasRect& root() { return root_; }
    const CanvasRect& root() const { return root_; }
    bool enabled = true;
    float scaleFactor = 1.0f;
    // Screen pixels; sets the root's size to match.
    void SetScreenSize(float width, float height);

    // The screen rectangle of one of this canvas's rectangles.
    Rect ScreenRect(const CanvasRect& rect) const;
    Vector2 ScreenPoint(Vector2 canvasPoint) const;
    Vector2 CanvasPoint(Vector2 screenPoint) const;
    // The topmost active raycast target under a screen point, or nullptr.
    CanvasRect* HitTest(Vector2 screenPoint);

private:
    CanvasRect root_;
};

} // namespace km
