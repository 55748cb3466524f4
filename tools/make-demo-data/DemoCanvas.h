#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

// A picture being drawn: width x height palette indices, row 0 on top.
// Drawing clips to the picture; the seeded noise makes every build of the
// demo draw the same pixels.
struct DemoCanvas
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    DemoCanvas(int w, int h, uint8_t fill);

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, uint8_t index);
    void Fill(int x, int y, int w, int h, uint8_t index);
    void Outline(int x, int y, int w, int h, uint8_t index);
    // Fills every pixel whose centre lies inside the ellipse.
    void Ellipse(double cx, double cy, double rx, double ry, uint8_t index);
    // A box of `fill` inside a one-pixel `frame`.
    void FramedBox(int x, int y, int w, int h, uint8_t fill, uint8_t frame);
    // A raised button: its face, a light top-left and a dark bottom-right edge.
    void Bevel(int x, int y, int w, int h, uint8_t face, uint8_t light, uint8_t dark);
    // Replaces about one pixel in `oneIn` of the rectangle with `speck`.
    void Speckle(int x, int y, int w, int h, uint8_t speck, int oneIn, uint32_t seed);
    // An empty slot sunk into the parchment: a speckled parchment well in a
    // dark rim, its top and left edges in the rim's shadow.
    void EmptySlot(int x, int y, int w, int h, uint32_t seed);
    // A raised timber button, grained, with a light top-left and a dark
    // bottom-right edge: the face gilt words are painted on.
    void WoodButton(int x, int y, int w, int h, uint32_t seed);
    // A dark field sunk into the parchment, where the game writes its
    // yellow text (a name, a value, a list): dark wood in a timber rim.
    void Well(int x, int y, int w, int h);
    // Paints the labels registered for `picture` (see DemoLabels.h).
    void Stamp(std::string_view picture);
};

// A parchment sheet inside a timber frame `timber` pixels wide (the
// screen's size unless given), speckled by `seed`.
DemoCanvas FramedScreen(uint32_t seed, int width = 320, int height = 200, int timber = 6);

// Writes the canvas as the IMG picture `name` (with its header) in `folder`,
// its registered labels stamped first unless `labels` is false.
void WriteImgPicture(const std::filesystem::path& folder, const std::string& name, DemoCanvas& canvas,
                     bool labels = true);

// Writes the canvas as the full-screen picture `name` that carries its own
// palette (320 x 200, no header, the demo palette after the pixels), its
// registered labels stamped first.
void WriteFullScreenPicture(const std::filesystem::path& folder, const std::string& name, DemoCanvas& canvas);

// A small seeded generator (the same sequence on every machine).
class DemoNoise
{
public:
    explicit DemoNoise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t Next();
    // 0 to bound - 1.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint32_t>(bound)); }

private:
    uint32_t state_;
};

} // namespace km::demo
