// Demo enemy sprites: a figure of the archive's colour whose arms swing
// with the frame, one size per kind of creature.
#include "DemoEnemies.h"

#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoPalette.h"
#include "classic_data/images/TextureFile.h"
#include "creatures/enemies/EnemyBasics.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;
constexpr int guardArchive = 399;
constexpr int seducerArchive = 284;
// Least number of frames in a record. Frames starts from it, so a record that no attack sequence
// reaches still has a full arm swing.
constexpr int moveFrames = 4;

// Heights in pixels by archive: small animals, flyers, people and the
// large kinds (a dragonling is 2.4 high, a giant 3.2).
int Height(int archive)
{
    // Only kinds that differ from a person's 76 pixels are listed. Any other archive, the class
    // enemies' 475-490 among them, takes the default.
    switch (archive)
    {
    case 255: return 24;           // rat
    case 258: return 32;           // giant bat
    case 256: case 261: return 40; // imp, spider
    case 266: case 275: return 48; // razorfin, scorpion
    case 260: case 268: case 294: case 296: return 64;
    case 257: case 265: case 297: return 72;
    case 259: return 80;           // bear
    case 263: case 264: case 269: case 277: return 84;
    case 289: case 295: return 96; // dragonlings
    case 290: case 291: case 292: case 293: return 100; // kollos
    case 271: return 128;          // giant
    default: return 76;            // people-sized
    }
}

// Every record's frame count: the highest frame that any sequence of the
// archive's enemies reaches, plus one (at least the walk's four).
int Frames(int archive, int record)
{
    int frames = moveFrames;
    // A sequence holding 0, 1 and 5 raises the count to 6. An empty sequence or a negative entry
    // leaves it as it is.
    auto reach = [&frames](const std::vector<int32_t>& sequence) {
        for (int32_t frame : sequence)
            frames = std::max(frames, frame + 1);
    };
    for (const MobileEnemy& e : EnemyBasics::Enemies())
    {
        // Several enemies may share an archive, so the loop goes on after a match and the count
        // covers the longest sequence among them.
        if (e.MaleTexture != archive && e.FemaleTexture != archive)
            continue;
        if (record >= 5 && record < 10)
        {
            for (const auto* sequence : {&e.PrimaryAttackAnimFrames, &e.PrimaryAttackAnimFrames2,
                                         &e.PrimaryAttackAnimFrames3, &e.PrimaryAttackAnimFrames4,
                                         &e.PrimaryAttackAnimFrames5})
                reach(*sequence);
            // An enemy without a spell animation of its own has its spell frames counted in
            // records 5-9; one that has it gets them counted from record 20 up.
            if (!e.HasSpellAnimation)
                reach(e.SpellAnimFrames);
        }
        // The seducer is kept out because its records from 20 up hold the transformed forms, which
        // the two cases below count.
        if (record >= 20 && archive != seducerArchive)
        {
            reach(e.RangedAttackAnimFrames);
            if (e.HasSpellAnimation)
                reach(e.SpellAnimFrames);
        }
        if (archive == seducerArchive && record == 20)
            reach(e.PrimaryAttackAnimFrames);
        // Both records get the longer of the two transform sequences.
        if (archive == seducerArchive && (record == 22 || record == 23))
        {
            reach(e.SeducerTransform1Frames);
            reach(e.SeducerTransform2Frames);
        }
    }
    return frames;
}

// One matching enemy with either flag is enough; RecordCount then gives the archive 30 records
// instead of 20.
bool HasRangedSets(int archive)
{
    for (const MobileEnemy& e : EnemyBasics::Enemies())
        if ((e.MaleTexture == archive || e.FemaleTexture == archive) && (e.HasRangedAttack1 || e.HasSpellAnimation))
            return true;
    return false;
}

bool IsSkeletonArchive(int archive)
{
    for (const MobileEnemy& e : EnemyBasics::Enemies())
        if (e.ID == 15 && (e.MaleTexture == archive || e.FemaleTexture == archive)) // the skeletal warrior
            return true;
    return false;
}

// A figure standing in its frame: a round head, a body, two arms and two
// legs that swing with the frame (the skeleton's as bones: skull, spine,
// ribs and thin limbs). The record shades the body so that directions and
// states differ.
std::vector<uint8_t> Figure(int archive, int record, int frame, int width, int height)
{
    DemoCanvas c(width, height, 0);
    // Frames 0, 1, 2, 3 give 0, 1, 0, -1, and frame 4 starts over, so longer attack records repeat
    // the same cycle.
    const int swing = (frame % 4 == 1) ? 1 : (frame % 4 == 3) ? -1 : 0;
    const int cx = width / 2;
    const int headR = std::max(2, height / 12);
    // The head's disc covers rows 1 to 2 * headR + 1, so the body starts on its last row and no
    // gap shows. At height 76, headR is 6, the neck is row 13 and the hip row 41.
    const int neck = 2 * headR + 1;
    const int hip = height * 11 / 20;
    const int limb = std::max(1, width / 10);
    const auto disc = [&](int x0, int y0, int r, uint8_t ink) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r)
                    c.Set(x0 + x, y0 + y, ink);
    };
    // Stamps one row, `thick` wide, at each step. There is one step more than the longer axis has
    // pixels, which leaves no holes in the stroke and keeps the divisor at 1 or more even when
    // both ends coincide.
    const auto line = [&](int x0, int y0, int x1, int y1, int thick, uint8_t ink) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int i = 0; i <= steps; ++i)
            c.Fill(x0 + (x1 - x0) * i / steps - thick / 2, y0 + (y1 - y0) * i / steps, thick, 1, ink);
    };
    if (IsSkeletonArchive(archive))
    {
        const uint8_t bone = DemoColour(255, 223, 0), shade = DemoColour(191, 152, 0);
        disc(cx, headR + 1, headR, bone);
        // Index 0 is the canvas's own background, so the eyes are cut out of the skull and must
        // come after its disc.
        c.Set(cx - headR / 2, headR, 0); // the eye holes
        c.Set(cx + headR / 2, headR, 0);
        line(cx, neck, cx, hip, 1, bone);
        for (int y = neck + 2; y < hip - 4; y += 3)
            line(cx - width / 5, y, cx + width / 5, y, 1, shade);
        // The arms swing up and down here, one hand two rows lower while the other is two higher.
        line(cx, neck + 1, cx - width / 3, hip - 2 + swing * 2, 1, bone);
        line(cx, neck + 1, cx + width / 3, hip - 2 - swing * 2, 1, bone);
        line(cx, hip, cx - width / 5 + swing * 2, height - 1, 1, bone);
        line(cx, hip, cx + width / 5 - swing * 2, height - 1, 1, bone);
        return c.pixels;
    }
    const uint8_t body = DemoEnemies::BodyColour(archive, record);
    const uint8_t skin = DemoColour(255, 162, 0), legs = DemoColour(127, 42, 0);
    disc(cx, headR + 1, headR, skin);
    // The odd width keeps the body even about cx: a 50-pixel frame gives 21 columns, ten on either
    // side of the middle.
    c.Fill(cx - width / 5, neck, 2 * (width / 5) + 1, hip - neck, body);
    line(cx - width / 5, neck + 1, cx - width / 3 - swing * 2, hip, limb, body);
    line(cx + width / 5, neck + 1, cx + width / 3 + swing * 2, hip, limb, body);
    // The feet end on the frame's last row. They close in by two pixels each when the arms spread,
    // and part when the arms draw in.
    line(cx - width / 10, hip, cx - width / 6 + swing * 2, height - 1, limb + 1, legs);
    line(cx + width / 10, hip, cx + width / 6 - swing * 2, height - 1, limb + 1, legs);
    return c.pixels;
}

// The enemy archives read back as the game reads them.
void CheckEnemies(const std::filesystem::path& dataFolder)
{
    for (int archive = 255; archive <= 490; ++archive)
    {
        if (!DemoEnemies::IsEnemyArchive(archive))
            continue;
        TextureFile file((dataFolder / TextureFile::IndexToFileName(archive)).string(), FileUsage::UseMemory, true);
        // The record count is compared first, so the loop below asks only for records that both
        // sides have.
        if (file.RecordCount() != DemoEnemies::RecordCount(archive))
            throw std::runtime_error("the enemy archive " + std::to_string(archive) + " is not as written");
        for (int r = 0; r < file.RecordCount(); ++r)
            if (file.GetFrameCount(r) != DemoEnemies::FrameCount(archive, r))
                throw std::runtime_error("the enemy archive " + std::to_string(archive) + " lacks frames");
    }
}

// Lower orders run first, so this number must stay above that of the step that writes the
// archives, or the check would read files not yet written.
const DemoStepRegistration registration{"check the enemy archives", 100003, &CheckEnemies};

} // namespace

bool DemoEnemies::IsEnemyArchive(int archive) { return (archive >= 255 && archive <= 297) || (archive >= 475 && archive <= 490); }

int DemoEnemies::HeightOf(int archive) { return Height(archive); }

uint8_t DemoEnemies::BodyColour(int archive, int record)
{
    // The result lies in 1 to 250 and so never hits the background's 0. Archive 255, record 0
    // gives 2805 % 250 + 1 = 56, and record 1 gives 63 - 1 + 1 = 63.
    return static_cast<uint8_t>(1 + (archive * 11 + record * 7) % 250);
}

int DemoEnemies::RecordCount(int archive)
{
    // Tested before the ranged sets, so the seducer keeps 20 records plus its four transformed
    // ones whatever flags its table row has.
    if (archive == seducerArchive)
        return 24;
    return HasRangedSets(archive) ? 30 : 20;
}

// Records and CheckEnemies both count by Frames, so a change to the monster table alters what is
// written and what is expected together.
int DemoEnemies::FrameCount(int archive, int record) { return Frames(archive, record); }

std::vector<TextureRecordLayout> DemoEnemies::Records(int archive)
{
    std::vector<TextureRecordLayout> records;
    const int height = Height(archive);
    // Two thirds of the height: 76 gives 50 and the giant's 128 gives 85. The smallest kind, at
    // 24, just meets the floor of 16.
    const int width = std::max(16, height * 2 / 3);
    for (int r = 0; r < RecordCount(archive); ++r)
    {
        TextureRecordLayout sprite;
        sprite.form = TextureRecordLayout::Form::SparseFrames;
        sprite.compression = 0;
        sprite.width = static_cast<int16_t>(width);
        sprite.height = static_cast<int16_t>(height);
        // A frame's place in the list is its frame number, and a record's place in the result is
        // its record number, so both loops must run upwards without skipping.
        for (int f = 0; f < Frames(archive, r); ++f)
            sprite.frames.push_back(Figure(archive, r, f, width, height));
        records.push_back(sprite);
    }
    return records;
}

} // namespace km::demo
