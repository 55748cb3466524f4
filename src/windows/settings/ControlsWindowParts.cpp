/*
 * Builds the controls windows' shared widgets and carries out the small actions around them, such
 * as confirming, saving and applying. The functions keep no state of their own; what a button
 * needs later travels with it, as its name and as the text scale in its tag. Key codes pass from
 * ShowKeyCode through ShowKeyCodeText to ShowButtonText, each step adding less than the one
 * before, so a caller can enter where it needs to. Short and full key texts come from
 * ControlsConfigManager.
 */
#include "windows/settings/ControlsWindowParts.h"

#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "player/InputManager.h"
#include "text/TextManager.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextFit.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/settings/ControlsConfigManager.h"

#include <fmt/format.h>

#include <any>

namespace km {

namespace {

// A zero offset is how the labels and buttons here go without a visible shadow.
constexpr Vector2 noShadow{0.0f, 0.0f};

std::shared_ptr<TextLabel> PlainLabel(Panel& panel, Vector2 position, const std::string& text)
{
    std::shared_ptr<TextLabel> label = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), position, text, &panel);
    label->SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    label->SetShadowPosition(noShadow);
    return label;
}

// The slider's panel and title; the slider itself is added by the caller's indicator.
std::shared_ptr<HorizontalSlider> SliderIn(Panel& panel, const std::string& title, float x, float y,
                                           const KorvanmereUI::SliderIndicatorSetter& setIndicator)
{
    // The title and the slider are placed relative to this box, so moving a slider with its title
    // means changing just x and y.
    std::shared_ptr<Panel> box = KorvanmereUI::AddPanel(Rect(x, y, 70.0f, 45.0f), &panel);
    std::shared_ptr<TextLabel> label = PlainLabel(*box, Vector2(0.0f, 0.0f), title);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    // The setter has to run once, before this call returns: the version of AddSlider with choices
    // passes a lambda that refers to its own parameters and moves the list out.
    return KorvanmereUI::AddSlider(Vector2(0.0f, 6.0f), 70, setIndicator, 0.9f, box.get());
}

} // namespace

// The root is looked up on each call, since the UI may not be there yet or may be gone.
void ControlsWindowParts::PlayClick()
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
}

// Adds no buttons, so the caller must have put Yes and its alternative on the box already. An
// empty `onYes` is allowed and makes Yes act like the other answers.
void ControlsWindowParts::ShowAndOnYes(KorvanmereMessageBox& box, std::function<void()> onYes)
{
    box.OnButtonClick()
        .Add([onYes = std::move(onYes)](KorvanmereMessageBox* sender, MessageBoxButtons button) {
            // Closing comes first, so an action that opens another window does not do so with this
            // box still waiting for an answer.
            sender->CloseWindow();
            if (button == MessageBoxButtons::Yes && onYes)
                onYes();
        })
        .Release();
    box.Show();
}

// The box is created with the manager given, while the window beneath it is taken from the UI
// root; without a root no message appears.
void ControlsWindowParts::ShowMultipleAssignmentsMessage(IUserInterfaceManager* uiManager)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, root->UserInterfaceManager().TopWindowPtr());
    box->SetText(TextManager::Instance()->GetLocalizedText("multipleAssignments", TextCollections::Internal, false));
    // The box gets no buttons here, so this is the way to dismiss it.
    box->ClickAnywhereToClose = true;
    box->Show();
}

// Writes what the input manager holds, so edited sets must go through
// ControlsConfigManager::SetAllKeyBindValues first. An exception derived from std::exception ends
// here: the caller gets no sign of the failure, and the bindings in memory are left as they were
// applied.
void ControlsWindowParts::SaveKeyBinds()
{
    try
    {
        InputManager::Instance()->SaveKeyBinds();
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("The key bindings could not be saved: ") + error.what());
    }
}

// HasInstance is asked before Instance, so the game manager is not requested where there is none,
// for example outside a running game.
void ControlsWindowParts::ApplyStartSettings()
{
    if (GameManager::HasInstance())
        if (StartGameBehaviour* start = GameManager::Instance()->StartGameBehaviour())
            start->ApplyStartSettings();
}

// The text must be set before the fit, which measures the label. The starting scale comes from the
// tag and not from the label, so the shrinking done for "Backspace" does not become the base for a
// following "A".
void ControlsWindowParts::ShowButtonText(Button& button, const std::string& text)
{
    button.Label().SetText(text);
    // A row's button carries its own scale (see AddBindingRow).
    const float* scale = std::any_cast<float>(&button.Tag());
    // The pointer form of any_cast gives null for an empty tag or another type instead of
    // throwing, and the scale is then 1. The tag must hold a float exactly; a double 0.9 would be
    // ignored.
    ShrinkTextToFit(button.Label(), button.Size(), scale ? *scale : 1.0f);
}

void ControlsWindowParts::ShowKeyCodeText(Button& button, int32_t code)
{
    const std::string text = ControlsConfigManager::GetButtonText(code, false);
    ShowButtonText(button, text);
    // Comparing with the placeholder tells whether the text was cut. A key shown whole suppresses
    // the tooltip; one shown as "..." lets it appear with the full text set below.
    button.SetSuppressToolTip(text != ControlsConfigManager::ElongatedButtonText);
    button.SetToolTipText(ControlsConfigManager::GetButtonText(code, true));
}

// Resets the label colour, which also wipes a duplicate's red or blue, so CheckDuplicateKeyCodes
// has to run after this and not before.
void ControlsWindowParts::ShowKeyCode(Button& button, int32_t code, ToolTip* toolTip)
{
    button.SetToolTip(toolTip);
    ShowKeyCodeText(button, code);
    button.Label().SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
}

std::shared_ptr<Button> ControlsWindowParts::AddBindingRow(Panel& panel, const std::string& caption,
                                                           const std::string& name, float x, float y)
{
    std::shared_ptr<Panel> row = KorvanmereUI::AddPanel(Rect(x, y, 85.0f, 15.0f), &panel);
    std::shared_ptr<Panel> left = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 40.0f, 10.0f), row.get());
    left->SetHorizontalAlignment(HorizontalAlignment::Left);
    left->SetVerticalAlignment(VerticalAlignment::Middle);
    std::shared_ptr<TextLabel> label = PlainLabel(*left, Vector2(0.0f, 0.0f), caption);
    label->SetHorizontalAlignment(HorizontalAlignment::Right);
    label->SetVerticalAlignment(VerticalAlignment::Middle);

    std::shared_ptr<Button> button = KorvanmereUI::AddButton(Vector2(43.0f, 0.0f), Vector2(43.0f, 10.0f), row.get());
    button->SetHorizontalAlignment(HorizontalAlignment::Right);
    button->SetVerticalAlignment(VerticalAlignment::Middle);
    // ControlsConfigManager::ActionOf finds the action through this name, so a row for an input
    // action needs the enumeration name here, not the caption.
    button->SetName(name);
    button->Label().SetShadowPosition(noShadow);
    button->Label().SetTextScale(rowKeyTextScale);
    // The scale is stored as well as applied, because ShowButtonText reads it back from the tag
    // each time the key changes.
    button->SetTag(rowKeyTextScale);
    return button;
}

std::shared_ptr<HorizontalSlider> ControlsWindowParts::AddSlider(Panel& panel, const std::string& title, float x,
                                                                 float y, float min, float max, float start)
{
    // The range is captured by value, so this setter does not depend on the parameters staying
    // alive.
    return SliderIn(panel, title, x, y, [=](HorizontalSlider& slider) { slider.SetIndicator(min, max, start); });
}

std::shared_ptr<HorizontalSlider> ControlsWindowParts::AddSlider(Panel& panel, const std::string& title, float x,
                                                                 float y, int32_t selected,
                                                                 std::vector<std::string> choices)
{
    // Captures by reference and empties `choices`, which is sound as long as the setter runs a
    // single time during the call.
    return SliderIn(panel, title, x, y, [&](HorizontalSlider& slider) {
        slider.SetIndicator(std::move(choices), selected);
    });
}

std::shared_ptr<Checkbox> ControlsWindowParts::AddOption(Panel& panel, float x, float y, const std::string& text,
                                                         bool isChecked)
{
    // The state is given at creation, before the caller can attach a handler, so the initial value
    // does not reach the caller as a change.
    std::shared_ptr<Checkbox> checkbox = KorvanmereUI::AddCheckbox(Vector2(x, y), isChecked, &panel);
    checkbox->Label().SetText(text);
    checkbox->Label().SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    return checkbox;
}

// Texture and colour exclude each other: when the import succeeds the function returns early and
// `color` is not used.
void ControlsWindowParts::SetBackground(BaseScreenComponent& component, const Color& color,
                                        const std::string& textureName)
{
    std::shared_ptr<Texture2D> texture;
    if (TextureReplacement::TryImportTexture(textureName, true, texture))
    {
        Log::Message(fmt::format("The texture {0} themes the interface; such textures may not fit later versions.",
                                 textureName));
        component.SetBackgroundTexture(std::move(texture));
        return;
    }
    component.SetBackgroundColor(color);
}

std::shared_ptr<TextLabel> ControlsWindowParts::AddTitle(Panel& panel, const std::string& text)
{
    std::shared_ptr<TextLabel> title = PlainLabel(panel, Vector2(4.0f, 4.0f), text);
    title->SetHorizontalAlignment(HorizontalAlignment::Center);
    return title;
}

std::shared_ptr<Button> ControlsWindowParts::AddContinueButton(Panel& panel, const std::string& text)
{
    // The position stays at zero because the alignments below put the button in its corner.
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(Vector2(0.0f, 0.0f), Vector2(80.0f, 10.0f), &panel);
    button->SetHorizontalAlignment(HorizontalAlignment::Right);
    button->SetVerticalAlignment(VerticalAlignment::Bottom);
    button->Label().SetText(text);
    button->Label().SetShadowPosition(noShadow);
    return button;
}

std::shared_ptr<Panel> ControlsWindowParts::AddMainPanel(Panel& nativePanel)
{
    // Centring is left to the alignments, so the zero origin is not an offset to adjust.
    std::shared_ptr<Panel> main = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, mainPanelWidth, mainPanelHeight), &nativePanel);
    main->SetHorizontalAlignment(HorizontalAlignment::Center);
    main->SetVerticalAlignment(VerticalAlignment::Middle);
    main->Outline().SetEnabled(true);
    return main;
}

} // namespace km
