#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace km {

class Canvas;
class CanvasRect;

// Measuring helpers for touch canvas rectangles.
class CanvasUIUtils
{
public:
    // The rectangle's four corners (turned by its rotation) on the screen,
    // each rounded to whole pixels (halves to even), as the box around them.
    static Rect GetScreenspaceRect(const CanvasRect& rect, const Canvas& canvas);
    // Equal within a millionth of the larger magnitude, per axis (or a hair above zero for zeros).
    static bool Approximately(Vector2 a, Vector2 b);
};

} // namespace km
