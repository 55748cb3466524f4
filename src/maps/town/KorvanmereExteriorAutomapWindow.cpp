/*
 * Runs the open town map: it moves an orthographic camera over the map held by ExteriorAutomap and
 * lays a text label over each building in the rendered picture. Opening finds the model, sets the
 * window up if needed and brings back the zoom; each frame then turns shortcuts, drags and held
 * buttons into actions. Keys and buttons meet in RunAction, and actions that change the view end
 * in UpdateAutomapView, which renders again and places the labels anew. Zoom is the camera's
 * orthographic size, so a smaller number is a closer view and maxZoom is the lower limit.
 */
#include "maps/town/KorvanmereExteriorAutomapWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "maps/town/ExteriorAutomap.h"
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

namespace km {

namespace {

using B = KorvanmereShortcut::Buttons;
using A = KorvanmereExteriorAutomapWindow::Action;

// Indexed by Action: entry i must be the shortcut of the action with value i, because
// ReadShortcuts fills by index and Update casts the index back to an Action. An entry left out
// would still compile, as std::array fills the rest with zero values, so a new action needs its
// entry here at the same place.
constexpr std::array<B, static_cast<size_t>(A::Count)> actionShortcuts{
    B::ExtAutomapFocusPlayerPosition,
    B::ExtAutomapResetView,
    B::ExtAutomapSwitchToNextExteriorAutomapViewMode,
    B::ExtAutomapSwitchToExteriorAutomapViewModeOriginal,
    B::ExtAutomapSwitchToExteriorAutomapViewModeExtra,
    B::ExtAutomapSwitchToExteriorAutomapViewModeAll,
    B::ExtAutomapSwitchToExteriorAutomapBackgroundOriginal,
    B::ExtAutomapSwitchToExteriorAutomapBackgroundAlternative1,
    B::ExtAutomapSwitchToExteriorAutomapBackgroundAlternative2,
    B::ExtAutomapSwitchToExteriorAutomapBackgroundAlternative3,
    B::ExtAutomapMoveForward,
    B::ExtAutomapMoveBackward,
    B::ExtAutomapMoveLeft,
    B::ExtAutomapMoveRight,
    B::ExtAutomapMoveToNorthLocationBorder,
    B::ExtAutomapMoveToSouthLocationBorder,
    B::ExtAutomapMoveToWestLocationBorder,
    B::ExtAutomapMoveToEastLocationBorder,
    B::ExtAutomapRotateLeft,
    B::ExtAutomapRotateRight,
    B::ExtAutomapRotateAroundPlayerPosLeft,
    B::ExtAutomapRotateAroundPlayerPosRight,
    B::ExtAutomapUpstairs,
    B::ExtAutomapDownstairs,
    B::ExtAutomapZoomIn,
    B::ExtAutomapZoomOut,
    B::ExtAutomapMaxZoom1,
    B::ExtAutomapMinZoom1,
    B::ExtAutomapMinZoom2,
    B::ExtAutomapMaxZoom2,
};

// Actions 0 to 9 act on the key's press, the rest while it is held.
constexpr size_t firstHeldAction = static_cast<size_t>(A::MoveForward);

Color ColorOf(Color32 c)
{
    return Color(static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                 static_cast<float>(c.a) / 255.0f);
}

// Without a text manager the key itself is shown.
std::string InternalText(const std::string& key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

// Where a plate's label stands on the map (render panel units, y down): its
// text centred across its building's point, so that a long name reaches as
// far to either side rather than running over the neighbours to the east.
// While the building is on the map the label is kept inside it, a plate's
// height clear of each edge, so that the overlap solver's moves (at most a
// plate's height) leave it on the map. A label wider than the map starts at
// the margin; a building off the map keeps its label by it, out of sight.
Vector2 PlateLabelPosition(Vector2 anchor, float width, float height, Vector2 area)
{
    // A 40 x 10 label for a point at (100, 50) starts at (80, 45).
    Vector2 position(anchor.x - width / 2.0f, anchor.y - height / 2.0f);
    const bool onMap = anchor.x >= 0.0f && anchor.x <= area.x && anchor.y >= 0.0f && anchor.y <= area.y;
    if (!onMap)
        return position;
    const float margin = height;
    // The outer max lets the left margin win when the label is too wide to fit. In an area 300
    // wide, a 40 x 10 label centred on x 5 would start at -15 and is moved to 10; one centred on x
    // 298 would start at 278 and is moved to 250.
    position.x = std::max(margin, std::min(position.x, area.x - width - margin));
    // Two heights are taken off because the position is the label's top: one for the label itself
    // and one for the clear margin below it.
    position.y = std::max(margin, std::min(position.y, area.y - 2.0f * height));
    return position;
}

} // namespace

KorvanmereExteriorAutomapWindow::KorvanmereExteriorAutomapWindow(IUserInterfaceManager* manager)
    : KorvanmereMapWindowFrame(manager, "KorvanmereExteriorAutomapWindow"),
      shortcuts(static_cast<size_t>(Action::Count), HotkeySequence::None)
{
}

KorvanmereExteriorAutomapWindow::~KorvanmereExteriorAutomapWindow() = default;

ExteriorAutomap* KorvanmereExteriorAutomapWindow::Model() const
{
    return model.Get();
}

Camera* KorvanmereExteriorAutomapWindow::MapCamera() const
{
    ExteriorAutomap* map = model.Get();
    return map ? map->CameraExteriorAutomap() : nullptr;
}

// Scales the multiplier by the larger side of the block grid, 8, then holds it between maxZoom and
// minZoom: a multiplier of 10 asks for a size of 80 before the limits apply.
float KorvanmereExteriorAutomapWindow::ComputeZoom(float multiplier)
{
    const float m = ExteriorAutomap::layoutMultiplier;
    const float blocks = static_cast<float>(std::max(ExteriorAutomap::numMaxBlocksX, ExteriorAutomap::numMaxBlocksY));
    return std::min(minZoom * m, std::max(maxZoom * m, multiplier * blocks * m));
}

float KorvanmereExteriorAutomapWindow::ComputeZoom() const
{
    return ComputeZoom(startZoomMultiplier);
}

// Looks the component up again on each call and clears the handle on failure, so that the other
// methods see a null model rather than an earlier one. The two log messages tell a missing object
// from a missing component.
bool KorvanmereExteriorAutomapWindow::FindModel()
{
    SceneObject* object = SceneObject::Find(ExteriorAutomap::objectPath);
    if (!object)
    {
        KorvanmereCore::LogMessage("KorvanmereExteriorAutomapWindow: the scene object \"Automap/ExteriorAutomap\" is "
                                   "missing; the game scene must make an object \"Automap\" with a child "
                                   "\"ExteriorAutomap\" carrying the ExteriorAutomap component.");
        model = nullptr;
        return false;
    }
    ExteriorAutomap* found = object->GetComponent<ExteriorAutomap>();
    if (!found)
    {
        KorvanmereCore::LogMessage("Script KorvenmereAutomap is missing in object \"Automap/ExteriorAutomap\": it "
                                   "must carry the ExteriorAutomap component.");
        model = nullptr;
        return false;
    }
    model = found;
    return true;
}

// ---------------------------------------------------------------- set-up

void KorvanmereExteriorAutomapWindow::Setup()
{
    FindModel();
    if (ExteriorAutomap* map = model.Get())
    {
        // The map must sit unrotated at the origin, because UpdateAutomapView computes the plates'
        // world points from the layout alone and does not apply this transform.
        map->transform().SetPosition(Vector3());
        map->transform().SetRotation(Quaternion::identity());
    }
    SetupFramePicture(missingFrameMessage,
                      {Color(0.0f, 0.0f, 0.0f, 1.0f), Color(0.2f, 0.1f, 0.3f, 1.0f), Color(0.7f, 0.52f, 0.18f, 1.0f)});
    std::shared_ptr<Texture2D> caption = ImageReader::GetTexture(nativeImgNameCaption);
    // The exception ends in OnPush, which logs it and leaves the window not set up, so the next
    // opening runs Setup again.
    if (!caption)
        throw std::runtime_error(missingCaptionMessage);
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        caption->SetFilterMode(ui->GlobalFilterMode());
    captionPanel = KorvanmereUI::AddPanel(Rect(0, 190, 320, 10), NativePanel());
    captionPanel->SetBackgroundTexture(caption);
    const SettingsManager& settings = KorvanmereCore::Settings();
    // Colours and x positions are paired by index; a swatch's place is measured inside the caption
    // panel, so the order must follow the caption picture.
    const Color32 colors[3] = {settings.AutomapTempleColor(), settings.AutomapShopColor(), settings.AutomapTavernColor()};
    const float xs[3] = {97, 141, 183};
    for (size_t i = 0; i < 3; ++i)
    {
        swatches[i] = KorvanmereUI::AddPanel(Rect(xs[i], 2, 5, 5), captionPanel.get());
        swatches[i]->SetBackgroundColor(ColorOf(colors[i]));
    }
    SetupMapArea();
    if (ToolTip* tip = DefaultToolTip())
        tip->SetParent(NativePanel());
    SetupButtons();
    // Both settings are read during setup and not at each opening.
    startZoomMultiplier = settings.ExteriorMapDefaultZoomLevel();
    resetZoomLevelOnNewLocation = settings.ExteriorMapResetZoomLevelOnNewLocation();
}

void KorvanmereExteriorAutomapWindow::ReadShortcuts()
{
    for (size_t i = 0; i < shortcuts.size(); ++i)
        shortcuts[i] = ShortcutOrFallback(actionShortcuts[i]);
}

// Does nothing until the grid button exists. Shortcut names are read at the time of the call, so
// it has to run again after the shortcuts change.
void KorvanmereExteriorAutomapWindow::UpdateButtonToolTips()
{
    if (!gridButton)
        return;
    // The shortcuts become the text's numbered arguments in list order: the first action fills
    // {0}, the second {1}. Reordering a list therefore changes which key a tooltip names.
    const auto tip = [this](const char* key, const std::vector<A>& actions) {
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        for (A action : actions)
            args.push_back(Shortcut(action).ToString());
        try
        {
            return fmt::vformat(InternalText(key), args);
        }
        catch (const fmt::format_error&)
        {
            // A text whose placeholders do not fit is shown unformatted instead of stopping the
            // window.
            return InternalText(key);
        }
    };
    gridButton->SetToolTipText(tip("exteriorAutomapToolTipTextGridButton",
                                   {A::NextViewMode, A::ViewOriginal, A::ViewExtra, A::ViewAll, A::BackgroundOriginal,
                                    A::BackgroundAlternative1, A::BackgroundAlternative2, A::BackgroundAlternative3}));
    // Rows are matched to holdButtons by index. In the first six, the first action is the one
    // HeldAction runs for the left button and the second the one for the right. The last two name
    // ZoomIn and ZoomOut, which RunAction treats the same as Upstairs and Downstairs.
    const std::pair<const char*, std::vector<A>> holds[8] = {
        {"exteriorAutomapToolTipForwardButton", {A::MoveForward, A::NorthBorder}},
        {"exteriorAutomapToolTipBackwardButton", {A::MoveBackward, A::SouthBorder}},
        {"exteriorAutomapToolTipLeftButton", {A::MoveLeft, A::WestBorder}},
        {"exteriorAutomapToolTipRightButton", {A::MoveRight, A::EastBorder}},
        {"exteriorAutomapToolTipRotateLeftButton", {A::RotateLeft, A::RotateAroundPlayerPosLeft}},
        {"exteriorAutomapToolTipRotateRightButton", {A::RotateRight, A::RotateAroundPlayerPosRight}},
        {"exteriorAutomapToolTipUpstairsButton", {A::ZoomIn}},
        {"exteriorAutomapToolTipDownstairsButton", {A::ZoomOut}}};
    for (size_t i = 0; i < 8; ++i)
        holdButtons[i]->SetToolTipText(tip(holds[i].first, holds[i].second));
    compassPanel->SetToolTipText(tip("exteriorAutomapToolTipPanelCompass", {A::FocusPlayerPosition, A::ResetView}));
}

// ---------------------------------------------------------------- opening and closing

void KorvanmereExteriorAutomapWindow::OnPush()
{
    KorvanmereMapWindowFrame::OnPush();
    openFailed = false;
    // Searched at every opening, not just at setup, since the window can outlive the scene object
    // it found before.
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
            // The window is already on its way open here, so the failure is only noted: Update
            // closes the window and OnPop then lets the game run again.
            openFailed = true;
            return;
        }
    }
    ExteriorAutomap* map = model.Get();
    if (!map)
    {
        openFailed = true;
        return;
    }
    RefreshShortcutsIfKeyChanged();
    map->UpdateAutomapStateOnWindowPush();
    Camera* camera = map->CameraExteriorAutomap();
    MakeRenderTarget(camera);
    if (compass)
        compass->SetCompassCamera(camera);
    // The signal is used up once: the camera goes back over the player facing straight down, and
    // the zoom returns to its default only if the setting asks for it. Clearing it keeps the next
    // opening from resetting the view again.
    if (map->ResetAutomapSettingsSignalForExternalScript())
    {
        ResetCameraTransform();
        if (resetZoomLevelOnNewLocation)
            zoomLevel = ComputeZoom();
        map->SetResetAutomapSettingsSignalForExternalScript(false);
    }
    // -1 marks a zoom that has not been chosen yet. Otherwise the size kept by OnPop, or set by
    // the reset above, is used.
    if (zoomLevel == -1.0f)
        zoomLevel = ComputeZoom();
    if (camera)
        camera->SetOrthographicSize(zoomLevel);
    // Comes last because it also draws the first picture, which needs the render target and the
    // final zoom. It moves the camera but leaves its rotation alone.
    ActionFocusPlayerPosition();
}

void KorvanmereExteriorAutomapWindow::OnPop()
{
    KorvanmereMapWindowFrame::OnPop();
    Camera* camera = MapCamera();
    // Keeps the zoom for the next opening. After a failed opening there may be no camera, and the
    // earlier value stays.
    if (camera)
        zoomLevel = camera->orthographicSize();
    FreeRenderTarget(camera);
    if (compass)
        compass->SetCompassCamera(nullptr);
    if (ExteriorAutomap* map = model.Get())
        map->UpdateAutomapStateOnWindowPop();
    // Only a failed opening needs this extra call to take the game out of pause.
    if (openFailed)
    {
        openFailed = false;
        if (GameManager::HasInstance())
            GameManager::Instance()->PauseGame(false);
    }
}

// ---------------------------------------------------------------- per frame

void KorvanmereExteriorAutomapWindow::Update()
{
    // Checked before anything else, since a failed setup may have left panels and buttons missing.
    if (openFailed)
    {
        CloseWindow();
        return;
    }
    KorvanmerePopupWindow::Update();
    Camera* camera = MapCamera();
    if (!IsSetup() || !camera)
        return;
    ReLayout(camera);
    // Returns before the shortcuts are read, so the key that closes the map cannot also run an
    // action on it.
    if (HandleCloseByKey())
        return;
    const HotkeySequence::KeyModifiers modifiers = HotkeySequence::GetKeyboardKeyModifiers();
    // Unscaled time keeps scrolling and turning at their normal speed even when the game's time is
    // slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    // More than one action can fire in a frame, so moving and turning at once works; they run in
    // the order of the Action values.
    for (size_t i = 0; i < shortcuts.size(); ++i)
    {
        const bool fires = i < firstHeldAction ? shortcuts[i].IsDownWith(modifiers) : shortcuts[i].IsPressedWith(modifiers);
        if (fires)
            RunAction(static_cast<A>(i), dt);
    }
    UpdateDrags();
    RunHeldButtons();
}

void KorvanmereExteriorAutomapWindow::Draw()
{
    KorvanmerePopupWindow::Draw();
    // Drawn after the rest of the window so that it lies on top of the labels.
    if (nameplateToolTip)
        nameplateToolTip->Draw();
}

// Turns the pointer's travel since the last handled position into camera movement. The stored
// position advances only while a button is held, and both branches use the same difference, so
// holding both buttons pans and rotates together.
void KorvanmereExteriorAutomapWindow::UpdateDrags()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    const Vector2 pointer = PointerPosition();
    const float dx = pointer.x - oldMousePosition.x;
    const float dy = pointer.y - oldMousePosition.y;
    if (MapPressedLeft())
    {
        // The step grows with the orthographic size, so the same drag shifts the picture by the
        // same distance on screen at any zoom.
        const float f = dragSpeed * camera->orthographicSize();
        Transform& t = camera->transform();
        // The camera goes against the pointer so that the map follows it: a drag 10 to the right
        // moves the camera left. Pointer y counts downwards, which is why dy is added along the
        // camera's up direction.
        t.SetPosition(t.position() + (t.right() * -dx + t.up() * dy) * f);
        UpdateAutomapView();
        oldMousePosition = pointer;
    }
    if (MapPressedRight())
    {
        ActionRotate(dragRotateSpeed * dx, Time::unscaledDeltaTime());
        oldMousePosition = pointer;
    }
}

// ---------------------------------------------------------------- actions

void KorvanmereExteriorAutomapWindow::RunAction(Action action, float dt)
{
    ExteriorAutomap* map = model.Get();
    Camera* camera = MapCamera();
    if (!map || !camera)
        return;
    Transform& t = camera->transform();
    const float m = map->LayoutMultiplier();
    // The camera looks straight down, so its up and right directions lie in the map's plane.
    // Dropping y keeps small rotation errors from changing the camera's height.
    const auto flat = [](Vector3 v) { return Vector3(v.x, 0.0f, v.z); };
    switch (action)
    {
    case A::FocusPlayerPosition: ActionFocusPlayerPosition(); return;
    case A::ResetView:
        ResetCameraTransform();
        zoomLevel = ComputeZoom();
        camera->SetOrthographicSize(zoomLevel);
        // The plates collect each turn of the camera, so they have to be reset together with its
        // rotation.
        map->ResetRotationBuildingNameplates();
        break;
    case A::NextViewMode: map->SwitchToNextExteriorAutomapViewMode(); break;
    case A::ViewOriginal: map->SwitchToExteriorAutomapViewModeOriginal(); break;
    case A::ViewExtra: map->SwitchToExteriorAutomapViewModeExtra(); break;
    case A::ViewAll: map->SwitchToExteriorAutomapViewModeAll(); break;
    case A::BackgroundOriginal: SetBackgroundStyle(BackgroundStyle::Original); return;
    case A::BackgroundAlternative1: SetBackgroundStyle(BackgroundStyle::Alternative1); return;
    case A::BackgroundAlternative2: SetBackgroundStyle(BackgroundStyle::Alternative2); return;
    case A::BackgroundAlternative3: SetBackgroundStyle(BackgroundStyle::Alternative3); return;
    case A::MoveForward: ActionMove(flat(t.up()), scrollUpDownSpeed * dt * m); return;
    case A::MoveBackward: ActionMove(flat(t.up()), -scrollUpDownSpeed * dt * m); return;
    case A::MoveLeft: ActionMove(flat(t.right()), -scrollLeftRightSpeed * dt * m); return;
    case A::MoveRight: ActionMove(flat(t.right()), scrollLeftRightSpeed * dt * m); return;
    case A::NorthBorder:
    case A::SouthBorder:
    {
        Vector3 p = t.position();
        // Only z changes, so the view keeps its place from west to east; the west and east cases
        // change only x in the same way.
        p.z = map->GetLocationBorderPos(action == A::NorthBorder ? ExteriorAutomap::LocationBorder::Top
                                                                 : ExteriorAutomap::LocationBorder::Bottom)
                  .z;
        t.SetPosition(p);
        break;
    }
    case A::WestBorder:
    case A::EastBorder:
    {
        Vector3 p = t.position();
        p.x = map->GetLocationBorderPos(action == A::WestBorder ? ExteriorAutomap::LocationBorder::Left
                                                                : ExteriorAutomap::LocationBorder::Right)
                  .x;
        t.SetPosition(p);
        break;
    }
    case A::RotateLeft: ActionRotate(rotateSpeed, dt); return;
    case A::RotateRight: ActionRotate(-rotateSpeed, dt); return;
    case A::RotateAroundPlayerPosLeft: ActionRotateAroundPlayerPos(rotateSpeed, dt); return;
    case A::RotateAroundPlayerPosRight: ActionRotateAroundPlayerPos(-rotateSpeed, dt); return;
    case A::Upstairs:
    // A negative amount shrinks the orthographic size and so brings the map closer.
    case A::ZoomIn: ActionZoom(-zoomSpeed * dt); return;
    case A::Downstairs:
    case A::ZoomOut: ActionZoom(zoomSpeed * dt); return;
    case A::MaxZoom1:
    case A::MaxZoom2: ApplyZoomSize(maxZoom * m); break;
    case A::MinZoom1:
    case A::MinZoom2: ApplyZoomSize(minZoom * m); break;
    case A::Count: return;
    }
    UpdateAutomapView();
}

// The right button picks the stronger variant, such as jumping to the border instead of scrolling.
// Jumps and fixed zoom sizes set a value rather than add to one, so repeating them while the
// button is held does no more.
void KorvanmereExteriorAutomapWindow::HeldAction(HoldButton button, bool right)
{
    const float dt = Time::unscaledDeltaTime();
    using H = HoldButton;
    switch (button)
    {
    case H::Forward: RunAction(right ? A::NorthBorder : A::MoveForward, dt); break;
    case H::Backward: RunAction(right ? A::SouthBorder : A::MoveBackward, dt); break;
    case H::Left: RunAction(right ? A::WestBorder : A::MoveLeft, dt); break;
    case H::Right: RunAction(right ? A::EastBorder : A::MoveRight, dt); break;
    case H::RotateLeft: RunAction(right ? A::RotateAroundPlayerPosLeft : A::RotateLeft, dt); break;
    case H::RotateRight: RunAction(right ? A::RotateAroundPlayerPosRight : A::RotateRight, dt); break;
    case H::Upstairs: RunAction(right ? A::MaxZoom1 : A::Upstairs, dt); break;
    case H::Downstairs: RunAction(right ? A::MinZoom1 : A::Downstairs, dt); break;
    case H::Count: break;
    }
}

void KorvanmereExteriorAutomapWindow::GridAction(bool right)
{
    // The right click only plays the click sound.
    if (!right)
        RunAction(A::NextViewMode, 0.0f);
}

void KorvanmereExteriorAutomapWindow::CompassAction(bool right)
{
    RunAction(right ? A::ResetView : A::FocusPlayerPosition, 0.0f);
}

// A wheel step is a fixed amount, unlike the held zoom actions, which scale with the frame time.
void KorvanmereExteriorAutomapWindow::MapScroll(bool up)
{
    ActionZoom(up ? -zoomSpeedMouseWheel : zoomSpeedMouseWheel);
}

// Puts the camera 10 units above the arrow, or above the origin without one, and turns it to look
// straight down. It does not redraw; the caller has to refresh the view afterwards.
void KorvanmereExteriorAutomapWindow::ResetCameraTransform()
{
    Camera* camera = MapCamera();
    ExteriorAutomap* map = model.Get();
    if (!camera || !map)
        return;
    SceneObject* arrow = map->SceneobjectPlayerMarkerArrow();
    const Vector3 at = arrow ? arrow->transform().position() : Vector3();
    camera->transform().SetPosition(at + Vector3(0.0f, 10.0f, 0.0f));
    camera->transform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

void KorvanmereExteriorAutomapWindow::ActionFocusPlayerPosition()
{
    Camera* camera = MapCamera();
    ExteriorAutomap* map = model.Get();
    if (!camera || !map)
        return;
    SceneObject* arrow = map->SceneobjectPlayerMarkerArrow();
    const Vector3 at = arrow ? arrow->transform().position() : Vector3();
    camera->transform().SetPosition(at + Vector3(0.0f, 10.0f, 0.0f));
    UpdateAutomapView();
}

// Sets the size without limits or a redraw; RunAction passes one of the two limits and refreshes
// after its switch.
void KorvanmereExteriorAutomapWindow::ApplyZoomSize(float size)
{
    if (Camera* camera = MapCamera())
        camera->SetOrthographicSize(size);
}

void KorvanmereExteriorAutomapWindow::ActionZoom(float amount)
{
    Camera* camera = MapCamera();
    ExteriorAutomap* map = model.Get();
    if (!camera || !map)
        return;
    const float m = map->LayoutMultiplier();
    // maxZoom comes first because it is the smaller size; std::clamp needs its lower bound before
    // its upper one.
    camera->SetOrthographicSize(std::clamp(camera->orthographicSize() + amount * m, maxZoom * m, minZoom * m));
    UpdateAutomapView();
}

void KorvanmereExteriorAutomapWindow::ActionMove(const Vector3& direction, float amount)
{
    if (Camera* camera = MapCamera())
    {
        camera->transform().SetPosition(camera->transform().position() + direction * amount);
        UpdateAutomapView();
    }
}

void KorvanmereExteriorAutomapWindow::ActionRotate(float amount, float dt)
{
    Camera* camera = MapCamera();
    ExteriorAutomap* map = model.Get();
    if (!camera || !map)
        return;
    // The amount is a speed per second: 60 over a frame of 0.02 seconds gives an angle of 1.2.
    const float angle = amount * dt;
    // Positive angles turn clockwise as seen from above.
    camera->transform().SetRotation(Quaternion::AngleAxis(angle, Vector3::up()) * camera->transform().rotation());
    // The plates must get the same angle as the camera, or their stored rotation would no longer
    // match the view.
    map->RotateBuildingNameplates(angle);
    UpdateAutomapView();
}

void KorvanmereExteriorAutomapWindow::ActionRotateAroundPlayerPos(float amount, float dt)
{
    Camera* camera = MapCamera();
    ExteriorAutomap* map = model.Get();
    if (!camera || !map)
        return;
    const float angle = amount * dt;
    SceneObject* arrow = map->SceneobjectPlayerMarkerArrow();
    const Vector3 pivot = arrow ? arrow->transform().position() : Vector3();
    const Quaternion turn = Quaternion::AngleAxis(angle, Vector3::up());
    Transform& t = camera->transform();
    // Turning the camera's offset from the arrow and its rotation by the same amount keeps the
    // player at the same spot on screen while the map swings around it. For an arrow at the origin
    // and a camera 20 units away, the distance stays 20.
    t.SetPosition(pivot + turn * (t.position() - pivot));
    t.SetRotation(turn * t.rotation());
    map->RotateBuildingNameplates(angle);
    UpdateAutomapView();
}

// ---------------------------------------------------------------- the view

void KorvanmereExteriorAutomapWindow::LayOutPlate(size_t index, Vector2 position)
{
    BuildingNameplate& plate = model.Get()->BuildingNameplates()[index];
    const float w = plate.width;
    const float h = plate.height;
    plate.upperLeftCorner = Vector2(position.x, position.y - h / 2.0f);
    plate.upperRightCorner = Vector2(position.x + w, position.y - h / 2.0f);
    plate.lowerLeftCorner = Vector2(position.x, position.y + h / 2.0f);
    plate.lowerRightCorner = Vector2(position.x + w, position.y + h / 2.0f);
}

// Renders the map, then works in two passes: the first measures each label and puts it at its
// building, the second applies what the overlap solver decided. The solver compares plates with
// each other, so all of them must be laid out before it runs.
void KorvanmereExteriorAutomapWindow::UpdateAutomapView()
{
    Camera* camera = MapCamera();
    ExteriorAutomap* map = model.Get();
    if (!camera || !map || !MapRenderTexture())
        return;
    ShowMap(camera);
    // The labels are added again below; the plates hold shared pointers to them, so clearing the
    // panel does not destroy them.
    panelRenderAutomap->Components().Clear();
    const Rect renderRect = panelRenderAutomap->Rectangle();
    std::vector<BuildingNameplate>& plates = map->BuildingNameplates();
    // Anchor points count from the layout's lower left corner, while the map is centred on the
    // origin. In a location 3 blocks wide half the width is 96, so an anchor at x 96 lands on
    // world x 0.
    const float halfWidth = static_cast<float>(map->LocationWidth() * map->BlockSizeWidth()) / 2.0f;
    const float halfHeight = static_cast<float>(map->LocationHeight() * map->BlockSizeHeight()) / 2.0f;
    // The interior size times the scale gives the map area in the units the labels are placed in.
    const Vector2 areaScale = mapAreaPanel->LocalScale();
    const Vector2 area(static_cast<float>(mapAreaPanel->InteriorWidth()) * areaScale.x,
                       static_cast<float>(mapAreaPanel->InteriorHeight()) * areaScale.y);
    for (size_t i = 0; i < plates.size(); ++i)
    {
        BuildingNameplate& plate = plates[i];
        TextLabel* label = plate.textLabel.get();
        if (!label)
            continue;
        const Vector3 s = camera->WorldToScreenPoint(
            Vector3(plate.anchorPoint.x - halfWidth, 0.0f, plate.anchorPoint.y - halfHeight));
        // Text shrinks as the view widens, down to a readable minimum. Scale and text must be set
        // before the width and height are read, since both change the measured size.
        label->SetTextScale(std::max(minTextScaleNameplates, textScaleNameplates / camera->orthographicSize() * areaScale.x));
        // Also brings back the name of a plate that an earlier refresh had reduced to a star.
        label->SetText(plate.customName.empty() ? plate.name : plate.customName);
        // The camera's screen y counts upwards and the panel's downwards, hence the subtraction
        // from the area's height.
        const Vector2 position = PlateLabelPosition(Vector2(s.x, area.y - s.y), static_cast<float>(label->TextWidth()),
                                                    static_cast<float>(label->TextHeight()), area);
        label->SetPosition(position);
        label->SetRestrictedRenderAreaCoordinateType(BaseScreenComponent::RestrictedRenderArea_CoordinateType::ScreenCoordinates);
        label->SetRectRestrictedRenderArea(renderRect);
        // One tooltip without delay is made on first need and shared by all labels.
        if (!nameplateToolTip)
        {
            nameplateToolTip = std::make_shared<km::ToolTip>();
            nameplateToolTip->SetToolTipDelay(0.0f);
            const SettingsManager& settings = KorvanmereCore::Settings();
            nameplateToolTip->SetBackgroundColor(ColorOf(settings.ToolTipBackgroundColor()));
            nameplateToolTip->SetTextColor(ColorOf(settings.ToolTipTextColor()));
            nameplateToolTip->SetParent(mapAreaPanel.get());
        }
        label->SetToolTip(nameplateToolTip.get());
        // Uses the building's own name, so a building renamed by the player still shows its
        // original name on hovering, as does one reduced to a star.
        label->SetToolTipText(plate.name);
        panelRenderAutomap->Components().Add(plate.textLabel);
        if (SceneObject* object = plate.gameObject.Get())
            object->SetName(fmt::format("building name plate for [{0}]+", plate.name));
        plate.width = static_cast<float>(label->TextWidth());
        plate.height = static_cast<float>(label->TextHeight());
        // The solver's results from the last refresh are cleared, so offsets do not add up from
        // one refresh to the next.
        plate.offset = Vector2();
        plate.labelPosition = position;
        LayOutPlate(i, position);
        plate.numCollisionsDetected = 0;
        plate.placed = false;
        plate.nameplateReplaced = false;
    }
    map->ComputeNameplateOffsets();
    for (size_t i = 0; i < plates.size(); ++i)
    {
        BuildingNameplate& plate = plates[i];
        TextLabel* label = plate.textLabel.get();
        if (!label)
            continue;
        // A plate the solver gave up on becomes a star, and its object's name ends in \"*\"
        // instead of the \"+\" set in the first pass.
        if (plate.nameplateReplaced)
        {
            label->SetText("*");
            if (SceneObject* object = plate.gameObject.Get())
            {
                std::string name = object->name();
                if (!name.empty())
                    name.pop_back();
                object->SetName(name + "*");
            }
        }
        const Vector2 moved = plate.labelPosition + plate.offset;
        label->SetPosition(moved);
        // The corners follow the offset, so they describe where the label really stands.
        LayOutPlate(i, moved);
    }
}

} // namespace km
