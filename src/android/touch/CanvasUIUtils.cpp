/*
 * Finds the whole-pixel box around a turned canvas rectangle on the screen, and compares points
 * with a tolerance that grows with their magnitude.
 */
#include "android/touch/CanvasUIUtils.h"

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace km {

namespace {

bool Near(float a, float b)
{
    // The second term keeps the bound above zero: for 0 and 0 the first is 0, and the strict
    // comparison below would call them different. Near 1000 the bound is about 0.001.
    const float bound = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < bound;
}

} // namespace

Rect CanvasUIUtils::GetScreenspaceRect(const CanvasRect& rect, const Canvas& canvas)
{
    const Rect r = rect.CanvasRectangle();
    const Vector2 pivot = rect.CanvasPivotPoint();
    const float radians = rect.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}};
    // The box starts inside out, so the first corner sets all four limits.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector2& corner : corners)
    {
        // Turns the corner about the pivot, not the centre, before the canvas maps it to the
        // screen.
        const Vector2 d{corner.x - pivot.x, corner.y - pivot.y};
        const Vector2 screen = canvas.ScreenPoint({pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c});
        const float x = std::nearbyint(screen.x), y = std::nearbyint(screen.y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool CanvasUIUtils::Approximately(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

} // namespace km
