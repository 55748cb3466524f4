// Demo spell missiles: a bolt in its element's colours whose edge moves from
// frame to frame (flames for fire, a six-pointed crystal for cold, a
// dripping glob for poison, forks for shock, a turning star for magic), and
// a ring of the same colours that widens and breaks into sparks on impact.
#include "DemoMissiles.h"

#include "DemoCanvas.h"
#include "DemoPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;

constexpr double Pi = 3.14159265358979;
constexpr int FlightSize = 32;
constexpr int ImpactSize = 48;

// An element's colours from the bolt's heart to its rim.
struct Element
{
    uint8_t core, body, rim;
};

Element ColoursOf(int archive)
{
    switch (archive)
    {
    case 375: return {DemoColour(255, 228, 0), DemoColour(255, 97, 0), DemoColour(191, 9, 0)};    // fire
    case 376: return {DemoColour(0, 255, 255), DemoColour(0, 159, 191), DemoColour(0, 81, 127)};  // cold
    case 377: return {DemoColour(132, 255, 0), DemoColour(0, 191, 59), DemoColour(0, 127, 29)};   // poison
    case 378: return {DemoColour(255, 255, 0), DemoColour(0, 255, 255), DemoColour(0, 110, 191)}; // shock
    default: return {DemoColour(255, 0, 255), DemoColour(130, 0, 191), DemoColour(76, 0, 127)};   // magic
    }
}

// The bolt's edge at angle a in frame f, as a share of its full radius.
double Edge(int archive, double a, int f)
{
    switch (archive)
    {
    case 375: return 0.72 + 0.16 * std::sin(5 * a + f * 1.6) + 0.1 * std::sin(3 * a - f * 1.1);
    case 376: return 0.55 + 0.45 * std::pow(std::fabs(std::cos(3 * (a + f * Pi / 24))), 6);
    case 377: return 0.8 + 0.12 * std::sin(3 * a + f * Pi / 2);
    case 378: return 0.45 + 0.55 * std::pow(std::max(0.0, std::cos(7 * a + f * 2.3)), 12);
    default: return 0.55 + 0.45 * std::pow(std::fabs(std::cos(2 * (a + f * Pi / 8))), 5);
    }
}

std::vector<uint8_t> Flight(int archive, int f)
{
    const Element e = ColoursOf(archive);
    DemoCanvas c(FlightSize, FlightSize, 0);
    const double centre = FlightSize / 2.0, radius = FlightSize / 2.0 - 1;
    for (int y = 0; y < FlightSize; ++y)
        for (int x = 0; x < FlightSize; ++x)
        {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            const double r = std::hypot(dx, dy) / radius, edge = Edge(archive, std::atan2(dy, dx), f);
            if (r <= edge)
                c.Set(x, y, r <= edge * 0.42 ? e.core : r <= edge * 0.7 ? e.body : e.rim);
        }
    if (archive == 377) // drops falling from the glob
        for (int k = 0; k < 3; ++k)
            c.Ellipse(centre + (k - 1) * 7, centre + 11 + (f + 2 * k) % 4, 1.3, 1.8, e.body);
    if (archive == 379) // sparks circling the star
        for (int k = 0; k < 4; ++k)
        {
            const double a = f * Pi / 8 + k * Pi / 2 + Pi / 4;
            c.Fill(static_cast<int>(centre + std::cos(a) * 12), static_cast<int>(centre + std::sin(a) * 12), 2, 2,
                   e.core);
        }
    return c.pixels;
}

std::vector<uint8_t> Impact(int archive, int f)
{
    const Element e = ColoursOf(archive);
    DemoCanvas c(ImpactSize, ImpactSize, 0);
    const double centre = ImpactSize / 2.0;
    const double outer = 6 + f * 3.4;                // the ring widens...
    const double width = std::max(2.0, 9 - f * 1.3); // ...and thins
    const bool fading = f >= DemoMissiles::ImpactFrames - 2;
    DemoNoise noise(static_cast<uint32_t>(archive * 10 + f));
    for (int y = 0; y < ImpactSize; ++y)
        for (int x = 0; x < ImpactSize; ++x)
        {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            const double r = std::hypot(dx, dy) / (0.8 + 0.2 * Edge(archive, std::atan2(dy, dx), f));
            if (r > outer || r < outer - width || (fading && noise.Below(3) != 0))
                continue;
            const double depth = (outer - r) / width; // 0 at the rim
            c.Set(x, y, depth > 0.66 ? e.core : depth > 0.33 ? e.body : e.rim);
        }
    // Sparks thrown ahead of the ring.
    for (int k = 0; k < 12; ++k)
    {
        const double a = k * Pi / 6 + f * 0.2, d = outer + 2 + k % 3;
        c.Set(static_cast<int>(centre + std::cos(a) * d), static_cast<int>(centre + std::sin(a) * d), e.core);
    }
    return c.pixels;
}

TextureRecordLayout Animation(int size, int frames, std::vector<uint8_t> (*picture)(int, int), int archive)
{
    TextureRecordLayout record;
    record.form = TextureRecordLayout::Form::SparseFrames;
    record.compression = 0;
    record.width = static_cast<int16_t>(size);
    record.height = static_cast<int16_t>(size);
    for (int f = 0; f < frames; ++f)
        record.frames.push_back(picture(archive, f));
    return record;
}

} // namespace

std::vector<TextureRecordLayout> DemoMissiles::Records(int archive)
{
    return {Animation(FlightSize, FlightFrames, &Flight, archive),
            Animation(ImpactSize, ImpactFrames, &Impact, archive)};
}

} // namespace km::demo
