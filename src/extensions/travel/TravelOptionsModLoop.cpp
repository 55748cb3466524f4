/*
 * Starts, steps and ends accelerated journeys to a named place or a map pixel. The Begin methods
 * name the target on the overlay, make an auto-pilot with an arrival handler, and go through
 * InitTravelUI, which shows the overlay and raises the time scale. Update then steps the pilot
 * each frame and hands a TravelFrame snapshot to RunTravelFrame; without a pilot it handles the
 * follow key instead. Arrival closes the overlay and clears the destination, while InterruptTravel
 * restores time, mouse and sound but keeps DestinationName, so BeginTravel() can take the journey
 * up again.
 */
#include "extensions/travel/TravelOptionsMod.h"

#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "extensions/travel/TravelControlUI.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "magic/EntityEffectManager.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "rules/player/PlayerEntity.h"
#include "classic_data/world/MapsFile.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "text/TextManager.h"
#include "ui/elements/Panel.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {
namespace {

// Gives 0 while there is no core instance, so a journey's start and end can be read without a
// check at the caller.
uint32_t ClassicMinutesNow()
{
    return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

EntityEffectManager* PlayerEffects()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerEffectManager() : nullptr;
}

} // namespace

bool TravelOptionsMod::IsTravelActive() const
{
    // An overlay left on a destroyed interface shows nowhere.
    return travelControlUI && travelControlUI->IsShowing() && !OverlayInterfaceGone();
}

// Both values are worked out from the base step and not from the current one, so repeated calls do
// not compound. With a base step of 0.02, a scale of 10 gives 0.2, and a later scale of 1 gives
// 0.02 again.
void TravelOptionsMod::SetTimeScale(int32_t timeScale)
{
    Time::SetTimeScale(static_cast<float>(timeScale));
    Time::SetFixedDeltaTime(baseFixedDeltaTime * static_cast<float>(timeScale));
}

void TravelOptionsMod::BeginTravel(const IContentReader::MapSummary& summary, bool speedCautious)
{
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    KMLocation location;
    // The lookup comes before any member is changed: a destination that cannot be read throws and
    // leaves the earlier journey's name and summary as they were.
    if (!reader || !reader->GetLocation(summary.RegionIndex, summary.MapIndex, location) || !location.Loaded)
        throw std::runtime_error("TravelOptions: destination not found!");
    DestinationName = ContentServices::LocalizedLocationName(location.MapTableData.MapId, location.Name);
    travelControlUI->SetDestinationName(*DestinationName);
    DestinationSummary = summary;
    DestinationCautious = speedCautious;
    if (alwaysUseStartingAccel)
        travelControlUI->SetTimeAcceleration(defaultStartingAccel);
    travelControlUI->SetHalfLimit(false);
    BeginTravel();
    // Set here and not in the overload without parameters, so a journey taken up again still
    // counts from its first start.
    beginTime = ClassicMinutesNow();
}

// Starts or resumes travel to the stored destination. Without a name nothing happens, which is the
// state ClearTravelDestination() leaves behind.
void TravelOptionsMod::BeginTravel()
{
    if (!DestinationName || DestinationName->empty())
        return;
    // A fresh pilot is made at each start, so its arrival handler is added once and none is left
    // over from an earlier run.
    playerAutopilot = MakeLocationPilot(DestinationSummary, GetTravelSpeedMultiplier());
    playerAutopilot->OnArrival().AddHandler([this] { OnDestinationArrival(); });
    if (PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr)
        lastLocation = gps->CurrentLocation();
    InitTravelUI(false);
    Log::Message("Begun accelerated travel to " + *DestinationName);
}

void TravelOptionsMod::BeginTravelToCoords(KMPosition targetPixel, bool speedCautious)
{
    const std::string text = fmt::format(fmt::runtime(Localize("MsgTargetCoords")), targetPixel.X, targetPixel.Y);
    travelControlUI->SetDestinationName(text);
    // Must be set before the pilot is made below, because the speed multiplier follows this
    // choice.
    DestinationCautious = speedCautious;
    if (alwaysUseStartingAccel)
        travelControlUI->SetTimeAcceleration(defaultStartingAccel);
    travelControlUI->SetHalfLimit(false);
    const KMPosition world = MapsFile::MapPixelToWorldCoord(targetPixel.X, targetPixel.Y);
    // The target is a square of side PSize inside the map pixel, offset by MidLo from the pixel's
    // corner on both axes, not the whole pixel.
    const PlayerAutoPilot::WorldRect rect{world.X + MidLo, world.Y + MidLo, PSize, PSize};
    // The speed of the cautious choice, as travel to a place takes it.
    playerAutopilot = MakeRectPilot(targetPixel, rect, GetTravelSpeedMultiplier());
    playerAutopilot->OnArrival().AddHandler([this] { OnCoordinatesArrival(); });
    if (PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr)
        lastLocation = gps->CurrentLocation();
    InitTravelUI(false);
    Log::Message("Begun accelerated travel to " + text);
}

// Shared last step of each kind of start. It may run while the overlay is already up, as when one
// path leads into the next, so the window is pushed only when it is not showing.
void TravelOptionsMod::InitTravelUI(bool circumnavSpeedLimiter)
{
    if (junctionMapPanel)
        junctionMapPanel->SetEnabled(false);
    int32_t n = travelControlUI->TimeAcceleration();
    // The cap applies to the local factor alone; the overlay keeps the factor it had.
    if (circumnavSpeedLimiter && n > MaxCircumnavigationAccel)
        n = MaxCircumnavigationAccel;
    DisableWeatherAndSound();
    // The count at the start is the baseline; GatherFrame() takes the same count again for each
    // frame.
    if (EntityEffectManager* effects = PlayerEffects())
        diseaseCount = effects->DiseaseCount();
    if (IUserInterfaceManager* manager = OverlayManager(); manager && !travelControlUI->IsShowing())
        manager->PushWindow(travelControlUI);
    // The overlay clamps its factor when pushed: the time scale follows it.
    if (!circumnavSpeedLimiter)
        n = std::min(n, travelControlUI->TimeAcceleration());
    SetTimeScale(n);
    // Location pause 2 stops on entering a place at every journey, not only the first.
    SubscribeEnterLocation();
}

void TravelOptionsMod::OnDestinationArrival()
{
    CloseOverlayWhenShowing();
    ClearTravelDestination();
    MessageBox(Localize("MsgArrived"));
    // The difference of two clock readings: a start at 1000 and an arrival at 1250 log 250.
    Log::Message("Elapsed time for trip: " + std::to_string(ClassicMinutesNow() - beginTime));
}

void TravelOptionsMod::OnCoordinatesArrival()
{
    CloseOverlayWhenShowing();
    ClearTravelDestination();
    MessageBox(Localize("MsgArrived"));
}

// Puts back what the start of a journey changed. DestinationName is left alone, so the journey can
// be resumed.
void TravelOptionsMod::InterruptTravel()
{
    Log::Message("Travel interrupted");
    SetTimeScale(1);
    Time::SetFixedDeltaTime(baseFixedDeltaTime);
    // Zero makes the next walk round a location read the path data of its own starting pixel.
    circumnavigatePathsDataPt = 0;
    // No stops for entering places while not travelling; the next start subscribes again.
    enterLocationConnection.Disconnect();
    PlayerMouseLook* look = GameManager::HasInstance() ? GameManager::Instance()->PlayerMouseLook() : nullptr;
    if (look)
    {
        look->enableMouseLook = true;
        look->lockCursor = true;
        look->simpleCursorLock = false;
    }
    if (playerAutopilot)
    {
        // The view is turned by the pilot itself, so this has to come before the pilot is
        // released.
        playerAutopilot->MouseLookAtDestination();
        playerAutopilot.reset();
    }
    EnableWeatherAndSound();
    // Direction 0 lets DrawJunctionMap() take the marker from the player's present yaw.
    if (junctionMapPanel && persistentJunctionMap && junctionMapPanel->Enabled() && PlayerPlaceNow)
        DrawJunctionMap(PlayerPlaceNow().pixel, 0);
}

// Without a name BeginTravel() returns at once, and without a pilot Update() takes its branch for
// no travel.
void TravelOptionsMod::ClearTravelDestination()
{
    DestinationName.reset();
    playerAutopilot.reset();
    CloseOverlayWhenShowing();
}

// Does nothing once the overlay no longer shows, so the arrival handlers may reach it twice,
// directly and through ClearTravelDestination().
void TravelOptionsMod::CloseOverlayWhenShowing()
{
    if (IsTravelActive())
        travelControlUI->CloseWindow();
}

void TravelOptionsMod::MessageBox(const std::string& text) const
{
    if (ShowMessageBox)
        ShowMessageBox({text});
}

void TravelOptionsMod::StopTravelWithMessage(const std::string& message)
{
    CloseOverlayWhenShowing();
    MessageBox(message);
}

// Order matters: a pending close comes first, then keys, then the pilot's step, and last the frame
// checks, which see the position after that step.
void TravelOptionsMod::Update()
{
    IUserInterfaceManager* manager = OverlayManager();
    const bool overlayOnTop = manager && manager->TopWindow() == travelControlUI.get();
    // A requested close waits for the frame in which the overlay is the top window, so a window
    // lying above it is not disturbed.
    if (uiCloseWhenTop && overlayOnTop)
    {
        uiCloseWhenTop = false;
        travelControlUI->CloseWindow();
        return;
    }
    if (overlayOnTop && InputManager::HasInstance() && InputManager::Instance()->GetKey(KeyCode::H))
        DisplayHelpInfo();
    // The key's own edge of this frame: the input manager may update after this component.
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    const bool followKeyDown = followKeyCode != KeyCode::None && !(input && input->IsPaused()) &&
                               Input::GetKeyDown(followKeyCode);
    if (!playerAutopilot)
    {
        if (followKeyDown)
            FollowKeyWithoutTravel();
        UpkeepJunctionMap();
        return;
    }
    // The arrival handler may drop the auto-pilot while it steps.
    const std::shared_ptr<PlayerAutoPilot> pilot = playerAutopilot;
    pilot->Update();
    // Arrival has ended the journey during the step, so there is no travel frame left to judge.
    if (!playerAutopilot)
        return;
    TravelFrame frame = GatherFrame();
    frame.followKeyDown = followKeyDown;
    RunTravelFrame(frame);
    UpkeepJunctionMap();
}

// Path following starts only from the plain HUD, outdoors and with no enemies near. The first two
// refusals are silent; the third tells the player why.
void TravelOptionsMod::FollowKeyWithoutTravel()
{
    KorvanmereUI* ui = KorvanmereUI::Current();
    IUserInterfaceManager* manager = OverlayManager();
    if (ui && manager && manager->TopWindow() != ui->KorvanmereHUD())
        return;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (game && game->IsPlayerInside())
        return;
    if (game && game->AreEnemiesNearby(false, false))
    {
        MessageBox(TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(
                                                     "cannotTravelWithEnemiesNearby", TextCollections::Internal, false)
                                               : std::string("cannotTravelWithEnemiesNearby"));
        return;
    }
    FollowPath();
}

void TravelOptionsMod::DisplayHelpInfo()
{
    const std::string pattern = Localize(KorvanmereCore::Settings().SDFFontRendering() ? "HelpInfoSDF" : "HelpInfo");
    const std::string exit = KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::TravelExit).ToString();
    std::string mapKey;
    if (InputManager::HasInstance())
        mapKey = KeyCodeName(static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::TravelMap)));
    // The raw pattern is the fallback: a translation with a faulty placeholder is shown
    // unformatted instead of raising an error.
    std::string text = pattern;
    try
    {
        text = fmt::format(fmt::runtime(pattern), KeyCodeName(followKeyCode), exit, mapKey);
    }
    catch (const fmt::format_error&)
    {
    }
    // Splits at line breaks. "a\nb" gives the rows "a" and "b", text without a break gives one
    // row, and a break at the end gives an empty last row.
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    rows.push_back(text.substr(start));
    if (ShowMessageBox)
        ShowMessageBox(rows);
}

// Collects the game's state in one value. Where a manager, player or GPS is missing, the matching
// fields keep their defaults.
TravelFrame TravelOptionsMod::GatherFrame() const
{
    TravelFrame frame;
    frame.gamePaused = GameManager::IsGamePaused();
    frame.realtime = Time::realtimeSinceStartup();
    IUserInterfaceManager* manager = OverlayManager();
    if (IUserInterfaceWindow* top = manager ? manager->TopWindow() : nullptr)
    {
        KorvanmereUI* ui = KorvanmereUI::Current();
        // Windows that may lie on top without counting as a foreign one: the overlay, the window
        // registered by NOUISTOP_WINDOW, a HUD and the travel map. No top window at all leaves the
        // flag at its default.
        const bool allowed = top == travelControlUI.get() || top == noStopForUIWindow ||
                             (ui && top == ui->KorvanmereHUD()) || top->IsHUD() ||
                             dynamic_cast<KorvanmereTravelMapWindow*>(top) != nullptr;
        frame.otherWindowOnTop = !allowed;
    }
    if (const PlayerEntity* player = PlayerEntity::Current())
    {
        frame.healthFraction = player->CurrentHealthPercent();
        frame.fatigue = player->CurrentFatigue();
        frame.luck = player->Stats().GetLiveStatValue(KMCareer::Stats::Luck);
        frame.stealth = player->Skills().GetLiveSkillValue(KMCareer::Skills::Stealth);
    }
    if (EntityEffectManager* effects = PlayerEffects())
        frame.diseaseCount = effects->DiseaseCount();
    if (GameManager::HasInstance())
    {
        GameManager* game = GameManager::Instance();
        frame.enemiesNearby = game->AreEnemiesNearby(false, false);
        if (PlayerGPS* gps = game->PlayerGPS())
        {
            frame.climateIndex = gps->CurrentClimateIndex();
            frame.hasLocation = gps->HasCurrentLocation();
            if (frame.hasLocation)
            {
                frame.location = gps->CurrentLocation();
                frame.locationName =
                    ContentServices::LocalizedLocationName(frame.location.MapTableData.MapId, frame.location.Name);
                frame.locationType = gps->CurrentLocationType();
            }
        }
    }
    return frame;
}

} // namespace km
