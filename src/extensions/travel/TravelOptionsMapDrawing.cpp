// The travel-options map's drawing: paths and location dots in cells of
// 5 x 5 texels (row 0 of a cell is its southern row), the ring of the marked
// location, the zoomed crop of the enlarged texture, and map sections for
// the junction map.
#include "extensions/travel/TravelOptionsMapWindow.h"

#include "extensions/travel/TravelOptionsMod.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Panel.h"

#include <cmath>

namespace km {
namespace {

constexpr int32_t W = TravelMapOverlays::width;
constexpr int32_t H = TravelMapOverlays::height;
const Color32 clearColor(0, 0, 0, 0);

// Texel (row, column) of the cell at `offset`, clipped to the buffer and to
// the cell's row, so that nothing spills into a neighbouring row.
void Plot(TravelOptionsMapWindow::Buffer& buffer, int32_t offset, int32_t stride, int32_t row, int32_t column,
          const Color32& color)
{
    // Row and column may be negative, since the ring around a dot starts at -2; the offset itself
    // must point into the buffer's range.
    if (offset < 0 || stride <= 0)
        return;
    // Splitting the offset into x and y is what makes the sideways clip possible. With a stride of
    // 50, offset 2250 is x 0, y 45; column -2 gives x -2 and is dropped, where plain addition
    // would have landed at the end of row 44.
    const int32_t x = offset % stride + column;
    const int32_t y = offset / stride + row;
    if (x < 0 || x >= stride || y < 0)
        return;
    const int64_t index = static_cast<int64_t>(y) * stride + x;
    // The top edge is checked through the buffer's size, so a ring on the topmost cells is cut off
    // there.
    if (index < static_cast<int64_t>(buffer.size()))
        buffer[static_cast<size_t>(index)] = color;
}

// One direction in which a path leaves its cell: the bit in the path byte and the two texels that
// lead from the centre to the cell's edge.
struct Leg
{
    uint8_t bit;
    int32_t row1, column1, row2, column2;
};
// Clockwise from north (128) to northwest (1), with row 4 as the northern edge. A path byte of 136
// is 128 + 8, a straight line from north to south through column 2. Two cells join up visually
// only if each has the bit that faces the other.
constexpr std::array<Leg, 8> legs{{{128, 3, 2, 4, 2},
                                   {64, 3, 3, 4, 4},
                                   {32, 2, 3, 2, 4},
                                   {16, 1, 3, 0, 4},
                                   {8, 1, 2, 0, 2},
                                   {4, 1, 1, 0, 0},
                                   {2, 2, 1, 2, 0},
                                   {1, 3, 1, 4, 0}}};

// The bounds of the world map. They must hold before x + 1000 * y is used as an index: an x of
// 1000 would otherwise read the first pixel of the next row.
bool InWorld(int32_t x, int32_t y) { return x >= 0 && x < 1000 && y >= 0 && y < 500; }

} // namespace

void TravelOptionsMapWindow::DrawPath(Buffer& buffer, int32_t offset, int32_t stride, uint8_t path,
                                      const Color32& color)
{
    // A zero byte means no path here, so the centre texel must not be drawn either.
    if (path == 0)
        return;
    Plot(buffer, offset, stride, 2, 2, color);
    for (const Leg& leg : legs)
        if (path & leg.bit)
        {
            Plot(buffer, offset, stride, leg.row1, leg.column1, color);
            Plot(buffer, offset, stride, leg.row2, leg.column2, color);
        }
}

void TravelOptionsMapWindow::DrawLocation(Buffer& buffer, int32_t offset, int32_t stride, const Color32& color,
                                          bool large, bool highlight, const Color32& ringColor)
{
    // A large dot fills the 5 x 5 cell and covers the path under it; a small one takes the middle
    // 3 x 3 and leaves the path's ends visible at the edge.
    const int32_t first = large ? 0 : 1;
    const int32_t last = large ? 4 : 3;
    for (int32_t row = first; row <= last; ++row)
        for (int32_t column = first; column <= last; ++column)
            Plot(buffer, offset, stride, row, column, color);
    if (!highlight)
        return;
    // The ring is a square outline of 9 x 9 texels from -2 to 6. Rows and columns -1 and 5 stay
    // free, which leaves a gap of one texel around a large dot. It reaches two texels into the
    // neighbouring cells and relies on Plot to clip it at the buffer's edges.
    for (int32_t i = -2; i <= 6; ++i)
    {
        Plot(buffer, offset, stride, -2, i, ringColor);
        Plot(buffer, offset, stride, 6, i, ringColor);
        Plot(buffer, offset, stride, i, -2, ringColor);
        Plot(buffer, offset, stride, i, 6, ringColor);
    }
}

bool TravelOptionsMapWindow::IsLocationLarge(KMRegion::LocationTypes type, bool onlyLargeDots)
{
    return onlyLargeDots || type == KMRegion::LocationTypes::TownCity || type == KMRegion::LocationTypes::TownHamlet;
}

int32_t TravelOptionsMapWindow::EnlargedIndex(int32_t r, int32_t c, float s)
{
    // Map rows run from north to south and buffer rows from south to north, hence H - 1 - r. At
    // scale 1, r = H - 1 and c = 2 give index 2. The scale is applied to the whole linear index,
    // and the result is truncated.
    return static_cast<int32_t>(s * static_cast<float>(W * (H - 1 - r) + c));
}

int32_t TravelOptionsMapWindow::EnlargedOffset(int32_t r, int32_t c, float s)
{
    // The same flip for the enlarged buffer: one map row takes 5 texel rows of 5 * W texels, which
    // is 25 * W. At scale 1, r = H - 1 and c = 2 give offset 10, the south-western texel of the
    // third cell.
    return static_cast<int32_t>(s * static_cast<float>(25 * W * (H - 1 - r) + 5 * c));
}

// ------------------------------------------------------------ dots

void TravelOptionsMapWindow::UpdateMapLocationDotsTexture()
{
    // Must come first, because drawing asks checkLocationDiscovered, which reads the set refreshed
    // here.
    GetDiscoveredLocationsFromUmbrasiteMod();
    // Once Setup has enlarged the buffer and its texture, the base's drawing no longer fits them.
    // Region 61 therefore goes through DrawBaseDotsEnlarged, which shows dots but no paths.
    if (!enlargedDots)
        KorvanmereTravelMapWindow::UpdateMapLocationDotsTexture();
    else if (selectedRegion == 61)
        DrawBaseDotsEnlarged();
    else
        UpdateMapLocationDotsTextureWithPaths();
}

void TravelOptionsMapWindow::UpdateMapLocationDotsTextureWithPaths()
{
    const KMPosition origin = ShownImageOffset();
    scale = GetRegionMapScale(selectedRegion);
    const TravelOptionsMod* travel = TravelOptionsMod::Instance();
    const Color32 ringColor = travel ? travel->MarkLocationColor : Color32(0, 0, 0, 0);
    // Drawing only ever sets texels, so without clearing, a path kind or dot that has just been
    // switched off would stay visible.
    std::fill(locationDotsPixelBuffer.begin(), locationDotsPixelBuffer.end(), clearColor);
    locationDotsOutlinePixelBuffer.assign(TravelMapOverlays::pixelCount, clearColor);
    constexpr int32_t stride = W * cellSize;
    // Later kinds cover earlier ones.
    constexpr std::array<int32_t, 4> order{path_streams, path_tracks, path_rivers, path_roads};
    // Indexed by path kind (roads, tracks, rivers, streams), unlike the array above, which is in
    // drawing order.
    const std::array<Color32, 4> colors{roadColor, trackColor, riverColor, streamColor};
    for (int32_t r = 0; r < H; ++r)
    {
        const int32_t y = origin.Y + r;
        for (int32_t c = 0; c < W; ++c)
        {
            const int32_t x = origin.X + c;
            const int32_t index = EnlargedIndex(r, c, scale);
            // The index test keeps the scaled position inside the map and also guards the write to
            // the outline buffer below; the world test guards the path lookup.
            if (index >= W * H || !InWorld(x, y))
                continue;
            const int32_t offset = EnlargedOffset(r, c, scale);
            for (int32_t kind : order)
            {
                // A kind is drawn when it is switched on and its data was delivered. The data
                // needs one byte for each of the 1000 x 500 world pixels, as the lookup does not
                // check its size.
                const auto& data = pathsData[static_cast<size_t>(kind)];
                if (showPaths[static_cast<size_t>(kind)] && data)
                    DrawPath(locationDotsPixelBuffer, offset, stride, (*data)[static_cast<size_t>(x + 1000 * y)],
                             colors[static_cast<size_t>(kind)]);
            }
            MapSummary summary;
            if (!MapHasLocation(x, y, summary) || !checkLocationDiscovered(summary))
                continue;
            // -1 means that this type of location has no dot colour, so it gets neither dot nor
            // outline.
            const int32_t k = GetPixelColorIndex(summary.LocationType);
            if (k == -1)
                continue;
            // The outline has one entry per map pixel and so uses index, while the dots use offset
            // into the enlarged buffer.
            if (outlinesOn)
                locationDotsOutlinePixelBuffer[static_cast<size_t>(index)] = dotOutlineColor;
            // Drawn after the paths of this cell so that the dot lies on top of them.
            DrawLocation(locationDotsPixelBuffer, offset, stride, locationPixelColors[static_cast<size_t>(k)],
                         IsLocationLarge(summary.LocationType, onlyLargeDots), summary.ID == markedLocationId,
                         ringColor);
        }
    }
    UploadIfChanged(locationDotsTexture, locationDotsPixelBuffer, uploadedPathDots, &pathDotsUploads);
    if (outlinesOn)
    {
        UploadIfChanged(locationDotsOutlineTexture, locationDotsOutlinePixelBuffer, uploadedPathOutline);
        for (auto& panel : locationDotsOutlineOverlayPanels)
            if (panel)
                panel->SetBackgroundTexture(locationDotsOutlineTexture);
    }
    if (locationDotsOverlayPanel)
        locationDotsOverlayPanel->SetBackgroundTexture(locationDotsTexture);
}

void TravelOptionsMapWindow::DrawBaseDotsEnlarged()
{
    // The base draws its one-texel dots into a buffer of its own size, with no
    // texture to upload to; each dot then fills its whole cell.
    Buffer enlarged = std::move(locationDotsPixelBuffer);
    // The move left the member without usable contents, and the base needs one entry per map pixel
    // to draw into.
    locationDotsPixelBuffer.assign(TravelMapOverlays::pixelCount, clearColor);
    std::shared_ptr<Texture2D> texture = std::move(locationDotsTexture);
    KorvanmereTravelMapWindow::UpdateMapLocationDotsTexture();
    // The texture has to be back in its member before the upload at the end.
    locationDotsTexture = std::move(texture);
    std::fill(enlarged.begin(), enlarged.end(), clearColor);
    constexpr int32_t stride = W * cellSize;
    for (int32_t i = 0; i < TravelMapOverlays::pixelCount; ++i)
    {
        const Color32& dot = locationDotsPixelBuffer[static_cast<size_t>(i)];
        if (dot.a == 0)
            continue;
        // Turns the base's index into the south-western texel of the matching cell: i = W + 2 is
        // row 1, column 2, so the offset is 5 * stride + 10.
        const int32_t offset = (i / W) * cellSize * stride + (i % W) * cellSize;
        DrawLocation(enlarged, offset, stride, dot, true, false, dot);
    }
    // Puts the enlarged buffer back, so that the member again matches the texture and what the
    // path drawing expects.
    locationDotsPixelBuffer = std::move(enlarged);
    UploadIfChanged(locationDotsTexture, locationDotsPixelBuffer, uploadedPathDots, &pathDotsUploads);
    if (locationDotsOverlayPanel)
        locationDotsOverlayPanel->SetBackgroundTexture(locationDotsTexture);
}

// ------------------------------------------------------------ zoom

Rect TravelOptionsMapWindow::ZoomCrop(Vector2 zoomPosition, int32_t z)
{
    // Goes from the centre of the zoom to the lower left corner of the visible part, in map
    // pixels; z is a divisor and must not be 0. The y is taken from H because the pointer counts
    // downwards and the texture upwards.
    const int32_t x0 = static_cast<int32_t>(zoomPosition.x) - W / (2 * z);
    const int32_t y0 = static_cast<int32_t>(static_cast<float>(H) - zoomPosition.y - static_cast<float>(H / (2 * z))) +
                       regionPanelOffset;
    // Keeps the crop inside the map. With z = 2 and a centre at x = 0, x0 is -W / 4 and becomes 0;
    // at x = W it is W - W / 4 and becomes W - W / 2.
    const int32_t x = x0 < 0 ? 0 : x0 + W / z >= W ? W - W / z : x0;
    const int32_t y = y0 < 0 ? 0 : y0 + H / z >= H ? H - H / z : y0;
    // The crop is measured in texels of the enlarged texture, hence the factor cellSize.
    return Rect(static_cast<float>(cellSize * x), static_cast<float>(cellSize * y),
                static_cast<float>(cellSize * W / z), static_cast<float>(cellSize * H / z));
}

void TravelOptionsMapWindow::ZoomMapTextures()
{
    // The base goes first so that the crop set below for the enlarged texture is the one that
    // remains.
    KorvanmereTravelMapWindow::ZoomMapTextures();
    if (!enlargedDots || !RegionSelected() || !zoom || !locationDotsOverlayPanel)
        return;
    locationDotsOverlayPanel->SetBackgroundTextureLayout(BackgroundLayout::Cropped);
    locationDotsOverlayPanel->SetBackgroundCroppedRect(ZoomCrop(zoomPosition, zoomfactor));
    UpdateBorder();
}

// ------------------------------------------------------------ map sections

void TravelOptionsMapWindow::DrawMapSection(int32_t ox, int32_t oy, int32_t width, int32_t height, Buffer& buffer,
                                            bool circular)
{
    // Draws the world pixels from (ox, oy) to the south-east into the caller's buffer. Since dots
    // are chosen by checkLocationDiscovered, the port filter applies here too; rivers and streams
    // are left out.
    GetDiscoveredLocationsFromUmbrasiteMod();
    // 25 texels per map pixel. Parts outside the world or the circle are skipped below and stay
    // transparent.
    buffer.assign(static_cast<size_t>(25 * width * height), clearColor);
    const TravelOptionsMod* travel = TravelOptionsMod::Instance();
    const Color32 ringColor = travel ? travel->MarkLocationColor : Color32(0, 0, 0, 0);
    const int32_t stride = cellSize * width;
    // A section that is not square is drawn in full even when a circle is asked for.
    const bool round = circular && width == height;
    const float radius = (static_cast<float>(height) + 1.5f) / 2.0f;
    for (int32_t j = 0; j < height; ++j)
    {
        const int32_t y = oy + j;
        if (y < 0 || y >= 500)
            continue;
        for (int32_t i = 0; i < width; ++i)
        {
            const int32_t x = ox + i;
            if (x < 0 || x >= 1000 || (height - 1 - j) * width + i >= width * height)
                continue;
            if (round)
            {
                // Measures from the middle of the pixel to the middle of the section. For a 10 x
                // 10 section the radius is 5.75: the corner pixel lies at (-4.5, -4.5), a distance
                // of 6.36, and is left out, while (-4.5, 0.5) at 4.53 is drawn.
                const float dj = static_cast<float>(j - height / 2) + 0.5f;
                const float di = static_cast<float>(i - width / 2) + 0.5f;
                if (!(std::sqrt(dj * dj + di * di) < radius))
                    continue;
            }
            // Five texel rows per map row, the northernmost row last. In a 10 x 10 section the
            // pixel j = 0, i = 0 starts at 2250, which is texel row 45 of 50.
            const int32_t offset = 25 * width * (height - 1 - j) + cellSize * i;
            const size_t id = static_cast<size_t>(x + 1000 * y);
            // Tracks come before roads so that a road covers a track in the same cell.
            if (showPaths[path_tracks] && pathsData[path_tracks])
                DrawPath(buffer, offset, stride, (*pathsData[path_tracks])[id], trackColor);
            if (showPaths[path_roads] && pathsData[path_roads])
                DrawPath(buffer, offset, stride, (*pathsData[path_roads])[id], roadColor);
            MapSummary summary;
            if (!MapHasLocation(x, y, summary) || !checkLocationDiscovered(summary))
                continue;
            const int32_t k = GetPixelColorIndex(summary.LocationType);
            if (k != -1)
                DrawLocation(buffer, offset, stride, locationPixelColors[static_cast<size_t>(k)],
                             IsLocationLarge(summary.LocationType, onlyLargeDots), summary.ID == markedLocationId,
                             ringColor);
        }
    }
}

} // namespace km
