// Demo faces: a head drawn from ellipses and mirrored strokes, so that both
// eyes, both ears and both brows match (see DemoFace.h).
#include "DemoFace.h"

#include "DemoPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace km::demo {

namespace {

using Kind = DemoFace::Kind;
using Hair = DemoFace::Hair;

// The head's ellipse in pixels; cx lies on a pixel boundary, so that column
// i mirrors onto column 2 cx - 1 - i.
struct Head
{
    int cx;
    double cy, rx, ry;
};

bool Inside(double px, double py, double cx, double cy, double rx, double ry)
{
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Paints every pixel whose centre passes `inside`.
template <class Test>
void Paint(DemoCanvas& canvas, uint8_t ink, Test inside)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (inside(x + 0.5, y + 0.5))
                canvas.Set(x, y, ink);
}

// Which side of the line from a to b the point lies on.
double Side(double px, double py, double ax, double ay, double bx, double by)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool InTriangle(double px, double py, const std::array<double, 6>& t)
{
    const double a = Side(px, py, t[0], t[1], t[2], t[3]);
    const double b = Side(px, py, t[2], t[3], t[4], t[5]);
    const double c = Side(px, py, t[4], t[5], t[0], t[1]);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// A triangle given on the left of the head (x as an offset left of the
// centre line) and its mirror on the right.
void MirroredTriangle(DemoCanvas& canvas, uint8_t ink, const Head& h, std::array<double, 6> t)
{
    std::array<double, 6> left = t, right = t;
    for (int i = 0; i < 6; i += 2)
    {
        left[static_cast<size_t>(i)] = h.cx - t[static_cast<size_t>(i)];
        right[static_cast<size_t>(i)] = h.cx + t[static_cast<size_t>(i)];
    }
    Paint(canvas, ink, [&](double px, double py) { return InTriangle(px, py, left) || InTriangle(px, py, right); });
}

// A w x h block whose left column lies `gap + w` columns left of the centre
// line, and its mirror.
void MirroredBlock(DemoCanvas& canvas, uint8_t ink, const Head& h, int gap, int y, int w, int height)
{
    canvas.Fill(h.cx - gap - w, y, w, height, ink);
    canvas.Fill(h.cx + gap, y, w, height, ink);
}

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

// --- looks ---

DemoFace DemoFace::OfRace(int race, bool female, int index)
{
    using Rgb = std::array<uint8_t, 3>;
    // A skin and its tone one brightness band down (the nose, the ears'
    // hollows, stripes and scales).
    struct Skin
    {
        Rgb tone, shadow;
    };
    struct Race
    {
        Kind kind;
        std::vector<Skin> skins;
        std::vector<Rgb> hairs, eyes;
    };
    // In the order of the head files: Zizaru, Qasirin, Vardan, dark elves,
    // high elves, wood elves, Felkar, Sauren.
    static const std::vector<Race> races = {
        {Kind::Human,
         {{{255, 167, 0}, {191, 107, 0}}, {{191, 131, 0}, {127, 91, 0}}, {{255, 135, 0}, {191, 97, 0}}},
         {{127, 58, 0}, {44, 0, 127}, {191, 61, 0}, {255, 228, 0}},
         {{0, 110, 191}, {127, 28, 0}, {0, 191, 59}}},
        {Kind::Human,
         {{{127, 58, 0}, {127, 28, 0}}, {{127, 28, 0}, {127, 0, 39}}, {{191, 107, 0}, {127, 58, 0}}},
         {{44, 0, 127}, {76, 0, 127}, {127, 0, 39}},
         {{191, 61, 0}, {255, 97, 0}, {0, 127, 29}}},
        {Kind::Human,
         {{{255, 167, 0}, {191, 107, 0}}, {{255, 195, 0}, {191, 131, 0}}, {{255, 135, 0}, {191, 97, 0}}},
         {{255, 228, 0}, {191, 61, 0}, {255, 97, 0}, {127, 58, 0}},
         {{0, 110, 191}, {0, 159, 191}, {0, 191, 59}}},
        {Kind::Elf,
         {{{0, 110, 191}, {0, 64, 127}}, {{0, 81, 127}, {0, 34, 127}}, {{0, 159, 191}, {0, 110, 191}}},
         {{255, 228, 0}, {191, 9, 0}, {44, 0, 127}},
         {{255, 0, 0}, {255, 97, 0}}},
        {Kind::Elf,
         {{{255, 195, 0}, {191, 131, 0}}, {{255, 167, 0}, {191, 107, 0}}, {{191, 131, 0}, {127, 91, 0}}},
         {{127, 58, 0}, {191, 61, 0}, {44, 0, 127}, {255, 97, 0}},
         {{0, 191, 59}, {0, 110, 191}, {130, 0, 191}}},
        {Kind::Elf,
         {{{191, 107, 0}, {127, 58, 0}}, {{191, 131, 0}, {127, 91, 0}}, {{127, 58, 0}, {127, 28, 0}}},
         {{127, 28, 0}, {191, 61, 0}, {0, 127, 29}, {44, 0, 127}},
         {{0, 191, 59}, {255, 195, 0}, {132, 191, 0}}},
        {Kind::Felkar,
         {{{255, 135, 0}, {191, 61, 0}}, {{191, 131, 0}, {127, 58, 0}}, {{255, 167, 0}, {191, 97, 0}}},
         {{127, 28, 0}, {191, 61, 0}, {127, 58, 0}},
         {{0, 191, 59}, {255, 228, 0}, {132, 191, 0}}},
        {Kind::Sauren,
         {{{0, 191, 59}, {0, 127, 29}}, {{0, 191, 129}, {0, 127, 82}}, {{132, 191, 0}, {85, 127, 0}}},
         {{191, 0, 39}, {255, 97, 0}, {130, 0, 191}},
         {{255, 195, 0}, {255, 4, 0}}},
    };
    const Race& r = races[static_cast<size_t>(std::clamp(race, 0, 7))];
    // Each index takes its own mix of skin, hair and eyes: stepping seven
    // mixes at a time (seven shares no factor with any race's count of
    // mixes, 18 to 36) visits every mix before one comes round again.
    const size_t skins = r.skins.size(), hairs = r.hairs.size(), eyes = r.eyes.size();
    const size_t mix = static_cast<size_t>(index) * 7 % (skins * hairs * eyes);
    const Skin& skin = r.skins[mix % skins];
    const Rgb& hair = r.hairs[mix / skins % hairs];
    DemoFace face;
    face.kind = r.kind;
    face.female = female;
    face.skin = DemoColour(skin.tone[0], skin.tone[1], skin.tone[2]);
    face.shade = DemoColour(skin.shadow[0], skin.shadow[1], skin.shadow[2]);
    face.hairColour = DemoColour(hair[0], hair[1], hair[2]);
    face.outline = DemoColour(44, 0, 127);
    // Eyes and lips keep a colour of their own, or they would vanish into
    // the skin or the hair.
    const auto own = [&](std::vector<uint8_t> choices) {
        for (const uint8_t c : choices)
            if (c != face.skin && c != face.shade && c != face.hairColour && c != face.outline)
                return c;
        return choices.back();
    };
    std::vector<uint8_t> irises;
    for (size_t e = 0; e < eyes; ++e)
    {
        const Rgb& c = r.eyes[(mix / (skins * hairs) + e) % eyes];
        irises.push_back(DemoColour(c[0], c[1], c[2]));
    }
    irises.push_back(DemoColour(0, 191, 59));
    irises.push_back(DemoColour(0, 110, 191));
    face.iris = own(irises);
    face.lips = own({female ? DemoColour(191, 0, 39) : DemoColour(127, 0, 39), DemoColour(191, 9, 0),
                     DemoColour(255, 0, 125)});
    face.mouth = index % 3;
    static const std::array<Hair, 5> womens{Hair::Long, Hair::Bun, Hair::Long, Hair::Fringe, Hair::Long};
    static const std::array<Hair, 5> mens{Hair::Short, Hair::Parted, Hair::Fringe, Hair::Receding, Hair::Short};
    face.hair = female ? womens[static_cast<size_t>(index % 5)] : mens[static_cast<size_t>(index % 5)];
    face.beard = !female && r.kind == Kind::Human && index % 4 == 1;
    if (r.kind == Kind::Felkar)
    {
        face.hair = female ? (index % 2 ? Hair::Fringe : Hair::Short) : Hair::Mane;
        face.lips = own({DemoColour(255, 0, 125), DemoColour(191, 0, 39)}); // the nose
    }
    if (r.kind == Kind::Sauren)
        face.hair = Hair::Crest;
    return face;
}

DemoFace DemoFace::Child(bool girl, int index)
{
    DemoFace face = OfRace(index % 3 == 2 ? 1 : 0, girl, index + 2);
    face.child = true;
    face.beard = false;
    face.hair = girl ? Hair::Long : Hair::Fringe;
    face.mouth = 1;
    return face;
}

DemoFace DemoFace::Vampire(int race, bool female)
{
    DemoFace face = OfRace(race, female, 3 * race + (female ? 0 : 1));
    // The pallor of the dead: a cold blue-white over every race.
    face.skin = DemoColour(0, 159, 191);
    face.shade = DemoColour(0, 110, 191);
    face.iris = DemoColour(255, 0, 0);
    face.lips = DemoColour(191, 0, 39);
    face.outline = DemoColour(76, 0, 127);
    face.beard = false;
    face.fangs = true;
    face.mouth = 0;
    return face;
}

DemoFace DemoFace::Werewolf()
{
    DemoFace face;
    face.kind = Kind::Wolf;
    face.hair = Hair::Mane;
    face.skin = DemoColour(127, 91, 0);
    face.shade = DemoColour(191, 131, 0); // the lighter muzzle
    face.hairColour = DemoColour(127, 58, 0);
    face.iris = DemoColour(255, 195, 0);
    face.lips = DemoColour(191, 0, 39);
    face.outline = DemoColour(44, 0, 127);
    face.fangs = true;
    return face;
}

DemoFace DemoFace::Wereboar()
{
    DemoFace face;
    face.kind = Kind::Boar;
    face.hair = Hair::Crest;
    face.skin = DemoColour(127, 58, 0);
    face.shade = DemoColour(255, 0, 125); // the snout
    face.hairColour = DemoColour(127, 28, 0);
    face.iris = DemoColour(255, 97, 0);
    face.lips = DemoColour(127, 0, 39);
    face.outline = DemoColour(44, 0, 127);
    face.fangs = true;
    return face;
}

// --- drawing ---

namespace {

void DrawHairBehind(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    if (f.hair == Hair::Long)
        // Down past the chin, widening a little to the ends.
        Paint(c, f.hairColour, [&](double px, double py) {
            const double down = (py - h.cy) / h.ry;
            return (py >= h.cy - h.ry * 0.3 && Inside(px, py, h.cx, h.cy, h.rx * 1.22, h.ry * 1.1)) ||
                   (down >= 0 && down <= 1.4 && std::fabs(px - h.cx) <= h.rx * (1.12 + 0.15 * down));
        });
    if (f.hair == Hair::Mane)
        Paint(c, f.hairColour, [&](double px, double py) {
            // A ragged ring: the outer rows lose every third pixel.
            const bool outer = !Inside(px, py, h.cx, h.cy + h.ry * 0.1, h.rx * 1.35, h.ry * 1.18);
            const int x = static_cast<int>(px), y = static_cast<int>(py);
            return Inside(px, py, h.cx, h.cy + h.ry * 0.1, h.rx * 1.52, h.ry * 1.3) &&
                   !(outer && (x + 2 * y) % 3 == 0);
        });
    if (f.hair == Hair::Bun)
        c.Ellipse(h.cx, h.cy - h.ry * 1.15, h.rx * 0.45, h.ry * 0.28, f.hairColour);
}

void DrawNeck(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    const int half = std::max(2, Round(h.rx * (f.kind == Kind::Boar || f.kind == Kind::Wolf ? 0.6 : 0.42)));
    const int top = Round(h.cy + h.ry * 0.55);
    c.Fill(h.cx - half, top, 2 * half, c.height - top, f.skin);
    // The chin's shadow on the neck.
    c.Fill(h.cx - half, Round(h.cy + h.ry), 2 * half, 1, f.shade);
}

void DrawEars(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    const double rx = h.rx, ry = h.ry;
    switch (f.kind)
    {
    case Kind::Human:
        c.Ellipse(h.cx - rx * 0.98, h.cy + ry * 0.04, rx * 0.2, ry * 0.2, f.skin);
        c.Ellipse(h.cx + rx * 0.98, h.cy + ry * 0.04, rx * 0.2, ry * 0.2, f.skin);
        break;
    case Kind::Elf:
        MirroredTriangle(c, f.skin, h,
                         {rx * 0.85, h.cy - ry * 0.3, rx * 0.85, h.cy + ry * 0.22, rx * 1.5, h.cy - ry * 0.62});
        break;
    case Kind::Felkar:
    case Kind::Wolf:
    {
        const double tip = f.kind == Kind::Wolf ? 1.5 : 1.32;
        MirroredTriangle(c, f.skin, h,
                         {rx * 0.2, h.cy - ry * 0.8, rx * 0.95, h.cy - ry * 0.4, rx * 0.72, h.cy - ry * tip});
        MirroredTriangle(c, f.shade, h,
                         {rx * 0.42, h.cy - ry * 0.8, rx * 0.78, h.cy - ry * 0.6, rx * 0.7, h.cy - ry * (tip - 0.2)});
        break;
    }
    case Kind::Boar:
        MirroredTriangle(c, f.skin, h,
                         {rx * 0.55, h.cy - ry * 0.75, rx * 0.98, h.cy - ry * 0.3, rx * 1.45, h.cy - ry * 0.95});
        break;
    case Kind::Sauren:
        // The women's fins behind the jaw.
        if (f.female)
            MirroredTriangle(c, f.hairColour, h,
                             {rx * 0.8, h.cy - ry * 0.35, rx * 0.8, h.cy + ry * 0.35, rx * 1.4, h.cy - ry * 0.05});
        break;
    }
}

void DrawHairOnTop(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    const double rx = h.rx, ry = h.ry, cy = h.cy;
    const auto head = [&](double px, double py) { return Inside(px, py, h.cx, cy, rx, ry); };
    const auto volume = [&](double px, double py) { return Inside(px, py, h.cx, cy - ry * 0.06, rx * 1.1, ry * 1.08); };
    switch (f.hair)
    {
    case Hair::Short:
    case Hair::Bun:
        Paint(c, f.hairColour, [&](double px, double py) {
            return volume(px, py) && (py < cy - ry * 0.45 || (!head(px, py) && py < cy - ry * 0.12));
        });
        break;
    case Hair::Fringe:
        Paint(c, f.hairColour, [&](double px, double py) {
            const double jag = static_cast<int>(px) % 2 == 0 ? 0.0 : ry * 0.06;
            return volume(px, py) && (py < cy - ry * 0.3 + jag || (!head(px, py) && py < cy));
        });
        break;
    case Hair::Parted:
        Paint(c, f.hairColour, [&](double px, double py) {
            const double line = cy - ry * (0.42 + 0.22 * (px - h.cx) / rx);
            return volume(px, py) && (py < line || (!head(px, py) && py < cy - ry * 0.1));
        });
        break;
    case Hair::Long:
        Paint(c, f.hairColour, [&](double px, double py) {
            // Parted in the middle, falling lower at the temples.
            const double line = cy - ry * (0.62 - 0.4 * std::fabs(px - h.cx) / rx);
            return volume(px, py) && (py < line || !head(px, py));
        });
        break;
    case Hair::Receding:
        // High on the brow, lower at the temples.
        Paint(c, f.hairColour, [&](double px, double py) {
            const double line = cy - ry * (0.8 - 0.45 * std::fabs(px - h.cx) / rx);
            return volume(px, py) && (py < line || (!head(px, py) && py < cy - ry * 0.1));
        });
        break;
    case Hair::Mane:
        // A tuft on the brow.
        MirroredTriangle(c, f.hairColour, h, {0.0, cy - ry * 1.02, rx * 0.5, cy - ry * 0.88, 0.0, cy - ry * 0.55});
        break;
    case Hair::Crest:
        // A ridge of spikes along the crown.
        for (int x = h.cx - Round(rx * 0.55); x < h.cx + Round(rx * 0.55); ++x)
        {
            const double high = f.female ? 1.12 : 1.3; // the men's crest stands taller
            const int top = Round(cy - ry * ((x - h.cx) % 2 == 0 ? high : high - 0.18));
            c.Fill(x, top, 1, Round(cy - ry * 0.6) - top, f.hairColour);
        }
        break;
    }
}

// Stripes of a felkar, scales of a sauren, the muzzles and snouts.
void DrawMarkings(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    const double rx = h.rx, ry = h.ry, cy = h.cy;
    if (f.kind == Kind::Felkar)
    {
        const int top = Round(cy - ry * 0.78), length = std::max(2, Round(ry * 0.3));
        c.Fill(h.cx - 1, top, 2, length, f.shade);
        MirroredBlock(c, f.shade, h, Round(rx * 0.35), top + 1, 1, length - 1);
        MirroredBlock(c, f.shade, h, Round(rx * 0.72), Round(cy + ry * 0.12), Round(rx * 0.22), 1);
        MirroredBlock(c, f.shade, h, Round(rx * 0.68), Round(cy + ry * 0.3), Round(rx * 0.22), 1);
        // The muzzle: a lighter snout with a nose on top.
        c.Ellipse(h.cx, cy + ry * 0.42, rx * 0.48, ry * 0.3, DemoColour(255, 228, 0));
        MirroredTriangle(c, f.lips, h, {0.0, cy + ry * 0.12, rx * 0.22, cy + ry * 0.12, 0.0, cy + ry * 0.3});
    }
    if (f.kind == Kind::Sauren)
        Paint(c, f.shade, [&](double px, double py) {
            const int x = static_cast<int>(px), y = static_cast<int>(py);
            const int mx = x < h.cx ? 2 * h.cx - 1 - x : x; // mirrored, so both cheeks match
            return Inside(px, py, h.cx, cy, rx * 0.95, ry * 0.95) && y % 3 == 0 && (mx + y) % 4 == 0 &&
                   std::fabs(py - (cy - ry * 0.06)) > ry * 0.2;
        });
    if (f.kind == Kind::Wolf)
    {
        c.Ellipse(h.cx, cy + ry * 0.38, rx * 0.55, ry * 0.45, f.shade);
        c.Fill(h.cx - 2, Round(cy + ry * 0.1), 4, 2, f.outline);
    }
    if (f.kind == Kind::Boar)
    {
        c.Ellipse(h.cx, cy + ry * 0.32, rx * 0.45, ry * 0.3, f.shade);
        MirroredBlock(c, f.outline, h, 1, Round(cy + ry * 0.3), 1, 2);
        // Tusks curving up from the corners of the mouth.
        MirroredBlock(c, DemoColour(255, 228, 0), h, Round(rx * 0.5), Round(cy + ry * 0.45), 1, Round(ry * 0.25));
    }
}

void DrawFeatures(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    const double rx = h.rx, ry = h.ry, cy = h.cy;
    const bool beast = f.kind == Kind::Felkar || f.kind == Kind::Sauren || f.kind == Kind::Wolf || f.kind == Kind::Boar;
    // The eyes: the iris with a dark pupil (a slit for beasts).
    const int eyeW = std::max(2, Round(rx * (f.child ? 0.36 : 0.3)));
    const int eyeH = std::max(2, Round(ry * (f.child ? 0.2 : 0.15)));
    const int gap = std::max(1, Round(rx * (f.kind == Kind::Boar ? 0.3 : 0.2)));
    const int eyeTop = Round(cy - ry * (f.child ? 0.0 : 0.08) - eyeH / 2.0);
    MirroredBlock(c, f.iris, h, gap, eyeTop, eyeW, eyeH);
    const int pupilW = eyeW >= 4 && !beast ? 2 : 1;
    const int pupilGap = gap + (eyeW - pupilW) / 2;
    MirroredBlock(c, f.outline, h, pupilGap, eyeTop + (beast ? 0 : eyeH / 2), pupilW, beast ? eyeH : (eyeH + 1) / 2);
    if (!beast)
        MirroredBlock(c, f.hairColour, h, gap, eyeTop - 2, eyeW + 1, 1); // the brows
    if (f.female && !beast)
        MirroredBlock(c, f.outline, h, gap + eyeW, eyeTop - 1, 1, 1); // the lashes at the outer corners
    if (!beast)
    {
        // The nose: its bridge in shadow on the right, its tip across.
        const int tip = Round(cy + ry * 0.24);
        c.Fill(h.cx, eyeTop + eyeH, 1, std::max(1, tip - eyeTop - eyeH), f.shade);
        c.Fill(h.cx - 2, tip, 4, 1, f.shade);
    }
    if (f.kind == Kind::Sauren)
        MirroredBlock(c, f.outline, h, 1, Round(cy + ry * 0.22), 1, 1); // nostrils

    // The mouth.
    const int mouthY = Round(cy + ry * (beast ? 0.62 : 0.5));
    int half = std::max(2, Round(rx * (f.mouth == 2 ? 0.24 : 0.36)));
    if (f.kind == Kind::Sauren || f.kind == Kind::Wolf)
        half = Round(rx * 0.6);
    if (f.beard)
    {
        // Along the jaw and over the chin, the cheeks and the lips left bare.
        Paint(c, f.hairColour, [&](double px, double py) {
            return py > cy + ry * 0.25 && (std::fabs(px - h.cx) > rx * 0.62 || py > mouthY + 1.5) &&
                   Inside(px, py, h.cx, cy + ry * 0.04, rx * 1.04, ry * 1.04);
        });
        c.Fill(h.cx - half - 1, mouthY - 1, 2 * half + 2, 1, f.hairColour); // the moustache
    }
    const uint8_t mouth = beast && f.kind != Kind::Boar ? f.outline : f.lips;
    c.Fill(h.cx - half, mouthY, 2 * half, 1, mouth);
    if (f.mouth == 1 || beast)
        MirroredBlock(c, mouth, h, half, mouthY - 1, 1, 1); // the corners turned up
    if (!f.child && !beast && ry >= 15)
        c.Fill(h.cx - half + 1, mouthY + 1, 2 * half - 2, 1, f.lips); // a fuller lower lip
    if (f.fangs && f.kind != Kind::Boar)
        MirroredBlock(c, DemoColour(255, 228, 0), h, half - 2, mouthY + 1, 1, 1);
}

// The hair that falls behind the head, and the neck.
void DrawBack(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    DrawHairBehind(c, f, h);
    DrawNeck(c, f, h);
}

void DrawFront(DemoCanvas& c, const DemoFace& f, const Head& h)
{
    DrawEars(c, f, h);
    c.Ellipse(h.cx, h.cy, h.rx * (f.kind == Kind::Boar ? 1.1 : 1.0), h.ry, f.skin);
    DrawMarkings(c, f, h);
    DrawHairOnTop(c, f, h);
    DrawFeatures(c, f, h);
}

// Rings the drawn shape: every clear pixel beside a drawn one.
void Outline(DemoCanvas& c, uint8_t ink)
{
    const DemoCanvas before = c;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            if (before.At(x, y) != 0)
                continue;
            const bool beside = (x > 0 && before.At(x - 1, y) != 0) || (x + 1 < c.width && before.At(x + 1, y) != 0) ||
                                (y > 0 && before.At(x, y - 1) != 0) || (y + 1 < c.height && before.At(x, y + 1) != 0);
            if (beside)
                c.Set(x, y, ink);
        }
}

} // namespace

void DemoFace::Draw(DemoCanvas& canvas, int cx, int cy, int rx, int ry) const
{
    const Head head{cx, static_cast<double>(cy), static_cast<double>(rx), static_cast<double>(ry)};
    DrawBack(canvas, *this, head);
    DrawFront(canvas, *this, head);
    Outline(canvas, outline);
}

void DemoFace::DrawBust(DemoCanvas& canvas, uint8_t clothes, uint8_t backdrop) const
{
    const int w = canvas.width, h = canvas.height;
    const Head head{w / 2, h * 0.43, w * 0.22, h * 0.27};
    DrawBack(canvas, *this, head);
    // The shoulders, with a neckline open to the throat.
    canvas.Ellipse(w / 2.0, h * 1.02, w * 0.47, h * 0.24, clothes);
    Paint(canvas, skin, [&](double px, double py) {
        return py >= h * 0.78 && InTriangle(px, py, {w * 0.42, h * 0.78, w * 0.58, h * 0.78, w * 0.5, h * 0.9});
    });
    DrawFront(canvas, *this, head);
    Outline(canvas, outline);
    for (uint8_t& pixel : canvas.pixels)
        if (pixel == 0)
            pixel = backdrop;
}

} // namespace km::demo
