// Demo corpses: what each enemy leaves on the ground, drawn from its row of
// the monster table (its figure's size and colour, its kind).
#include "DemoCorpses.h"

#include "DemoCanvas.h"
#include "DemoEnemies.h"
#include "DemoPalette.h"
#include "creatures/enemies/EnemyBasics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;

enum class Remains
{
    Body,  // a person or creature on its back
    Beast, // an animal on its side, legs out
    Fish,
    Bones,
    Rags,
    Rubble,
};

// The first enemy of the table whose corpse is this record.
std::optional<MobileEnemy> EnemyOf(int archive, int record)
{
    for (const MobileEnemy& e : EnemyBasics::Enemies())
    {
        int32_t a = 0, r = 0;
        EnemyBasics::ReverseCorpseTexture(e.CorpseTexture, a, r);
        if (e.CorpseTexture != 0 && a == archive && r == record)
            return e;
    }
    return std::nullopt;
}

Remains RemainsOf(const MobileEnemy& e)
{
    const auto affinity = static_cast<MobileAffinity>(e.Affinity);
    if (e.Behaviour == MobileEnemy::MobileBehaviour::Spectral)
        return Remains::Rags;
    if (affinity == MobileAffinity::Golem)
        return Remains::Rubble;
    if (e.ID == 15 || e.ID == 32 || e.ID == 33) // the skeletal warrior and the liches
        return Remains::Bones;
    if (e.ID == 11) // the razorfin
        return Remains::Fish;
    if (affinity == MobileAffinity::Animal)
        return Remains::Beast;
    return Remains::Body;
}

bool Bleeds(const MobileEnemy& e)
{
    const auto affinity = static_cast<MobileAffinity>(e.Affinity);
    return affinity != MobileAffinity::Undead && affinity != MobileAffinity::Golem;
}

void Line(DemoCanvas& c, int x0, int y0, int x1, int y1, int thick, uint8_t ink)
{
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
    {
        const int x = steps ? x0 + (x1 - x0) * i / steps : x0, y = steps ? y0 + (y1 - y0) * i / steps : y0;
        c.Fill(x, y - thick / 2, 1, thick, ink);
    }
}

// Head to the left, feet to the right, the ground along the bottom row.
void DrawBody(DemoCanvas& c, uint8_t body)
{
    const int w = c.width, h = c.height;
    const int thick = std::max(4, h * 9 / 20), limb = std::max(2, thick * 2 / 5);
    const int top = h - thick; // the body rests on the bottom row
    const uint8_t skin = DemoColour(255, 162, 0), legs = DemoColour(127, 42, 0);
    c.Fill(w * 3 / 5, h - 1 - limb, w * 9 / 25, limb, legs);
    Line(c, w * 3 / 5, h - 1 - limb - 1, w * 23 / 25, top + limb / 2, limb, legs); // a leg drawn up
    c.Fill(w / 5, top, w * 2 / 5, thick, body);
    Line(c, w / 3, top, w / 5, std::max(limb, top - thick), limb, body); // an arm flung out
    c.Ellipse(w * 0.11, top + thick * 0.45, thick * 0.62, thick * 0.62, skin);
}

void DrawBeast(DemoCanvas& c, uint8_t body, bool legs)
{
    const int w = c.width, h = c.height;
    const uint8_t dark = DemoColour(44, 0, 127);
    if (legs)
        for (int k = 0; k < 4; ++k)
            Line(c, w * (30 + 12 * k) / 100, h / 2, w * (34 + 12 * k) / 100, 1, std::max(1, h / 8), body);
    else // a tail fin
        for (int y = 0; y < h; ++y)
            c.Fill(w * 4 / 5 + std::abs(y - h / 2) / 2, y, w / 5 - std::abs(y - h / 2) / 2, 1, body);
    c.Ellipse(w * 0.5, h * 0.66, w * 0.34, h * 0.33, body);
    c.Ellipse(w * 0.13, h * 0.62, w * 0.12, h * 0.28, body);
    c.Set(w * 12 / 100, h * 55 / 100, dark); // the closed eye
}

void DrawBones(DemoCanvas& c, std::optional<uint8_t> robe)
{
    const int w = c.width, h = c.height;
    const uint8_t bone = DemoColour(255, 223, 0), shade = DemoColour(191, 152, 0);
    if (robe)
        c.Ellipse(w * 0.5, h - 1.0, w * 0.3, h * 0.45, *robe);
    // The spine along the ground, the ribs standing from it.
    const int spine = h - 1;
    Line(c, w / 5, spine, w * 3 / 5, spine, 1, bone);
    for (int x = w / 4; x < w / 2; x += 3)
        c.Fill(x, spine - h / 3, 1, h / 3, shade);
    Line(c, w * 3 / 5, spine, w * 19 / 20, spine, 1, bone);
    Line(c, w * 3 / 5, spine, w * 9 / 10, spine - h / 3, 1, bone);
    Line(c, w / 3, spine, w * 2 / 5, 1, 1, bone); // an arm
    const double r = std::max(2.5, h * 0.28);
    c.Ellipse(w * 0.1 + 1, h - r, r, r, bone);
    c.Set(static_cast<int>(w * 0.1 + 1 - r / 2), static_cast<int>(h - r * 1.2), 0); // the eye holes
    c.Set(static_cast<int>(w * 0.1 + 1 + r / 2), static_cast<int>(h - r * 1.2), 0);
}

void DrawRags(DemoCanvas& c, uint8_t cloth)
{
    const int w = c.width, h = c.height;
    const uint8_t fold = DemoColour(44, 0, 127);
    c.Ellipse(w * 0.5, h - 1.0, w * 0.45, h * 0.8, cloth);
    for (int k = 1; k < 5; ++k)
        Line(c, w * k / 5, h - 1, w * k / 5 + (k % 2 ? 3 : -3), h / 2, 1, fold);
}

void DrawRubble(DemoCanvas& c, uint8_t stone)
{
    const int w = c.width, h = c.height;
    const uint8_t edge = DemoColour(44, 0, 127);
    DemoNoise noise(405);
    for (int k = 0; k < 9; ++k)
    {
        const int bw = w / 6 + noise.Below(w / 8 + 1), bh = h / 3 + noise.Below(h / 3 + 1);
        const int x = noise.Below(w - bw), y = h - bh - (k > 5 ? noise.Below(h / 3 + 1) : 0);
        c.FramedBox(x, y, bw, bh, stone, edge);
    }
}

} // namespace

bool DemoCorpses::IsCorpseArchive(int archive)
{
    for (const MobileEnemy& e : EnemyBasics::Enemies())
    {
        int32_t a = 0, r = 0;
        EnemyBasics::ReverseCorpseTexture(e.CorpseTexture, a, r);
        if (e.CorpseTexture != 0 && a == archive)
            return true;
    }
    return false;
}

std::vector<TextureRecordLayout> DemoCorpses::Records(int archive)
{
    int last = 0;
    for (const MobileEnemy& e : EnemyBasics::Enemies())
    {
        int32_t a = 0, r = 0;
        EnemyBasics::ReverseCorpseTexture(e.CorpseTexture, a, r);
        if (e.CorpseTexture != 0 && a == archive)
            last = std::max(last, static_cast<int>(r));
    }
    std::vector<TextureRecordLayout> records;
    for (int r = 0; r <= last; ++r)
        records.push_back(Corpse(archive, r));
    return records;
}

TextureRecordLayout DemoCorpses::Corpse(int archive, int record)
{
    const std::optional<MobileEnemy> enemy = EnemyOf(archive, record);
    const int figure = enemy ? enemy->MaleTexture : archive;
    const int standing = DemoEnemies::HeightOf(figure);
    // The figure laid down: as long as it stood tall, a third as high.
    const int width = std::max(24, standing) / 2 * 2, height = std::max(12, standing * 8 / 25);
    const uint8_t colour = DemoEnemies::BodyColour(figure, 0);
    DemoCanvas c(width, height, 0);
    const Remains remains = enemy ? RemainsOf(*enemy) : Remains::Body;
    if (!enemy || Bleeds(*enemy))
    {
        // The pool of blood, dark at its rim.
        const double depth = std::max(2.5, height * 0.14);
        c.Ellipse(width * 0.55, height - depth * 0.6, width * 0.42, depth, DemoColour(127, 0, 1));
        c.Ellipse(width * 0.55, height - depth * 0.6, width * 0.42 - 1, depth - 1, DemoColour(191, 9, 0));
    }
    switch (remains)
    {
    case Remains::Body: DrawBody(c, colour); break;
    case Remains::Beast: DrawBeast(c, colour, true); break;
    case Remains::Fish: DrawBeast(c, colour, false); break;
    case Remains::Bones: DrawBones(c, enemy->ID == 15 ? std::nullopt : std::optional<uint8_t>(colour)); break;
    case Remains::Rags: DrawRags(c, colour); break;
    case Remains::Rubble: DrawRubble(c, colour); break;
    }
    TextureRecordLayout layout; // one frame: rows coded as the walls' are
    layout.width = static_cast<int16_t>(width);
    layout.height = static_cast<int16_t>(height);
    layout.frames = {c.pixels};
    return layout;
}

} // namespace km::demo
