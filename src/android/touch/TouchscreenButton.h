#pragma once

#include "android/canvas/CanvasPointer.h"
#include "android/touch/StaticTouchscreenJoystickOrDPad.h"
#include "android/touch/TouchscreenButtonConfiguration.h"
#include "android/touch/TouchscreenButtonType.h"
#include "engine/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "player/KeyBindings.h"

#include <string>
#include <vector>

namespace km {

class Canvas;
class CanvasRect;
class TouchscreenInputManagerBehaviour;

// One on-screen control of a touch layout: a push button holding its
// action's key (and its own key) while pressed, a stick or D-pad (its
// static joystick), or a drawer that opens and closes a group of other
// buttons. In edit mode it is selected, dragged, resized and snapped
// instead, and it converts itself into and from its layout record. Its
// place is its rectangle in the buttons parent (or a drawer's container).
// Play lives in TouchscreenButtonPlay.cpp, drawers in
// TouchscreenButtonDrawers.cpp, editing in TouchscreenButtonEditing.cpp,
// records in TouchscreenButtonRecords.cpp. Main thread only.
class TouchscreenButton : public CanvasPointerHandler
{
public:
    using Actions = KeyBindings::Actions;

    enum class ResizeButtonPosition : int32_t
    {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
    };

    // Builds the template's rectangles under `parent`.
    TouchscreenButton(TouchscreenInputManagerBehaviour& manager, CanvasRect& parent, std::string name);
    ~TouchscreenButton() override;
    TouchscreenButton(const TouchscreenButton&) = delete;
    TouchscreenButton& operator=(const TouchscreenButton&) = delete;

    // --- class-wide state ---
    static bool s_shouldShowLabels;
    static bool s_hasShownAddToDrawerPopup;
    static bool s_hasShownRemoveFromDrawerPopup;
    static TouchscreenButton* s_drawerCurrentlyAddingTo;
    static TouchscreenButton* s_drawerCurrentlyRemovingFrom;
    static constexpr const char* SnapPreferenceKey = "TouchscreenButton.ButtonsAreSnappedToGrid";
    static bool ButtonsAreSnappedToGrid();
    static void SetButtonsAreSnappedToGrid(bool value);
    static void ResetStatics();

    // --- per button ---
    Event<> Resized;
    bool isButtonDrawer = false;
    bool isToggleForEditOnScreenControls = false;
    Actions myAction = Actions::Unknown;
    KeyCode myKey = KeyCode::None;
    bool canActionBeEdited = true;
    bool canButtonBeResized = true;
    bool canButtonBeRemoved = true;
    ResizeButtonPosition resizeButtonPos = ResizeButtonPosition::BottomRight;
    CanvasRect* rect = nullptr;
    CanvasRect* knobRect = nullptr;
    CanvasRect* label = nullptr;
    CanvasRect* text = nullptr;
    CanvasRect* resizeButton = nullptr;
    CanvasRect* addToDrawerButton = nullptr;
    CanvasRect* removeFromDrawerButton = nullptr;
    CanvasRect* buttonDrawerParent = nullptr;
    std::vector<TouchscreenButton*> buttonsInDrawer;
    bool defaultIsEnabled = true;
    Vector2 defaultButtonSizeDelta{70, 70};
    Vector2 defaultButtonPosition{70, -100};
    Actions defaultAction = Actions::Unknown;
    KeyCode defaultKeyCode = KeyCode::None;
    Vector2 pointerDownPos, pointerDownButtonSizeDelta, pointerDownButtonAnchoredPos;
    bool pointerDownWasTouchingResizeButton = false;
    bool isPointerDown = false;
    static constexpr float snapPosScale = 20.0f;
    static constexpr float snapScaleScale = 10.0f;
    bool isDrawerOpen = true;
    bool shouldDrawerBeOpen = true;
    bool isUsingBuiltInTextures = true;
    bool isUsingBuiltInKnobTexture = true;
    std::string textureFileName = "knob";
    std::string spriteName, knobFileName, knobSpriteName, layoutParentName;
    float joystickSensitivityHorizontal = 1.0f;
    float joystickSensitivityVertical = 1.0f;
    Color drawerClosedColor{0.5f, 0.5f, 0.5f, 1};
    Color spriteColor{1, 1, 1, 1};
    bool skipClickOnEditControlsButton = false;
    StaticTouchscreenJoystickOrDPad joystick;

    const std::string& Name() const;
    // Renames the button; the button pool follows, so that drawers find it by its new name.
    void SetName(const std::string& name);
    bool WasDragging() const { return wasDragging_; }
    void SetWasDragging(bool v) { wasDragging_ = v; }
    bool IsNewlyCreated() const { return isNewlyCreated_; }
    void SetIsNewlyCreated(bool v) { isNewlyCreated_ = v; }
    bool DefaultIsEnabled() const { return defaultIsEnabled; }
    bool CanActionBeEdited() const { return canActionBeEdited; }
    bool CanButtonBeRemoved() const { return canButtonBeRemoved; }
    float JoystickSensitivityHorizontal() const { return joystickSensitivityHorizontal; }
    float JoystickSensitivityVertical() const { return joystickSensitivityVertical; }
    void SetJoystickHorizontalSensitivity(float v) { joystickSensitivityHorizontal = v; }
    void SetJoystickVerticalSensitivity(float v) { joystickSensitivityVertical = v; }
    Canvas& RenderCam() const;
    bool IsEnabled() const;
    void SetEnabled(bool enabled);

    // --- type ---
    void SetButtonType(TouchscreenButtonType type, const std::vector<std::string>* buttonsInDrawerNames);
    TouchscreenButtonType GetCurrentButtonType() const;
    // The caption's text as it stands now.
    std::string CaptionText() const;
    // The first frame (the joystick's set-up) and each frame (caption,
    // handle, placement, lost fingers).
    void Start();
    void Update();

    // --- play (TouchscreenButtonPlay.cpp) ---
    void OnPointerDown(const CanvasPointerEvent& event) override;
    void OnDrag(const CanvasPointerEvent& event) override;
    void OnPointerUp(const CanvasPointerEvent& event) override;
    void OnPointerDownDuringGameplay(const CanvasPointerEvent& event);
    void OnPointerUpDuringGameplay(const CanvasPointerEvent& event);
    // Releases what the press holds (the controls went inactive).
    void ReleaseHeldKeys();

    // --- drawers (TouchscreenButtonDrawers.cpp) ---
    void OpenDrawer();
    void CloseDrawer();
    void SetDrawerOpenBasedOnEditMode();
    void AddButtonToDrawer(TouchscreenButton* button);
    void RemoveButtonFromDrawer(TouchscreenButton* button);
    void ClearButtonsFromDrawer();
    // The drawer's add and remove buttons: start collecting or releasing.
    void OnAddToDrawerClicked();
    void OnRemoveFromDrawerClicked();
    // The drawer holding this button, or nullptr.
    TouchscreenButton* Drawer() const;

    // --- editing (TouchscreenButtonEditing.cpp) ---
    void OnPointerDownDuringEditMode(const CanvasPointerEvent& event);
    void OnPointerUpDuringEditMode(const CanvasPointerEvent& event);
    void UpdateButtonTransform();
    bool IsPointerTouchingResizeButton(Vector2 pointer) const;
    void SetResizeButtonActive();
    void SetButtonAnchor(TouchscreenButtonAnchor anchor, bool positionStays);
    void SetLabelAnchor(TouchscreenButtonAnchor anchor);
    static TouchscreenButtonAnchor GetAnchorType(Vector2 point);
    static Vector2 AnchorPoint(TouchscreenButtonAnchor anchor);
    Vector2 GetAnchoredPositionRelativeToButtonsParent() const;
    Vector2 GetDefaultPositionRelativeToCurrentParent() const;
    // The events of the touch manager.
    void OnEditControlsToggled(bool editing);
    void OnCurrentlyEditingButtonChanged(TouchscreenButton* current);
    void OnResetTransforms();
    void OnResetActions();

    // --- records (TouchscreenButtonRecords.cpp) ---
    void ApplyConfiguration(TouchscreenButtonConfiguration config);
    TouchscreenButtonConfiguration GetCurrentConfiguration(const std::string* layoutParentName) const;
    static TouchscreenButtonConfiguration& ConvertButtonConfigToLatestVersion(TouchscreenButtonConfiguration& config);

    TouchscreenInputManagerBehaviour& manager() const { return manager_; }

private:
    void RefreshCaption();
    void PlaceResizeButton();
    // Keys this press set, released on the release even if the mapping changed.
    void PressKey(int32_t code);
    void ReleasePressedKeys();

    TouchscreenInputManagerBehaviour& manager_;
    bool wasDragging_ = false;
    bool isNewlyCreated_ = false;
    bool pressedInPlay_ = false;
    int32_t pressedCodes_[2]{-1, -1};
    Color textColor_{1, 1, 1, 1};
    Vector2 currentPointer_;
    int32_t captionKey_ = -1;
    // The drawer whose list holds this button (kept by the drawer's add and remove).
    TouchscreenButton* drawer_ = nullptr;
};

} // namespace km
