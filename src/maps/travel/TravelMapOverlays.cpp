/*
 * Stateless arithmetic that turns map pixels into overlay buffer indices and pointer positions
 * into map pixels. Each drawing function first resets its buffer to 51200 transparent pixels, so
 * nothing from an earlier drawing remains and the caller need not size it. Rows are flipped on
 * writing because map rows count from the top and buffer rows from the bottom.
 */
#include "maps/travel/TravelMapOverlays.h"

#include <algorithm>
#include <cmath>

namespace km {

int32_t TravelMapOverlays::DotIndex(int32_t x, int32_t y, KMPosition offset, float scale)
{
    const int32_t c = x - offset.X;
    const int32_t r = y - offset.Y;
    if (c < 0 || c >= width || r < 0 || r >= height)
        return -1;
    // With no offset and scale 1, pixel (10, 0) lies in the top row and gives 159 * 320 + 10 =
    // 50890.
    const int32_t i = (height - 1 - r) * width + c;
    const int32_t index = static_cast<int32_t>(scale * static_cast<float>(i));
    return index >= pixelCount || index < 0 ? -1 : index;
}

void TravelMapOverlays::DrawDots(Buffer& dots, Buffer* outline, const Color32& outlineColor, KMPosition offset,
                                 float scale, const std::vector<Dot>& locations)
{
    dots.assign(pixelCount, Color32(0, 0, 0, 0));
    if (outline)
        outline->assign(pixelCount, Color32(0, 0, 0, 0));
    // When two locations share an index, the later one in the list sets the dot's colour.
    for (const Dot& dot : locations)
    {
        const int32_t index = DotIndex(dot.mapPixelX, dot.mapPixelY, offset, scale);
        if (index < 0)
            continue;
        if (outline)
            (*outline)[static_cast<size_t>(index)] = outlineColor;
        dots[static_cast<size_t>(index)] = dot.color;
    }
}

void TravelMapOverlays::DrawCrosshair(Buffer& flash, const Color32& color, int32_t x, int32_t y, KMPosition offset,
                                      float scale, bool rowShifted)
{
    flash.assign(pixelCount, Color32(0, 0, 0, 0));
    const int32_t cx = static_cast<int32_t>(static_cast<float>(x - offset.X) * scale);
    int32_t cy = static_cast<int32_t>(static_cast<float>(y - offset.Y) * scale);
    // The shift counts rows after scaling: 130 rows below the offset at scale 4 is 520, less 477
    // leaves 43.
    if (rowShifted)
        cy -= scaledRegionRowShift;
    if (cx >= 0 && cx < width)
        for (int32_t row = 0; row < height; ++row)
            flash[static_cast<size_t>(row * width + cx)] = color;
    if (cy >= 0 && cy < height)
    {
        const int32_t row = height - 1 - cy;
        std::fill_n(flash.begin() + row * width, width, color);
    }
}

void TravelMapOverlays::DrawRegionFlash(Buffer& flash, const Color32& color, const std::vector<uint8_t>& picker,
                                        int32_t pickerWidth, int32_t pickerHeight, int32_t region)
{
    flash.assign(pixelCount, Color32(0, 0, 0, 0));
    // Compared as an int against bytes, so a region above 127 matches nothing and the buffer stays
    // clear.
    const int32_t value = region + 128;
    const int32_t lastRow = std::min(pickerHeight, mapAreaTop + height);
    const int32_t columns = std::min(pickerWidth, width);
    for (int32_t y = mapAreaTop; y < lastRow; ++y)
    {
        // Picker row 12 lands in buffer row 159, and row 171 in row 0.
        const int32_t row = height - 1 - (y - mapAreaTop);
        for (int32_t x = 0; x < columns; ++x)
        {
            const size_t source = static_cast<size_t>(y) * static_cast<size_t>(pickerWidth) + static_cast<size_t>(x);
            // Guards against a picker holding fewer bytes than its width and height promise.
            if (source < picker.size() && picker[source] == value)
                flash[static_cast<size_t>(row * width + x)] = color;
        }
    }
}

Vector2 TravelMapOverlays::ZoomOffset(Vector2 zoomPosition)
{
    constexpr int32_t w = width;
    constexpr int32_t h = height;
    constexpr int32_t z = zoomFactor;
    // Clamping keeps the crop inside the picture, x within 0 to 160 and y within 0 to 80. Position
    // (160, 92) gives (80, 40), the exact middle.
    int32_t x = static_cast<int32_t>(zoomPosition.x) - w / (2 * z);
    x = x < 0 ? 0 : std::min(x, w - w / z);
    int32_t y = static_cast<int32_t>(static_cast<float>(h) - zoomPosition.y - static_cast<float>(h / (2 * z))) +
                mapAreaTop;
    y = y < 0 ? 0 : std::min(y, h - h / z);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

Vector2 TravelMapOverlays::GetCoordinates(KMPosition offset, Vector2 pointer, bool zoomed, Vector2 zoomOffset)
{
    const float ox = static_cast<float>(offset.X);
    const float oy = static_cast<float>(offset.Y);
    if (!zoomed)
        return Vector2(std::floor(ox + pointer.x), std::floor(oy + pointer.y));
    // The y terms reduce to offset + 80 + pointer.y / 2 - zoomOffset.y. With no offset and
    // zoomOffset (80, 40), pointer (0, 0) gives (80, 40) and (160, 80) gives (160, 80).
    const float z = static_cast<float>(zoomFactor);
    return Vector2(std::floor(ox + zoomOffset.x + pointer.x / z),
                   std::floor(oy + static_cast<float>(height) - pointer.y / z - zoomOffset.y -
                              (static_cast<float>(height) / z - pointer.y)));
}

KMPosition TravelMapOverlays::PointerPixelOfRegion(int32_t region, int32_t px, int32_t py)
{
    // Shrinks distances from the fixed point (440, 340) to a quarter, dropping fractions: (480,
    // 380) becomes (450, 350).
    if (region == 61)
        return KMPosition(440 + (px - 440) / 4, 340 + (py - 340) / 4);
    if (region == scaledRegion)
        return KMPosition(px + 60, py + 212);
    return KMPosition(px, py);
}

} // namespace km
