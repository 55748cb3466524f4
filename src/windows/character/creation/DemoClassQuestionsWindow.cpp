/*
 * Builds a fixed 320 x 200 test screen and lets the held mouse run an animation in its lower part.
 * Setup decodes the background and the animation frames to colour arrays once; Update changes a
 * running index while the mouse is held, and ShowFrame turns that index into a picture, making its
 * texture on first use. The index is the state the two share, and ShownFrame is the one place
 * where it is folded into the range of frames.
 */
#include "windows/character/creation/DemoClassQuestionsWindow.h"

#include "classic_data/images/GfxFile.h"
#include "classic_data/images/KMBitmap.h"
#include "classic_data/images/KMPalette.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/creation/CreationSupport.h"

#include <filesystem>
#include <stdexcept>

namespace km {

DemoClassQuestionsWindow::DemoClassQuestionsWindow(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200)
{
    SetAllowCancel(false);
}

DemoClassQuestionsWindow::~DemoClassQuestionsWindow() = default;

void DemoClassQuestionsWindow::Setup()
{
    const std::filesystem::path folder = CreationSupport::DataFolder();
    // Without the background there is no bitmap and no palette for the rest of Setup, so failure
    // ends it here. A scroll file that fails to load is tolerated further down.
    if (!backgroundImg.Load((folder / nativeImgName).string(), FileUsage::UseMemory, true))
        throw std::runtime_error("DemoClassQuestionsWindow: Could not load native texture.");
    const std::shared_ptr<KMBitmap> bitmap = backgroundImg.GetKMBitmap();
    // A copy of the background's palette, shared by both scroll files so that their frames are
    // coloured to match it.
    auto palette = std::make_shared<KMPalette>(*bitmap->Palette);

    mainPanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 320.0f, 200.0f), nativePanel.get());
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    mainPanel->SetBackgroundColor(Color::black());
    auto background = std::make_shared<Texture2D>(bitmap->Width, bitmap->Height, TextureFormat::ARGB32, false);
    background->SetPixels32(bitmap->GetColor32(-1));
    background->Upload(false, false);
    background->SetFilterMode(KorvanmereUI::Instance()->GlobalFilterMode());
    mainPanel->SetBackgroundTexture(background);

    scrollPanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 320.0f, 80.0f), mainPanel.get());
    scrollPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    scrollPanel->SetVerticalAlignment(VerticalAlignment::Bottom);
    scrollUpButton = KorvanmereUI::AddButton(Rect(0.0f, 119.0f, 320.0f, 16.0f), mainPanel.get());
    scrollDownButton = KorvanmereUI::AddButton(Rect(0.0f, 183.0f, 320.0f, 16.0f), mainPanel.get());

    int32_t frameSlot = 0;
    for (const char* name : {"SCRL00I0.GFX", "SCRL01I0.GFX"})
    {
        GfxFile file;
        const bool loaded = file.Load((folder / name).string(), FileUsage::UseMemory, true);
        if (loaded)
            file.SetPalette(palette);
        // The slot advances even when the file failed to load, so the second file's frames stay in
        // slots 8 to 15 and the slots of a missing file stay empty.
        for (int32_t frame = 0; frame < 8; ++frame, ++frameSlot)
            if (loaded)
                scrollColors[static_cast<size_t>(frameSlot)] = file.GetKMBitmap(0, frame)->GetColor32(-1);
    }
    ShowFrame();
}

int32_t DemoClassQuestionsWindow::ShownFrame() const
{
    // The remainder of a negative number is negative in C++, hence the added count and second
    // remainder: -1 gives -1, then 15, then 15, while 17 gives 1, then 17, then 1.
    return ((scrollIndex % scrollFrameCount) + scrollFrameCount) % scrollFrameCount;
}

void DemoClassQuestionsWindow::Update()
{
    KorvanmerePopupWindow::Update();
    // The strip buttons do not exist until Setup has run, so they must not be touched before that.
    if (!IsSetup() || !Input::GetMouseButton(0))
        return;
    if (scrollUpButton->MouseOverComponent())
        --scrollIndex;
    else if (scrollDownButton->MouseOverComponent())
        ++scrollIndex;
    else
        return;
    ShowFrame();
}

void DemoClassQuestionsWindow::ShowFrame()
{
    const size_t frame = static_cast<size_t>(ShownFrame());
    // An empty colour array, left by a file that did not load, fails the size test; the slot's
    // texture then stays null and the panel is given no picture.
    if (!scrollTextures[frame] && scrollColors[frame].size() == 320u * 80u)
    {
        auto texture = std::make_shared<Texture2D>(320, 80, TextureFormat::ARGB32, false);
        texture->SetPixels32(scrollColors[frame]);
        texture->Upload(false, false);
        texture->SetFilterMode(KorvanmereUI::Instance()->GlobalFilterMode());
        scrollTextures[frame] = texture;
    }
    scrollPanel->SetBackgroundTexture(scrollTextures[frame]);
}

} // namespace km
