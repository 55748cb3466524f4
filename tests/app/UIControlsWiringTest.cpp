/*
 * Puts one window with the common controls on the running game's window stack, then checks what
 * was drawn and how the controls react. The window makes its controls in Setup and keeps shared
 * handles to them, and through these the test reads texts, sizes and the click count. Drawing is
 * judged from the batches held by the graphics recorder, and typed input is posted first and takes
 * effect in the frames run after it, so the order of posting, running frames and checking matters.
 */
#include "GameSceneFixture.h"

#include "engine/gui/GuiEvents.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereBaseWindow.h"
#include "windows/settings/ColorPicker.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

// A classic screen of the game built from the controls and their builders.
class ControlsWindow : public KorvanmereBaseWindow
{
public:
    using KorvanmereBaseWindow::KorvanmereBaseWindow;

    // These stay null until Setup has run, so the test asserts IsSetup before it follows them.
    std::shared_ptr<Button> button, colour;
    std::shared_ptr<Checkbox> checkbox;
    std::shared_ptr<HorizontalSlider> slider;
    std::shared_ptr<VerticalScrollBar> scrollBar;
    std::shared_ptr<ListBox> list;
    std::shared_ptr<TextBox> box;
    int clicks = 0;

protected:
    void Setup() override
    {
        Panel* panel = NativePanel();
        button = KorvanmereUI::AddTextButton(Rect(10, 10, 40, 10), "Done", panel);
        // The test presses this same key later and expects it to count as a click on the button.
        button->SetHotkey(HotkeySequence(static_cast<int32_t>(KeyCode::F5), HotkeySequence::KeyModifiers::None));
        // The handler holds the window by plain pointer, so the button must not raise a click once
        // the window is gone.
        button->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ++clicks; }).Release();
        checkbox = KorvanmereUI::AddCheckbox(Vector2(10, 30), false, panel);
        checkbox->Label().SetText("Sound");
        slider = KorvanmereUI::AddSlider(
            Vector2(10, 50), [](HorizontalSlider& s) { s.SetIndicator(0.0f, 1.0f, 0.5f); }, 1.0f, panel);
        // No builder is used for the scroll bar and the list: they are placed by hand and drawn
        // only because they are added to the panel's components.
        scrollBar = std::make_shared<VerticalScrollBar>();
        scrollBar->SetPosition(Vector2(300, 10));
        scrollBar->SetSize(Vector2(6, 100));
        scrollBar->Reset(10, 40, 5);
        panel->Components().Add(scrollBar);
        list = std::make_shared<ListBox>();
        list->SetPosition(Vector2(60, 60));
        list->SetSize(Vector2(100, 80));
        list->AddItems(std::vector<std::string>{"Harrowgate", "Vell"});
        panel->Components().Add(list);
        box = KorvanmereUI::AddTextBox(Rect(10, 150, 100, 9), "Name", panel);
        colour = KorvanmereUI::AddColorPicker(Vector2(10, 170), Color32{0, 128, 255, 255}, UIManager(), nullptr, panel);
    }
};

class UIControlsWiringTest : public fixtures::GameSceneFixture
{
protected:
    static std::set<std::string> TexturesDrawn()
    {
        // A set, since one texture may appear in several batches and only its presence matters.
        std::set<std::string> names;
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            names.insert(batch.textureName);
        return names;
    }
};

TEST_F(UIControlsWiringTest, AGameScreenDrawsTheBuiltInControlPicturesAndTakesTheGamesKeys)
{
    ASSERT_TRUE(StartGame(2));
    KorvanmereUI* ui = KorvanmereUI::Current();
    ASSERT_NE(ui, nullptr);
    auto window = std::make_shared<ControlsWindow>(&ui->UserInterfaceManager());
    ui->UserInterfaceManager().PushWindow(window);
    Engine::RunFrame(FrameTime);
    Engine::RunFrame(FrameTime);
    ASSERT_TRUE(window->IsSetup());

    // The pictures the build drew: the check box takes its size from them.
    EXPECT_GT(window->checkbox->CheckTextureSize().x, 0.0f);
    // The label "Sound" counts towards the width, so the whole control must be wider than its
    // picture.
    EXPECT_GT(window->checkbox->Size().x, window->checkbox->CheckTextureSize().x);
    const std::set<std::string> drawn = TexturesDrawn();
    for (const char* picture : {"checkbox_unchecked", "HSliderThumbLeft", "HSliderThumbBody", "HSliderThumbRight",
                                "vScrollThumbTop", "vScrollThumbBody", "vScrollThumbBottom"})
        EXPECT_TRUE(drawn.contains(picture)) << picture;
    EXPECT_EQ(window->slider->Indicator()->Text(), "0.5");

    // Keys reach the controls through the game's input manager and the root.
    EXPECT_TRUE(TouchscreenKeyboardManager::IsRegistered(window->box.get()));
    // The builder's "Name" is not part of the box's text, so typing one character must leave
    // exactly "W".
    GuiEvents::Post(GuiEvent::Character(U'W'));
    Engine::RunFrame(FrameTime);
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(window->box->Text(), "W");
    // Press and release get a frame each; the count of exactly 1 shows that the key going up does
    // not click again.
    Input::ReportKey(KeyCode::F5, true);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::F5, false);
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(window->clicks, 1);

    // The colour button opens the game's colour picker over the window.
    ASSERT_TRUE(UIServices::CreateColorPicker);
    // No frame runs between the click and the check, so the picker must already be the top window
    // when the click returns.
    window->colour->TriggerMouseClick();
    EXPECT_FALSE(log.Contains("no colour picker"));
    EXPECT_NE(dynamic_cast<ColorPicker*>(ui->UserInterfaceManager().TopWindow()), nullptr);
}

} // namespace
} // namespace km
