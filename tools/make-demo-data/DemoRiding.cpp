// Demo riding pictures: the horse's head ("MRED00I0.CFA") and the cart
// ("MRED01I0.CFA") seen from the saddle, four frames of 320 x 80 each that
// bob as the animal walks. Palette index 0 is transparent.
#include "DemoData.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/CfaFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace km::demo {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 80;

using Frame = std::vector<uint8_t>;

void Ellipse(Frame& frame, double cx, double cy, double rx, double ry, uint8_t colour)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                frame[static_cast<size_t>(y * kWidth + x)] = colour;
        }
}

void Box(Frame& frame, int x0, int y0, int x1, int y1, uint8_t colour)
{
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
            frame[static_cast<size_t>(y * kWidth + x)] = colour;
}

// The head rises and falls by a few pixels over the four frames.
Frame HorseFrame(int index)
{
    Frame frame(static_cast<size_t>(kWidth * kHeight), 0);
    const double bob = 3.0 * std::sin(index * M_PI / 2.0);
    Ellipse(frame, 160.0, 70.0 + bob, 38.0, 46.0, 112);      // neck
    Ellipse(frame, 160.0, 34.0 + bob, 22.0, 30.0, 114);      // head
    Ellipse(frame, 142.0, 10.0 + bob, 6.0, 12.0, 116);       // ears
    Ellipse(frame, 178.0, 10.0 + bob, 6.0, 12.0, 116);
    Box(frame, 156, static_cast<int>(20 + bob), 164, kHeight, 40); // mane
    return frame;
}

// The cart's front board and the horse's back beyond it, the wheels turning.
Frame CartFrame(int index)
{
    Frame frame(static_cast<size_t>(kWidth * kHeight), 0);
    Ellipse(frame, 160.0, 40.0 + (index % 2), 30.0, 18.0, 114); // the horse's back
    Box(frame, 40, 52, 280, kHeight, 104);                     // the board
    for (const int cx : {24, 296})
    {
        Ellipse(frame, cx, 66.0, 22.0, 22.0, 40);
        Ellipse(frame, cx + 8.0 * std::cos(index * M_PI / 2.0), 66.0 + 8.0 * std::sin(index * M_PI / 2.0), 4.0,
                4.0, 116); // a spoke's end
    }
    return frame;
}

void WriteRidingPicture(const fs::path& path, Frame (*draw)(int))
{
    fixtures::CfaFileWriter writer;
    writer.width = kWidth;
    writer.height = kHeight;
    for (int i = 0; i < 4; ++i)
        writer.frames.push_back(draw(i));
    fixtures::WriteFile(path, writer.Build());
}

void BuildRiding(const fs::path& folder)
{
    WriteRidingPicture(folder / "MRED00I0.CFA", &HorseFrame);
    WriteRidingPicture(folder / "MRED01I0.CFA", &CartFrame);
}

const DemoStepRegistration registration{"riding pictures", 12, &BuildRiding};

} // namespace
} // namespace km::demo
