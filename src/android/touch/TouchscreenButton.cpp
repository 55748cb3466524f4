/*
 * Builds the rectangles of one on-screen button and switches it between plain button, stick, D-pad
 * and drawer. The stick uses the button's own rectangle as its background, and SetButtonType
 * configures it. The current type is not stored here but worked out from the drawer flag and the
 * stick's settings, so these must change together. Update then refreshes caption and placement and
 * checks for a lost finger, while renames and drawer contents go through the manager's button
 * pool.
 */
#include "android/touch/TouchscreenButton.h"

#include "android/canvas/Canvas.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "engine/Preferences.h"

#include <algorithm>

namespace km {

bool TouchscreenButton::s_shouldShowLabels = true;
bool TouchscreenButton::s_hasShownAddToDrawerPopup = false;
bool TouchscreenButton::s_hasShownRemoveFromDrawerPopup = false;
// Shared by all buttons, so at most one drawer is being added to and one removed from. These are
// plain pointers, which the destructor clears when they name the dying button.
TouchscreenButton* TouchscreenButton::s_drawerCurrentlyAddingTo = nullptr;
TouchscreenButton* TouchscreenButton::s_drawerCurrentlyRemovingFrom = nullptr;

// With nothing stored the default of 1 means snapped; a stored value other than 1 means not
// snapped.
bool TouchscreenButton::ButtonsAreSnappedToGrid() { return Preferences::GetInt(SnapPreferenceKey, 1) == 1; }

void TouchscreenButton::SetButtonsAreSnappedToGrid(bool value)
{
    Preferences::SetInt(SnapPreferenceKey, value ? 1 : 0);
    Preferences::Save();
}

// Restores the values given above; the snapping preference is stored elsewhere and is left alone.
void TouchscreenButton::ResetStatics()
{
    s_shouldShowLabels = true;
    s_hasShownAddToDrawerPopup = s_hasShownRemoveFromDrawerPopup = false;
    s_drawerCurrentlyAddingTo = s_drawerCurrentlyRemovingFrom = nullptr;
}

// The child rectangles all start inactive, so a new button shows just its own image until a type,
// a caption or editing turns parts on. The manager must outlive the button, which keeps a
// reference to it and a pointer to its canvas.
TouchscreenButton::TouchscreenButton(TouchscreenInputManagerBehaviour& manager, CanvasRect& parent, std::string name)
    : manager_(manager)
{
    rect = parent.AddChild(std::move(name));
    rect->raycastTarget = true;
    rect->showImage = true;
    // The rectangle, like the joystick below, keeps this object's address, so the button must not
    // move in memory while they use it.
    rect->handler = this;
    rect->SetAnchorAndPivot({0.5f, 0.5f});
    rect->sizeDelta = defaultButtonSizeDelta;
    knobRect = rect->AddChild("Knob");
    knobRect->showImage = true;
    knobRect->active = false;
    text = rect->AddChild("Text");
    text->anchorMin = {0, 0};
    text->anchorMax = {1, 1};
    text->sizeDelta = {0, 0};
    text->active = false;
    label = rect->AddChild("Label");
    label->sizeDelta = {160, 24};
    label->active = false;
    buttonDrawerParent = rect->AddChild("DrawerContainer");
    buttonDrawerParent->anchorMin = {0, 0};
    buttonDrawerParent->anchorMax = {1, 1};
    buttonDrawerParent->sizeDelta = {0, 0};
    buttonDrawerParent->active = false;
    resizeButton = rect->AddChild("ResizeButton");
    resizeButton->sizeDelta = {24, 24};
    resizeButton->showImage = true;
    resizeButton->color = {1, 1, 1, 0.8f};
    resizeButton->raycastTarget = true;
    resizeButton->active = false;
    addToDrawerButton = rect->AddChild("AddToDrawer");
    removeFromDrawerButton = rect->AddChild("RemoveFromDrawer");
    for (CanvasRect* edit : {addToDrawerButton, removeFromDrawerButton})
    {
        edit->sizeDelta = {28, 28};
        edit->showImage = true;
        edit->active = false;
    }
    addToDrawerButton->SetAnchorAndPivot({0, 1});
    // Both edit buttons hang outside the left edge: 28 wide and starting at -30, they end 2 short
    // of it. The second sits 30 lower, which leaves a gap of 2 between them.
    addToDrawerButton->anchoredPosition = {-30, 0};
    addToDrawerButton->text = "+";
    removeFromDrawerButton->SetAnchorAndPivot({0, 1});
    removeFromDrawerButton->anchoredPosition = {-30, -30};
    removeFromDrawerButton->text = "-";
    joystick.background = rect;
    joystick.knob = knobRect;
    joystick.myButton = this;
    joystick.myCam = &manager.buttonsCanvas;
}

TouchscreenButton::~TouchscreenButton()
{
    if (s_drawerCurrentlyAddingTo == this)
        s_drawerCurrentlyAddingTo = nullptr;
    if (s_drawerCurrentlyRemovingFrom == this)
        s_drawerCurrentlyRemovingFrom = nullptr;
    if (rect && rect->parent())
        rect->parent()->RemoveChild(rect);
}

const std::string& TouchscreenButton::Name() const { return rect->name; }

void TouchscreenButton::SetName(const std::string& name)
{
    if (rect->name == name)
        return;
    // Copied before the overwrite, because the pool is told the old name as well. An unchanged
    // name returns above without a notice.
    const std::string old = rect->name;
    rect->name = name;
    manager_.ButtonPool().OnButtonRenamed(*this, old);
}

Canvas& TouchscreenButton::RenderCam() const { return manager_.buttonsCanvas; }

bool TouchscreenButton::IsEnabled() const { return rect->active; }

void TouchscreenButton::SetEnabled(bool enabled)
{
    // Releases only on the change from on to off, and before the rectangle goes inactive, so
    // repeated calls with false do it once.
    if (!enabled && rect->active)
        ReleaseHeldKeys();
    rect->active = enabled;
}

void TouchscreenButton::SetButtonType(TouchscreenButtonType type, const std::vector<std::string>* names)
{
    // Leaving the drawer type empties the drawer; choosing it again does not by itself.
    if (type != TouchscreenButtonType::Drawer)
    {
        ClearButtonsFromDrawer();
        isButtonDrawer = false;
    }
    // Each type starts from a switched-off stick. Without this, a joystick turned into a plain
    // button would still be reported as a joystick by GetCurrentButtonType.
    knobRect->active = false;
    joystick.enabled = false;
    using AxisActions = KeyBindings::AxisActions;
    const bool camera = type == TouchscreenButtonType::CameraJoystick || type == TouchscreenButtonType::CameraDPad;
    const bool dpad = type == TouchscreenButtonType::DPad || type == TouchscreenButtonType::CameraDPad;
    switch (type)
    {
    case TouchscreenButtonType::Button:
        break;
    case TouchscreenButtonType::Joystick:
    case TouchscreenButtonType::DPad:
    case TouchscreenButtonType::CameraJoystick:
    case TouchscreenButtonType::CameraDPad:
        joystick.enabled = true;
        // A D-pad goes straight to full strength once the deflection reaches 0.4 of the radius.
        joystick.deadzone = dpad ? 0.4f : 0.12f;
        joystick.horizontalAxisAction = camera ? AxisActions::CameraHorizontal : AxisActions::MovementHorizontal;
        joystick.verticalAxisAction = camera ? AxisActions::CameraVertical : AxisActions::MovementVertical;
        joystick.isDPad = dpad;
        // A free stick's knob stays visible at rest; a D-pad's shows only during a touch.
        joystick.hideKnobWhenUntouched = dpad;
        knobRect->active = !dpad;
        // Comes after the settings because it reads hideKnobWhenUntouched, and it works out the
        // radius that drags need.
        joystick.Start();
        break;
    case TouchscreenButtonType::Drawer:
        isButtonDrawer = true;
        // Null names leave the drawer's contents as they are, while a list replaces them.
        if (names)
        {
            ClearButtonsFromDrawer();
            for (TouchscreenButton* button : manager_.ButtonPool().ButtonsNamed(*names))
                AddButtonToDrawer(button); // refuses itself and its own drawers
        }
        SetDrawerOpenBasedOnEditMode();
        break;
    }
}

TouchscreenButtonType TouchscreenButton::GetCurrentButtonType() const
{
    if (isButtonDrawer)
        return TouchscreenButtonType::Drawer;
    if (joystick.enabled)
    {
        // The horizontal axis is enough to decide, as SetButtonType picks both axes from the same
        // pair.
        const bool movement = joystick.horizontalAxisAction == KeyBindings::AxisActions::MovementHorizontal;
        if (joystick.isDPad)
            return movement ? TouchscreenButtonType::DPad : TouchscreenButtonType::CameraDPad;
        return movement ? TouchscreenButtonType::Joystick : TouchscreenButtonType::CameraJoystick;
    }
    return TouchscreenButtonType::Button;
}

// The edit toggle overrides any mapping. Otherwise a key alone gives its name, an action alone
// gives its own, both give "action + key", and neither gives an empty string, which keeps the
// label hidden.
std::string TouchscreenButton::CaptionText() const
{
    if (isToggleForEditOnScreenControls)
        return "Toggle Edit Mode";
    const bool hasKey = myKey != KeyCode::None;
    const bool hasAction = myAction != Actions::Unknown;
    if (hasKey && !hasAction)
        return std::string(KeyCodeName(myKey));
    if (hasKey)
        return std::string(KeyBindings::ActionName(myAction)) + " + " + std::string(KeyCodeName(myKey));
    return hasAction ? std::string(KeyBindings::ActionName(myAction)) : std::string();
}

void TouchscreenButton::RefreshCaption()
{
    // Rebuilt only when the mapping changed: the frame allocates nothing.
    const int32_t shown = (static_cast<int32_t>(myAction) << 16) ^ static_cast<int32_t>(myKey) ^
                          (isToggleForEditOnScreenControls ? 1 << 30 : 0);
    // The number packs the action from bit 16 up, the key below it and the toggle in bit 30:
    // action 2 with key 97 gives 131072 + 97 = 131169. Mappings stay distinct only while key codes
    // fit in 16 bits and actions stay below 16384.
    if (shown != captionKey_)
    {
        captionKey_ = shown;
        label->text = CaptionText();
    }
    // Set on each call, since editing can start or stop without a new mapping. A button whose
    // action cannot be edited ignores the shared label switch.
    label->active = manager_.IsEditingControls() && (!canActionBeEdited || s_shouldShowLabels) && !label->text.empty();
}

// Measures the stick again, so its radius matches the rectangle's size at this point.
void TouchscreenButton::Start()
{
    if (joystick.enabled)
        joystick.Start();
}

void TouchscreenButton::Update()
{
    RefreshCaption();
    PlaceResizeButton();
    UpdateButtonTransform();
    // Needs no check of the type: it returns at once when no finger is tracked.
    joystick.CheckLostFinger();
}

} // namespace km
