// Procedural stone, timber, plaster, planks, grass, dirt and cobbles (see DemoSurfaces.h).
#include "DemoSurfaces.h"

#include "DemoCanvas.h"
#include "DemoPalette.h"

#include <array>

namespace km::demo {

namespace {

constexpr int Size = 64;

// Three shades of one material, lightest first.
struct Shades
{
    uint8_t light, mid, dark;
};

Shades Stone(int archive)
{
    // Sandstone, ochre or brown stone by archive.
    static const std::array<Shades, 3> kinds{{
        {DemoColour(191, 152, 0), DemoColour(127, 107, 0), DemoColour(127, 58, 0)},
        {DemoColour(191, 127, 0), DemoColour(127, 91, 0), DemoColour(127, 42, 0)},
        {DemoColour(181, 191, 0), DemoColour(114, 127, 0), DemoColour(127, 75, 0)},
    }};
    return kinds[static_cast<size_t>(archive % 3)];
}

Shades Timber() { return {DemoColour(127, 61, 0), DemoColour(127, 42, 0), DemoColour(127, 12, 0)}; }

// Courses of stones with dark mortar; every other course shifted by half a stone.
void Courses(DemoCanvas& c, const Shades& s, int courseHeight, int stoneWidth, uint32_t seed)
{
    DemoNoise noise(seed);
    c.Fill(0, 0, Size, Size, s.dark);
    for (int top = 0, row = 0; top < Size; top += courseHeight, ++row)
    {
        const int shift = row % 2 ? stoneWidth / 2 : 0;
        for (int left = -shift; left < Size; left += stoneWidth)
        {
            const uint8_t face = noise.Below(3) == 0 ? s.light : s.mid;
            c.Fill(left + 1, top + 1, stoneWidth - 1, courseHeight - 1, face);
            c.Fill(left + 1, top + 1, stoneWidth - 1, 1, s.light); // lit upper edge
        }
    }
    c.Speckle(0, 0, Size, Size, s.dark, 23, seed + 1);
}

void Planks(DemoCanvas& c, int plankWidth, uint32_t seed)
{
    const Shades wood = Timber();
    DemoNoise noise(seed);
    for (int left = 0; left < Size; left += plankWidth)
    {
        c.Fill(left, 0, plankWidth, Size, noise.Below(2) ? wood.light : wood.mid);
        c.Fill(left, 0, 1, Size, wood.dark); // the joint
        for (int y = 0; y < Size; ++y)      // grain
            if (noise.Below(4) == 0)
                c.Set(left + 1 + noise.Below(plankWidth - 1), y, wood.mid);
    }
}

// Slate: rows of overlapping tiles, each row's joints half a tile on, the
// lower edge of each tile in shadow.
void Slate(DemoCanvas& c, uint32_t seed)
{
    const Shades slate{DemoColour(0, 100, 191), DemoColour(0, 64, 127), DemoColour(0, 20, 100)};
    DemoNoise noise(seed);
    c.Fill(0, 0, Size, Size, slate.dark);
    for (int top = 0, row = 0; top < Size; top += 8, ++row)
    {
        const int shift = row % 2 ? 6 : 0;
        for (int left = -shift; left < Size; left += 12)
        {
            c.Fill(left + 1, top, 11, 7, noise.Below(4) == 0 ? slate.light : slate.mid);
            c.Fill(left + 1, top + 6, 11, 1, slate.dark);
        }
    }
    c.Speckle(0, 0, Size, Size, slate.light, 31, seed + 1);
}

// Thatch: straw laid in courses, streaked along the fall of the roof, each
// course's lower edge a dark line of bound ends.
void Thatch(DemoCanvas& c, uint32_t seed)
{
    // Weathered straw, browner than the plaster beside it.
    const Shades straw{DemoColour(191, 152, 0), DemoColour(191, 110, 0), DemoColour(127, 42, 0)};
    DemoNoise noise(seed);
    c.Fill(0, 0, Size, Size, straw.mid);
    for (int x = 0; x < Size; ++x)
    {
        const uint8_t streak = noise.Below(3) == 0 ? straw.light : (noise.Below(4) == 0 ? straw.dark : straw.mid);
        for (int y = noise.Below(8); y < Size; y += 3 + noise.Below(6))
            c.Fill(x, y, 1, 2 + noise.Below(4), streak);
    }
    for (int y = 15; y < Size; y += 16)
        c.Fill(0, y, Size, 1, straw.dark);
}

bool IsRoofArchive(int archive)
{
    const int set = archive % 100;
    return set == 69 || set == 70;
}

} // namespace

std::vector<uint8_t> WallSurface(int archive, int record)
{
    DemoCanvas c(Size, Size, 0);
    const uint32_t seed = static_cast<uint32_t>(archive * 64 + record);
    if (IsRoofArchive(archive))
    {
        // A roof archive: slate on even records, thatch on odd ones.
        if (record % 2 == 0)
            Slate(c, seed);
        else
            Thatch(c, seed);
        return c.pixels;
    }
    const Shades stone = Stone(archive);
    switch (record % 6)
    {
    case 0:
    case 3:
        Courses(c, stone, 8, 16, seed);
        break;
    case 1:
    {
        // Plaster panels between dark beams: posts, a sill and a brace.
        const Shades wood = Timber();
        c.Fill(0, 0, Size, Size, DemoColour(255, 223, 0));
        c.Speckle(0, 0, Size, Size, DemoColour(191, 176, 0), 7, seed);
        for (const int x : {0, 30, 60})
            c.Fill(x, 0, 4, Size, wood.mid);
        for (const int y : {0, 30, 60})
            c.Fill(0, y, Size, 4, wood.mid);
        for (int i = 0; i < 26; ++i)
            c.Fill(34 + i, 34 + i, 3, 1, wood.dark);
        break;
    }
    case 2:
        Planks(c, 8, seed);
        break;
    case 4:
        Courses(c, stone, 16, 32, seed);
        break;
    default:
    {
        // A door of planks with iron bands and studs.
        Planks(c, 8, seed);
        const uint8_t iron = DemoColour(0, 4, 127);
        for (const int y : {10, 50})
        {
            c.Fill(0, y, Size, 3, iron);
            for (int x = 4; x < Size; x += 8)
                c.Set(x, y + 1, DemoColour(191, 191, 191));
        }
        break;
    }
    }
    return c.pixels;
}

std::vector<uint8_t> GroundSurface(int archive, int record)
{
    DemoCanvas c(Size, Size, 0);
    const uint32_t seed = static_cast<uint32_t>(archive * 64 + record + 13);
    const uint8_t grass = DemoColour(0, 127, 27), grassLight = DemoColour(62, 191, 0), grassDark = DemoColour(0, 100, 30);
    const uint8_t dirt = DemoColour(127, 61, 0), dirtLight = DemoColour(127, 91, 0), dirtDark = DemoColour(127, 28, 0);
    switch (record % 4)
    {
    case 0:
        c.Fill(0, 0, Size, Size, grass);
        c.Speckle(0, 0, Size, Size, grassLight, 4, seed);
        c.Speckle(0, 0, Size, Size, grassDark, 5, seed + 1);
        break;
    case 1:
        c.Fill(0, 0, Size, Size, dirt);
        c.Speckle(0, 0, Size, Size, dirtLight, 4, seed);
        c.Speckle(0, 0, Size, Size, dirtDark, 6, seed + 1);
        break;
    case 2:
        Courses(c, {DemoColour(191, 152, 0), DemoColour(127, 107, 0), DemoColour(127, 42, 0)}, 8, 8, seed); // cobbles
        break;
    default:
        c.Fill(0, 0, Size, Size, grass);
        c.Speckle(0, 0, Size, Size, grassLight, 5, seed);
        c.Speckle(0, 0, Size, Size, dirt, 3, seed + 1);
        c.Speckle(0, 0, Size, Size, dirtLight, 6, seed + 2);
        break;
    }
    return c.pixels;
}

} // namespace km::demo
