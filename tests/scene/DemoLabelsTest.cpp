// The words the demo tool paints on its pictures: every entry of its label
// table is found, inside its rectangle, exactly as the game's own reader of
// the demo's font lays the text out, and its ink stands out from what lies
// behind it; so does the travel map's flash on the player's region.
#include "classic_data/images/CifRciFile.h"
#include "classic_data/images/ImgFile.h"
#include "classic_data/media/FntFile.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoLabelTable.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

using fixtures::DemoLabel;

// The tool's table, as `make-demo-data --labels` lists it.
const std::vector<DemoLabel>& Labels()
{
    static const std::vector<DemoLabel> labels = fixtures::ReadDemoLabels(KM_MAKE_DEMO_DATA);
    return labels;
}

// The demo data folder the tests of this build share.
const fs::path& DemoData()
{
    static const fs::path folder = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
    static const fs::path path = folder.empty() ? fs::path() : folder / "VESSA2";
    return path;
}

// A picture's palette indices, row 0 on top, read with the game's readers,
// and the colours the game shows them in (its own palette, or the palette
// file the picture names).
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;
    std::array<KMColor, 256> colours{};
    uint8_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

std::optional<Pixels> ReadPicture(const std::string& picture)
{
    const size_t hash = picture.find('#');
    const std::string file = (DemoData() / picture.substr(0, hash)).string();
    std::unique_ptr<BaseImageFile> reader;
    std::shared_ptr<KMBitmap> bitmap;
    if (hash == std::string::npos)
    {
        reader = std::make_unique<ImgFile>(file, FileUsage::UseMemory, true);
        bitmap = reader->GetKMBitmap(0, 0);
    }
    else
    {
        reader = std::make_unique<CifRciFile>(file, FileUsage::UseMemory, true);
        bitmap = reader->GetKMBitmap(std::stoi(picture.substr(hash + 1)), 0);
    }
    if (!bitmap || bitmap->IsEmpty())
        return std::nullopt;
    if (const std::string palette = reader->PaletteName(); !palette.empty())
        reader->LoadPalette((DemoData() / palette).string());
    Pixels pixels{bitmap->Width, bitmap->Height, bitmap->Data};
    for (int i = 0; i < 256; ++i)
        pixels.colours[static_cast<size_t>(i)] = reader->Palette()->Get(i);
    return pixels;
}

// Relative luminance of a screen colour (sRGB), 0 for black to 1 for white.
double Luminance(const KMColor& colour)
{
    const auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.R) + 0.7152 * linear(colour.G) + 0.0722 * linear(colour.B);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black and white).
double Contrast(const KMColor& a, const KMColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DemoLabelsTest : public ::testing::Test
{
protected:
    static const FntFile& Font(int font)
    {
        static std::map<int, std::unique_ptr<FntFile>> fonts;
        auto& slot = fonts[font];
        if (!slot)
            slot = std::make_unique<FntFile>((DemoData() / fmt::format("FONT000{0}.FNT", font)).string(),
                                             FileUsage::UseMemory, true);
        return *slot;
    }

    // Checks every label of the pictures `kind` accepts; the number checked.
    static int ExpectLabelsDrawn(bool (*kind)(const std::string& picture))
    {
        int checked = 0;
        for (const DemoLabel& label : Labels())
        {
            if (!kind(label.picture))
                continue;
            SCOPED_TRACE(label.picture + " \"" + label.text + "\"");
            const std::optional<Pixels> picture = ReadPicture(label.picture);
            if (!picture)
            {
                ADD_FAILURE() << "the picture does not read";
                continue;
            }
            if (label.x + label.width > picture->width || label.y + label.height > picture->height)
            {
                ADD_FAILURE() << "the rectangle leaves the picture";
                continue;
            }
            ExpectFoundInside(*picture, label, fixtures::RenderClassicText(Font(label.font), label.text));
            ++checked;
        }
        return checked;
    }

    // Somewhere inside the rectangle the pixels equal the ink exactly where
    // the rendered text has ink.
    static void ExpectFoundInside(const Pixels& picture, const DemoLabel& label, const fixtures::TextMask& mask)
    {
        ASSERT_FALSE(mask.empty());
        const int h = static_cast<int>(mask.size()), w = static_cast<int>(mask[0].size());
        ASSERT_LE(w, label.width) << "wider than its rectangle";
        ASSERT_LE(h, label.height) << "taller than its rectangle";
        for (int oy = label.y; oy + h <= label.y + label.height; ++oy)
            for (int ox = label.x; ox + w <= label.x + label.width; ++ox)
            {
                bool same = true;
                for (int y = 0; same && y < h; ++y)
                    for (int x = 0; same && x < w; ++x)
                        same = (picture.At(ox + x, oy + y) == label.ink) == mask[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (same)
                    return;
            }
        ADD_FAILURE() << "the text is not drawn inside " << label.x << "," << label.y << " " << label.width << "x"
                      << label.height << " in ink " << label.ink;
    }
};

bool IsFullScreen(const std::string& p) { return p == "TITL00I0.IMG" || p == "PICK03I0.IMG"; }
bool IsPictureSet(const std::string& p) { return p.find('#') != std::string::npos; }
bool IsPanel(const std::string& p) { return !IsFullScreen(p) && !IsPictureSet(p); }

TEST_F(DemoLabelsTest, TheTableNamesTheScreensAPlayerMeetsFirst)
{
    ASSERT_FALSE(DemoData().empty()) << "the demo tool failed";
    std::set<std::string> pictures;
    for (const DemoLabel& label : Labels())
        pictures.insert(label.picture.substr(0, label.picture.find('#')));
    for (const char* needed : {"PICK03I0.IMG", "BUTTONS.RCI", "TMAP00I0.IMG", "BUTN01I0.IMG", "CHAR00I0.IMG",
                               "CHAR01I0.IMG", "CHAR05I0.IMG", "CHAR04I0.IMG", "INFO00I0.IMG", "INVE00I0.IMG",
                               "INVE08I0.IMG", "LOAD00I0.IMG", "COMPASS.IMG", "OPTN00I0.IMG"})
        EXPECT_TRUE(pictures.count(needed)) << needed << " carries no words";
    // Each dialog button says what it does.
    std::set<std::string> buttons;
    for (const DemoLabel& label : Labels())
        if (label.picture.rfind("BUTTONS.RCI#", 0) == 0)
            buttons.insert(label.picture);
    EXPECT_EQ(buttons.size(), 21u);
}

// The screens of character creation whose values the game writes without
// a name: the picture names each of them.
TEST_F(DemoLabelsTest, TheCreationScreensNameTheValuesTheGameWrites)
{
    ASSERT_FALSE(DemoData().empty());
    const std::vector<std::string> attributes = {"STR", "INT", "WIL", "AGI", "END", "PER", "SPD", "LUC"};
    const std::vector<std::string> reflexes = {"Very high", "High", "Average", "Low", "Very low"};
    std::vector<std::string> summary = attributes;
    summary.insert(summary.end(), reflexes.begin(), reflexes.end());
    const std::pair<const char*, std::vector<std::string>> screens[] = {
        {"CHAR02I0.IMG", attributes}, {"CHAR04I0.IMG", summary}, {"CHAR05I0.IMG", reflexes}};
    for (const auto& [picture, words] : screens)
    {
        std::set<std::string> drawn;
        for (const DemoLabel& label : Labels())
            if (label.picture == picture)
                drawn.insert(label.text);
        for (const std::string& word : words)
            EXPECT_TRUE(drawn.count(word)) << picture << " lacks \"" << word << "\"";
    }
}

TEST_F(DemoLabelsTest, TheTitleAndStartMenuShowTheirWords)
{
    ASSERT_FALSE(DemoData().empty());
    EXPECT_GE(ExpectLabelsDrawn(&IsFullScreen), 4);
}

TEST_F(DemoLabelsTest, EveryDialogButtonShowsItsWord)
{
    ASSERT_FALSE(DemoData().empty());
    EXPECT_EQ(ExpectLabelsDrawn(&IsPictureSet), 21);
}

// Text on screens is read at a glance when its ink and its ground differ by
// a contrast ratio of 4.5 to 1 at least: every other colour in a label's
// rectangle keeps that distance from the label's ink.
TEST_F(DemoLabelsTest, EveryLabelsInkStandsOutFromEverythingBehindIt)
{
    ASSERT_FALSE(DemoData().empty());
    ASSERT_NEAR(Contrast(KMColor(255, 255, 255), KMColor(0, 0, 0)), 21.0, 1e-9);
    std::set<std::string> pictures;
    for (const DemoLabel& label : Labels())
    {
        SCOPED_TRACE(label.picture + " \"" + label.text + "\"");
        const std::optional<Pixels> picture = ReadPicture(label.picture);
        ASSERT_TRUE(picture.has_value()) << "the picture does not read";
        const KMColor ink = picture->colours[static_cast<size_t>(label.ink)];
        double lowest = 21.0;
        int lowestIndex = -1;
        for (int y = label.y; y < label.y + label.height && y < picture->height; ++y)
            for (int x = label.x; x < label.x + label.width && x < picture->width; ++x)
            {
                const uint8_t index = picture->At(x, y);
                if (index == label.ink)
                    continue;
                const double contrast = Contrast(ink, picture->colours[index]);
                if (contrast < lowest)
                {
                    lowest = contrast;
                    lowestIndex = index;
                }
            }
        EXPECT_GE(lowest, 4.5) << "the ink " << label.ink << " against index " << lowestIndex;
        pictures.insert(label.picture);
    }
    EXPECT_GT(pictures.size(), 50u);
}

TEST_F(DemoLabelsTest, EveryPanelShowsItsWords)
{
    ASSERT_FALSE(DemoData().empty());
    EXPECT_GT(ExpectLabelsDrawn(&IsPanel), 100);
}

// The travel map lights Harrowgate's region (politic value 128 + 17) on the
// overview, and the crosshair across its region map, in entry 244 of the map
// palette: it keeps 3:1 against every colour it falls on.
TEST_F(DemoLabelsTest, TheTravelMapsFlashStandsOutOnThePlayersRegion)
{
    ASSERT_FALSE(DemoData().empty());
    const std::optional<Pixels> regionMap = ReadPicture("FMAP0I17.IMG");
    const std::optional<Pixels> overview = ReadPicture("TRAV0I00.IMG");
    const std::optional<Pixels> picker = ReadPicture("TRAV0I01.IMG");
    ASSERT_TRUE(regionMap && overview && picker);
    const KMColor flash = regionMap->colours[244];
    std::set<std::pair<std::string, int>> behind;
    for (int y = 0; y < overview->height; ++y)
        for (int x = 0; x < overview->width; ++x)
            if (picker->At(x, y) == 128 + 17)
                behind.insert({"the overview", overview->At(x, y)});
    for (int y = 0; y < regionMap->height; ++y)
        for (int x = 0; x < regionMap->width; ++x)
            behind.insert({"the region map", regionMap->At(x, y)});
    ASSERT_GT(behind.size(), 3u);
    for (const auto& [where, index] : behind)
    {
        const KMColor colour = (where == "the overview" ? overview : regionMap)->colours[static_cast<size_t>(index)];
        EXPECT_GE(Contrast(flash, colour), 3.0) << where << ", index " << index;
    }
}

} // namespace
} // namespace km
