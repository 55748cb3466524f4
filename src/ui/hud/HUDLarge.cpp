/*
 * Builds the bar once, then refreshes it on each enabled update. The constructor loads the
 * pictures first, because SetupChildren hands them to the panels; AddArea records every click area
 * with its native rectangle, and Layout later scales those rectangles into positions and sizes.
 * Update lays out on a changed scale, builds a missing head, and picks the compass frame and mode
 * picture of the moment. Clicks leave the class as posted messages or as calls to HUDServices
 * hooks, which may be unset.
 */
#include "ui/hud/HUDLarge.h"

#include "classic_data/images/KMSize.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "scene/GameRulesServices.h"
#include "scene/readers/ImageReader.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/HUDVitals.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// Lets the lookups below return a reference when there is no picture; a temporary would dangle.
const std::shared_ptr<Texture2D> noTexture;

Vector2 PositionOf(const Rect& rect, Vector2 s) { return Vector2(rect.x * s.x, rect.y * s.y); }
Vector2 SizeOf(const Rect& rect, Vector2 s) { return Vector2(rect.width * s.x, rect.height * s.y); }

} // namespace

PlayerActivateModes HUDLarge::NextMode(PlayerActivateModes mode)
{
    // The order wraps round: Info drops out of the switch to Steal, as would a value outside the
    // enum.
    switch (mode)
    {
    case PlayerActivateModes::Steal:
        return PlayerActivateModes::Talk;
    case PlayerActivateModes::Talk:
        return PlayerActivateModes::Grab;
    case PlayerActivateModes::Grab:
        return PlayerActivateModes::Info;
    case PlayerActivateModes::Info:
        break;
    }
    return PlayerActivateModes::Steal;
}

PlayerActivateModes HUDLarge::PreviousMode(PlayerActivateModes mode)
{
    switch (mode)
    {
    case PlayerActivateModes::Steal:
        return PlayerActivateModes::Info;
    case PlayerActivateModes::Info:
        return PlayerActivateModes::Grab;
    case PlayerActivateModes::Grab:
        return PlayerActivateModes::Talk;
    case PlayerActivateModes::Talk:
        break;
    }
    // Talk leads here, the reverse of Steal to Talk in NextMode; the two switches have to be
    // changed together.
    return PlayerActivateModes::Steal;
}

HUDLarge::HUDLarge()
    : mainColorBackgroundPanel(std::make_shared<Panel>()), vitals(std::make_shared<HUDVitals>())
{
    compassCamera = HUDPlayer::MainCamera();
    LoadAssets();
    SetupChildren();
    // Both handlers capture this, so they must not run after the bar is destroyed.
    const auto drop = [this] { Refresh(); };
    onLoad = GameServices::OnLoad().Add(drop);
    onNewGame = StartGameBehaviour::OnNewGame().Add(drop);
}

HUDLarge::~HUDLarge() = default;

void HUDLarge::Refresh()
{
    headTexture.reset();
    // Without this, Update would take the earlier attempt as final and leave the head empty.
    headAttempted = false;
}

Camera* HUDLarge::CompassCamera() const { return compassCamera.Get(); }

void HUDLarge::SetCompassCamera(Camera* camera) { compassCamera = camera; }

void HUDLarge::SetEulerAngle(float value) { eulerAngle = std::clamp(value, 0.0f, 360.0f); }

void HUDLarge::SetHeadTexture(std::shared_ptr<Texture2D> value)
{
    headTexture = std::move(value);
    // Passing null clears the flag too, so the next enabled update builds the head again.
    headAttempted = headTexture != nullptr;
}

const std::shared_ptr<Texture2D>& HUDLarge::CompassTexture(int32_t frame) const
{
    if (frame < 0 || frame >= compassFrameCount)
        return noTexture;
    return compassTextures[static_cast<size_t>(frame)];
}

const std::shared_ptr<Texture2D>& HUDLarge::ModeTexture(PlayerActivateModes mode) const
{
    switch (mode)
    {
    case PlayerActivateModes::Steal:
        return stealModeTexture;
    case PlayerActivateModes::Grab:
        return grabModeTexture;
    case PlayerActivateModes::Info:
        return infoModeTexture;
    case PlayerActivateModes::Talk:
        return talkModeTexture;
    }
    return noTexture;
}

// The returned pointer is not an owner; it stays valid while the bar lives, as areas are added but
// not removed.
Panel* HUDLarge::ClickArea(const std::string& name) const
{
    for (const Area& area : areas)
        if (name == area.name)
            return area.panel.get();
    return nullptr;
}

void HUDLarge::LoadAssets()
{
    mainTexture = ImageReader::GetTexture(mainFilename, 0, 0, false);
    mainColorBackgroundTexture = ImageReader::GetTexture(mainColorBackgroundFilename, 0, 0, false);
    for (int32_t frame = 0; frame < compassFrameCount; ++frame)
        compassTextures[static_cast<size_t>(frame)] = ImageReader::GetTexture(compass0Filename, 0, frame, true, 0);
    const std::shared_ptr<Texture2D> modes = ImageReader::GetTexture(interactionModesFilename, 0, 0, false);
    // Without this strip the four mode pictures stay null and the mode area is given no picture.
    if (!modes)
        return;
    // Given in the classic picture's pixels, so that a replacement of another
    // size is cut at the same places.
    const KMSize size(static_cast<int32_t>(nativeInteractionModesTextureSize.x),
                      static_cast<int32_t>(nativeInteractionModesTextureSize.y));
    stealModeTexture = ImageReader::GetSubTexture(modes, stealModeSubrect, size);
    talkModeTexture = ImageReader::GetSubTexture(modes, talkModeSubrect, size);
    grabModeTexture = ImageReader::GetSubTexture(modes, grabModeSubrect, size);
    infoModeTexture = ImageReader::GetSubTexture(modes, infoModeSubrect, size);
}

bool HUDLarge::Interactable() { return HUDPlayer::CursorActive() && !GameManager::IsGamePaused(); }

void HUDLarge::Post(const char* message) { KorvanmereUI::PostMessage(message); }

// Creates the panel and records its rectangle, but neither places it nor adds it to the bar: the
// caller puts it into Components, and Layout places it.
std::shared_ptr<Panel> HUDLarge::AddArea(const char* name, const Rect& rect, std::function<void()> left,
                                         std::function<void()> right)
{
    auto panel = std::make_shared<Panel>();
    const auto click = [](const std::function<void()>& action) {
        // The action is copied into the handler, since the parameters left and right are gone by
        // the time a click comes.
        return [action](BaseScreenComponent*, Vector2) {
            if (!Interactable())
                return;
            // Without a current UI root the sound is skipped but the action still runs.
            if (KorvanmereUI* root = KorvanmereUI::Current())
                root->PlayOneShot(SoundClips::ButtonClick);
            action();
        };
    };
    panel->OnMouseClick.Add(click(left)).Release();
    // An area without a right action answers a right click as it does a left one; the map and
    // interaction mode areas pass their own.
    panel->OnRightMouseClick.Add(click(right ? right : left)).Release();
    areas.push_back({name, panel, rect});
    return panel;
}

void HUDLarge::SetupChildren()
{
    SetVerticalAlignment(km::VerticalAlignment::Bottom);
    SetBackgroundTexture(mainTexture);
    SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));

    mainColorBackgroundPanel->SetBackgroundTexture(mainColorBackgroundTexture);
    Components().Add(mainColorBackgroundPanel);

    compassPanel = AddArea("compass", compassPanelRect, [] { Post("kmuiStatusInfo"); }, nullptr);
    Components().Add(compassPanel);

    headPanel = AddArea("head", headPanelRect, [] { Post("kmuiOpenCharacterSheetWindow"); }, nullptr);
    headPanel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    Components().Add(headPanel);

    // Alignment, margins and automatic sizing are switched off so that they don't compete with the
    // bar rectangles Layout sets.
    vitals->SetHorizontalAlignment(km::HorizontalAlignment::None);
    vitals->SetVerticalAlignment(km::VerticalAlignment::None);
    vitals->SetAutoSize(AutoSizeModes::None);
    vitals->SetMargins(Margins::All, 0);
    vitals->SetAllHorizontalAlignment(km::HorizontalAlignment::None);
    vitals->SetAllVerticalAlignment(km::VerticalAlignment::None);
    vitals->SetAllAutoSize(AutoSizeModes::None);
    Components().Add(vitals);

    const auto changeMode = [](bool forward) {
        // The mode is read at the click, not when the area is built. From Steal, a left click asks
        // for Talk and a right click for Info.
        const PlayerActivateModes mode = HUDServices::CurrentInteractionMode();
        if (HUDServices::ChangeInteractionMode)
            HUDServices::ChangeInteractionMode(forward ? NextMode(mode) : PreviousMode(mode), true);
    };
    interactionModePanel = AddArea(
        "interactionMode", interactionModePanelRect, [changeMode] { changeMode(true); }, [changeMode] { changeMode(false); });
    Components().Add(interactionModePanel);

    const struct
    {
        const char* name;
        Rect rect;
        std::function<void()> left, right;
    } others[] = {
        {"options", optionsPanelRect, [] { Post("kmuiOpenPauseOptionsDialog"); }, nullptr},
        {"spellbook", spellbookPanelRect, [] { Post("kmuiOpenSpellBookWindow"); }, nullptr},
        {"inventory", inventoryPanelRect, [] { Post("kmuiOpenInventoryWindow"); }, nullptr},
        {"sheath", sheathPanelRect,
         [] {
             if (HUDServices::ToggleWeaponsSheathed)
                 HUDServices::ToggleWeaponsSheathed();
         },
         nullptr},
        {"useMagicItem", useMagicItemPanelRect, [] { Post("kmuiOpenUseMagicItemWindow"); }, nullptr},
        {"transport", transportModePanelRect, [] { Post("kmuiOpenTransportWindow"); }, nullptr},
        {"map", mapPanelRect, [] { Post("kmuiOpenAutomap"); }, [] { Post("kmuiOpenTravelMapWindow"); }},
        {"rest", restPanelRect, [] { Post("kmuiOpenRestWindow"); }, nullptr},
    };
    for (const auto& other : others)
        Components().Add(AddArea(other.name, other.rect, other.left, other.right));
}

void HUDLarge::Layout(Vector2 s)
{
    // At a scale of 4 by 4 the bar is 1280 x 184, and the compass area lands at 1100, 8 with a
    // size of 172 x 168.
    SetPosition(PositionOf(mainPanelRect, s));
    SetSize(SizeOf(mainPanelRect, s));
    mainColorBackgroundPanel->SetPosition(PositionOf(mainColorBackgroundPanelRect, s));
    mainColorBackgroundPanel->SetSize(SizeOf(mainColorBackgroundPanelRect, s));
    for (const Area& area : areas)
    {
        area.panel->SetPosition(PositionOf(area.rect, s));
        area.panel->SetSize(SizeOf(area.rect, s));
    }
    vitals->CustomHealthBarPosition = PositionOf(healthPanelRect, s);
    vitals->CustomHealthBarSize = SizeOf(healthPanelRect, s);
    vitals->CustomFatigueBarPosition = PositionOf(fatiguePanelRect, s);
    vitals->CustomFatigueBarSize = SizeOf(fatiguePanelRect, s);
    vitals->CustomMagickaBarPosition = PositionOf(magickaPanelRect, s);
    vitals->CustomMagickaBarSize = SizeOf(magickaPanelRect, s);
    // Records what was laid out, which keeps Update from repeating the work until the scale
    // changes.
    lastCustomScale = s;
}

void HUDLarge::RebuildHeadTexture()
{
    // Set before the early returns, so that a missing entity, hook or file name also counts as the
    // attempt; Refresh allows another.
    headAttempted = true;
    // A racial head takes precedence; a null one from the hook falls through to the normal head.
    if (HUDServices::RacialOverrideHead)
        if (std::shared_ptr<Texture2D> custom = HUDServices::RacialOverrideHead())
        {
            headTexture = std::move(custom);
            return;
        }
    const IPlayerEntity* entity = HUDPlayer::Entity();
    if (!entity || !HUDServices::PaperDollHeads)
        return;
    const std::string file = HUDServices::PaperDollHeads(entity->Race(), entity->Gender());
    if (!file.empty())
        headTexture = ImageReader::GetTexture(file, entity->FaceIndex(), 0, true);
}

float HUDLarge::Heading() const
{
    // The camera's yaw wins; eulerAngle serves when the handle gives no camera.
    if (const Camera* camera = compassCamera.Get())
        return camera->sceneObject().transform().eulerAngles().y;
    return eulerAngle;
}

void HUDLarge::Update()
{
    if (!Enabled())
    {
        screenHeight = 0;
        activeMouseOverLargeHUD = false;
        return;
    }
    screenHeight = static_cast<int32_t>(Rectangle().height);
    // lastCustomScale starts at 0, 0, so the first enabled update lays the bar out at any scale
    // that isn't practically zero.
    if ((customScale - lastCustomScale).sqrMagnitude() >= 1e-10f)
        Layout(customScale);

    if (!headTexture && !headAttempted)
        RebuildHeadTexture();
    headPanel->SetBackgroundTexture(headTexture);

    // A frame spans 11.25 degrees: a heading of 90 gives 8 and 359 gives 31. A heading of 360
    // gives 32, past the last picture, and the clamp brings it back to 31.
    const int32_t frame = std::clamp(static_cast<int32_t>(Heading() / 360.0f * compassFrameCount), 0,
                                     compassFrameCount - 1);
    compassPanel->SetBackgroundTexture(compassTextures[static_cast<size_t>(frame)]);
    interactionModePanel->SetBackgroundTexture(ModeTexture(HUDServices::CurrentInteractionMode()));

    Panel::Update();
}

void HUDLarge::MouseEnter()
{
    // Decided on entry: activating the cursor while the mouse already rests over the bar does not
    // set the flag until the mouse enters again.
    activeMouseOverLargeHUD = HUDPlayer::CursorActive() && KorvanmereCore::Settings().LargeHUD();
    Panel::MouseEnter();
}

void HUDLarge::MouseLeave(BaseScreenComponent* sender)
{
    activeMouseOverLargeHUD = false;
    Panel::MouseLeave(sender);
}

} // namespace km
