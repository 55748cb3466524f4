// Demo skies: the 32 day skies "SKY00.DAT" to "SKY31.DAT" and the four night
// skies "NITE00I0.IMG" to "NITE03I0.IMG" with their palette "NIGHTSKY.COL".
// Two day skies are real picture sets, a clear one (SKY00.DAT) and an
// overcast one (SKY04.DAT); every other sky is a hard link to the clear
// set when it is a season's sky (index % 8 below 4) and to the overcast one
// when it is a rainy or snowy sky. The night skies are dark gradients over
// scattered pixels of palette indices 17-31, which the game turns into
// stars, above a black horizon.
#include "DemoData.h"

#include "classic_data/images/ImgFile.h"
#include "classic_data/images/SkyFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/SkyFileWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::PaletteFileWriter;
using fixtures::SkyFileWriter;

constexpr int SkyWidth = 512;
constexpr int SkyHeight = 220;
constexpr int NightWidth = 512;
constexpr int NightHeight = 219;
constexpr int SkyCount = 32;
constexpr int NightCount = 4;
// Palette indices of the day pictures: 0-191 the sky from the horizon up,
// 192-255 the clouds from their dark undersides to their bright tops.
constexpr int SkyShades = 192;
constexpr int CloudShades = 64;

struct Rgb
{
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Push(std::vector<uint8_t>& palette, const Rgb& c)
{
    for (double v : {c.r, c.g, c.b})
        palette.push_back(static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)));
}

// The sky's colours at the horizon and zenith and of the clouds, at dawn and at noon.
struct SkyLook
{
    Rgb dawnHorizon, dawnZenith, dawnCloud;
    Rgb noonHorizon, noonZenith, noonCloud;
};

// Palette p of 32 runs from dawn (0) to noon (31); the frames after noon
// show these frames in reverse.
std::vector<uint8_t> DayPalette(const SkyLook& look, int p)
{
    const double t = std::sin(p / 31.0 * 1.5707963267948966);
    const Rgb horizon = Mix(look.dawnHorizon, look.noonHorizon, t);
    const Rgb zenith = Mix(look.dawnZenith, look.noonZenith, t);
    const Rgb cloud = Mix(look.dawnCloud, look.noonCloud, t);
    std::vector<uint8_t> palette;
    for (int i = 0; i < SkyShades; ++i)
        Push(palette, Mix(horizon, zenith, i / double(SkyShades - 1)));
    for (int i = 0; i < CloudShades; ++i)
    {
        const double shade = 0.6 + 0.4 * i / double(CloudShades - 1);
        Push(palette, {cloud.r * shade, cloud.g * shade, cloud.b * shade});
    }
    return palette;
}

// The two halves make one panorama around the player: the east half is its
// columns 0-511, the west half 512-1023, and the west half's right edge
// meets the east half's left edge again.
constexpr int PanoramaWidth = 2 * SkyWidth;

// A smooth bump field for clouds: soft blobs in a band above the horizon.
double Cloudiness(int x, int y, double cover)
{
    double sum = 0.0;
    for (int i = 0; i < 14; ++i)
    {
        const double cx = std::fmod(73.0 * i + 40.0, PanoramaWidth);
        const double cy = 120.0 + std::fmod(29.0 * i, 75.0);
        const double rx = 45.0 + 10.0 * (i % 4);
        const double ry = 7.0 + 2.0 * (i % 3);
        double dx = std::fabs(x - cx);
        dx = std::min(dx, PanoramaWidth - dx);
        const double d = (dx * dx) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry);
        sum += std::exp(-d);
    }
    return std::clamp(sum * cover, 0.0, 1.0);
}

// One half of a day sky (`firstColumn` 0 east, 512 west): the gradient
// from the horizon (the bottom rows, last in the picture) to the zenith,
// with clouds.
std::vector<uint8_t> DayPicture(int firstColumn, double cover)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(SkyWidth) * SkyHeight);
    for (int y = 0; y < SkyHeight; ++y)
        for (int x = 0; x < SkyWidth; ++x)
        {
            // y counts from the top row down.
            const int sky = (SkyHeight - 1 - y) * (SkyShades - 1) / (SkyHeight - 1);
            const double cloud = Cloudiness(firstColumn + x, y, cover);
            pixels[static_cast<size_t>(y) * SkyWidth + x] =
                cloud > 0.35 ? static_cast<uint8_t>(SkyShades + std::min(CloudShades - 1, int((cloud - 0.35) * 100)))
                             : static_cast<uint8_t>(sky);
        }
    return pixels;
}

std::vector<uint8_t> DaySky(const SkyLook& look, double cover)
{
    SkyFileWriter sky;
    for (int p = 0; p < 32; ++p)
        sky.palettes.push_back(DayPalette(look, p));
    // Record 0 is the east half, record 1 the west half; each frame of a
    // half is the same picture in the frame's own palette.
    const std::vector<uint8_t> east = DayPicture(0, cover);
    const std::vector<uint8_t> west = DayPicture(SkyWidth, cover);
    for (int record = 0; record < 2; ++record)
        for (int frame = 0; frame < 32; ++frame)
            sky.pictures.push_back(record == 0 ? east : west);
    return sky.Build();
}

const SkyLook ClearSky{{235, 140, 90}, {45, 45, 100}, {250, 170, 140}, {175, 205, 240}, {50, 105, 205}, {250, 250, 255}};
const SkyLook OvercastSky{{120, 110, 110}, {60, 60, 70}, {140, 130, 130}, {175, 178, 182}, {120, 124, 132},
                          {205, 207, 212}};

// A hard link where the file system has them, a copy elsewhere.
void LinkOrCopy(const fs::path& target, const fs::path& link)
{
    std::error_code error;
    fs::remove(link, error);
    fs::create_hard_link(target, link, error);
    if (error)
        fs::copy_file(target, link, fs::copy_options::overwrite_existing);
}

void WriteDaySkies(const fs::path& folder)
{
    const fs::path clear = folder / SkyFile::IndexToFileName(0);
    const fs::path overcast = folder / SkyFile::IndexToFileName(4);
    fixtures::WriteFile(clear, DaySky(ClearSky, 0.8));
    fixtures::WriteFile(overcast, DaySky(OvercastSky, 2.5));
    for (int index = 0; index < SkyCount; ++index)
        if (index != 0 && index != 4)
            LinkOrCopy(index % 8 < 4 ? clear : overcast, folder / SkyFile::IndexToFileName(index));
}

// The night palette: a dark blue ramp (0-15), faint haze (17-31, where stars
// may be), the star colours 16, 32, 74, 105, 112 and 120, black (40) for the
// horizon.
PaletteFileWriter NightPalette()
{
    PaletteFileWriter palette;
    palette.entries.assign(256, {0, 0, 0});
    for (int i = 0; i < 16; ++i)
        palette.entries[static_cast<size_t>(i)] = {static_cast<uint8_t>(2 + i), static_cast<uint8_t>(4 + i),
                                                   static_cast<uint8_t>(18 + 3 * i)};
    for (int i = 17; i <= 31; ++i)
        palette.entries[static_cast<size_t>(i)] = {static_cast<uint8_t>(6 + (i - 17) / 2),
                                                   static_cast<uint8_t>(9 + (i - 17) / 2),
                                                   static_cast<uint8_t>(34 + (i - 17))};
    palette.entries[16] = {255, 255, 255};
    palette.entries[32] = {255, 244, 214};
    palette.entries[74] = {214, 226, 255};
    palette.entries[105] = {255, 220, 180};
    palette.entries[112] = {200, 210, 255};
    palette.entries[120] = {255, 255, 235};
    palette.entries[40] = {0, 0, 0};
    return palette;
}

// Night picture n: the ramp from black at the horizon to blue at the top,
// haze pixels scattered over it by a hash of their place, a black horizon.
std::vector<uint8_t> NightPicture(int n)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(NightWidth) * NightHeight);
    for (int y = 0; y < NightHeight; ++y)
        for (int x = 0; x < NightWidth; ++x)
        {
            uint8_t index = static_cast<uint8_t>(15 - y * 15 / (NightHeight - 1));
            const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^
                                  (static_cast<uint32_t>(n + 1) * 83492791u);
            if (hash % 7 == 0)
                index = static_cast<uint8_t>(17 + hash % 15);
            // A low, uneven horizon of hills.
            const int hills = NightHeight - 12 - static_cast<int>(6.0 * std::sin(x / 37.0 + n) + 4.0 * std::sin(x / 11.0));
            if (y > hills)
                index = 40;
            pixels[static_cast<size_t>(y) * NightWidth + x] = index;
        }
    return pixels;
}

void WriteNightSkies(const fs::path& folder)
{
    fixtures::WriteFile(folder / "NIGHTSKY.COL", NightPalette().BuildCol());
    for (int n = 0; n < NightCount; ++n)
    {
        // 512 x 219 pictures are stored without a header.
        fixtures::ImgFileWriter night;
        night.withHeader = false;
        night.pixels = NightPicture(n);
        fixtures::WriteFile(folder / fmt::format("NITE{0:02}I0.IMG", n), night.Build());
    }
}

void BuildSkies(const fs::path& folder)
{
    WriteDaySkies(folder);
    WriteNightSkies(folder);
}

// The skies read as the game reads them: every day sky whole, every night
// sky 512 x 219 with places for stars.
void CheckSkies(const fs::path& folder)
{
    for (int index = 0; index < SkyCount; ++index)
    {
        const std::string name = SkyFile::IndexToFileName(index);
        const fs::path path = folder / name;
        const auto whole = static_cast<std::uintmax_t>(SkyFile::imageDataPosition + 64LL * SkyFile::frameDataLength);
        if (!fs::exists(path) || fs::file_size(path) < whole)
            throw std::runtime_error(name + " is missing or not whole");
    }
    for (int n = 0; n < NightCount; ++n)
    {
        const std::string name = fmt::format("NITE{0:02}I0.IMG", n);
        ImgFile night((folder / name).string(), FileUsage::UseMemory, true);
        const auto bitmap = night.GetKMBitmap();
        if (bitmap->Width != NightWidth || bitmap->Height != NightHeight ||
            std::none_of(bitmap->Data.begin(), bitmap->Data.end(), [](uint8_t p) { return p >= 17 && p <= 31; }))
            throw std::runtime_error(name + " is not a 512 x 219 night sky with places for stars");
    }
}

const DemoStepRegistration registration{"skies", 12, &BuildSkies};
const DemoStepRegistration check{"check the skies", 100001, &CheckSkies};

} // namespace

} // namespace km::demo
