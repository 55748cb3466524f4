/*
 * Describes a rectangle by a corner and a size that may be negative. The edge accessors sort out
 * the sign, and Contains and Overlaps work through them, so both accept flipped rectangles.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace km {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // With x = 10 and width = -4 the edges are 6 and 10.
    constexpr float xMin() const { return width < 0.0f ? x + width : x; }
    constexpr float yMin() const { return height < 0.0f ? y + height : y; }
    constexpr float xMax() const { return width < 0.0f ? x : x + width; }
    constexpr float yMax() const { return height < 0.0f ? y : y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    void SetSize(Vector2 s) { width = s.x; height = s.y; }
    // Uses the current size, so set the size first; a later SetSize keeps the corner and shifts
    // the centre.
    void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }

    // True when the point lies inside; the maximum edges are excluded.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const
    {
        // The strict comparisons mean that rectangles which merely share an edge don't overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Compares the stored fields, so a flipped rectangle differs from an unflipped one over the
    // same area.
    constexpr bool operator==(const Rect& o) const = default;
};

} // namespace km
