// Demo flats that animate: lamps whose flame flickers and animals that
// shift from foot to foot, in four frames each.
#include "DemoFlats.h"

#include "DemoData.h"
#include "DemoPalette.h"
#include "classic_data/images/TextureFile.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;

// A 16 x 32 street lamp: a grey post under a flame that changes its height
// and colour with the frame (index 0 is transparent).
std::vector<uint8_t> LampPicture(int record, int frame)
{
    constexpr int width = 16, height = 32;
    // Record runs from 0 to 2 here, since Records gives record 3 of this archive to CandlePicture.
    // The highest flame index is thus 180 + 16 + 6 = 202, which fits a byte.
    const auto post = static_cast<uint8_t>(80 + record);
    const auto flame = static_cast<uint8_t>(180 + record * 8 + frame * 2);
    std::vector<uint8_t> pixels(width * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool isPost = y >= 10 && x >= 7 && x <= 8;
            // The integer division gives tops of 1, 2, 2 and 3 for frames 0 to 3, so frames 1 and
            // 2 share a shape and differ in colour alone.
            const int flameTop = 1 + (frame % 2) + frame / 2;
            // The flame narrows downwards to the post: row 1 spans x 2 to 14, row 9 only x 7 to 9.
            // A lower flameTop row cuts the widest rows off instead of moving the shape.
            const bool isFlame = y >= flameTop && y < 10 && std::abs(x - 8) * 3 < (10 - y) * 2 + 2;
            if (isPost)
                pixels[static_cast<size_t>(y) * width + x] = post;
            else if (isFlame)
                pixels[static_cast<size_t>(y) * width + x] = flame;
        }
    return pixels;
}

// The magic candle (record 3 of the light archive): a 16 x 32 stub of white
// wax with a flame that leans a little from frame to frame.
std::vector<uint8_t> CandlePicture(int frame)
{
    constexpr int width = 16, height = 32;
    constexpr uint8_t wax = 250, wick = 20;
    const auto flame = static_cast<uint8_t>(190 + frame * 2);
    static constexpr int lean[] = {0, 1, 0, -1};
    std::vector<uint8_t> pixels(width * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool isWax = y >= 16 && y < 30 && x >= 5 && x <= 10;
            const bool isWick = y >= 14 && y < 16 && (x == 7 || x == 8);
            // Frames 0 and 2 both stand upright at x 8, told apart only by their flame index, 190
            // against 194.
            const int flameX = 8 + lean[frame % 4];
            // Unlike the lamp's, this flame widens downwards: one pixel at row 6, five at row 13,
            // just above the wick.
            const bool isFlame = y >= 6 && y < 14 && std::abs(x - flameX) * 4 < (y - 5) + 2;
            uint8_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            if (isWax)
                pixel = wax;
            else if (isWick)
                pixel = wick;
            else if (isFlame)
                pixel = flame;
        }
    return pixels;
}

// A 32 x 24 animal: a body on four legs that step forward and back.
std::vector<uint8_t> AnimalPicture(int record, int frame)
{
    constexpr int width = 32, height = 24;
    const auto body = static_cast<uint8_t>(120 + record * 11);
    // Record 3 gives the highest values, body 153 and legs 158, so neither cast wraps.
    const auto legs = static_cast<uint8_t>(body + 5);
    static constexpr int stride[] = {0, 1, 0, -1};
    std::vector<uint8_t> pixels(width * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool isBody = y >= 6 && y < 16 && x >= 4 && x < 28;
            const bool isHead = y >= 2 && y < 10 && x >= 24 && x < 31;
            bool isLeg = false;
            for (int leg = 0; leg < 4; ++leg)
            {
                // Even and odd legs move in opposite directions. In frame 1 the legs start at x 7,
                // 11, 19 and 23, in frame 3 at 5, 13, 17 and 25; frames 0 and 2 are identical
                // pictures.
                const int shift = (leg % 2 == 0 ? 1 : -1) * stride[frame % 4];
                const int legX = 6 + leg * 6 + shift;
                // The legs stay within x 5 to 26 at full stride, so they never stick out past the
                // body, which covers 4 to 27.
                isLeg = isLeg || (y >= 16 && x >= legX && x < legX + 2);
            }
            if (isBody || isHead)
                pixels[static_cast<size_t>(y) * width + x] = body;
            else if (isLeg)
                pixels[static_cast<size_t>(y) * width + x] = legs;
        }
    return pixels;
}

// A 16 x 16 candle standing on the floor, unlit.
std::vector<uint8_t> CandleItemPicture()
{
    constexpr int width = 16, height = 16;
    const uint8_t wax = DemoColour(240, 240, 230), wick = DemoColour(20, 20, 20);
    std::vector<uint8_t> pixels(width * height, 0);
    // The wax runs down to the last row, so no clear rows are left beneath the candle.
    for (int y = 2; y < height; ++y)
        for (int x = 6; x <= 9; ++x)
            pixels[static_cast<size_t>(y) * width + x] = wax;
    pixels[static_cast<size_t>(1) * width + 7] = wick;
    pixels[static_cast<size_t>(1) * width + 8] = wick;
    return pixels;
}

// A 16 x 12 folded parchment tied with a red seal.
std::vector<uint8_t> ParchmentItemPicture()
{
    constexpr int width = 16, height = 12;
    const uint8_t paper = DemoColour(235, 220, 170), fold = DemoColour(180, 160, 110), seal = DemoColour(180, 20, 20);
    std::vector<uint8_t> pixels(width * height, 0);
    // A border one pixel wide stays clear all round the sheet.
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x)
        {
            const bool crease = x == 7 || x == 8;
            const bool wax = y >= 4 && y < 8 && x >= 6 && x < 10;
            // The seal is tested first because it lies over the middle of the crease.
            pixels[static_cast<size_t>(y) * width + x] = wax ? seal : crease ? fold : paper;
        }
    return pixels;
}

// The finished archives read back as the game reads them.
void CheckAnimatedFlats(const std::filesystem::path& dataFolder)
{
    for (const int archive : {DemoFlats::AnimalArchive, DemoFlats::LightArchive})
    {
        TextureFile file((dataFolder / TextureFile::IndexToFileName(archive)).string(), FileUsage::UseMemory, true);
        // More records than RecordCount are fine: the light archive carries its two items after
        // the animated four. The frame check below stops at RecordCount for the same reason, as
        // the items have a single frame.
        if (file.RecordCount() < DemoFlats::RecordCount)
            throw std::runtime_error("the animated flat archive " + std::to_string(archive) + " lacks records");
        for (int r = 0; r < DemoFlats::RecordCount; ++r)
            if (file.GetFrameCount(r) != DemoFlats::FrameCount)
                throw std::runtime_error("a flat of archive " + std::to_string(archive) + " has not four frames");
    }
    TextureFile lights((dataFolder / TextureFile::IndexToFileName(DemoFlats::LightArchive)).string(),
                       FileUsage::UseMemory, true);
    // The palette indices are compared byte for byte with a freshly drawn picture, so
    // ParchmentItemPicture must give the same result on every call.
    if (lights.GetKMBitmap(DemoFlats::ParchmentItemRecord, 0)->Data != ParchmentItemPicture())
        throw std::runtime_error("the parchment lying about (210/5) is not as drawn");
}

// CheckAnimatedFlats is handed over here and called nowhere else in this code, so the check
// depends on this object being constructed.
const DemoStepRegistration registration{"check the animated flats", 100001, &CheckAnimatedFlats};

} // namespace

std::vector<TextureRecordLayout> DemoFlats::Records(int archive)
{
    // Any archive number other than LightArchive yields the animals; IsAnimatedFlatArchive tells
    // beforehand whether a number is one of the two.
    std::vector<TextureRecordLayout> records;
    for (int r = 0; r < RecordCount; ++r)
    {
        TextureRecordLayout flat;
        flat.form = TextureRecordLayout::Form::SparseFrames;
        flat.compression = 0;
        const bool lamp = archive == LightArchive;
        // These sizes must agree with the constants inside the picture functions, which return
        // bare pixels without dimensions: 512 bytes for a lamp or candle, 768 for an animal.
        flat.width = lamp ? 16 : 32;
        flat.height = lamp ? 32 : 24;
        for (int f = 0; f < FrameCount; ++f)
            flat.frames.push_back(!lamp                      ? AnimalPicture(r, f)
                                  : r == CandleRecord ? CandlePicture(f)
                                                      : LampPicture(r, f));
        records.push_back(flat);
    }
    if (archive == LightArchive)
        for (std::vector<uint8_t> pixels : {CandleItemPicture(), ParchmentItemPicture()})
        {
            TextureRecordLayout item;
            item.width = 16;
            // Both items are 16 wide, so the height follows from the pixel count: 256 / 16 = 16
            // for the candle, 192 / 16 = 12 for the parchment. It has to be read before the pixels
            // are moved away.
            item.height = static_cast<int16_t>(pixels.size() / 16);
            item.frames = {std::move(pixels)};
            records.push_back(std::move(item));
        }
    return records;
}

} // namespace km::demo
