/*
 * Runs the automap window: it turns keys, buttons, drags and double clicks into moves of one map
 * camera and calls on the Automap model, then has the picture drawn again. Shortcuts and buttons
 * go through RunAction, while drags, the wheel and double clicks work on the camera or model
 * directly. The top view and the 3D view share the camera, so each has its own stored transform
 * and pivot, and automapViewMode says which are in use. OnPush has to let the model create the
 * camera before using it, and OnPop stores its transform before the model destroys it.
 */
#include "maps/automap/KorvanmereAutomapWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "maps/automap/Automap.h"
#include "scene/readers/ImageReader.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/ToolTip.h"
#include "ui/hud/HUDCompass.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

using B = KorvanmereShortcut::Buttons;
using A = KorvanmereAutomapWindow::Action;
using View = KorvanmereAutomapWindow::AutomapViewMode;

// Indexed by Action, so the order must match that enum: entry 0 belongs to ToggleView, entry 12 to
// MoveForward. A forgotten entry would still compile, shift the later keys to wrong actions and
// leave a zero value at the end.
constexpr std::array<B, static_cast<size_t>(A::Count)> actionShortcuts{
    B::AutomapSwitchAutomapGridMode,
    B::AutomapResetView,
    B::AutomapResetRotationPivotAxisView,
    B::AutomapSwitchFocusToNextBeaconObject,
    B::AutomapSwitchToNextAutomapRenderMode,
    B::AutomapSwitchToAutomapRenderModeTransparent,
    B::AutomapSwitchToAutomapRenderModeWireframe,
    B::AutomapSwitchToAutomapRenderModeCutout,
    B::AutomapSwitchToAutomapBackgroundOriginal,
    B::AutomapSwitchToAutomapBackgroundAlternative1,
    B::AutomapSwitchToAutomapBackgroundAlternative2,
    B::AutomapSwitchToAutomapBackgroundAlternative3,
    B::AutomapMoveForward,
    B::AutomapMoveBackward,
    B::AutomapMoveLeft,
    B::AutomapMoveRight,
    B::AutomapMoveRotationPivotAxisForward,
    B::AutomapMoveRotationPivotAxisBackward,
    B::AutomapMoveRotationPivotAxisLeft,
    B::AutomapMoveRotationPivotAxisRight,
    B::AutomapRotateLeft,
    B::AutomapRotateRight,
    B::AutomapRotateCameraLeft,
    B::AutomapRotateCameraRight,
    B::AutomapRotateCameraOnCameraYZplaneAroundObjectUp,
    B::AutomapRotateCameraOnCameraYZplaneAroundObjectDown,
    B::AutomapUpstairs,
    B::AutomapDownstairs,
    B::AutomapIncreaseSliceLevel,
    B::AutomapDecreaseSliceLevel,
    B::AutomapZoomIn,
    B::AutomapZoomOut,
    B::AutomapIncreaseCameraFieldOfFiew,
    B::AutomapDecreaseCameraFieldOfFiew,
};

// Actions 0 to 11 act on the key's press, the rest while it is held.
constexpr size_t firstHeldAction = static_cast<size_t>(A::MoveForward);

// Without a text manager the key itself is shown, so a tooltip is not left blank.
std::string InternalText(const std::string& key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

// Turns the offset from the point and the orientation by the same rotation, so an object facing
// the point goes on facing it. If the point is the object's own position, the offset is zero and
// it turns on the spot, which ActionRotateCamera uses.
void RotateAround(Transform& t, const Vector3& point, const Vector3& axis, float degrees)
{
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    t.SetPositionAndRotation(point + q * (t.position() - point), q * t.rotation());
}

// Drops the height without scaling the rest back to length 1. A camera looking 60 degrees down has
// a flat forward of length 0.5, so moves along it are half as fast.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

} // namespace

KorvanmereAutomapWindow::KorvanmereAutomapWindow(IUserInterfaceManager* manager)
    : KorvanmereMapWindowFrame(manager, "KorvanmereAutomapWindow"),
      shortcuts(static_cast<size_t>(Action::Count), HotkeySequence::None)
{
}

KorvanmereAutomapWindow::~KorvanmereAutomapWindow() = default;

Automap* KorvanmereAutomapWindow::Model() const { return model.Get(); }

// Null until the model has made its camera and again after OnPop, so callers test the result.
Camera* KorvanmereAutomapWindow::MapCamera() const
{
    Automap* map = model.Get();
    return map ? map->CameraAutomap() : nullptr;
}

// The point that ActionRotate turns around. Each view keeps its own, so moving the pivot in one
// leaves the other alone.
Vector3 KorvanmereAutomapWindow::PivotOfCurrentView() const
{
    return automapViewMode == View::View3D ? rotationPivotAxisPositionView3D : rotationPivotAxisPositionViewFromTop;
}

// Runs again on each opening, so a model from an earlier scene is not kept. When the search fails,
// model is cleared as well and a message tells what the scene lacks.
bool KorvanmereAutomapWindow::FindModel()
{
    SceneObject* object = SceneObject::Find(Automap::objectPath);
    Automap* found = object ? object->GetComponent<Automap>() : nullptr;
    if (!found)
        KorvanmereCore::LogMessage("KorvanmereAutomapWindow: the scene needs an object \"Automap\" with a child "
                                   "\"InteriorAutomap\" carrying the Automap component.");
    model = found;
    return found != nullptr;
}

Vector3 KorvanmereAutomapWindow::PlayerPosition() const
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    SceneObject* player = game ? game->PlayerObject() : nullptr;
    return player ? player->transform().position() : Vector3::zero();
}

// Without a main camera the player's own position stands in, and without a player the origin.
Vector3 KorvanmereAutomapWindow::PlayerCameraPosition() const
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    Camera* camera = game ? game->MainCamera() : nullptr;
    return camera ? camera->transform().position() : PlayerPosition();
}

// Angle from a to b in degrees, positive when their cross product points along n. For a = (1,0,0),
// b = (0,1,0) and n = (0,0,1) it is 90, and with n reversed it is -90. Vectors of almost no length
// give 0 instead of a division by zero, and the clamp keeps rounding such as 1.0000001 out of
// acos, which would return NaN.
float KorvanmereAutomapWindow::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& n)
{
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths < 1e-15f)
        return 0.0f;
    const float angle = std::acos(std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
    return Vector3::Dot(n, Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}

// ---------------------------------------------------------------- set-up

void KorvanmereAutomapWindow::Setup()
{
    FindModel();
    SetupFramePicture(missingFrameMessage,
                      {Color(0.0f, 0.0f, 0.0f, 1.0f), Color(0.2f, 0.1f, 0.3f, 1.0f), Color(0.3f, 0.1f, 0.2f, 1.0f)});
    // Needed for the window: if it is missing, the throw ends the set-up. OnPush catches it, logs
    // the message and leaves the window not set up, so the next opening tries again.
    grid3DImage = ImageReader::GetTexture(nativeImgNameGrid3D);
    if (!grid3DImage)
        throw std::runtime_error(missingGridMessage);
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        grid3DImage->SetFilterMode(ui->GlobalFilterMode());
    // The top view's grid picture: the frame picture's pixels under the grid button.
    grid2DImage = ImageReader::GetSubTexture(nativeTexture, gridButtonRect, KMSize(320, 200));
    // Unlike the 3D grid picture, this one may be missing without ending the set-up.
    if (grid2DImage)
    {
        if (KorvanmereUI* ui = KorvanmereUI::Current())
            grid2DImage->SetFilterMode(ui->GlobalFilterMode());
        grid2DImage->Upload(false, false);
    }
    SetupMapArea();
    // The number handed on is the mouse button as MapDoubleClick tests it: 0 left, 1 right, and 2
    // for the middle one.
    panelRenderAutomap->OnMouseDoubleClick.Add([this](BaseScreenComponent*, Vector2) { MapDoubleClick(0); }).Release();
    panelRenderAutomap->OnRightMouseDoubleClick.Add([this](BaseScreenComponent*, Vector2) { MapDoubleClick(1); })
        .Release();
    panelRenderAutomap->OnMiddleMouseDoubleClick.Add([this](BaseScreenComponent*, Vector2) { MapDoubleClick(2); })
        .Release();
    panelRenderAutomap->OnMiddleMouseDown.AddHandler([this](BaseScreenComponent*, Vector2) { MapMiddlePress(); });
    panelRenderAutomap->OnMiddleMouseUp.AddHandler([this](BaseScreenComponent*, Vector2) { MapMiddleRelease(); });
    overlayPanel = KorvanmereUI::AddPanel(overlayPanelRect, NativePanel());
    overlayRenderPanel = KorvanmereUI::AddPanel(overlayPanelRect, NativePanel());
    SetupButtons();

    nextRenderModeLabel = KorvanmereUI::AddDefaultShadowedTextLabel(nextRenderModeLabelPosition, NativePanel());
    nextRenderModeLabel->SetText(nextRenderModeText);
    // A wide font is scaled down to keep the label inside the native screen.
    const float room = 320.0f - nextRenderModeLabelPosition.x;
    // With 120 units of room, a label 160 wide gets the scale 0.75. The text is set again after
    // the scale has changed.
    if (const float width = nextRenderModeLabel->Size().x; width > room)
    {
        nextRenderModeLabel->SetTextScale(room / width);
        nextRenderModeLabel->SetText(nextRenderModeText);
    }
    nextRenderModeLabel->SetBackgroundColor(Color(0, 0, 0, 0.66f));
    // Lies exactly over the label and copies its position and size, so it has to be made after the
    // label has its final scale.
    nextRenderModeButton =
        KorvanmereUI::AddButton(nextRenderModeLabel->Position(), nextRenderModeLabel->Size(), NativePanel());
    nextRenderModeButton->SetName("nextRenderModeButton");
    nextRenderModeButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { NextRenderModeClick(); });
    if (ToolTip* tip = DefaultToolTip())
    {
        nextRenderModeButton->SetToolTip(tip);
        nextRenderModeButton->SetToolTipText(nextRenderModeToolTip);
    }

    hoverLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), hoverLabelPosition, std::string(), NativePanel());
    hoverLabel->SetMaxWidth(320);
    hoverLabel->SetTextScale(1.0f);
    hoverLabel->SetMaxCharacters(64);
    hoverLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
}

// A click that comes while the map is being dragged, or while the left button is taken, does not
// change the mode. The time step is 0 because this action does not depend on time.
void KorvanmereAutomapWindow::NextRenderModeClick()
{
    if (MapDragging() || middleMouseDownOnMap || LeftLockTaken())
        return;
    RunAction(A::NextRenderMode, 0.0f);
}

// Slot i receives the key of action i, the same index that Update and Shortcut go by.
void KorvanmereAutomapWindow::ReadShortcuts()
{
    for (size_t i = 0; i < shortcuts.size(); ++i)
        shortcuts[i] = ShortcutOrFallback(actionShortcuts[i]);
}

void KorvanmereAutomapWindow::UpdateButtonToolTips()
{
    // Before Setup there are no buttons to label. The hold buttons and the compass panel are used
    // further down without a test of their own, so they rely on this one.
    if (!gridButton)
        return;
    // Puts the current key names into the localized text. The order of the actions is that of the
    // placeholders: in the grid button's text, {0} is the key of ToggleView and {1} that of
    // ResetPivot.
    const auto tip = [this](const char* key, const std::vector<A>& actions) {
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        for (A action : actions)
            args.push_back(Shortcut(action).ToString());
        // A translated text can hold a broken placeholder or ask for more keys than are given. fmt
        // throws then, and the text is shown unformatted.
        try
        {
            return fmt::vformat(InternalText(key), args);
        }
        catch (const fmt::format_error&)
        {
            return InternalText(key);
        }
    };
    gridButton->SetToolTipText(tip("automapToolTipTextGridButton", {A::ToggleView, A::ResetPivot}));
    // Row i belongs to holdButtons[i], so the rows must keep the order of the buttons. The first
    // two actions in a row are the ones HeldAction runs for the left and the right mouse button.
    const std::pair<const char*, std::vector<A>> holds[8] = {
        {"automapToolTipForwardButton", {A::MoveForward, A::PivotForward}},
        {"automapToolTipBackwardButton", {A::MoveBackward, A::PivotBackward}},
        {"automapToolTipLeftButton", {A::MoveLeft, A::PivotLeft}},
        {"automapToolTipRightButton", {A::MoveRight, A::PivotRight}},
        {"automapToolTipRotateLeftButton", {A::RotateLeft, A::TurnCameraLeft}},
        {"automapToolTipRotateRightButton", {A::RotateRight, A::TurnCameraRight}},
        {"automapToolTipUpstairsButton", {A::Upstairs, A::SliceUp, A::Cutout, A::Wireframe, A::Transparent}},
        {"automapToolTipDownstairsButton", {A::Downstairs, A::SliceDown, A::Cutout, A::Wireframe, A::Transparent}}};
    for (size_t i = 0; i < 8; ++i)
        holdButtons[i]->SetToolTipText(tip(holds[i].first, holds[i].second));
    compassPanel->SetToolTipText(tip("automapToolTipPanelCompass", {A::NextBeacon, A::ResetView}));
}

// ---------------------------------------------------------------- opening and closing

void KorvanmereAutomapWindow::OnPush()
{
    KorvanmereMapWindowFrame::OnPush();
    // A failure while opening does not close the window on the spot. It sets this flag and
    // returns, and the next Update closes the window.
    openFailed = false;
    FindModel();
    if (!IsSetup())
    {
        try
        {
            Setup();
            SetIsSetup(true);
        }
        catch (const std::exception& error)
        {
            // The map does not open and the game goes on.
            KorvanmereCore::LogMessage(error.what());
            openFailed = true;
            return;
        }
    }
    Automap* map = model.Get();
    if (!map)
    {
        openFailed = true;
        return;
    }
    // Gives the cut its default height once in the window's life. Later openings keep the last
    // height if AutomapRememberSliceLevel is on and otherwise set the default again further down.
    if (firstOpening)
    {
        firstOpening = false;
        map->SetSlicingBiasY(defaultSlicingBiasY);
    }
    RefreshShortcutsIfKeyChanged();
    map->SetIsOpenAutomap(true);
    // Creates the camera if there is none, so it has to come before CameraAutomap is asked. The
    // render target, the lens values and the compass all need that camera.
    map->UpdateAutomapStateOnWindowPush();
    Camera* camera = map->CameraAutomap();
    MakeRenderTarget(camera);
    ApplyViewCamera();
    if (compass)
        compass->SetCompassCamera(camera);
    if (!KorvanmereCore::Settings().AutomapRememberSliceLevel())
        map->SetSlicingBiasY(defaultSlicingBiasY);
    // Sets both pivots by hand, because SetPivot writes just the one of the current view. The call
    // after it also passes the position on to the model.
    rotationPivotAxisPositionViewFromTop = rotationPivotAxisPositionView3D = PlayerPosition();
    SetPivot(PlayerPosition());
    // With the signal set, both stored views are built anew from the player's eye. The 3D reset
    // runs second and leaves the camera in its place, so ResetCameraPosition is needed to return
    // it to the view in use.
    if (map->ResetAutomapSettingsSignalForExternalScript())
    {
        const View current = automapViewMode;
        automapViewMode = View::View2D;
        ResetCameraTransformViewFromTop();
        automapViewMode = View::View3D;
        ResetCameraTransformView3D();
        automapViewMode = current;
        ResetCameraPosition();
        fieldOfViewCameraMode3D = defaultFieldOfViewCameraMode3D;
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        if (game && game->IsPlayerInsideBuilding())
            map->SwitchToAutomapRenderModeCutout();
        else
            map->SwitchToAutomapRenderModeTransparent();
        rotationPivotAxisPositionViewFromTop = rotationPivotAxisPositionView3D = PlayerPosition();
        SetPivot(PlayerPosition());
        map->SetSlicingBiasY(defaultSlicingBiasY);
        // Cleared so that the reset happens once; the next opening takes the other branch unless
        // the signal is set again.
        map->SetResetAutomapSettingsSignalForExternalScript(false);
    }
    else
    {
        // Each view keeps its angle from the last time but is moved over to the player, who may
        // have walked on since. Restoring, shifting and storing all go by automapViewMode, so the
        // mode is switched for each turn and put back before the final restore.
        const View current = automapViewMode;
        for (View view : {View::View2D, View::View3D})
        {
            automapViewMode = view;
            RestoreCamera();
            SwitchFocusToSceneObject(PlayerPosition());
            StoreCamera();
        }
        automapViewMode = current;
        RestoreCamera();
    }
    UpdateAutomapView();
}

void KorvanmereAutomapWindow::OnPop()
{
    KorvanmereMapWindowFrame::OnPop();
    // Ends a drag of the cut that is still going on, since the button may come up after the window
    // has closed. Otherwise the next opening would start in the middle of that drag.
    MapMiddleRelease();
    // The model destroys the camera further down, so its transform has to be stored and its render
    // target freed before that.
    Camera* camera = MapCamera();
    if (camera)
        StoreCamera();
    FreeRenderTarget(camera);
    if (compass)
        compass->SetCompassCamera(nullptr);
    if (Automap* map = model.Get())
    {
        map->SetIsOpenAutomap(false);
        map->UpdateAutomapStateOnWindowPop();
    }
    // Taken when Update closes a window that could not open; the pause is lifted so the game goes
    // on.
    if (openFailed)
    {
        openFailed = false;
        if (GameManager::HasInstance())
            GameManager::Instance()->PauseGame(false);
    }
}

// ---------------------------------------------------------------- cameras and pivots

void KorvanmereAutomapWindow::ApplyViewCamera()
{
    // One camera serves both views, so field of view and near plane have to be set again after
    // each change of view. The 3D field of view is the player's adjusted value.
    Camera* camera = MapCamera();
    if (!camera)
        return;
    if (automapViewMode == View::View3D)
    {
        camera->SetFieldOfView(fieldOfViewCameraMode3D);
        camera->SetNearClipPlane(nearClipPlaneCameraMode3D);
    }
    else
    {
        camera->SetFieldOfView(fieldOfViewCameraMode2D);
        camera->SetNearClipPlane(nearClipPlaneCameraMode2D);
    }
}

// Saves the transform into the slot of the view in use. Before automapViewMode changes this must
// run, or the old view's latest moves are lost.
void KorvanmereAutomapWindow::StoreCamera()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    StoredCamera& stored = automapViewMode == View::View3D ? stored3D : storedTop;
    stored = {camera->transform().position(), camera->transform().rotation()};
}

void KorvanmereAutomapWindow::RestoreCamera()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    const StoredCamera& stored = automapViewMode == View::View3D ? stored3D : storedTop;
    camera->transform().SetPositionAndRotation(stored.position, stored.rotation);
}

void KorvanmereAutomapWindow::ResetCameraTransformViewFromTop()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    // Both resets start from the player's camera, not the player's position, so the eye height is
    // included.
    const Vector3 eye = PlayerCameraPosition();
    camera->transform().SetPosition(eye + Vector3(0, cameraHeightViewFromTop, 0));
    // Looking straight down makes the usual up direction parallel to the view and useless for
    // orientation. World forward is given as up instead, which puts it at the top of the picture.
    camera->transform().LookAt(eye, Vector3::forward());
    // Stored at once, so a later RestoreCamera brings back the reset view and not the one before
    // it.
    storedTop = {camera->transform().position(), camera->transform().rotation()};
}

void KorvanmereAutomapWindow::ResetCameraTransformView3D()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    const Vector3 eye = PlayerCameraPosition();
    // Above the eye and set back against world forward, whichever way the player is facing.
    camera->transform().SetPosition(eye + Vector3(0, cameraHeightView3D, 0) - Vector3::forward() * cameraBackwardDistance);
    camera->transform().LookAt(eye);
    stored3D = {camera->transform().position(), camera->transform().rotation()};
}

void KorvanmereAutomapWindow::ResetCameraPosition()
{
    if (automapViewMode == View::View3D)
        ResetCameraTransformView3D();
    else
        ResetCameraTransformViewFromTop();
}

// Brings the target to the middle of the picture without turning the camera. In 3D it keeps the
// distance: a camera 10 units away is put 10 units behind the target along its own line of sight.
// The top view keeps its height and moves in x and z.
void KorvanmereAutomapWindow::SwitchFocusToSceneObject(const Vector3& target)
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    Transform& t = camera->transform();
    if (automapViewMode == View::View3D)
    {
        const float d = Vector3::Distance(t.position(), target);
        t.SetPosition(target - t.forward() * d);
    }
    else
        t.SetPosition(Vector3(target.x, t.position().y, target.z));
}

// Writes the pivot of the current view and the model's marker together. If the two differed, the
// map would turn around another point than the one shown.
void KorvanmereAutomapWindow::SetPivot(const Vector3& pivot)
{
    if (automapViewMode == View::View3D)
        rotationPivotAxisPositionView3D = pivot;
    else
        rotationPivotAxisPositionViewFromTop = pivot;
    if (Automap* map = model.Get())
        map->SetRotationPivotAxisPosition(pivot);
}

void KorvanmereAutomapWindow::ShiftRotationPivotAxisPosition(const Vector3& by)
{
    SetPivot(PivotOfCurrentView() + by);
}

// ---------------------------------------------------------------- per frame

void KorvanmereAutomapWindow::Update()
{
    // Closing waits until here, after OnPush has returned with a failure. Nothing below may run,
    // as the model or the panels can be missing.
    if (openFailed)
    {
        CloseWindow();
        return;
    }
    Camera* camera = MapCamera();
    Automap* map = model.Get();
    // While the camera glides along a teleporter link, only the view follows.
    if (map && camera && map->TweenCameraAnimationIsRunning())
    {
        // Keeps up with the pointer, so a drag after the glide does not start with one large jump.
        oldMousePosition = PointerPosition();
        UpdateAutomapView();
        return;
    }
    KorvanmerePopupWindow::Update();
    if (!IsSetup() || !camera)
        return;
    // A changed layout needs a new picture even if the player has done nothing.
    if (ReLayout(camera))
        UpdateAutomapView();
    // Once a key has closed the window, the rest of the frame must not work on it, since the
    // camera may be gone.
    if (HandleCloseByKey())
        return;
    const HotkeySequence::KeyModifiers modifiers = HotkeySequence::GetKeyboardKeyModifiers();
    // Unscaled time keeps the moves at their speed even when the game's time scale is lowered or
    // zero.
    const float dt = Time::unscaledDeltaTime();
    // The developer teleport: a Ctrl+Shift left click on the map.
    if (map && map->DebugTeleportMode() && MapPressedLeft() && Input::GetMouseButtonDown(0) &&
        DebugTeleportModifiersHeld())
    {
        map->TryTeleportPlayerToDungeonSegmentAtScreenPosition(MapPixel());
        UpdateAutomapView();
    }
    // Goes through all the actions, so several held keys work in the same frame, such as moving
    // while zooming. The modifiers are read once above and hold for the whole loop.
    for (size_t i = 0; i < shortcuts.size(); ++i)
    {
        const bool fires = i < firstHeldAction ? shortcuts[i].IsDownWith(modifiers) : shortcuts[i].IsPressedWith(modifiers);
        if (fires)
            RunAction(static_cast<A>(i), dt);
    }
    if (TouchGesturesApply())
        HandleTouchControls();
    else
        UpdateDrags();
    RunHeldButtons();
    // The view renders again only when the link bar came or went.
    if (map)
    {
        if (hoverLabel)
            hoverLabel->SetText(map->GetMouseHoverOverText(MapPixel()));
        // Read before the hover update, which can create or remove the bar; read afterwards, both
        // sides of the comparison would be the same.
        const bool hadBar = map->TeleporterConnectionBar() != nullptr;
        if (map->UpdateMouseHoverOverSceneObjects(MapPixel()) && hadBar != (map->TeleporterConnectionBar() != nullptr))
            UpdateAutomapView();
    }
}

void KorvanmereAutomapWindow::UpdateDrags()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    // The pointer's way is measured once, before the branches below move oldMousePosition, so two
    // buttons held together both work with the same distance.
    const Vector2 pointer = PointerPosition();
    const float dx = pointer.x - oldMousePosition.x;
    const float dy = pointer.y - oldMousePosition.y;
    Transform& t = camera->transform();
    Automap* map = model.Get();
    // A developer teleport click does not pan.
    const bool teleportClick = map && map->DebugTeleportMode() && DebugTeleportModifiersHeld();
    if (MapPressedLeft() && !teleportClick)
    {
        // The farther the camera is from the player's eye, the farther each pixel moves it, so the
        // map follows the pointer at a similar pace near and far. The camera goes against dx, and
        // up as the pointer goes down, which makes the picture seem to be dragged along.
        const float f = (automapViewMode == View::View3D ? dragSpeedInView3D : dragSpeedInTopView) *
                        Vector3::Distance(t.position(), PlayerCameraPosition());
        t.SetPosition(t.position() + (t.right() * -dx + t.up() * dy) * f);
        UpdateAutomapView();
        oldMousePosition = pointer;
    }
    if (MapPressedRight())
    {
        // Without this test, a button held still would render the view again in each frame.
        if (dx != 0.0f || dy != 0.0f)
        {
            const float frame = Time::unscaledDeltaTime();
            // In 3D, sideways moves turn around the pivot and up or down moves tilt. The top view
            // has no tilt, so just the camera turns on its own spot.
            if (automapViewMode == View::View3D)
            {
                ActionRotate(dragRotateSpeedInView3D * dx, frame);
                ActionTilt(-dragRotateCameraOnCameraYZplaneAroundObjectSpeedInView3D * dy, frame);
            }
            else
                ActionRotateCamera(dragRotateSpeedInTopView * dx, frame);
            UpdateAutomapView();
        }
        oldMousePosition = pointer;
    }
    if (middleMouseDownOnMap && map)
    {
        // The cut follows the pointer: down as it moves down.
        map->SetSlicingBiasY(map->SlicingBiasY() - dy * Time::unscaledDeltaTime());
        UpdateAutomapView();
        oldMousePosition = pointer;
    }
}

// A press reported again while the button is down must not move the starting point, or the
// distance dragged since the last frame would be lost.
void KorvanmereAutomapWindow::MapMiddlePress()
{
    if (alreadyInMiddleMouseDown)
        return;
    oldMousePosition = PointerPosition();
    middleMouseDownOnMap = alreadyInMiddleMouseDown = true;
}

void KorvanmereAutomapWindow::MapMiddleRelease() { middleMouseDownOnMap = alreadyInMiddleMouseDown = false; }

// Both keys must be on the same side of the keyboard: left Ctrl with right Shift does not count.
bool KorvanmereAutomapWindow::DebugTeleportModifiersHeld()
{
    return (Input::GetKey(KeyCode::LeftControl) && Input::GetKey(KeyCode::LeftShift)) ||
           (Input::GetKey(KeyCode::RightControl) && Input::GetKey(KeyCode::RightShift));
}

// The pointer in pixels of the map panel, counted from its lower left corner, while the pointer
// itself counts from the top. With the panel at x 100, y 50 and 400 high, a pointer at (150, 100)
// gives (50, 350).
Vector2 KorvanmereAutomapWindow::MapPixel() const
{
    const Vector2 pointer = PointerPosition();
    const Rect rect = panelRenderAutomap ? panelRenderAutomap->Rectangle() : Rect();
    return Vector2(pointer.x - rect.x, rect.y + rect.height - pointer.y);
}

void KorvanmereAutomapWindow::MapDoubleClick(int32_t button)
{
    Automap* map = model.Get();
    if (!map)
        return;
    const Vector2 p = MapPixel();
    if (button == 0)
    {
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        // A portal under the pointer takes the click before a note can be placed there. Inside
        // buildings a left double click does nothing.
        if ((game && game->IsPlayerInsideBuilding()) || map->TryForTeleporterPortalsAtScreenPosition(p))
            return;
        map->TryToAddOrEditUserNoteMarkerOnDungeonSegmentAtScreenPosition(p, !Input::GetKey(KeyCode::LeftControl));
    }
    else if (button == 1)
    {
        // A note under the pointer is removed and the pivot stays; the pivot moves when there was
        // no note to remove.
        if (map->TryToRemoveUserNoteMarkerOnDungeonSegmentAtScreenPosition(p))
            return;
        map->TrySetRotationPivotAxisToDungeonSegmentAtScreenPosition(p);
        // The model has chosen the new point, so it is copied back into the window's pivot for
        // this view. ActionRotate reads that one, not the model's.
        SetPivot(map->RotationPivotAxisPosition());
    }
    else
        map->TryCenterAutomapCameraOnDungeonSegmentAtScreenPosition(p);
    UpdateAutomapView();
}

// ---------------------------------------------------------------- actions

void KorvanmereAutomapWindow::RunAction(Action action, float dt)
{
    Automap* map = model.Get();
    Camera* camera = MapCamera();
    // With these tests done, the cases below can use the model and the camera freely.
    if (!map || !camera)
        return;
    Transform& t = camera->transform();
    const bool in3D = automapViewMode == View::View3D;
    // The direction of "forward" on the map. In 3D it is the line of sight without its height, so
    // moving keeps the level. The top view looks down, so its forward is the camera's up, the top
    // of the picture.
    const Vector3 ahead = in3D ? Flat(t.forward()) : t.up();
    switch (action)
    {
    // These two return because they update the view themselves; a break would render it twice.
    case A::ToggleView: ActionChangeAutomapGridMode(); return;
    case A::ResetView: ActionResetView(); return;
    case A::ResetPivot: SetPivot(PlayerPosition()); break;
    case A::NextBeacon:
        // The focus may fall on a beacon that does not exist, and then the camera stays where it
        // is.
        if (SceneObject* beacon = map->SwitchFocusToNextObject())
            SwitchFocusToSceneObject(beacon->transform().position());
        break;
    case A::NextRenderMode: map->SwitchToNextAutomapRenderMode(); break;
    case A::Transparent: map->SwitchToAutomapRenderModeTransparent(); break;
    case A::Wireframe: map->SwitchToAutomapRenderModeWireframe(); break;
    case A::Cutout: map->SwitchToAutomapRenderModeCutout(); break;
    case A::BackgroundOriginal: SetBackgroundStyle(BackgroundStyle::Original); break;
    case A::BackgroundAlternative1: SetBackgroundStyle(BackgroundStyle::Alternative1); break;
    case A::BackgroundAlternative2: SetBackgroundStyle(BackgroundStyle::Alternative2); break;
    case A::BackgroundAlternative3: SetBackgroundStyle(BackgroundStyle::Alternative3); break;
    // Speeds are per second and the time step scales them, so a held key covers the same distance
    // at any frame rate: at speed 50, a step of 0.02 moves 1 unit.
    case A::MoveForward: t.SetPosition(t.position() + ahead * (scrollForwardBackwardSpeed * dt)); break;
    case A::MoveBackward: t.SetPosition(t.position() - ahead * (scrollForwardBackwardSpeed * dt)); break;
    case A::MoveLeft: t.SetPosition(t.position() - Flat(t.right()) * (scrollLeftRightSpeed * dt)); break;
    case A::MoveRight: t.SetPosition(t.position() + Flat(t.right()) * (scrollLeftRightSpeed * dt)); break;
    case A::PivotForward:
        ShiftRotationPivotAxisPosition(ahead * (moveRotationPivotAxisMarkerForwardBackwardSpeed * dt));
        break;
    case A::PivotBackward:
        ShiftRotationPivotAxisPosition(ahead * (-moveRotationPivotAxisMarkerForwardBackwardSpeed * dt));
        break;
    case A::PivotLeft: ShiftRotationPivotAxisPosition(t.right() * (-moveRotationPivotAxisMarkerLeftRightSpeed * dt)); break;
    case A::PivotRight: ShiftRotationPivotAxisPosition(t.right() * (moveRotationPivotAxisMarkerLeftRightSpeed * dt)); break;
    case A::RotateLeft: ActionRotate(rotateSpeed, dt); break;
    case A::RotateRight: ActionRotate(-rotateSpeed, dt); break;
    case A::TurnCameraLeft: ActionRotateCamera(rotateCameraSpeed, dt); break;
    case A::TurnCameraRight: ActionRotateCamera(-rotateCameraSpeed, dt); break;
    case A::TiltUp:
    case A::TiltDown:
        // Tilting belongs to 3D alone, and returning skips a render that would show no change. The
        // field of view is handled the same way below.
        if (!in3D)
            return;
        ActionTilt(action == A::TiltUp ? rotateCameraOnCameraYZplaneAroundObjectSpeedInView3D
                                       : -rotateCameraOnCameraYZplaneAroundObjectSpeedInView3D,
                   dt);
        break;
    case A::Upstairs: t.SetPosition(t.position() + Vector3(0, moveUpDownSpeed * dt, 0)); break;
    case A::Downstairs: t.SetPosition(t.position() - Vector3(0, moveUpDownSpeed * dt, 0)); break;
    case A::SliceUp: map->SetSlicingBiasY(map->SlicingBiasY() + moveUpDownSpeed * dt); break;
    case A::SliceDown: map->SetSlicingBiasY(map->SlicingBiasY() - moveUpDownSpeed * dt); break;
    case A::ZoomIn: ActionZoom(zoomSpeed * dt); break;
    case A::ZoomOut: ActionZoom(-zoomSpeed * dt); break;
    case A::WiderFieldOfView:
    case A::NarrowerFieldOfView:
        if (!in3D)
            return;
        ActionFieldOfView(action == A::WiderFieldOfView ? changeSpeedCameraFieldOfView * dt
                                                        : -changeSpeedCameraFieldOfView * dt);
        break;
    // Count is the number of actions and not one itself; it is listed so that the switch covers
    // the value.
    case A::Count: return;
    }
    UpdateAutomapView();
}

void KorvanmereAutomapWindow::ActionChangeAutomapGridMode()
{
    Automap* map = model.Get();
    // Has to run before the mode changes, because StoreCamera picks the slot by automapViewMode.
    // Afterwards RestoreCamera reads the slot of the new view.
    StoreCamera();
    automapViewMode = automapViewMode == View::View2D ? View::View3D : View::View2D;
    if (gridButton)
        gridButton->SetBackgroundTexture(automapViewMode == View::View3D ? grid3DImage : grid2DImage);
    RestoreCamera();
    ApplyViewCamera();
    // Moves the model's marker to the pivot of the view now shown, since the two views may have
    // different ones.
    if (map)
        map->SetRotationPivotAxisPosition(PivotOfCurrentView());
    UpdateAutomapView();
}

// Resets the cut, the camera, its lens values and the pivot of the current view. The other view's
// stored camera, the render mode and the 3D field of view stay as they are.
void KorvanmereAutomapWindow::ActionResetView()
{
    if (Automap* map = model.Get())
        map->SetSlicingBiasY(defaultSlicingBiasY);
    ResetCameraPosition();
    ApplyViewCamera();
    SetPivot(PlayerPosition());
    UpdateAutomapView();
}

// Swings the camera around a vertical line through the pivot, so its height and its distance from
// the pivot do not change. The amount is in degrees per second.
void KorvanmereAutomapWindow::ActionRotate(float amount, float dt)
{
    if (Camera* camera = MapCamera())
        RotateAround(camera->transform(), PivotOfCurrentView(), Vector3::up(), amount * dt);
}

// Turns the camera on the spot. The amount is negated, so a positive value turns it the opposite
// way to ActionRotate.
void KorvanmereAutomapWindow::ActionRotateCamera(float amount, float dt)
{
    if (Camera* camera = MapCamera())
        RotateAround(camera->transform(), camera->transform().position(), Vector3::up(), -amount * dt);
}

void KorvanmereAutomapWindow::ActionTilt(float amount, float dt)
{
    Camera* camera = MapCamera();
    if (!camera || automapViewMode != View::View3D)
        return;
    Transform& t = camera->transform();
    // Turns around the camera's own right axis through the pivot, so the distance to the pivot
    // stays the same while the camera rises or sinks.
    RotateAround(t, rotationPivotAxisPositionView3D, t.right(), -amount * dt);
    // Never over the vertical: turn back to straight down or up.
    const Vector3 up = t.up();
    // The camera's up pointing below the horizon means it has passed the vertical. From 85 degrees
    // down, a tilt of 10 ends at 95; up then lies 5 degrees under the level, and the turn by those
    // 5 degrees brings the camera back to 90.
    if (up.y < 0.0f)
    {
        const Vector3 level = Vector3::ProjectOnPlane(up, Vector3::up());
        RotateAround(t, rotationPivotAxisPositionView3D, t.right(), SignedAngle(up, level, t.right()));
    }
}

// Moves along the line of sight by a share of the distance to the player's eye: a factor of 0.1 at
// a distance of 50 moves 5 units, at 10 just 1. A negative factor moves back.
void KorvanmereAutomapWindow::ActionZoom(float factor)
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    Transform& t = camera->transform();
    const float d = factor * Vector3::Distance(t.position(), PlayerCameraPosition());
    t.SetPosition(t.position() + t.forward() * d);
}

void KorvanmereAutomapWindow::ActionFieldOfView(float change)
{
    // The new value is kept in the member as well as set on the camera, so it is still there when
    // the player returns from the top view.
    fieldOfViewCameraMode3D =
        std::clamp(fieldOfViewCameraMode3D + change, minFieldOfViewCameraMode3D, maxFieldOfViewCameraMode3D);
    ApplyViewCamera();
}

void KorvanmereAutomapWindow::HeldAction(HoldButton button, bool right)
{
    // Indexed by HoldButton, so the pairs must stand in the order of that enum. The first action
    // of a pair is for the left mouse button, the second for the right.
    static constexpr std::array<std::pair<A, A>, 8> actions{
        std::pair{A::MoveForward, A::PivotForward},   std::pair{A::MoveBackward, A::PivotBackward},
        std::pair{A::MoveLeft, A::PivotLeft},         std::pair{A::MoveRight, A::PivotRight},
        std::pair{A::RotateLeft, A::TurnCameraLeft},  std::pair{A::RotateRight, A::TurnCameraRight},
        std::pair{A::Upstairs, A::SliceUp},           std::pair{A::Downstairs, A::SliceDown}};
    const auto& pair = actions[static_cast<size_t>(button)];
    // Called for as long as the button is held, so the frame's own time step is passed, as with
    // the held keys.
    RunAction(right ? pair.second : pair.first, Time::unscaledDeltaTime());
}

// A click is a single event, and the actions behind it do not use the time step, so 0 is passed.
void KorvanmereAutomapWindow::GridAction(bool right) { RunAction(right ? A::ResetPivot : A::ToggleView, 0.0f); }

void KorvanmereAutomapWindow::CompassAction(bool right) { RunAction(right ? A::ResetView : A::NextBeacon, 0.0f); }

void KorvanmereAutomapWindow::MapScroll(bool up)
{
    // Each wheel step is one event, so the factor is used whole instead of being scaled by the
    // frame time like the zoom keys.
    ActionZoom(up ? zoomSpeedMouseWheel : -zoomSpeedMouseWheel);
    UpdateAutomapView();
}

// The last step after any change to the view. The model is brought up to date first and the pivot
// marker turned, so that the picture drawn at the end shows both.
void KorvanmereAutomapWindow::UpdateAutomapView()
{
    Automap* map = model.Get();
    Camera* camera = MapCamera();
    if (!map)
        return;
    map->ForceUpdate();
    if (camera)
    {
        float heading = camera->transform().eulerAngles().y;
        // Brings a negative heading into the range up to 360, so -30 becomes 330. The marker takes
        // over the heading but not the tilt, and so stays upright.
        heading = heading < 0.0f ? heading + 360.0f : heading;
        map->SetRotationPivotAxisRotation(Quaternion::Euler(0, heading, 0));
    }
    // Without a camera or a render texture there is nothing to draw into, but the model has been
    // updated by then.
    if (!camera || !MapRenderTexture())
        return;
    ShowMap(camera);
    if (overlayRenderPanel)
        overlayRenderPanel->SetBackgroundTexture(map->TextureMicroMap());
}

} // namespace km
