// Demo HUD pictures: the vitals bars, the small compass's strip and frame,
// the large HUD's bar, mode pictures, coloured backdrop and 32 compass
// frames, and the paper doll's backgrounds of the curses (the heads are
// DemoPortraits.cpp). Palette ART_PAL.COL.
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/BssFileWriter.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::BssFileWriter;
using fixtures::CifRciFileWriter;
using fixtures::ImgFileWriter;

struct Picture
{
    int width;
    int height;
    std::vector<uint8_t> pixels;

    Picture(int w, int h, uint8_t fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}

    void Rect(int x0, int y0, int w, int h, uint8_t index)
    {
        for (int y = y0; y < y0 + h && y < height; ++y)
            for (int x = x0; x < x0 + w && x < width; ++x)
                pixels[static_cast<size_t>(y * width + x)] = index;
    }

    // A one-pixel frame around a rectangle.
    void Frame(int x0, int y0, int w, int h, uint8_t index)
    {
        Rect(x0, y0, w, 1, index);
        Rect(x0, y0 + h - 1, w, 1, index);
        Rect(x0, y0, 1, h, index);
        Rect(x0 + w - 1, y0, 1, h, index);
    }
};

std::vector<uint8_t> Img(const Picture& picture)
{
    ImgFileWriter img;
    img.width = static_cast<int16_t>(picture.width);
    img.height = static_cast<int16_t>(picture.height);
    img.pixels = picture.pixels;
    return img.Build();
}

// Where the compass strip shows quarter q (0 north, 1 east ... 4 north
// again) in the middle of its window.
int CompassHeadingX(int quarter)
{
    return quarter * 258 / 4 + 32;
}

std::vector<PictureLabel> CompassLabels()
{
    const char* letters[5] = {"N", "E", "S", "W", "N"};
    std::vector<PictureLabel> labels;
    for (int q = 0; q < 5; ++q)
        labels.push_back({"COMPASS.IMG", letters[q], {CompassHeadingX(q) - 4, 0, 8, 9}, 2, ui::Gilt()});
    return labels;
}
const PictureLabelRegistration compassLabels{CompassLabels()};

void BuildHUDPictures(const fs::path& folder)
{
    // The vitals bars, 4 x 32: health, fatigue, magicka.
    const uint8_t barColours[] = {60, 130, 190};
    for (int bar = 0; bar < 3; ++bar)
    {
        Picture picture(4, 32, barColours[bar]);
        picture.Rect(0, 0, 1, 32, static_cast<uint8_t>(barColours[bar] + 1));
        fixtures::WriteFile(folder / ("MAIN0" + std::to_string(bar + 3) + "I0.IMG"), Img(picture));
    }

    // The small compass: a 322 x 14 strip (stored headerless, as its size
    // is one the reader knows) with a tick every 8 pixels and N, E, S and W
    // over a long tick where the 64-pixel window centres on each heading
    // (the window starts heading / 360 x 258 pixels in), in a 68 x 18 frame
    // with a clear window.
    Picture strip(322, 14, ui::Parchment());
    for (int x = 0; x < 322; x += 8)
        strip.Rect(x, 11, 1, 3, ui::Wood());
    for (int quarter = 0; quarter <= 4; ++quarter)
        strip.Rect(CompassHeadingX(quarter) - 1, 9, 2, 5, ui::DarkWood());
    StampLabels("COMPASS.IMG", strip.pixels, strip.width, strip.height);
    ImgFileWriter stripImg;
    stripImg.withHeader = false;
    stripImg.pixels = strip.pixels;
    fixtures::WriteFile(folder / "COMPASS.IMG", stripImg.Build());
    Picture box(68, 18, 0);
    box.Frame(0, 0, 68, 18, ui::DarkWood());
    box.Frame(1, 1, 66, 16, ui::Wood());
    fixtures::WriteFile(folder / "COMPBOX.IMG", Img(box));

    // The large HUD's bar, 320 x 46, each click area framed.
    Picture main(320, 46, 110);
    const int areas[][4] = {{71, 0, 12, 46},   {84, 0, 47, 23},   {84, 23, 47, 23},  {131, 0, 47, 23},
                            {131, 23, 47, 23}, {178, 0, 47, 23},  {178, 23, 47, 23}, {225, 0, 47, 23},
                            {225, 23, 47, 23}, {275, 2, 43, 42}};
    for (const auto& area : areas)
        main.Frame(area[0], area[1], area[2], area[3], 111);
    fixtures::WriteFile(folder / "MAIN00I0.IMG", Img(main));

    // The four mode pictures one above the other, 47 x 23 each: steal, talk, grab, info.
    Picture modes(47, 92, 0);
    for (int mode = 0; mode < 4; ++mode)
    {
        modes.Rect(2, mode * 23 + 2, 43, 19, static_cast<uint8_t>(150 + mode * 5));
        modes.Rect(10 + mode * 8, mode * 23 + 6, 6, 11, static_cast<uint8_t>(151 + mode * 5));
    }
    fixtures::WriteFile(folder / "MAIN01I0.IMG", Img(modes));

    // The coloured backdrop behind head and bars.
    fixtures::WriteFile(folder / "MCOL00I0.CIF",
                        CifRciFileWriter::BuildSequence({{0, 0, 66, 36, 0, Picture(66, 36, 170).pixels}}));

    // 32 compass frames, 43 x 42: a needle turning a step each frame.
    BssFileWriter compass;
    compass.width = 43;
    compass.height = 42;
    for (int frame = 0; frame < 32; ++frame)
    {
        Picture dial(43, 42, 0);
        const float angle = static_cast<float>(frame) * 11.25f * 3.14159265f / 180.0f;
        for (int r = 0; r < 18; ++r)
            dial.Rect(21 + static_cast<int>(std::sin(angle) * static_cast<float>(r)),
                      21 - static_cast<int>(std::cos(angle) * static_cast<float>(r)), 2, 2, 220);
        compass.frames.push_back(dial.pixels);
    }
    fixtures::WriteFile(folder / "CMPA00I0.BSS", compass.Build());

    // The paper doll's backgrounds of a vampire, a werewolf and a wereboar, 125 x 198.
    const std::pair<const char*, uint8_t> backgrounds[] = {
        {"SCBG08I0.IMG", 100}, {"WOLF00I0.IMG", 104}, {"BOAR00I0.IMG", 108}};
    for (const auto& [name, colour] : backgrounds)
    {
        Picture background(125, 198, colour);
        background.Frame(8, 7, 110, 184, static_cast<uint8_t>(colour + 1));
        fixtures::WriteFile(folder / name, Img(background));
    }
}

} // namespace

static DemoStepRegistration registration{"HUD pictures", 11, &BuildHUDPictures};

} // namespace km::demo
