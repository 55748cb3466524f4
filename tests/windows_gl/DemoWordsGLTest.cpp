// The demo's title and a message box over it drawn on a GL device at
// 1280 x 800, where a native unit is 4 pixels: the words the demo tool
// painted on their pictures reach the screen, pixel for pixel as the demo's
// font lays them out.
#include "engine_gl/OffscreenGL.h"
#include "windows/CreationFixture.h"

#include "classic_data/images/ImgFile.h"
#include "classic_data/images/KMPalette.h"
#include "classic_data/media/FntFile.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoLabelTable.h"
#include "ui/elements/Button.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/start/KorvanmereStartWindow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

// Where a picture lies on the screen: its pixel (x, y) covers the screen
// pixels from origin + (x, y) * scale.
struct Placement
{
    float x = 0.0f, y = 0.0f;
    float scaleX = 4.0f, scaleY = 4.0f;
};

class DemoWordsGLTest : public OffscreenGLTest<fixtures::CreationFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::CreationFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const fs::path shared = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
        ASSERT_FALSE(shared.empty()) << "the demo tool failed";
        demo = shared / "VESSA2";
        // The demo's own pictures over the fixture's stand-ins.
        for (const char* file : {"ART_PAL.COL", "PICK03I0.IMG", "BUTTONS.RCI", "SPOP.RCI"})
            fs::copy_file(demo / file, Classic() / file, fs::copy_options::overwrite_existing);
        Screen::SetSize(1280, 800);
        Engine::SetClearColor(Color::black());
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    }

    // The labels the demo tool painted on `picture`.
    std::vector<fixtures::DemoLabel> LabelsOf(const std::string& picture) const
    {
        std::vector<fixtures::DemoLabel> found;
        for (const fixtures::DemoLabel& label : fixtures::ReadDemoLabels(KM_MAKE_DEMO_DATA))
            if (label.picture == picture)
                found.push_back(label);
        return found;
    }

    const FntFile& Font(int font)
    {
        auto& slot = fonts[font];
        if (!slot)
            slot = std::make_unique<FntFile>((demo / fmt::format("FONT000{0}.FNT", font)).string(),
                                             FileUsage::UseMemory, true);
        return *slot;
    }

    // Reads the screen once; rows top first.
    void ReadScreen()
    {
        Graphics::SetRenderTarget(nullptr);
        const std::vector<Color32> rows = Graphics::ReadBack({0, 0, 1280, 800});
        screen.assign(rows.size(), Color32());
        for (int y = 0; y < 800; ++y)
            std::copy_n(rows.begin() + (799 - y) * 1280, 1280, screen.begin() + y * 1280);
    }

    // The screen colour in the middle of a picture pixel.
    Color32 Sample(const Placement& at, int x, int y) const
    {
        const int px = static_cast<int>(at.x + (static_cast<float>(x) + 0.5f) * at.scaleX);
        const int py = static_cast<int>(at.y + (static_cast<float>(y) + 0.5f) * at.scaleY);
        if (px < 0 || py < 0 || px >= 1280 || py >= 800)
            return Color32(0, 0, 0, 255);
        return screen[static_cast<size_t>(py) * 1280 + px];
    }

    static bool Near(Color32 a, KMColor b)
    {
        return std::abs(a.r - b.R) < 4 && std::abs(a.g - b.G) < 4 && std::abs(a.b - b.B) < 4;
    }

    // Somewhere inside the label's rectangle the screen shows the ink exactly
    // where the font's rendering of the label has ink.
    void ExpectShown(const fixtures::DemoLabel& label, const Placement& at, const KMColor& ink)
    {
        SCOPED_TRACE(label.picture + " \"" + label.text + "\"");
        const fixtures::TextMask mask = fixtures::RenderClassicText(Font(label.font), label.text);
        ASSERT_FALSE(mask.empty());
        const int h = static_cast<int>(mask.size()), w = static_cast<int>(mask[0].size());
        for (int oy = label.y; oy + h <= label.y + label.height; ++oy)
            for (int ox = label.x; ox + w <= label.x + label.width; ++ox)
            {
                bool same = true;
                for (int y = 0; same && y < h; ++y)
                    for (int x = 0; same && x < w; ++x)
                        same = Near(Sample(at, ox + x, oy + y), ink) == mask[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (same)
                    return;
            }
        ADD_FAILURE() << "the words are not on the screen inside " << label.x << "," << label.y << " " << label.width
                      << "x" << label.height;
    }

    fs::path demo;
    KMPalette palette;
    std::map<int, std::unique_ptr<FntFile>> fonts;
    std::vector<Color32> screen;
};

TEST_F(DemoWordsGLTest, TheTitleShowsLoadNewAndExit)
{
    const std::vector<fixtures::DemoLabel> labels = LabelsOf(KorvanmereStartWindow::nativeImgName);
    ASSERT_GE(labels.size(), 4u);
    // The title brings its own colours, read with its pixels.
    ImgFile picture((Classic() / KorvanmereStartWindow::nativeImgName).string(), FileUsage::UseMemory, true);
    ASSERT_NE(picture.GetKMBitmap(0, 0), nullptr);
    ASSERT_NE(picture.Palette(), nullptr);
    auto title = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
    Push(title);
    ASSERT_TRUE(title->IsSetup());
    ReadScreen();
    for (const fixtures::DemoLabel& label : labels)
        ExpectShown(label, Placement{}, picture.Palette()->Get(label.ink));
}

TEST_F(DemoWordsGLTest, AMessageBoxOverTheTitleShowsItsButtonsWords)
{
    auto title = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
    Push(title);
    auto box = std::make_shared<KorvanmereMessageBox>(&ui->UserInterfaceManager(), title);
    box->SetText("Leave the game?");
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No);
    box->Show();
    Frame();
    Frame();
    ASSERT_EQ(box->Buttons().size(), 2u);
    ReadScreen();
    const MessageBoxButtons kinds[] = {MessageBoxButtons::Yes, MessageBoxButtons::No};
    for (size_t i = 0; i < 2; ++i)
    {
        const std::vector<fixtures::DemoLabel> labels =
            LabelsOf(fmt::format("BUTTONS.RCI#{0}", static_cast<int>(kinds[i])));
        ASSERT_EQ(labels.size(), 1u);
        const Rect rect = box->Buttons()[i]->Rectangle();
        ExpectShown(labels[0], Placement{rect.x, rect.y, rect.width / 32.0f, rect.height / 16.0f},
                    palette.Get(labels[0].ink));
    }
}

} // namespace
} // namespace km
