/*
 * Decides when a journey has to stop and what the player is told. RunTravelFrame works through a
 * snapshot of the frame in a fixed order, and most of its checks return after stopping, so one
 * frame seldom gives two reasons. Event handlers cover encounters, entered locations and region
 * changes that arrive outside that loop. A set DestinationName means travel to a place, an empty
 * one means path following. The ignoreEncounters flag and its end time are shared by the frame
 * check, the encounter event and the avoidance roll.
 */
#include "extensions/travel/TravelOptionsMod.h"

#include "core/content/ContentServices.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/time/Time.h"
#include "extensions/travel/TravelControlUI.h"
#include "text/macros/MacroHelper.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {
namespace {

// The same location record: the same place of the same region.
bool SameLocation(const KMLocation& a, const KMLocation& b)
{
    return a.Loaded == b.Loaded && a.RegionIndex == b.RegionIndex && a.LocationIndex == b.LocationIndex &&
           a.MapTableData.MapId == b.MapTableData.MapId && a.Name == b.Name;
}

// Patterns come from the text table, so their form is known only at run time. One asking for a
// third value raises a format error and is returned unformatted, so the player still sees some
// text; one that uses a single value simply ignores the other.
std::string Format(const std::string& pattern, const std::string& first, const std::string& second)
{
    try
    {
        return fmt::format(fmt::runtime(pattern), first, second);
    }
    catch (const fmt::format_error&)
    {
        return pattern;
    }
}

} // namespace

void TravelOptionsMod::RunTravelFrame(const TravelFrame& frame)
{
    // Nothing below runs while paused, the vitals update included.
    if (frame.gamePaused)
        return;
    // The HUD is not the top window while the overlay shows: its vitals are kept up here.
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        if (auto* hud = dynamic_cast<KorvanmereHUD*>(ui->KorvanmereHUD()); hud && hud->HUDVitals())
            hud->HUDVitals()->Update();
    if (frame.otherWindowOnTop)
    {
        Log::Message("Other UI activity detected, stopping travel.");
        InterruptTravel();
        // Read after InterruptTravel, so it records whether a travel is still active once
        // interrupted.
        uiCloseWhenTop = IsTravelActive();
        return;
    }
    // The follow key again ends path following.
    if (!DestinationName && frame.followKeyDown)
        CloseOverlayWhenShowing();
    // Walking round a location stops where another path leaves it.
    if (circumnavigatePathsDataPt != 0 && PlayerPlaceNow)
    {
        const uint8_t crossed = IsPlayerOnPath(PlayerPlaceNow(), circumnavigatePathsDataPt);
        // Stops on a change to another non-zero value. Going from 0 to 4 stops, staying at 4 does
        // not, and 4 to 0 to 4 stops again. The value is stored before returning, so resuming on
        // the same spot does not stop at once.
        const bool stop = crossed != 0 && crossed != lastCrossed;
        lastCrossed = crossed;
        if (stop)
        {
            CloseOverlayWhenShowing();
            return;
        }
    }
    if (DestinationCautious)
    {
        // Reaching the minimum exactly is still allowed: with a minimum of 25, a fraction of 0.25
        // travels on and 0.2 stops.
        if (frame.healthFraction * 100.0f < static_cast<float>(CautiousHealthMinPc))
        {
            StopTravelWithMessage(Localize("MsgLowHealth"));
            return;
        }
        // Frame fatigue counts 64 units to one point of the setting. A stored minimum of 11 gives
        // 704, so 703 stops and 704 goes on.
        if (frame.fatigue < CautiousFatigueMin * 64)
        {
            StopTravelWithMessage(Localize("MsgLowFatigue"));
            return;
        }
    }
    if (locationPause == LocPauseNear && DestinationName && frame.hasLocation &&
        !SameLocation(frame.location, lastLocation) && frame.locationName != *DestinationName)
    {
        // Remembered before stopping, so that resuming beside the same location does not stop
        // there again. The destination itself is excluded by name in the condition, and path
        // following does not stop here at all.
        lastLocation = frame.location;
        // Without a tracker the discovery is skipped, but the stop and its message still happen.
        if (PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr)
            gps->DiscoverLocation(frame.location.RegionName, frame.location.Name);
        StopTravelWithMessage(Format(Localize("MsgNearLocation"), LocationTypeString(frame), frame.locationName));
        return;
    }
    if (frame.climateIndex == OceanClimateIndex)
    {
        StopTravelWithMessage(Localize("MsgOcean"));
        return;
    }
    // Runs before the enemy test, so enemies still near when the grace period ends count in that
    // very frame.
    if (ignoreEncounters && frame.realtime >= static_cast<float>(ignoreEncountersTime))
        ignoreEncounters = false;
    if (!ignoreEncounters && frame.enemiesNearby)
    {
        Log::Message("Enountered enemies during travel.");
        // Closed first in both cases; a successful avoidance then starts the travel again from
        // AttemptAvoidEncounter.
        CloseOverlayWhenShowing();
        if (DestinationCautious)
            AttemptAvoidEncounter(frame);
        else
            MessageBox(Localize("MsgEnemies"));
        return;
    }
    if (frame.diseaseCount != diseaseCount)
    {
        // Only a rise interrupts: going from 1 to 2 stops the travel and shows the health box,
        // while a cure from 2 to 1 is just recorded. Recording the count after either change keeps
        // one disease from stopping every frame.
        if (frame.diseaseCount > diseaseCount)
        {
            Log::Message("New disease detected, interrupting travel!");
            InterruptTravel();
            if (KorvanmereUI* ui = KorvanmereUI::Current())
            {
                auto* stack = dynamic_cast<UserInterfaceManager*>(KorvanmereUI::UIManager());
                ui->CreateHealthStatusBox(stack ? stack->TopWindowPtr() : nullptr)->Show();
            }
        }
        diseaseCount = frame.diseaseCount;
    }
}

// Three dungeon kinds have texts of their own; the default branch asks the macro helper and takes
// nothing from the frame.
std::string TravelOptionsMod::LocationTypeString(const TravelFrame& frame) const
{
    switch (frame.locationType)
    {
    case KMRegion::LocationTypes::DungeonLabyrinth: return Localize("LocationTypeDungeonLabyrinth");
    case KMRegion::LocationTypes::DungeonKeep: return Localize("LocationTypeDungeonKeep");
    case KMRegion::LocationTypes::DungeonRuin: return Localize("LocationTypeDungeonRuin");
    default: return MacroHelper::LocationTypeName();
    }
}

void TravelOptionsMod::AttemptAvoidEncounter(const TravelFrame& frame)
{
    // The setting caps the chance and there is no lower bound. Luck 50 and stealth 30 give 30, or
    // 25 with a cap of 25; luck 20 and stealth 20 give -10, which goes to the roll as it is.
    const int32_t chance = std::min(frame.luck + frame.stealth - 50, maxAvoidChance);
    if (!SuccessRoll(chance))
    {
        Log::Message("Failed to avoid enemies enountered during travel, chance: " + std::to_string(chance));
        MessageBox(Localize("MsgAvoidFail"));
        return;
    }
    Log::Warning("Avoided enemies enountered during travel, chance: " + std::to_string(chance));
    // Set before the travel resumes; otherwise the next frame would stop for the same enemies.
    ignoreEncounters = true;
    // The current time is cut to a whole number first: at 100.7 the end is 115, so the grace
    // period lasts 14.3, a little under 15.
    ignoreEncountersTime = static_cast<uint32_t>(frame.realtime) + 15;
    lastPlayerFacing = 0;
    // Resumes whichever kind of travel was interrupted.
    if (DestinationName)
        BeginTravel();
    else
        FollowPath();
    if (travelControlUI)
        travelControlUI->ShowMessage(Localize("MsgAvoidSuccess"));
}

// Handles encounters announced by the game rather than seen in the frame. It makes no avoidance
// roll, even when travelling cautiously, but respects the grace period won by an earlier one.
void TravelOptionsMod::GameManager_OnEncounter()
{
    if (!IsTravelActive() || ignoreEncounters)
        return;
    SetTimeScale(1);
    CloseOverlayWhenShowing();
    MessageBox(Localize("MsgEnemies"));
}

void TravelOptionsMod::PlayerGPS_OnEnterLocationRect(const KMLocation& location)
{
    if (!DestinationName || locationPause != LocPauseEnter)
        return;
    CloseOverlayWhenShowing();
    const std::string name = ContentServices::LocalizedLocationName(location.MapTableData.MapId, location.Name);
    MessageBox(Format(Localize("MsgEnterLocation"), MacroHelper::LocationTypeName(), name));
}

void TravelOptionsMod::PlayerGPS_OnRegionIndexChanged(int32_t)
{
    if (!IsTravelActive())
        return;
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    const std::string pattern = Localize("MsgNewRegion");
    // Starts as the raw pattern, so a format error leaves readable text in place and the empty
    // handler needs to do nothing.
    std::string text = pattern;
    try
    {
        text = fmt::format(fmt::runtime(pattern), gps ? gps->CurrentRegionName() : std::string());
    }
    catch (const fmt::format_error&)
    {
    }
    travelControlUI->ShowMessage(text);
}

} // namespace km
