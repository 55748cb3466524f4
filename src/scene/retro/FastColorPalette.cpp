/*
 * Finds the palette colour nearest to a target while skipping parts of the palette that cannot
 * hold a nearer one. BuildPalette sorts the colours and divides them recursively into split nodes
 * and leaves. A query runs down through GetNearestColor on the target's side of each split and
 * looks across only if needed. Both node kinds return a squared distance, so a parent can compare
 * its two sides directly.
 */
#include "scene/retro/FastColorPalette.h"

#include <algorithm>
#include <limits>

namespace km {

namespace {

using Component = FastColorPalette::Component;

int32_t ComponentOf(Color32 color, Component component)
{
    switch (component)
    {
    case Component::Red: return color.r;
    case Component::Green: return color.g;
    case Component::Blue: return color.b;
    }
    return color.r;
}

// The components are widened before subtracting, so differences can be negative. The largest
// result is 3 * 255 * 255 = 195075, well within int32_t.
int32_t SquaredDistance(Color32 a, Color32 b)
{
    const int32_t dr = static_cast<int32_t>(a.r) - static_cast<int32_t>(b.r);
    const int32_t dg = static_cast<int32_t>(a.g) - static_cast<int32_t>(b.g);
    const int32_t db = static_cast<int32_t>(a.b) - static_cast<int32_t>(b.b);
    return dr * dr + dg * dg + db * db;
}

// The axes red, green, blue by depth mod 3 (a negative depth counts back).
Component AxisOfDepth(int32_t depth)
{
    // Depth -1 gives (-1 + 3) % 3 = 2, blue; a plain % would give -1, which is no axis.
    return static_cast<Component>(((depth % 3) + 3) % 3);
}

} // namespace

int32_t FastColorPalette::LeafPalette::GetNearestColor(Color32 targetColor, Color32& color) const
{
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const Color32& candidate : colors)
    {
        const int32_t distance = SquaredDistance(targetColor, candidate);
        if (distance < best)
        {
            best = distance;
            color = candidate;
        }
    }
    return best;
}

int32_t FastColorPalette::SplitPalette::GetNearestColor(Color32 targetColor, Color32& color) const
{
    // With splitValue 100 and a target component of 90, d is -10: a near distance of 99 ends the
    // search, while 100 or more looks across.
    const int32_t d = ComponentOf(targetColor, proj) - splitValue;
    const IPalette& nearSide = d < 0 ? *belowPalette : *abovePalette;
    const IPalette& farSide = d < 0 ? *abovePalette : *belowPalette;
    const int32_t nearDistance = nearSide.GetNearestColor(targetColor, color);
    // Every colour across the split is at least |d| away on this axis alone.
    if (nearDistance < d * d)
        return nearDistance;
    // Kept apart from color, so a worse match across the split cannot overwrite the one already
    // found.
    Color32 farColor;
    const int32_t farDistance = farSide.GetNearestColor(targetColor, farColor);
    if (farDistance < nearDistance)
    {
        color = farColor;
        return farDistance;
    }
    return nearDistance;
}

std::unique_ptr<FastColorPalette::IPalette> FastColorPalette::BuildPalette(std::span<Color32> colors, int32_t depth)
{
    int32_t failedAxes = 0;
    while (colors.size() > static_cast<size_t>(PaletteCutoff) && failedAxes < 3)
    {
        const Component axis = AxisOfDepth(depth);
        ++depth;
        const auto byAxis = [axis](Color32 a, Color32 b) { return ComponentOf(a, axis) < ComponentOf(b, axis); };
        std::stable_sort(colors.begin(), colors.end(), byAxis);
        // For 11 colours m is 6, so the split is the mean of the sixth and seventh: 100 and 105
        // give 102. Index m exists because the size is above the cutoff.
        const size_t m = (colors.size() + 1) / 2;
        const int32_t splitValue = (ComponentOf(colors[m - 1], axis) + ComponentOf(colors[m], axis)) / 2;
        // Sorted, so the below list is a prefix and the above list the rest.
        const auto firstAbove = std::partition_point(
            colors.begin(), colors.end(), [&](Color32 c) { return ComponentOf(c, axis) < splitValue; });
        const size_t belowCount = static_cast<size_t>(firstAbove - colors.begin());
        if (belowCount == 0 || belowCount == colors.size())
        {
            ++failedAxes;
            continue;
        }
        // The depth has already moved on, so both children start with the next axis. Each child
        // sorts only its own part of the span.
        auto below = BuildPalette(colors.first(belowCount), depth);
        auto above = BuildPalette(colors.subspan(belowCount), depth);
        return std::make_unique<SplitPalette>(axis, splitValue, std::move(below), std::move(above));
    }
    // The leaf copies its colours, so the finished tree does not depend on the caller's array.
    return std::make_unique<LeafPalette>(std::vector<Color32>(colors.begin(), colors.end()));
}

} // namespace km
