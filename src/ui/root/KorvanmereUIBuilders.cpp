// The element builders of the UI root.
#include "ui/root/KorvanmereUI.h"

#include "engine/Log.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <stdexcept>

namespace km {

namespace {

// Adds the element to the panel when one is given.
template <typename T>
std::shared_ptr<T> Added(std::shared_ptr<T> element, Panel* panel)
{
    // With a null panel the element is only returned, so the caller's pointer is then its sole
    // owner. With a panel, a second reference goes to its components, and the caller may drop the
    // result.
    if (panel)
        panel->Components().Add(element);
    return element;
}

// Splits one Rect into the two calls the elements take: a Rect with x 10, y 20, width 30 and
// height 40 gives position (10, 20) and size (30, 40).
void Place(BaseScreenComponent& element, const Rect& rect)
{
    element.SetPosition(Vector2(rect.x, rect.y));
    element.SetSize(Vector2(rect.width, rect.height));
}

} // namespace

// Fixed-size form: auto sizing is turned off before the rect is applied, so that the panel's
// extent comes from the rect and not from its surroundings or contents.
std::shared_ptr<Panel> KorvanmereUI::AddPanel(const Rect& rect, Panel* panel)
{
    auto made = std::make_shared<Panel>();
    made->SetAutoSize(AutoSizeModes::None);
    Place(*made, rect);
    return Added(std::move(made), panel);
}

// Auto-sized form: no position or size is set here, so the panel keeps its defaults apart from the
// mode. A caller that passes None has to set a size itself.
std::shared_ptr<Panel> KorvanmereUI::AddPanel(Panel* panel, AutoSizeModes autoSizeMode)
{
    auto made = std::make_shared<Panel>();
    made->SetAutoSize(autoSizeMode);
    return Added(std::move(made), panel);
}

// The overloads taking a Rect or click messages all end up here, so a change to how plain buttons
// are made reaches them and AddTextButton too. AddColorPicker builds its own button and is not
// affected.
std::shared_ptr<Button> KorvanmereUI::AddButton(Vector2 position, Vector2 size, Panel* panel)
{
    auto button = std::make_shared<Button>();
    button->SetPosition(position);
    button->SetSize(size);
    return Added(std::move(button), panel);
}

std::shared_ptr<Button> KorvanmereUI::AddButton(const Rect& rect, Panel* panel)
{
    return AddButton(Vector2(rect.x, rect.y), Vector2(rect.width, rect.height), panel);
}

// Splits a key stroke on the button into two steps: onPress runs at each KeyDown, onRelease at the
// first KeyUp after one. The handler keeps a reference to armed, not a copy, so the flag has to
// outlive the button's handler; it usually belongs beside the button in the owning window. Both
// functions must be non-empty, since calling an empty std::function throws. The event's key is not
// examined here.
void KorvanmereUI::ActOnKeyRelease(Button& button, bool& armed, std::function<void()> onPress,
                                   std::function<void()> onRelease)
{
    button.OnKeyboardEvent.Add([&armed, onPress = std::move(onPress), onRelease = std::move(onRelease)](
                                   BaseScreenComponent*, const GuiEvent& event) {
        if (event.type == GuiEventType::KeyDown)
        {
            // The flag is set after onPress returns, so a press that throws leaves the later KeyUp
            // without effect. Repeated KeyDown events run onPress again but still lead to a single
            // onRelease.
            onPress();
            armed = true;
        }
        else if (event.type == GuiEventType::KeyUp && armed)
        {
            // Disarmed before the call, so that a second KeyUp, even one arriving while onRelease
            // runs, does not run it twice. A KeyUp with no KeyDown before it, such as a key
            // already held when the button took over, fails the test above and is ignored.
            armed = false;
            onRelease();
        }
    }).Release();
}

// The message is set after the button has joined the panel; both pointers refer to the same
// object, so the panel's button carries it as well.
std::shared_ptr<Button> KorvanmereUI::AddButton(Vector2 position, Vector2 size, const std::string& clickMessage,
                                                Panel* panel)
{
    std::shared_ptr<Button> button = AddButton(position, size, panel);
    button->ClickMessage = clickMessage;
    return button;
}

std::shared_ptr<Button> KorvanmereUI::AddButton(Vector2 position, Vector2 size, const std::string& clickMessage,
                                                const std::string& doubleClickMessage, Panel* panel)
{
    std::shared_ptr<Button> button = AddButton(position, size, clickMessage, panel);
    button->DoubleClickMessage = doubleClickMessage;
    return button;
}

// The text goes on the button's own label, so no separate TextLabel is added to the panel. The
// zero shadow position leaves the caption's shadow without an offset.
std::shared_ptr<Button> KorvanmereUI::AddTextButton(const Rect& rect, const std::string& text, Panel* panel)
{
    std::shared_ptr<Button> button = AddButton(rect, panel);
    button->Outline().SetEnabled(true);
    TextLabel& label = button->Label();
    label.SetHorizontalAlignment(HorizontalAlignment::Center);
    label.SetShadowPosition(Vector2(0.0f, 0.0f));
    label.SetText(text);
    return button;
}

// The size is fixed at 2 by 2 whatever the panel, so callers choose only the position and the
// starting state.
std::shared_ptr<Checkbox> KorvanmereUI::AddCheckbox(Vector2 position, bool isChecked, Panel* panel)
{
    auto checkbox = std::make_shared<Checkbox>();
    checkbox->SetPosition(position);
    checkbox->SetSize(Vector2(2.0f, 2.0f));
    checkbox->SetCheckBoxColor(Color::white());
    checkbox->SetIsChecked(isChecked);
    return Added(std::move(checkbox), panel);
}

std::shared_ptr<TextLabel> KorvanmereUI::AddTextLabel(std::shared_ptr<KorvanmereFont> font, Vector2 position,
                                                      const std::string& text, Panel* panel)
{
    auto label = std::make_shared<TextLabel>();
    label->SetAutoSize(AutoSizeModes::None);
    label->SetFont(std::move(font));
    label->SetPosition(position);
    label->SetText(text);
    return Added(std::move(label), panel);
}

// The label starts with no text; the caller sets it through the returned pointer. The colours are
// applied after the label is in the panel, which works because the panel shares the same object.
std::shared_ptr<TextLabel> KorvanmereUI::AddDefaultShadowedTextLabel(Vector2 position, Panel* panel)
{
    std::shared_ptr<TextLabel> label = AddTextLabel(DefaultFont(), position, std::string(), panel);
    label->SetTextColor(KorvanmereDefaultTextColor);
    label->SetShadowColor(KorvanmereAlternateShadowColor1);
    label->SetShadowPosition(KorvanmereDefaultShadowPos);
    return label;
}

// The limit is passed on as given, zero and negative values included, unlike in
// AddTextBoxWithFocus.
std::shared_ptr<TextBox> KorvanmereUI::AddTextBox(const Rect& rect, const std::string& defaultText, Panel* panel,
                                                  int32_t maxCharacters, std::shared_ptr<KorvanmereFont> font)
{
    auto box = std::make_shared<TextBox>(std::move(font));
    Place(*box, rect);
    box->SetDefaultText(defaultText);
    box->SetMaxCharacters(maxCharacters);
    box->SetTextOffset(2);
    return Added(std::move(box), panel);
}

std::shared_ptr<TextBox> KorvanmereUI::AddTextBoxWithFocus(const Rect& rect, const std::string& defaultText,
                                                           Panel* panel, int32_t maxCharacters,
                                                           std::shared_ptr<KorvanmereFont> font)
{
    auto box = std::make_shared<TextBox>(std::move(font));
    Place(*box, rect);
    box->SetFixedSize(true);
    box->SetDefaultText(defaultText);
    // Zero or a negative number means that no limit is set here and the box keeps its own default.
    if (maxCharacters > 0)
        box->SetMaxCharacters(maxCharacters);
    box->Outline().SetEnabled(true);
    box->SetUseFocus(true);
    return Added(std::move(box), panel);
}

std::shared_ptr<Outline> KorvanmereUI::AddOutline(const Rect& rect, const Color& color, Panel* panel)
{
    auto outline = std::make_shared<km::Outline>();
    outline->SetAutoSize(AutoSizeModes::None);
    outline->SetColor(color);
    Place(*outline, rect);
    return Added(std::move(outline), panel);
}

// Uses a length of 80, which gives a slider 80 wide and 4 high.
std::shared_ptr<HorizontalSlider> KorvanmereUI::AddSlider(Vector2 position, const SliderIndicatorSetter& setIndicator,
                                                          float textScale, Panel* panel)
{
    return AddSlider(position, 80, setIndicator, textScale, panel);
}

// Builds the slider, lets setIndicator configure it, then styles the indicator label that results.
// A setter that leaves no indicator ends in std::invalid_argument, so callers get either a slider
// with an indicator or an exception. The length sets the width only; the height stays 4.
std::shared_ptr<HorizontalSlider> KorvanmereUI::AddSlider(Vector2 position, int32_t length,
                                                          const SliderIndicatorSetter& setIndicator, float textScale,
                                                          Panel* panel)
{
    auto slider = std::make_shared<HorizontalSlider>();
    slider->SetPosition(position);
    slider->SetSize(Vector2(static_cast<float>(length), 4.0f));
    slider->SetDisplayUnits(20);
    slider->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 0.3f));
    // Components of 153, not 153/255: a tint that saturates the thumb's yellow.
    slider->SetTintColor(Color(153.0f, 153.0f, 0.0f, 1.0f));
    // Passed as a copy, not moved, because the slider is still used below. It is in the panel
    // before the setter runs, so the setter sees it in place.
    Added(slider, panel);

    if (setIndicator)
        setIndicator(*slider);
    // Read only after the setter has run, since the setter is expected to supply the indicator; a
    // pointer taken earlier could be null.
    TextLabel* indicator = slider->Indicator();
    if (!indicator)
        throw std::invalid_argument("AddSlider: the indicator setter left the slider without an indicator");
    slider->SetIndicatorOffset(2);
    indicator->SetTextScale(textScale);
    indicator->SetTextColor(Color::white());
    indicator->SetShadowColor(Color::clear());
    indicator->SetHorizontalTextAlignment(TextLabel::HorizontalTextAlignmentSetting::Right);
    return slider;
}

// The button shows the colour as its background, and a click opens a picker that receives the
// button itself. The raw uiManager pointer is kept by the click handler, so a manager passed here
// must live as long as the button can be clicked.
std::shared_ptr<Button> KorvanmereUI::AddColorPicker(Vector2 position, Color32 color,
                                                     IUserInterfaceManager* uiManager,
                                                     std::shared_ptr<IUserInterfaceWindow> previous, Panel* panel)
{
    auto button = std::make_shared<Button>();
    button->SetAutoSize(AutoSizeModes::None);
    button->SetPosition(position);
    button->SetSize(Vector2(40.0f, 6.0f));
    button->Outline().SetEnabled(true);
    button->SetBackgroundColor(Color(color));
    // The previous window is held weakly: the button usually lives in it.
    std::weak_ptr<IUserInterfaceWindow> under = previous;
    button->OnMouseClick
        .Add([uiManager, under](BaseScreenComponent* sender, Vector2) {
            // The hook is looked up at each click, so a picker registered after the button was
            // built still works. The logged flag is not captured by the handler and so is shared
            // by all such buttons: the warning appears once, not once per button.
            if (!UIServices::CreateColorPicker)
            {
                if (!colorPickerMissingLogged)
                    Log::Warning("AddColorPicker: no colour picker is registered; the colour cannot be edited.");
                colorPickerMissingLogged = true;
                return;
            }
            // The fallback is resolved at the click, not when the button is made, so a button
            // built with a null manager uses whichever root manager exists by then.
            IUserInterfaceManager* manager = uiManager ? uiManager : UIManager();
            if (!manager)
                return;
            // The lock gives null once the previous window is gone, so the hook has to accept a
            // null window. A null result from the hook opens nothing.
            if (std::shared_ptr<IUserInterfaceWindow> picker =
                    UIServices::CreateColorPicker(manager, under.lock(), static_cast<Button&>(*sender)))
                manager->PushWindow(std::move(picker));
        })
        .Release();
    return Added(std::move(button), panel);
}

} // namespace km
