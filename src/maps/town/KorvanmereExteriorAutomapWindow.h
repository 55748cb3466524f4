#pragma once

#include "engine/scene/Handle.h"
#include "maps/KorvanmereMapWindowFrame.h"
#include "player/HotkeySequence.h"

#include <array>
#include <vector>
#include <memory>

namespace km {

class Camera;
class ExteriorAutomap;
class Panel;
class ToolTip;

// The town map window: the map of the location on the player's map pixel as
// the town map model builds it, framed by the classic automap screen. The
// window owns the view: it pans, turns (about the camera or the player),
// zooms and sends the model's orthographic camera to the town's borders,
// switches the model's views and the background style, and lays the
// building name plates over the rendered map as labels (each centred across
// its building and kept on the map while its building is), asks the model
// to solve their overlaps and shows crowded ones as "*". A persistent window of
// the UI root (window type ExteriorAutomap): it keeps its zoom and
// background between openings. Main thread only.
class KorvanmereExteriorAutomapWindow : public KorvanmereMapWindowFrame,
                                       public std::enable_shared_from_this<KorvanmereExteriorAutomapWindow>
{
public:
    // --- constants ---
    static constexpr float minTextScaleNameplates = 1.4f;
    static constexpr float textScaleNameplates = 60.0f;
    static constexpr float scrollLeftRightSpeed = 100.0f;
    static constexpr float scrollUpDownSpeed = 100.0f;
    static constexpr float rotateSpeed = 150.0f;
    static constexpr float zoomSpeed = 50.0f;
    static constexpr float zoomSpeedMouseWheel = 2.0f;
    static constexpr float dragSpeed = 0.00345f;
    static constexpr float dragRotateSpeed = 5.0f;
    static constexpr float maxZoom = 25.0f;
    static constexpr float minZoom = 250.0f;
    static constexpr const char* nativeImgNameCaption = "TOWN00I0.IMG";
    static constexpr const char* missingFrameMessage =
        "KorvanmereExteriorAutomapWindow: Could not load native texture (AMAP00I0.IMG).";
    static constexpr const char* missingCaptionMessage =
        "KorvanmereExteriorAutomapWindow: Could not load native texture (TOWN00I0.IMG).";

    // The 30 keyboard actions, in the order they are tested each frame.
    enum class Action : int32_t
    {
        FocusPlayerPosition, ResetView, NextViewMode, ViewOriginal, ViewExtra, ViewAll, BackgroundOriginal,
        BackgroundAlternative1, BackgroundAlternative2, BackgroundAlternative3, MoveForward, MoveBackward, MoveLeft,
        MoveRight, NorthBorder, SouthBorder, WestBorder, EastBorder, RotateLeft, RotateRight,
        RotateAroundPlayerPosLeft, RotateAroundPlayerPosRight, Upstairs, Downstairs, ZoomIn, ZoomOut, MaxZoom1,
        MinZoom1, MinZoom2, MaxZoom2, Count
    };

    explicit KorvanmereExteriorAutomapWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereExteriorAutomapWindow() override;

    // --- what tests read ---
    float ZoomLevel() const { return zoomLevel; }
    // The default zoom: 8 times the setting, within 25 to 250.
    float ComputeZoom() const;
    static float ComputeZoom(float startZoomMultiplier);
    const HotkeySequence& Shortcut(Action action) const { return shortcuts[static_cast<size_t>(action)]; }
    ExteriorAutomap* Model() const;
    km::Camera* MapCamera() const;
    Panel* CaptionPanel() const { return captionPanel.get(); }
    Panel* Swatch(int32_t index) const { return swatches[static_cast<size_t>(index)].get(); }
    // Runs one action as its shortcut or button would (dt for the continuous ones).
    void RunAction(Action action, float dt);
    // Drag frames on the map (also driven by tests).
    void UpdateDrags();

    void Update() override;
    void Draw() override;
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
    bool FindModel();
    void ResetCameraTransform();
    void ActionFocusPlayerPosition();
    void ActionZoom(float amount);
    void ActionRotate(float amount, float dt);
    void ActionRotateAroundPlayerPos(float amount, float dt);
    void ActionMove(const Vector3& direction, float amount);
    void ApplyZoomSize(float size);
    void LayOutPlate(size_t index, Vector2 position);

    float zoomLevel = -1.0f;
    float startZoomMultiplier = 25.0f;
    bool resetZoomLevelOnNewLocation = true;
    bool openFailed = false;
    std::vector<HotkeySequence> shortcuts;
    std::shared_ptr<Panel> captionPanel;
    std::array<std::shared_ptr<Panel>, 3> swatches;
    std::shared_ptr<km::ToolTip> nameplateToolTip;
    Handle<ExteriorAutomap> model;
};

} // namespace km
