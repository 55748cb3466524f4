// The HUD's own pictures: "Crosshair", "DetectMarker" and the
// interaction-mode icons "Icons/<set>-<mode>" of the four sets (classic,
// mono, colour, icon) and four modes (steal, grab, info, talk), each drawn
// from simple shapes.
#include "HudPictures.h"

#include "engine/AtomicFile.h"
#include "engine/math/Color32.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using km::Color32;

// A picture being drawn, top row first; written bottom row first.
struct Canvas
{
    int width;
    int height;
    std::vector<Color32> pixels;

    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), Color32{0, 0, 0, 0}) {}

    void Set(int x, int y, Color32 colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y * width + x)] = colour;
    }

    // Every pixel whose centre (in 0..1 of the picture) lies in the shape.
    void Fill(const std::function<bool(float, float)>& inside, Color32 colour)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inside((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(height)))
                    Set(x, y, colour);
    }

    // A one-pixel dark rim around everything drawn, so that it reads on any ground.
    void Outline(Color32 colour)
    {
        std::vector<Color32> out = pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                if (pixels[static_cast<size_t>(y * width + x)].a != 0)
                    continue;
                bool next = false;
                for (int dy = -1; dy <= 1 && !next; ++dy)
                    for (int dx = -1; dx <= 1 && !next; ++dx)
                    {
                        const int nx = x + dx, ny = y + dy;
                        next = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                               pixels[static_cast<size_t>(ny * width + nx)].a != 0;
                    }
                if (next)
                    out[static_cast<size_t>(y * width + x)] = colour;
            }
        pixels = std::move(out);
    }

    std::vector<uint8_t> Png() const
    {
        std::vector<Color32> bottomUp(pixels.size());
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                        bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * width));
        return km::Image::EncodePng(width, height, bottomUp);
    }
};

bool InRect(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }
bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// The four mode pictograms in 0..1 of the picture, y down.
bool Steal(float x, float y) // a tied purse
{
    return InCircle(x, y, 0.5f, 0.62f, 0.3f) || InRect(x, y, 0.4f, 0.18f, 0.6f, 0.34f) ||
           InRect(x, y, 0.3f, 0.12f, 0.7f, 0.2f);
}

bool Grab(float x, float y) // an open hand: palm, four fingers, thumb
{
    if (InRect(x, y, 0.28f, 0.45f, 0.72f, 0.85f))
        return true;
    for (int finger = 0; finger < 4; ++finger)
    {
        const float x0 = 0.28f + static_cast<float>(finger) * 0.115f;
        if (InRect(x, y, x0, 0.15f, x0 + 0.08f, 0.5f))
            return true;
    }
    return InRect(x, y, 0.12f, 0.5f, 0.3f, 0.62f);
}

bool Info(float x, float y) // a letter i
{
    return InCircle(x, y, 0.5f, 0.2f, 0.1f) || InRect(x, y, 0.42f, 0.36f, 0.58f, 0.86f) ||
           InRect(x, y, 0.32f, 0.78f, 0.68f, 0.88f);
}

bool Talk(float x, float y) // a speech bubble with its tail
{
    const bool bubble = InRect(x, y, 0.12f, 0.15f, 0.88f, 0.62f);
    const bool tail = y >= 0.62f && y < 0.85f && x >= 0.25f && x < 0.25f + (0.85f - y) * 0.9f;
    return bubble || tail;
}

struct Style
{
    const char* name;
    int size;
    bool outline;
    // The colour of each mode (steal, grab, info, talk).
    Color32 colours[4];
};

void Write(const std::filesystem::path& path, const Canvas& canvas)
{
    std::filesystem::create_directories(path.parent_path());
    const std::vector<uint8_t> png = canvas.Png();
    km::AtomicFile::Write(path, png);
}

} // namespace

void DrawHudPictures(const std::filesystem::path& folder)
{
    const Color32 dark{20, 16, 12, 255};
    // A white cross with a gap in the middle, outlined.
    Canvas cross(32, 32);
    cross.Fill([](float x, float y) {
        const bool arm = InRect(x, y, 0.46f, 0.12f, 0.54f, 0.88f) || InRect(x, y, 0.12f, 0.46f, 0.88f, 0.54f);
        return arm && !InRect(x, y, 0.4f, 0.4f, 0.6f, 0.6f);
    },
               Color32{240, 240, 240, 255});
    cross.Outline(dark);
    Write(folder / "Crosshair.png", cross);

    // An orange diamond standing on the compass.
    Canvas marker(8, 8);
    marker.Fill([](float x, float y) { return std::abs(x - 0.5f) + std::abs(y - 0.5f) <= 0.45f; },
                Color32{255, 150, 30, 255});
    Write(folder / "DetectMarker.png", marker);

    const Style styles[] = {
        {"classic", 16, true, {{200, 170, 60, 255}, {200, 170, 60, 255}, {200, 170, 60, 255}, {200, 170, 60, 255}}},
        {"mono", 32, true, {{230, 230, 230, 255}, {230, 230, 230, 255}, {230, 230, 230, 255}, {230, 230, 230, 255}}},
        {"colour", 32, true, {{210, 60, 50, 255}, {80, 170, 70, 255}, {70, 120, 220, 255}, {230, 200, 60, 255}}},
        {"icon", 32, false, {{250, 250, 250, 200}, {250, 250, 250, 200}, {250, 250, 250, 200}, {250, 250, 250, 200}}},
    };
    const struct
    {
        const char* name;
        bool (*shape)(float, float);
    } modes[] = {{"steal", Steal}, {"grab", Grab}, {"info", Info}, {"talk", Talk}};
    for (const Style& style : styles)
        for (size_t m = 0; m < std::size(modes); ++m)
        {
            Canvas icon(style.size, style.size);
            icon.Fill(modes[m].shape, style.colours[m]);
            if (style.outline)
                icon.Outline(dark);
            Write(folder / "Icons" / (std::string(style.name) + "-" + modes[m].name + ".png"), icon);
        }
}
