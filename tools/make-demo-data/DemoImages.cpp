// Demo pictures: the palettes, the texture archives (two solid-colour
// archives, the ground archives with their 56 tiles, the nature archives
// with their 32 trees, bushes and rocks, animated fire walls, lamps and
// animals, blood, corpses and spell missiles, and enough ordinary ones for
// the data folder to validate, with lit window panes where the game
// expects them) and a few interface
// pictures (the menus and message boxes have DemoMenus.cpp). The skies have a file of their own (DemoSky.cpp).
#include "DemoBlood.h"
#include "DemoCanvas.h"
#include "DemoCorpses.h"
#include "DemoData.h"
#include "DemoFlats.h"
#include "DemoEnemies.h"
#include "DemoInventory.h"
#include "DemoMissiles.h"
#include "DemoPalette.h"
#include "DemoPeople.h"
#include "DemoQuestPeople.h"
#include "DemoSurfaces.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "scene/readers/ClimateSwaps.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::CifRciFileWriter;
using fixtures::ImgFileWriter;
using fixtures::PaletteFileWriter;
using fixtures::TextureFileWriter;
using fixtures::TextureRecordLayout;

constexpr int TextureArchiveCount = 512;

bool IsUnsupportedArchive(int index)
{
    return index == 215 || index == 217 || index == 436;
}

// The ground archives of the four climates and their seasons.
bool IsGroundArchive(int archive)
{
    const int set = archive % 100;
    return archive < 500 && set >= 2 && set <= 4 && archive / 100 != 2;
}

constexpr int GroundTileCount = 56;
// Nature archives: the terrain draws their records 1 to 31.
constexpr int FirstNatureArchive = 500;
constexpr int NatureRecordCount = 32;
constexpr int FireWallsArchive = 356;
constexpr int EditorFlatsArchive = 199;
constexpr int EditorFlatCount = 23;
// Records 0 to 5 of every wall archive: the most any demo model names.
constexpr size_t WallRecordCount = 6;
constexpr uint8_t WindowGlass = 255;

// Palette index of archive a, record r: spread over 1..255 so that
// neighbouring archives and records get clearly different colours.
uint8_t ColourOf(int archive, int record)
{
    return static_cast<uint8_t>(1 + (archive * 37 + record * 101) % 255);
}

// A 32 x 48 flat (billboard sprite) with a transparent background (index 0):
// a diamond whose colour differs per frame.
std::vector<uint8_t> FlatPicture(int archive, int frame)
{
    const uint8_t colour = ColourOf(archive, 10 + frame);
    std::vector<uint8_t> pixels(32 * 48, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::abs(x - 16) * 3 + std::abs(y - 24) * 2 < 48)
                pixels[static_cast<size_t>(y) * 32 + x] = colour;
    return pixels;
}

// An editor marker: a 16 x 16 cross in the record's colour (the game hides
// markers unless asked to show them).
TextureRecordLayout EditorFlat(int record)
{
    TextureRecordLayout layout;
    layout.width = 16;
    layout.height = 16;
    const uint8_t colour = ColourOf(199, record);
    std::vector<uint8_t> pixels(16 * 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (std::abs(x - 8) < 2 || std::abs(y - 8) < 2)
                pixels[static_cast<size_t>(y) * 16 + x] = colour;
    layout.frames = {pixels};
    return layout;
}

// Two rows of window panes of lit glass, as town walls have them.
void AddWindows(std::vector<uint8_t>& pixels)
{
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((y >= 12 && y < 26) || (y >= 38 && y < 52))
                if (x % 20 >= 6 && x % 20 < 16)
                    pixels[static_cast<size_t>(y) * 64 + x] = WindowGlass;
}

TextureRecordLayout Wall(int archive, int record)
{
    TextureRecordLayout layout;
    layout.form = TextureRecordLayout::Form::RowRle;
    layout.width = 64;
    layout.height = 64;
    layout.frames = {WallSurface(archive, record)};
    if (ClimateSwaps::IsExteriorWindow(archive, record))
        AddWindows(layout.frames[0]);
    return layout;
}

// A 64 x 64 ground tile of grass, dirt or cobbles.
TextureRecordLayout GroundTile(int archive, int record)
{
    TextureRecordLayout layout;
    layout.width = 64;
    layout.height = 64;
    layout.frames = {GroundSurface(archive, record)};
    return layout;
}

// A nature flat of a nature archive: a tree (a round crown on a trunk), a
// bush (a low crown) or a rock (a grey mound), on a transparent background,
// of a size that varies with the record.
TextureRecordLayout NatureFlat(int archive, int record)
{
    TextureRecordLayout layout;
    layout.width = static_cast<int16_t>(24 + (record % 4) * 8);
    layout.height = static_cast<int16_t>(32 + (record % 5) * 12);
    const int w = layout.width, h = layout.height;
    const uint8_t crown = ColourOf(archive, record);
    const uint8_t trunk = static_cast<uint8_t>(1 + (crown + 90) % 255);
    const int kind = record % 3; // 0 tree, 1 bush, 2 rock
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Rows run top down: y = h - 1 is the ground line.
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
            const double top = kind == 0 ? 0.65 : 0.5;
            const double dy = (y + 0.5 - h * (kind == 0 ? 0.35 : 0.75)) / (h * (kind == 0 ? 0.35 : 0.25));
            uint8_t& pixel = pixels[static_cast<size_t>(y) * w + x];
            if (dx * dx + dy * dy <= 1.0)
                pixel = kind == 2 ? static_cast<uint8_t>(1 + (record * 7) % 40) : crown;
            else if (kind == 0 && y >= h * top && std::abs(x + 0.5 - w / 2.0) < w / 10.0 + 1)
                pixel = trunk;
        }
    layout.frames = {pixels};
    return layout;
}

// A wall of fire: three frames whose flames rise a little each time.
TextureRecordLayout FireWall(int record)
{
    TextureRecordLayout layout;
    layout.width = 64;
    layout.height = 64;
    for (int f = 0; f < 3; ++f)
    {
        std::vector<uint8_t> pixels(64 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                pixels[static_cast<size_t>(y) * 64 + x] =
                    static_cast<uint8_t>(1 + (record * 50 + ((x + y + f * 8) / 8) % 4 * 20) % 255);
        layout.frames.push_back(pixels);
    }
    return layout;
}

std::vector<uint8_t> TextureArchive(int archive)
{
    TextureFileWriter writer;
    writer.name = fmt::format("Demo textures {0}", archive);
    if (archive <= 1)
    {
        // Solid-colour archives: record headers only.
        for (int r = 0; r < 128; ++r)
        {
            TextureRecordLayout layout;
            layout.form = TextureRecordLayout::Form::HeaderOnly;
            layout.width = 32;
            layout.height = 32;
            writer.records.push_back(layout);
        }
        return writer.Build();
    }
    if (IsGroundArchive(archive))
    {
        for (int r = 0; r < GroundTileCount; ++r)
            writer.records.push_back(GroundTile(archive, r));
        return writer.Build();
    }
    if (archive >= FirstNatureArchive)
    {
        for (int r = 0; r < NatureRecordCount; ++r)
            writer.records.push_back(NatureFlat(archive, r));
        return writer.Build();
    }
    if (archive == EditorFlatsArchive)
    {
        // The editor's markers (start, enter, quest, foes, ladder...): one flat each.
        for (int r = 0; r < EditorFlatCount; ++r)
            writer.records.push_back(EditorFlat(r));
        return writer.Build();
    }
    if (DemoEnemies::IsEnemyArchive(archive))
    {
        writer.records = DemoEnemies::Records(archive);
        return writer.Build();
    }
    if (DemoPeople::IsPeopleArchive(archive) || DemoPeople::IsLootIconArchive(archive))
    {
        writer.records = DemoPeople::Records(archive);
        return writer.Build();
    }
    if (DemoFlats::IsAnimatedFlatArchive(archive))
    {
        writer.records = DemoFlats::Records(archive);
        return writer.Build();
    }
    // The blood archive also holds a slain person's body, so it comes
    // before the other corpse archives.
    if (archive == DemoBlood::Archive)
    {
        writer.records = DemoBlood::Records();
        return writer.Build();
    }
    if (DemoCorpses::IsCorpseArchive(archive))
    {
        writer.records = DemoCorpses::Records(archive);
        return writer.Build();
    }
    if (DemoMissiles::IsMissileArchive(archive))
    {
        writer.records = DemoMissiles::Records(archive);
        return writer.Build();
    }
    if (archive == FireWallsArchive)
    {
        for (int r = 0; r < 4; ++r)
            writer.records.push_back(FireWall(r));
        return writer.Build();
    }
    for (int r = 0; r < 3; ++r)
        writer.records.push_back(Wall(archive, r));
    // Archives whose record 3 is a window wall have one.
    if (ClimateSwaps::IsExteriorWindow(archive, 3))
        writer.records.push_back(Wall(archive, 3));
    // Every 16th archive adds a raw-row record (rows 256 bytes apart, so
    // kept to a few archives); every archive a two-frame flat.
    if (archive % 16 == 0)
    {
        TextureRecordLayout raw = Wall(archive, static_cast<int>(writer.records.size()));
        raw.form = TextureRecordLayout::Form::RawRows;
        raw.compression = 0;
        writer.records.push_back(raw);
    }
    TextureRecordLayout flat;
    flat.form = TextureRecordLayout::Form::SparseFrames;
    flat.compression = 0;
    flat.width = 32;
    flat.height = 48;
    flat.offsetY = -2;
    flat.frames = {FlatPicture(archive, 0), FlatPicture(archive, 1)};
    writer.records.push_back(flat);
    // The models name records up to 5 (the dungeon walls and doors 4 and 5)
    // of any archive a climate or a dungeon's texture table swaps theirs
    // for: walls follow the flat, which keeps its record number.
    while (writer.records.size() < WallRecordCount)
        writer.records.push_back(Wall(archive, static_cast<int>(writer.records.size())));
    // The innkeeper moves: its record has frames of its own. The people that
    // quests place stand after the archive's first records.
    if (archive == DemoPeople::InnkeeperArchive)
    {
        writer.records[0] = DemoPeople::Innkeeper();
        static_assert(DemoQuestPeople::Archive == DemoPeople::InnkeeperArchive &&
                      DemoQuestPeople::FirstRecord == static_cast<int>(WallRecordCount));
        for (TextureRecordLayout& record : DemoQuestPeople::Records())
            writer.records.push_back(std::move(record));
    }
    // The inventory's animations take the archive's last records.
    if (archive == InventoryAnimationArchive)
    {
        writer.records.resize(FirstInventoryAnimationRecord);
        for (TextureRecordLayout& record : InventoryAnimations())
            writer.records.push_back(std::move(record));
    }
    return writer.Build();
}

// A picture of horizontal bands of the given indices.
std::vector<uint8_t> Bands(int width, int height, const std::vector<uint8_t>& indices)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                indices[static_cast<size_t>(y * static_cast<int>(indices.size()) / height)];
    return pixels;
}

std::vector<uint8_t> SixBitPalette(const PaletteFileWriter& palette)
{
    std::vector<uint8_t> bytes = palette.BuildPal();
    for (auto& b : bytes)
        b = static_cast<uint8_t>(b / 4);
    return bytes;
}

void WritePalettes(const fs::path& folder)
{
    const PaletteFileWriter distinct = PaletteFileWriter::Distinct();
    fixtures::WriteFile(folder / "ART_PAL.COL", distinct.BuildCol());
    // The travel map lights the player's region and its crosshair in entry
    // 244 of its palette: white, which stands out on every land and sea of
    // the maps (the distinct palette's yellow-green there was lost on the
    // woodland around it).
    PaletteFileWriter travel = distinct;
    travel.entries[244] = {255, 255, 255};
    fixtures::WriteFile(folder / "FMAP_PAL.COL", travel.BuildCol());
    fixtures::WriteFile(folder / "DANKBMAP.COL", distinct.BuildCol());
    // The world map palette is stored with 6-bit components.
    fixtures::WriteFile(folder / "MAP.PAL", SixBitPalette(distinct));
}

void WriteTextures(const fs::path& folder)
{
    for (int archive = 0; archive < TextureArchiveCount; ++archive)
        if (!IsUnsupportedArchive(archive))
            fixtures::WriteFile(folder / fmt::format("TEXTURE.{0:03}", archive), TextureArchive(archive));
}

void WriteInterfacePictures(const fs::path& folder)
{
    // Full-screen pictures with their own palette: parchment in timber (the
    // title and the start menu are drawn with the menus, DemoMenus.cpp).
    uint32_t seed = 840;
    for (const char* name : {"DIE_00I0.IMG", "PICK02I0.IMG"})
    {
        DemoCanvas screen = FramedScreen(seed++);
        WriteFullScreenPicture(folder, name, screen);
    }
    // The locator's marker: a bright disc with a glowing rim.
    {
        ImgFileWriter sun;
        sun.width = 32;
        sun.height = 32;
        sun.pixels.assign(32 * 32, 0);
        const uint8_t core = DemoColour(255, 255, 220), rim = DemoColour(255, 200, 40);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const int dx = 2 * x - 31, dy = 2 * y - 31, d = dx * dx + dy * dy;
                sun.pixels[static_cast<size_t>(y) * 32 + x] = d <= 18 * 18 ? core : d <= 30 * 30 ? rim : 0;
            }
        fixtures::WriteFile(folder / "SUN_00I0.IMG", sun.Build());
    }
    // The province map "TMAP00I0.IMG" is drawn with character creation (DemoCreation.cpp).

    // The list picker's background "PICK00I0.IMG" is drawn with character creation (DemoCreation.cpp).

    // The note, a fixed-size set (the faces are DemoPortraits.cpp, the dialog
    // buttons and popup frames are drawn with the menus).
    fixtures::WriteFile(folder / "NOTE.RCI", CifRciFileWriter::BuildFixed({Bands(44, 9, {30, 31, 32})}));

    // A first-person weapon: a resting picture and two short animations.
    CifRciFileWriter::Image rest{100, 120, 60, 40, 2, Bands(60, 40, {0, 50, 51})};
    std::vector<CifRciFileWriter::Animation> animations;
    for (int a = 0; a < 2; ++a)
    {
        CifRciFileWriter::Animation animation{80, 50, {}};
        for (int f = 0; f < 4; ++f)
            animation.frames.push_back(Bands(80, 50, {0, ColourOf(a, f), ColourOf(a, f + 4)}));
        animations.push_back(animation);
    }
    fixtures::WriteFile(folder / "WEAPON01.CIF", CifRciFileWriter::BuildWeapon(&rest, animations));
}

// The item windows' pictures: the eleven container pictures and the
// paintings (files A to W, eight pictures each).
void WriteItemPictures(const fs::path& folder)
{
    std::vector<std::vector<uint8_t>> containers;
    for (int i = 0; i < 11; ++i)
        containers.push_back(Bands(48, 48, {ColourOf(i, 10), ColourOf(i, 11)}));
    fixtures::WriteFile(folder / "INVE16I0.CIF", CifRciFileWriter::BuildFixed(containers));
    for (char file = 'A'; file <= 'W'; ++file)
    {
        std::vector<std::vector<uint8_t>> paintings;
        for (int i = 0; i < 8; ++i)
            paintings.push_back(Bands(64, 48, {ColourOf(file, i), ColourOf(i, file), ColourOf(file, i + 8)}));
        fixtures::WriteFile(folder / (std::string(1, file) + "PAINT.CIF"), CifRciFileWriter::BuildFixed(paintings));
    }
}

void BuildImages(const fs::path& folder)
{
    WritePalettes(folder);
    WriteTextures(folder);
    WriteInterfacePictures(folder);
    WriteItemPictures(folder);
}

} // namespace

static DemoStepRegistration registration{"pictures", 10, &BuildImages};

} // namespace km::demo
