#pragma once

#include "android/canvas/CanvasPointer.h"
#include "engine/Connection.h"
#include "player/KeyBindings.h"

#include <cstdint>
#include <optional>

namespace km {

class Canvas;
class CanvasRect;

// A floating stick covering half of the screen: the stick appears where a
// finger lands and writes the two axis actions as the finger moves; in
// mouse-look mode the finger's drag turns the camera instead. A short tap
// activates the object in the centre of the view. Main thread only.
class VirtualJoystick : public CanvasPointerHandler
{
public:
    using AxisActions = KeyBindings::AxisActions;

    // The half it covers (the joystick's own rectangle), its base and knob.
    CanvasRect* rect = nullptr;
    CanvasRect* background = nullptr;
    CanvasRect* knob = nullptr;
    AxisActions horizontalAxisAction = AxisActions::MovementHorizontal;
    AxisActions verticalAxisAction = AxisActions::MovementVertical;
    Vector2 deadzone{0, 0};
    bool isInMouseLookMode = false;
    std::optional<CanvasPointerEvent> CurrentPointerEventData;
    Vector2 TouchStartPos;
    float TouchStartTime = 0.0f;
    Vector2 inputVector;
    float joystickRadius = 0.0f;
    bool isTouching = false;
    Canvas* myCam = nullptr;
    CanvasRect* rootRectTF = nullptr;
    int32_t myTouchFingerID = -1;

    // The preference "JoystickTapsShouldActivateCenterObject" (1 on; on while absent).
    static constexpr const char* TapsPreferenceKey = "JoystickTapsShouldActivateCenterObject";
    static bool JoystickTapsShouldActivateCenterObject();
    static void SetJoystickTapsShouldActivateCenterObject(bool value);
    static VirtualJoystick* JoystickThatIsCurrentlyMouseLooking();
    static void ResetStatics();

    ~VirtualJoystick() override;
    // The first frame's set-up: half the root's width, radius, hidden, and
    // a five-frame resize after every change of the screen's size.
    void Start();
    void UpdateSizeOfRectTF(float screenWidth);
    void SetJoystickVisibility(bool visible);
    void UpdateVirtualAxes(Vector2 value);
    // After the frame's updates: a tracked finger that is gone releases.
    void CheckLostFinger();
    // This frame's drag of the press (zero when it did not move), and the
    // end of the frame (the drag is used up).
    Vector2 FrameDrag() const { return frameDrag_; }
    void EndFrame() { frameDrag_ = {0, 0}; }

    void OnPointerDown(const CanvasPointerEvent& event) override;
    void OnDrag(const CanvasPointerEvent& event) override;
    void OnPointerUp(const CanvasPointerEvent& event) override;
    void OnPointerClick(const CanvasPointerEvent& event) override;

    // How many frames the resize after a screen change still runs.
    int32_t resizeFramesLeft = 0;
    void ResizeStep();

private:
    void DragStep(Vector2 pointer);

    bool visible_ = false;
    Vector2 frameDrag_;
    Connection screenChanged_;
};

} // namespace km
