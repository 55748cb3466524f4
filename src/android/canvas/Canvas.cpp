/*
 * Converts between canvas units and screen pixels and finds the rectangle under a point. HitTest
 * walks the tree through HitIn, which compares against ScreenRect, so hits follow the same rounded
 * edges. SetScreenSize uses the current scaleFactor and must be called again after that changes.
 */
#include "android/canvas/Canvas.h"

#include "engine/math/Mathf.h"

namespace km {

namespace {

CanvasRect* HitIn(const Canvas& canvas, CanvasRect& rect, Vector2 point)
{
    if (!rect.active)
        return nullptr;
    const auto& children = rect.children();
    // Later siblings lie on top and children above their parent, hence the reverse walk. Children
    // are tested even where they stick out of the parent.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (CanvasRect* hit = HitIn(canvas, **child, point))
            return hit;
    if (!rect.raycastTarget)
        return nullptr;
    const Rect r = canvas.ScreenRect(rect);
    // Right and top edges are excluded, so touching rectangles don't share a pixel.
    const bool inside = point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
    return inside ? &rect : nullptr;
}

} // namespace

Canvas::Canvas(std::string name) : root_(std::move(name))
{
    root_.anchorMin = root_.anchorMax = {0, 0};
    root_.pivot = {0, 0};
}

void Canvas::SetScreenSize(float width, float height)
{
    root_.anchoredPosition = {0, 0};
    root_.sizeDelta = {width / scaleFactor, height / scaleFactor};
}

Vector2 Canvas::ScreenPoint(Vector2 p) const { return {p.x * scaleFactor, p.y * scaleFactor}; }

Vector2 Canvas::CanvasPoint(Vector2 p) const { return {p.x / scaleFactor, p.y / scaleFactor}; }

Rect Canvas::ScreenRect(const CanvasRect& rect) const
{
    const Rect r = rect.CanvasRectangle();
    // Edges are rounded, not widths: at scale 1.5, units 1 to 3 become pixels 2 to 4, and a
    // neighbour starting at 3 starts at 4.
    const float x0 = RoundToEven(r.xMin() * scaleFactor), y0 = RoundToEven(r.yMin() * scaleFactor);
    const float x1 = RoundToEven(r.xMax() * scaleFactor), y1 = RoundToEven(r.yMax() * scaleFactor);
    return {x0, y0, x1 - x0, y1 - y0};
}

CanvasRect* Canvas::HitTest(Vector2 screenPoint)
{
    return enabled ? HitIn(*this, root_, screenPoint) : nullptr;
}

} // namespace km
