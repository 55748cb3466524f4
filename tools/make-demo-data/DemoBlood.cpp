// Demo blood: a splash of red that bursts and throws drops which fall, a
// puff of bone dust that spreads and thins, and sparkles that twinkle, in
// five 32 x 32 frames each.
#include "DemoBlood.h"

#include "DemoCanvas.h"
#include "DemoCorpses.h"
#include "DemoPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;

constexpr double Pi = 3.14159265358979;
constexpr int Size = 32;
constexpr double Centre = Size / 2.0;

std::vector<uint8_t> Splash(int f)
{
    const uint8_t blood = DemoColour(191, 9, 0), dark = DemoColour(127, 0, 1), bright = DemoColour(255, 4, 0);
    DemoCanvas c(Size, Size, 0);
    // The burst swells, then shrinks as its drops fly off and fall.
    const double burst = f <= 2 ? 3 + f * 1.6 : 6.2 - (f - 2) * 1.8;
    if (burst > 0.5)
    {
        c.Ellipse(Centre, Centre, burst + 1, burst + 1, dark);
        c.Ellipse(Centre, Centre, burst, burst, blood);
    }
    for (int k = 0; k < 8; ++k)
    {
        const double a = k * Pi / 4 + (k % 2) * 0.3, d = 4 + f * 3.0;
        const double x = Centre + std::cos(a) * d, y = Centre + std::sin(a) * d + f * f * 0.35;
        const double r = std::max(0.8, 1.8 - f * 0.2);
        c.Ellipse(x, y, r, r, k % 3 == 0 ? bright : blood);
    }
    return c.pixels;
}

std::vector<uint8_t> Dust(int f)
{
    const uint8_t bone = DemoColour(255, 223, 0), shade = DemoColour(191, 152, 0);
    DemoCanvas c(Size, Size, 0);
    DemoNoise noise(static_cast<uint32_t>(3800 + f));
    // Five puffs drift outwards; their grains thin out frame by frame.
    for (int k = 0; k < 5; ++k)
    {
        const double a = k * 2 * Pi / 5 - Pi / 2, d = 2 + f * 2.2, r = 3 + f * 0.9;
        const double cx = Centre + std::cos(a) * d, cy = Centre + std::sin(a) * d;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
            {
                const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
                if (dx * dx + dy * dy <= 1.0 && noise.Below(5) >= f)
                    c.Set(x, y, (x + y) % 3 == 0 ? shade : bone);
            }
    }
    return c.pixels;
}

std::vector<uint8_t> Sparkles(int f)
{
    const uint8_t colours[] = {DemoColour(254, 255, 0), DemoColour(0, 252, 255), DemoColour(255, 0, 250)};
    DemoCanvas c(Size, Size, 0);
    DemoNoise places(381);
    // Nine stars, each growing and shrinking a step out of time with the rest.
    for (int k = 0; k < 9; ++k)
    {
        const int x = 4 + places.Below(Size - 8), y = 4 + places.Below(Size - 8);
        const int arm = 1 + (f + k) % 3;
        const uint8_t ink = colours[k % 3];
        c.Fill(x - arm, y, 2 * arm + 1, 1, ink);
        c.Fill(x, y - arm, 1, 2 * arm + 1, ink);
        c.Set(x, y, colours[0]);
    }
    return c.pixels;
}

TextureRecordLayout Animation(std::vector<uint8_t> (*picture)(int))
{
    TextureRecordLayout record;
    record.form = TextureRecordLayout::Form::SparseFrames;
    record.compression = 0;
    record.width = Size;
    record.height = Size;
    for (int f = 0; f < DemoBlood::SplashFrames; ++f)
        record.frames.push_back(picture(f));
    return record;
}

} // namespace

std::vector<TextureRecordLayout> DemoBlood::Records()
{
    return {Animation(&Splash), DemoCorpses::Corpse(Archive, 1), Animation(&Dust), Animation(&Sparkles)};
}

} // namespace km::demo
