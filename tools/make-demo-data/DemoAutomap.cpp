// The 3D map's picture: "AMAP01I0.IMG" (27 x 19), the face the grid button
// shows while the map is seen in 3D, named so.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include <filesystem>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

const PictureLabelRegistration automapLabels{std::vector<PictureLabel>{
    {"AMAP01I0.IMG", "3D", {1, 1, 25, 17}, 2, ui::Gilt()},
}};

void BuildAutomap(const fs::path& folder)
{
    DemoCanvas grid(27, 19, ui::Wood());
    grid.WoodButton(0, 0, 27, 19, 830);
    WriteImgPicture(folder, "AMAP01I0.IMG", grid);
}

} // namespace

static DemoStepRegistration registration{"automap", 12, &BuildAutomap};

} // namespace km::demo
