// Colours by name for the demo's pictures (see DemoPalette.h).
#include "DemoPalette.h"

#include "fixtures/images/PaletteFileWriter.h"

#include <cstddef>

namespace km::demo {

// Scans the palette on every call for the smallest squared RGB distance; without an exact match
// the nearest entry stands in, so different requests can return the same index.
uint8_t DemoColour(uint8_t red, uint8_t green, uint8_t blue)
{
    // Built on the first call and kept, so later calls repeat only the search.
    static const fixtures::PaletteFileWriter palette = fixtures::PaletteFileWriter::Distinct();
    int best = 1;
    // Negative means nothing measured yet, so entry 1 is taken whatever its distance.
    long bestDistance = -1;
    for (int i = 1; i < static_cast<int>(palette.entries.size()); ++i)
    {
        const auto& e = palette.entries[static_cast<size_t>(i)];
        const long dr = static_cast<long>(e[0]) - red;
        const long dg = static_cast<long>(e[1]) - green;
        const long db = static_cast<long>(e[2]) - blue;
        // At most 3 × 255² = 195075, which fits a long.
        const long distance = dr * dr + dg * dg + db * db;
        // Strictly less, so among equally near entries the lowest index wins.
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

namespace ui {
// These return palette indices, not RGB values.
uint8_t Wood() { return DemoColour(127, 42, 0); }
uint8_t LitWood() { return DemoColour(191, 37, 0); }
uint8_t DarkWood() { return DemoColour(127, 12, 0); }
uint8_t Parchment() { return DemoColour(127, 91, 0); }
uint8_t ParchmentSpeck() { return DemoColour(127, 77, 0); }
uint8_t Ink() { return DemoColour(0, 0, 110); }
uint8_t Gilt() { return DemoColour(255, 255, 0); }
uint8_t DimGilt() { return DemoColour(191, 176, 0); }
uint8_t Sea() { return DemoColour(0, 40, 127); }
uint8_t Land() { return DemoColour(60, 150, 0); }
uint8_t Coast() { return DemoColour(0, 100, 30); }
} // namespace ui

} // namespace km::demo
