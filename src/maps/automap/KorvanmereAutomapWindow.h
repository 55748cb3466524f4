#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "maps/KorvanmereMapWindowFrame.h"
#include "player/HotkeySequence.h"

#include <memory>
#include <vector>

namespace km {

class Automap;
class Camera;
class Panel;
class Texture2D;
class TextLabel;

// The 3D map window inside buildings and dungeons: the automap model's
// revealed copy drawn through the model's camera into the classic automap
// frame, seen from the top or in 3D. The window owns the view: it pans,
// rotates about a pivot per view, turns and tilts the camera, zooms, sets
// the 3D field of view and the slice level, switches the model's render
// modes and the background style, and shows the model's micro-map in a
// small overlay. A persistent window of the UI root (window type Automap):
// it keeps each view's camera, the 3D field of view and the background
// between openings; a newly built map resets them. Main thread only.
class KorvanmereAutomapWindow : public KorvanmereMapWindowFrame,
                                public std::enable_shared_from_this<KorvanmereAutomapWindow>
{
public:
    enum class AutomapViewMode : int32_t { View2D = 0, View3D = 1 };

    // --- constants (degrees, world units, seconds) ---
    static constexpr float scrollLeftRightSpeed = 50.0f;
    static constexpr float scrollForwardBackwardSpeed = 50.0f;
    static constexpr float moveRotationPivotAxisMarkerLeftRightSpeed = 10.0f;
    static constexpr float moveRotationPivotAxisMarkerForwardBackwardSpeed = 10.0f;
    static constexpr float moveUpDownSpeed = 25.0f;
    static constexpr float rotateSpeed = 150.0f;
    static constexpr float rotateCameraSpeed = 50.0f;
    static constexpr float rotateCameraOnCameraYZplaneAroundObjectSpeedInView3D = 50.0f;
    static constexpr float zoomSpeed = 3.0f;
    static constexpr float zoomSpeedMouseWheel = 0.06f;
    static constexpr float dragSpeedInView3D = 0.002f;
    static constexpr float dragSpeedInTopView = 0.0002f;
    static constexpr float dragRotateSpeedInTopView = 5.0f;
    static constexpr float dragRotateSpeedInView3D = 4.5f;
    static constexpr float dragRotateCameraOnCameraYZplaneAroundObjectSpeedInView3D = 5.0f;
    static constexpr float changeSpeedCameraFieldOfView = 50.0f;
    static constexpr float fieldOfViewCameraMode2D = 15.0f;
    static constexpr float nearClipPlaneCameraMode2D = 100.0f;
    static constexpr float defaultFieldOfViewCameraMode3D = 45.0f;
    static constexpr float nearClipPlaneCameraMode3D = 0.3f;
    static constexpr float minFieldOfViewCameraMode3D = 15.0f;
    static constexpr float maxFieldOfViewCameraMode3D = 65.0f;
    static constexpr float defaultSlicingBiasY = 0.2f;
    static constexpr float cameraHeightViewFromTop = 150.0f;
    static constexpr float cameraHeightView3D = 8.0f;
    static constexpr float cameraBackwardDistance = 20.0f;
    static constexpr const char* nativeImgNameGrid3D = "AMAP01I0.IMG";
    static constexpr const char* missingFrameMessage =
        "KorvanmereAutomapWindow: Could not load native texture (AMAP00I0.IMG).";
    static constexpr const char* missingGridMessage =
        "KorvanmereAutomapWindow: Could not load native texture (AMAP01I0.IMG).";
    static constexpr Rect overlayPanelRect{0, 52, 28, 28};
    static constexpr Vector2 nextRenderModeLabelPosition{237, 193};
    static constexpr Vector2 hoverLabelPosition{0, 192};
    static constexpr const char* nextRenderModeText = "Next Rendering Mode";
    static constexpr const char* nextRenderModeToolTip =
        "Toggles the rendering mode between Culled, Transparent, and Wireframe";

    // The 34 actions, in the order the window tests their shortcuts.
    enum class Action : int32_t
    {
        ToggleView, ResetView, ResetPivot, NextBeacon, NextRenderMode, Transparent, Wireframe, Cutout,
        BackgroundOriginal, BackgroundAlternative1, BackgroundAlternative2, BackgroundAlternative3,
        MoveForward, MoveBackward, MoveLeft, MoveRight, PivotForward, PivotBackward, PivotLeft, PivotRight,
        RotateLeft, RotateRight, TurnCameraLeft, TurnCameraRight, TiltUp, TiltDown, Upstairs, Downstairs,
        SliceUp, SliceDown, ZoomIn, ZoomOut, WiderFieldOfView, NarrowerFieldOfView, Count
    };

    explicit KorvanmereAutomapWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereAutomapWindow() override;

    // --- what tests read ---
    AutomapViewMode ViewMode() const { return automapViewMode; }
    float FieldOfViewCameraMode3D() const { return fieldOfViewCameraMode3D; }
    Vector3 PivotOfCurrentView() const;
    Automap* Model() const;
    km::Camera* MapCamera() const;
    Panel* OverlayRenderPanel() const { return overlayRenderPanel.get(); }
    TextLabel* HoverLabel() const { return hoverLabel.get(); }
    TextLabel* NextRenderModeLabel() const { return nextRenderModeLabel.get(); }
    Button* NextRenderModeButton() const { return nextRenderModeButton.get(); }
    const std::shared_ptr<Texture2D>& Grid2DImage() const { return grid2DImage; }
    // The next-render-mode button's click: ignored while the map is pressed.
    void NextRenderModeClick();
    const HotkeySequence& Shortcut(Action action) const { return shortcuts[static_cast<size_t>(action)]; }
    // Runs one action as its shortcut or button would (dt for the held ones).
    void RunAction(Action action, float dt);
    // The pointer in the map's render-texture pixels, origin bottom left.
    Vector2 MapPixel() const;
    // A double click on the map: left (0) adds or edits a note in a dungeon
    // (editing at once unless Left Control is held), right (1) removes the
    // note under the pointer or moves the pivot there, middle (2) centres
    // the camera there.
    void MapDoubleClick(int32_t button);
    // Drag frames on the map (also driven by tests).
    void UpdateDrags();
    // The middle button on the map (its own lock): dragging moves the cut.
    void MapMiddlePress();
    void MapMiddleRelease();
    bool MapPressedMiddle() const { return middleMouseDownOnMap; }
    // Ctrl with Shift held while the developer teleport mode is on.
    static bool DebugTeleportModifiersHeld();
    // Touch gestures apply in the mobile profile without a mouse of its own
    // while the map is pressed (a finger's press reaches the map as a click).
    bool TouchGesturesApply() const;
    // One frame of the touch gestures (Input's touches of this frame).
    void HandleTouchControls();
    // Where two-finger turns pivot: the first drawn piece in front of the
    // camera (below the cut in Cutout), else the view ray's point at the
    // map's floor height, else the player.
    Vector3 Get3DPivotPointForTouchControls() const;
    float LastTouchDistance() const { return lastTouchDistance; }
    // The signed angle in degrees from a to b about n (0 for tiny vectors).
    static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& n);

    void Update() override;
    void OnPush() override;
    void OnPop() override;
    void UpdateAutomapView() override;

protected:
    void Setup() override;
    void ReadShortcuts() override;
    void UpdateButtonToolTips() override;
    void HeldAction(HoldButton button, bool right) override;
    void GridAction(bool right) override;
    void CompassAction(bool right) override;
    void MapScroll(bool up) override;

private:
    struct StoredCamera
    {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
    };

    bool FindModel();
    Vector3 PlayerPosition() const;
    Vector3 PlayerCameraPosition() const;
    void ApplyViewCamera();
    void StoreCamera();
    void RestoreCamera();
    void ResetCameraTransformViewFromTop();
    void ResetCameraTransformView3D();
    void ResetCameraPosition();
    void SwitchFocusToSceneObject(const Vector3& target);
    void SetPivot(const Vector3& pivot);
    void Set3DPivot(const Vector3& pivot);
    void ShiftRotationPivotAxisPosition(const Vector3& by);
    void ActionChangeAutomapGridMode();
    void ActionResetView();
    void ActionRotate(float amount, float dt);
    void ActionRotateCamera(float amount, float dt);
    void ActionTilt(float amount, float dt);
    void ActionZoom(float factor);
    void ActionFieldOfView(float change);

    AutomapViewMode automapViewMode = AutomapViewMode::View3D;
    StoredCamera storedTop, stored3D;
    Vector3 rotationPivotAxisPositionViewFromTop, rotationPivotAxisPositionView3D;
    float fieldOfViewCameraMode3D = defaultFieldOfViewCameraMode3D;
    float lastTouchDistance = 0.0f;
    bool middleMouseDownOnMap = false, alreadyInMiddleMouseDown = false;
    bool openFailed = false;
    bool firstOpening = true;
    std::vector<HotkeySequence> shortcuts;
    std::shared_ptr<Texture2D> grid2DImage, grid3DImage;
    std::shared_ptr<Panel> overlayPanel, overlayRenderPanel;
    std::shared_ptr<TextLabel> hoverLabel, nextRenderModeLabel;
    std::shared_ptr<Button> nextRenderModeButton;
    Handle<Automap> model;
};

} // namespace km
