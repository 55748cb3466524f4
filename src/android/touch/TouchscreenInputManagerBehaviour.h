#pragma once

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasEventSystem.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/touch/TouchscreenButtonEnableDisableManager.h"
#include "android/touch/VirtualJoystick.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>

namespace km {

class RenderTexture;
class TouchscreenButton;

// The scene half of the on-screen touch controls: the four canvases
// (general controls, buttons, floating joysticks, editor) drawn with their
// own camera into a render target of the screen's size, which is drawn over
// the game at GUI depth 0; the edit mode; the two floating joysticks; and
// each frame's decision whether the controls are active. The class-wide
// tables are TouchscreenInputManager's (player). When the controls go
// inactive every key, axis and stick is let go. Main thread only.
class TouchscreenInputManagerBehaviour : public Component
{
public:
    static TouchscreenInputManagerBehaviour* Instance();

    // --- canvases and their camera ---
    Canvas canvas{"Canvas"};
    Canvas buttonsCanvas{"ButtonsCanvas"};
    Canvas joystickCanvas{"JoystickCanvas"};
    Canvas editControlsCanvas{"EditControlsCanvas"};
    // The buttons' parent and the pool's (on the buttons canvas).
    CanvasRect* buttonsParent = nullptr;
    CanvasRect* poolParent = nullptr;
    CanvasRect* editControlsBackgroundButton = nullptr;
    CanvasRect* selectedButtonOptionsPanel = nullptr;
    VirtualJoystick leftJoystick;
    VirtualJoystick rightJoystick;
    bool debugInEditor = false;
    // Off: the controls work but draw nothing (headless logic tests).
    bool drawControls = true;

    // --- events ---
    Event<bool> onEditControlsToggled;
    Event<TouchscreenButton*> onCurrentlyEditingButtonChanged;
    Event<> onResetButtonActionsToDefaultValues;
    Event<> onResetButtonTransformsToDefaultValues;

    bool IsEditingControls() const { return editControlsCanvas.enabled; }
    TouchscreenButton* CurrentlyEditingButton() const { return currentlyEditingButton_; }
    TouchscreenButton* EditTouchscreenControlsButton() const;
    float UIAlpha() const { return uiAlpha_; }
    const std::shared_ptr<RenderTexture>& renderTex() const { return renderTex_; }
    TouchscreenLayoutsManager& Layouts() { return *layouts_; }
    TouchscreenButtonEnableDisableManager& ButtonPool() { return *buttonPool_; }

    void SetupUIRenderTexture();
    // Draws the canvases opaque into the render target (cleared first), inside a repaint.
    void RedrawTarget();
    // The controls' opacity, kept to the opacity slider's range, which it moves.
    void SetUIAlpha(float alpha);
    void SetTouchscreenSensitivity(float value);
    void SetJoystickTapsShouldActivateCenterObject(bool value);
    void EditTouchscreenButton(TouchscreenButton* button);
    void StopEditingCurrentButton();
    void OnEditTouchscreenControlsButtonClicked(TouchscreenButton& editControlsButton);
    void OnEditControlsBackgroundClicked();
    void ResetButtonTransforms();
    void ResetButtonMappings();
    // Sets the two floating joysticks: a half that is not a stick looks.
    void SetJoysticksEnabled(bool left, bool right);
    // A custom action pressed this frame: handed to the input manager right
    // after its own update, so that it counts in this frame.
    void QueueCustomAction(KeyBindings::Actions action);
    void FlushCustomActions();
    // A button is going away: forget its presses and selection.
    void ForgetButton(TouchscreenButton* button);

    // The canvases, topmost first (the popup's), as the presses search them.
    std::array<Canvas*, 5> HitOrder();
    // Pointer events are turned from touches here; tests may drive it.
    CanvasEventSystem& Events() { return events_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDrawGui(const GuiEvent& event) override;
    void OnDestroy() override;

private:
    void BuildCanvases();
    void SetCanvasSizes();
    void LetGoOfEverything();
    void DrawCanvas(const Canvas& c, float alpha);
    void DrawCanvases(float alpha);

    std::unique_ptr<CanvasPointerHandler> backgroundTap_;
    std::vector<KeyBindings::Actions> pendingActions_;
    // The pool outlives the layouts manager, which reads its buttons.
    std::unique_ptr<TouchscreenButtonEnableDisableManager> buttonPool_;
    std::unique_ptr<TouchscreenLayoutsManager> layouts_;
    std::shared_ptr<RenderTexture> renderTex_;
    TouchscreenButton* currentlyEditingButton_ = nullptr;
    CanvasEventSystem events_;
    float uiAlpha_ = 1.0f;
    bool wasActive_ = false;
    bool started_ = false;
    Vector2 canvasSize_;
    Connection screenChanged_;
};

} // namespace km
