// The 3D map's picture: "AMAP01I0.IMG" (27 x 19), the face the grid button
// shows while the map is seen in 3D, named so.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"

#include <filesystem>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

constexpr uint8_t Frame = 3;
constexpr uint8_t Box = 8;
constexpr uint8_t Ink = 3;

const PictureLabelRegistration automapLabels{std::vector<PictureLabel>{
    {"AMAP01I0.IMG", "3D", {1, 1, 25, 17}, 2, Ink},
}};

void BuildAutomap(const fs::path& folder)
{
    DemoCanvas grid(27, 19, Box);
    grid.FramedBox(0, 0, 27, 19, Box, Frame);
    WriteImgPicture(folder, "AMAP01I0.IMG", grid);
}

} // namespace

static DemoStepRegistration registration{"automap", 12, &BuildAutomap};

} // namespace km::demo
