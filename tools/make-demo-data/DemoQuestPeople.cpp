// Standing people of archive 182 for the factions whose members quests place.
#include "DemoQuestPeople.h"

#include "DemoData.h"
#include "DemoPalette.h"
#include "classic_data/images/TextureFile.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;

constexpr int width = 24;
constexpr int height = 40;

// What tells one figure from another: the coat and its trim (a belt), a
// gown to the feet or a short coat over hose, a skirt, and the headgear.
struct Figure
{
    uint8_t coat;
    uint8_t trim;
    bool robe;  // to the feet, no legs showing
    bool skirt; // wider below the belt
    enum class Head
    {
        Bare,
        Cap,    // a flat cap
        Hood,   // the coat's colour round the face
        Helmet, // a brass helmet with a nose guard (the palette has no greys)
    } head;
    int scale = 1; // 2: a child, half as tall
};

std::vector<uint8_t> Draw(const Figure& figure)
{
    const uint8_t skin = DemoColour(255, 162, 0), hose = DemoColour(127, 42, 0), brass = DemoColour(200, 160, 40);
    std::vector<uint8_t> pixels(width * height, 0);
    const int top = figure.scale == 2 ? height / 2 : 0;
    const auto at = [&](int x, int y) -> uint8_t& { return pixels[static_cast<size_t>(y) * width + x]; };
    for (int y = top; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Figure rows 0-39, squeezed for a child.
            const int fy = (y - top) * figure.scale;
            const int dx = 2 * x - 23, dy = 2 * fy - 9;
            const bool head = dx * dx + dy * dy <= 49;
            const bool hair = head && fy < 3;
            const int hem = figure.robe || figure.skirt ? 38 : 28;
            const int flare = figure.skirt && fy >= 20 ? (fy - 20) / 4 : 0;
            const bool body = fy >= 9 && fy < hem && x >= 7 - flare && x < 17 + flare;
            const bool belt = body && fy >= 19 && fy < 21;
            const bool arms = fy >= 10 && fy < 24 && (x == 5 || x == 6 || x == 17 || x == 18);
            const bool hands = fy >= 24 && fy < 26 && (x == 5 || x == 6 || x == 17 || x == 18);
            const bool legs = fy >= hem && fy < 39 && ((x >= 8 && x < 11) || (x >= 13 && x < 16));
            const bool feet = fy == 39 && ((x >= 7 && x < 11) || (x >= 13 && x < 17));
            uint8_t& pixel = at(x, y);
            if (belt)
                pixel = figure.trim;
            else if (body || arms)
                pixel = figure.coat;
            else if (hands || (head && !hair))
                pixel = skin;
            else if (hair)
                pixel = hose;
            else if (legs || feet)
                pixel = hose;
            // A hood frames the face: a ring round the head, closed on top.
            const bool hood = dx * dx + dy * dy <= 100 && (dx * dx + dy * dy > 36 || fy < 3) && fy < 12;
            if (figure.head == Figure::Head::Hood && hood)
                pixel = figure.coat;
            if (!head && !(fy >= 0 && fy < 9))
                continue;
            switch (figure.head)
            {
            case Figure::Head::Cap:
                if (fy < 3 && x >= 6 && x < 18)
                    pixel = figure.trim;
                break;
            case Figure::Head::Hood: break;
            case Figure::Head::Helmet:
                if ((head && fy < 4) || (fy >= 4 && fy < 8 && (x == 11 || x == 12)))
                    pixel = brass;
                break;
            case Figure::Head::Bare: break;
            }
        }
    return pixels;
}

// Drawn at twice the size, 48 x 80: a grown person stands 2.0 high, as
// tall as the people-sized enemies, so a rat at their feet hides no one.
TextureRecordLayout Standing(const Figure& figure)
{
    const std::vector<uint8_t> small = Draw(figure);
    std::vector<uint8_t> pixels(static_cast<size_t>(4 * width * height));
    for (int y = 0; y < 2 * height; ++y)
        for (int x = 0; x < 2 * width; ++x)
            pixels[static_cast<size_t>(y) * 2 * width + x] = small[static_cast<size_t>(y / 2) * width + x / 2];
    TextureRecordLayout layout;
    layout.width = 2 * width;
    layout.height = 2 * height;
    layout.frames = {std::move(pixels)};
    return layout;
}

// The people read back as the game reads them.
void CheckQuestPeople(const std::filesystem::path& dataFolder)
{
    TextureFile file((dataFolder / TextureFile::IndexToFileName(DemoQuestPeople::Archive)).string(),
                     FileUsage::UseMemory, true);
    const std::vector<TextureRecordLayout> records = DemoQuestPeople::Records();
    for (size_t i = 0; i < records.size(); ++i)
    {
        const int record = DemoQuestPeople::FirstRecord + static_cast<int>(i);
        if (file.GetKMBitmap(record, 0)->Data != records[i].frames[0])
            throw std::runtime_error("the quest person " + std::to_string(DemoQuestPeople::Archive) + "/" +
                                     std::to_string(record) + " is not as drawn");
    }
}

const DemoStepRegistration check{"check the quest people of archive 182", 100098, &CheckQuestPeople};

} // namespace

std::vector<TextureRecordLayout> DemoQuestPeople::Records()
{
    using Head = Figure::Head;
    const uint8_t brown = DemoColour(120, 80, 40), russet = DemoColour(170, 70, 40), green = DemoColour(60, 130, 60);
    const uint8_t purple = DemoColour(110, 50, 150), gold = DemoColour(230, 200, 60), blue = DemoColour(40, 70, 160);
    const uint8_t white = DemoColour(240, 240, 230), black = DemoColour(20, 20, 20), red = DemoColour(170, 20, 30);
    return {
        Standing({green, white, false, false, Head::Bare, 2}),  // child
        Standing({brown, gold, false, false, Head::Cap}),       // merchant
        Standing({russet, gold, false, true, Head::Bare}),      // merchant woman
        Standing({purple, gold, true, false, Head::Hood}),      // mage
        Standing({purple, white, true, true, Head::Hood}),      // mage woman
        Standing({blue, black, false, false, Head::Helmet}),    // watch clerk
        Standing({black, red, true, false, Head::Hood}),        // clan elder
    };
}

} // namespace km::demo
