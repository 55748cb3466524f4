#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace km {

// The drawing and pointer arithmetic of the travel map's overlays, apart
// from the window so that it is exact and cheap to test. An overlay is a
// picture of 320 x 160 pixels over the map area (0, 12, 320, 160) of the
// native panel, written through a buffer whose rows are stored from the
// bottom up (index = row from the bottom x 320 + column).
struct TravelMapOverlays
{
    static constexpr int32_t width = 320;
    static constexpr int32_t height = 160;
    static constexpr int32_t pixelCount = width * height;
    static constexpr int32_t mapAreaTop = 12;
    static constexpr int32_t zoomFactor = 2;
    // Region 19's map is drawn at 4 times the scale and shifted up by 477 rows.
    static constexpr int32_t scaledRegion = 19;
    static constexpr int32_t scaledRegionRowShift = 477;

    using Buffer = std::vector<Color32>;

    // One location to draw: its map pixel and its dot colour.
    struct Dot
    {
        int32_t mapPixelX = 0;
        int32_t mapPixelY = 0;
        Color32 color;
    };

    // The buffer index of a dot at map pixel (x, y) on an image whose top-left
    // corner shows `offset`; -1 when it falls outside the picture or buffer.
    static int32_t DotIndex(int32_t x, int32_t y, KMPosition offset, float scale);
    // Dots (and, with an outline buffer, their outline) into cleared buffers.
    static void DrawDots(Buffer& dots, Buffer* outline, const Color32& outlineColor, KMPosition offset, float scale,
                         const std::vector<Dot>& locations);
    // The crosshair at map pixel (x, y) into a cleared buffer: one column and
    // one row across the overlay; a line outside the overlay is not drawn.
    static void DrawCrosshair(Buffer& flash, const Color32& color, int32_t x, int32_t y, KMPosition offset,
                              float scale, bool rowShifted);
    // Every picker pixel of value region + 128 (picker rows 12 to 171) into a cleared buffer.
    static void DrawRegionFlash(Buffer& flash, const Color32& color, const std::vector<uint8_t>& picker,
                                int32_t pickerWidth, int32_t pickerHeight, int32_t region);

    // Origin of the visible 160 x 80 crop (y from the bottom), centred on the pointer.
    static Vector2 ZoomOffset(Vector2 zoomPosition);
    // The map pixel under a pointer at (mx, my) relative to the map area.
    static Vector2 GetCoordinates(KMPosition offset, Vector2 pointer, bool zoomed, Vector2 zoomOffset);
    // The map pixel a scanned pointer pixel (px, py) stands for on a region's map.
    static KMPosition PointerPixelOfRegion(int32_t region, int32_t px, int32_t py);
};

} // namespace km
