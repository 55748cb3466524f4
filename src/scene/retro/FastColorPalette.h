#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace km {

// Nearest-colour search over a fixed palette: a k-d tree over red, green and
// blue whose leaves hold a few colours each, searched linearly. Distances are
// squared RGB distances; alpha plays no part.
class FastColorPalette
{
public:
    // A node with more colours than this is split.
    static constexpr int32_t PaletteCutoff = 10;

    // The colour component a split node divides on.
    enum class Component : int32_t
    {
        Red = 0,
        Green = 1,
        Blue = 2,
    };

    class IPalette
    {
    public:
        virtual ~IPalette() = default;
        // Puts the palette colour nearest to `targetColor` into `color` and
        // returns its squared distance. Of equally near colours the one found
        // first wins.
        virtual int32_t GetNearestColor(Color32 targetColor, Color32& color) const = 0;
    };

    // Colours searched in order; the first of the nearest wins. An empty leaf
    // answers INT32_MAX and leaves `color` alone.
    class LeafPalette final : public IPalette
    {
    public:
        explicit LeafPalette(std::vector<Color32> colors_) : colors(std::move(colors_)) {}
        int32_t GetNearestColor(Color32 targetColor, Color32& color) const override;

        std::vector<Color32> colors;
    };

    // Colours whose `proj` component is below `splitValue` go below, the
    // others above. The search tries the target's side first and crosses
    // over only when the other side could hold a strictly nearer colour.
    class SplitPalette final : public IPalette
    {
    public:
        SplitPalette(Component proj_, int32_t splitValue_, std::unique_ptr<IPalette> belowPalette_,
                     std::unique_ptr<IPalette> abovePalette_)
            : proj(proj_), splitValue(splitValue_), belowPalette(std::move(belowPalette_)),
              abovePalette(std::move(abovePalette_))
        {
        }
        int32_t GetNearestColor(Color32 targetColor, Color32& color) const override;

        Component proj;
        int32_t splitValue;
        std::unique_ptr<IPalette> belowPalette;
        std::unique_ptr<IPalette> abovePalette;
    };

    // Builds the tree over `colors`, which it sorts in place. The split axis
    // is red, green, blue by depth mod 3; a node whose split leaves one side
    // empty tries the next axis, and after three such axes (no axis can
    // split, as with many identical colours) becomes a leaf.
    static std::unique_ptr<IPalette> BuildPalette(std::span<Color32> colors, int32_t depth);
};

} // namespace km
