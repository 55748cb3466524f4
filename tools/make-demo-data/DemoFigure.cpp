// Demo standing people (see DemoFigure.h): the body is painted column by
// column about the middle of the canvas, so that both sides match; the
// head is a DemoFace drawn on a canvas of its own that ends at the
// shoulders, laid over the body, and the headgear goes over the head.
#include "DemoFigure.h"

#include "DemoPalette.h"

#include <cmath>
#include <cstdlib>

namespace km::demo {

namespace {

using Clothes = DemoFigure::Clothes;
using Headgear = DemoFigure::Headgear;
using Held = DemoFigure::Held;

constexpr double Middle = DemoFigure::Width / 2.0;

// Where the parts of a grown person or a child lie, in rows and in columns
// from the middle.
struct Build
{
    double headY, rx, ry;
    int shoulders, belt, hips, feet;
    double torso;           // half the width of the chest
    double armIn, armOut;   // the sleeves' inner and outer edge
};

Build BuildOf(bool child)
{
    if (child)
        return {37.5, 6, 7, 45, 58, 64, DemoFigure::Height - 1, 7, 7, 10};
    return {10, 7, 8, 19, 38, 47, DemoFigure::Height - 1, 10, 10, 14};
}

double Across(int x)
{
    return std::fabs(x + 0.5 - Middle);
}

bool InEllipse(double px, double py, double cx, double cy, double rx, double ry)
{
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Half the width of the garment at row y (0 where it does not reach).
double GarmentHalfWidth(const DemoFigure& f, const Build& b, int y)
{
    if (y < b.shoulders)
        return 0;
    if (y == b.shoulders)
        return b.torso - 2;
    if (y <= b.belt)
        return b.torso - 1.5 * (y - b.shoulders) / (b.belt - b.shoulders);
    const double waist = b.torso - 1.5;
    const int length = b.feet - 1 - b.belt;
    switch (f.clothes)
    {
    case Clothes::Robe:
        return y < b.feet - 1 ? waist + 3.5 * (y - b.belt) / length : 0;
    case Clothes::Gown:
        return y < b.feet - 1 ? waist + 6.5 * std::sqrt(static_cast<double>(y - b.belt) / length) : 0;
    case Clothes::Armour:
    case Clothes::Tunic:
    case Clothes::Apron:
        return y <= b.hips ? waist + 1.0 * (y - b.belt) / (b.hips - b.belt) : 0;
    }
    return 0;
}

void PaintBody(DemoCanvas& c, const DemoFigure& f, const Build& b)
{
    const uint8_t skin = f.face.skin;
    const uint8_t boots = DemoColour(127, 28, 0);
    const uint8_t brass = DemoColour(191, 131, 0);
    const bool armour = f.clothes == Clothes::Armour;
    const bool long_ = f.clothes == Clothes::Robe || f.clothes == Clothes::Gown;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            const double d = Across(x);
            const bool right = x + 0.5 > Middle;
            uint8_t ink = 0;
            // The cloak hangs behind everything, widening to the calves.
            if (f.cloak != 0 && y >= b.shoulders && y < b.feet - 4 &&
                d < b.torso + 1 + 4.0 * (y - b.shoulders) / (b.feet - b.shoulders))
                ink = f.cloak;
            // Legs, and the boots at their feet; a lifted foot ends higher.
            const int lifted = (right ? -f.stride : f.stride) > 0 ? 3 : 0;
            const int foot = b.feet - lifted;
            if (y > b.hips - 1 && y <= foot && d >= 1.5 && d < (y >= foot - 2 ? 8.0 : 7.0))
                ink = y >= foot - 5 ? boots : armour ? brass : f.hose;
            const double half = GarmentHalfWidth(f, b, y);
            if (d < half)
            {
                ink = armour ? (d < 5 && y > b.shoulders + 2 ? f.coat : brass) : f.coat;
                if (y >= b.belt && y < b.belt + 2)
                    ink = f.trim;
                if (long_ && y >= b.feet - 3)
                    ink = f.trim; // the hem
            }
            // A long garment lets the toes show.
            if (long_ && y >= b.feet - 1 && d >= 1.5 && d < 7.5)
                ink = boots;
            // The apron, from the chest to the thighs.
            if (f.clothes == Clothes::Apron && d < 6.5 && y >= b.shoulders + 8 && y < b.hips + 9)
                ink = f.trim;
            // Sleeves and hands; the right arm may lie across the body.
            // A swinging arm: its hand rides two rows higher as it goes forward.
            const int swing = (right ? f.stride : -f.stride) > 0 ? 2 : 0;
            const int wrist = b.hips - 2 - swing;
            const bool handDown = y >= wrist && y < wrist + 4 && d >= b.armIn + 0.5 && d < b.armOut - 0.5;
            const bool sleeveDown = y > b.shoulders && y < wrist && d >= b.armIn && d < b.armOut;
            const bool across = f.reach >= 0 && right;
            if (!across && (sleeveDown || handDown))
                ink = sleeveDown ? (armour ? brass : f.coat) : skin;
            if (across)
            {
                const int elbow = b.belt - 6;
                const double upper = y > b.shoulders && y < elbow && d >= b.armIn && d < b.armOut;
                const double reachTo = b.armOut + f.reach;
                const bool forearm = y >= elbow && y < elbow + 4 && d >= b.armIn && d < reachTo;
                const bool hand = y >= elbow - 1 && y < elbow + 5 && d >= reachTo && d < reachTo + 3;
                if (upper || forearm)
                    ink = armour ? brass : f.coat;
                if (hand)
                    ink = f.trim; // the rag in the hand
            }
            if (ink != 0)
                c.Set(x, y, ink);
        }
    // A necklace: a V of the trim's colour from the collar bones.
    if (f.chain)
        for (int i = 0; i < 6; ++i)
        {
            const int y = b.shoulders + 1 + i;
            const int off = 6 - i;
            c.Set(static_cast<int>(Middle) - off, y, f.trim);
            c.Set(static_cast<int>(Middle) + off - 1, y, f.trim);
        }
    // A sash from the left shoulder to the right hip.
    if (f.sash)
        for (int y = b.shoulders + 1; y < b.belt; ++y)
        {
            const double t = static_cast<double>(y - b.shoulders) / (b.belt - b.shoulders);
            const int x = static_cast<int>(Middle - b.torso + 2 + t * (2 * b.torso - 5));
            c.Fill(x, y, 3, 1, f.trim);
        }
}

void PaintHeld(DemoCanvas& c, const DemoFigure& f, const Build& b)
{
    const uint8_t wood = DemoColour(127, 58, 0);
    const int hand = static_cast<int>(Middle + b.armOut); // the column right of the right hand
    switch (f.held)
    {
    case Held::Nothing: break;
    case Held::Staff:
        c.Fill(hand, b.shoulders - 8, 2, b.feet - b.shoulders + 9, wood);
        c.Fill(hand - 1, b.shoulders - 10, 4, 3, f.trim); // its knob
        c.Fill(hand - 4, b.hips - 2, 3, 4, f.face.skin); // the hand round it
        break;
    case Held::Lantern:
    {
        const uint8_t flame = DemoColour(255, 228, 0);
        c.Fill(hand - 3, b.hips + 2, 1, 3, wood);               // its bail
        c.Fill(hand - 5, b.hips + 5, 5, 7, DemoColour(127, 0, 1)); // its frame
        c.Fill(hand - 4, b.hips + 6, 3, 5, flame);              // its light
        break;
    }
    case Held::Book:
    {
        const uint8_t cover = DemoColour(127, 0, 1), pages = DemoColour(255, 228, 0);
        const int top = b.belt - 8;
        c.Fill(static_cast<int>(Middle) - 5, top, 10, 8, cover);
        c.Fill(static_cast<int>(Middle) - 4, top + 1, 8, 1, pages);
        // Both hands hold it at its lower corners.
        c.Fill(static_cast<int>(Middle) - 7, top + 5, 3, 3, f.face.skin);
        c.Fill(static_cast<int>(Middle) + 4, top + 5, 3, 3, f.face.skin);
        break;
    }
    }
}

void PaintHeadgear(DemoCanvas& c, const DemoFigure& f, const Build& b)
{
    const double cy = b.headY, rx = b.rx, ry = b.ry;
    const uint8_t gold = DemoColour(255, 195, 0), jewel = DemoColour(255, 0, 0), brass = DemoColour(191, 131, 0);
    const uint8_t hat = f.hat != 0 ? f.hat : f.coat;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            const double px = x + 0.5, py = y + 0.5, d = std::fabs(px - Middle);
            bool paint = false;
            uint8_t ink = hat;
            switch (f.headgear)
            {
            case Headgear::Bare: break;
            case Headgear::Hood:
            {
                // The cowl round the head, its point above, falling to the
                // shoulders; the face shows through its opening.
                const bool cowl = InEllipse(px, py, Middle, cy - ry * 0.05, rx * 1.32, ry * 1.22) ||
                                  (py > cy && py < b.shoulders + 1 && d < rx * 1.32 + (py - cy) * 0.35);
                const bool tip = py < cy - ry * 0.8 && py > cy - ry * 1.6 && d < (py - (cy - ry * 1.6)) * 0.9;
                const bool opening = InEllipse(px, py, Middle, cy + ry * 0.18, rx * 0.86, ry * 0.9);
                paint = (cowl || tip) && !opening;
                break;
            }
            case Headgear::Cap:
                paint = (py > cy - ry * 1.12 && py < cy - ry * 0.5 && d < rx * 1.1) ||
                        (py >= cy - ry * 0.62 && py < cy - ry * 0.5 + 1 && d < rx * 1.4);
                break;
            case Headgear::Helmet:
                ink = f.hat != 0 ? f.hat : brass;
                paint = (InEllipse(px, py, Middle, cy - ry * 0.05, rx * 1.14, ry * 1.12) && py < cy - ry * 0.38) ||
                        (py >= cy - ry * 0.4 && py < cy + ry * 0.2 && d < 1.0);
                break;
            case Headgear::Crown:
            {
                ink = gold;
                const double band = cy - ry * 1.0;
                const bool ring = py > band - 2 && py < band + 1 && d < rx * 0.85;
                const bool points = py > band - 5 && py <= band - 2 &&
                                    (d < 1.0 || std::fabs(d - rx * 0.62) < 1.0);
                paint = ring || points;
                if (ring && d < 1.0)
                    ink = jewel;
                break;
            }
            case Headgear::Circlet:
                ink = std::fabs(d) < 1.0 ? jewel : gold;
                paint = py > cy - ry * 0.62 && py < cy - ry * 0.62 + 1 && d < rx * 0.98;
                break;
            }
            if (paint)
                c.Set(x, y, ink);
        }
}

// Rings the figure: every clear pixel beside a drawn pixel that is not
// itself the ring (the head comes ringed already).
void Ring(DemoCanvas& c, uint8_t ink)
{
    const DemoCanvas before = c;
    const auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < c.width && y < c.height && before.At(x, y) != 0 && before.At(x, y) != ink;
    };
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (before.At(x, y) == 0 && (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)))
                c.Set(x, y, ink);
}

} // namespace

DemoCanvas DemoFigure::Draw() const
{
    const Build b = BuildOf(child);
    DemoCanvas canvas(Width, Height, 0);
    // A cloak and a staff stand behind the body.
    PaintBody(canvas, *this, b);
    if (held == Held::Staff || held == Held::Lantern)
        PaintHeld(canvas, *this, b);
    // The head, its neck ending at the shoulders.
    DemoCanvas head(Width, b.shoulders, 0);
    face.Draw(head, static_cast<int>(Middle), static_cast<int>(std::lround(b.headY)), static_cast<int>(b.rx),
              static_cast<int>(b.ry));
    for (int y = 0; y < head.height; ++y)
        for (int x = 0; x < head.width; ++x)
        {
            uint8_t ink = head.At(x, y);
            // From behind, hair covers the head but for its outline.
            if (back && ink != 0 && ink != face.outline && InEllipse(x + 0.5, y + 0.5, Middle, b.headY, b.rx, b.ry))
                ink = face.hairColour;
            if (ink != 0)
                canvas.Set(x, y, ink);
        }
    PaintHeadgear(canvas, *this, b);
    if (held == Held::Book && !back)
        PaintHeld(canvas, *this, b);
    Ring(canvas, face.outline);
    return canvas;
}

} // namespace km::demo
