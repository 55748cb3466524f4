/*
 * Splits journeys between the extension's real-time travel and the base popup's fast travel, and
 * refuses ship travel that breaks the port rules. IsPlayerControlledTravel makes the split from
 * the speed, lodging and transport choices; UpdateLabels uses it to pick the estimate and
 * CallFastTravelGoldCheck to pick how the journey starts, so the two must stay in step. The toggle
 * handlers test the port rules before handing over to the base class. The extension's settings
 * come from the TravelOptionsMod instance, and without it the popup behaves like its base.
 */
#include "extensions/travel/TravelOptionsPopUp.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "extensions/travel/TravelPeers.h"
#include "extensions/travel/TravelTimeCalculatorTO.h"
#include "maps/MapsServices.h"
#include "player/transport/TransportManager.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {
namespace {

TravelOptionsMod* Travel() { return TravelOptionsMod::Instance(); }

bool PortsOnly()
{
    TravelOptionsMod* travel = Travel();
    return travel && travel->ShipTravelPortsOnly;
}

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// The text of a key with its arguments; the key's text as it stands when it does not format.
template <class... Args>
std::string Format(const std::string& key, Args&&... args)
{
    const std::string pattern = TravelOptionsMod::Localize(key);
    try
    {
        // The pattern is known only at run time, so a malformed placeholder cannot be caught by
        // the compiler and arrives here as format_error.
        return fmt::format(fmt::runtime(pattern), std::forward<Args>(args)...);
    }
    catch (const fmt::format_error&)
    {
        return pattern;
    }
}

} // namespace

TravelOptionsPopUp::TravelOptionsPopUp(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous,
                                       std::shared_ptr<IUserInterfaceWindow> travelMap)
    : KorvanmereTravelPopUp(manager, std::move(previous), std::move(travelMap))
{
    // Replaces the calculator behind the base class's pointer, so that virtual cost calls made
    // through it reach the scaled fares. CalculatorTO and CalculatorTOMutable cast without a check
    // and rely on this type staying in place.
    travelTimeCalculator = std::make_unique<TravelTimeCalculatorTO>();
}

TravelOptionsPopUp::~TravelOptionsPopUp() = default;

TravelOptionsMapWindow* TravelOptionsPopUp::MapWindow() const
{
    // Null when the travel window is not the extension's map, so callers test the result before
    // using it.
    return dynamic_cast<TravelOptionsMapWindow*>(TravelWindow());
}

const TravelTimeCalculatorTO& TravelOptionsPopUp::CalculatorTO() const
{
    return static_cast<const TravelTimeCalculatorTO&>(*travelTimeCalculator);
}

TravelTimeCalculatorTO& TravelOptionsPopUp::CalculatorTOMutable()
{
    return static_cast<TravelTimeCalculatorTO&>(*travelTimeCalculator);
}

void TravelOptionsPopUp::SetScaleFactors(int32_t inns, int32_t ships) { CalculatorTOMutable().SetScaleFactors(inns, ships); }

bool TravelOptionsPopUp::IsPlayerControlledTravel() const
{
    const TravelOptionsMod* travel = Travel();
    if (!travel)
        return false;
    // A choice blocks real-time travel only when it is made and its setting is off. Reckless
    // travel with camping on land passes whatever the two settings are; cautious travel needs
    // CautiousTravel, and inns need StopAtInnsTravel.
    if (speedCautious && !travel->CautiousTravel)
        return false;
    if (sleepModeInn && !travel->StopAtInnsTravel)
        return false;
    return !travelShip;
}

int32_t TravelOptionsPopUp::PlayerControlledMinutes(int32_t classicMinutes, float multiplier)
{
    // The multiplier must be above zero. With 600 classic minutes and a multiplier of 2.5 the
    // divisor is 5, giving 120 minutes.
    return static_cast<int32_t>(static_cast<float>(classicMinutes) / (2.0f * multiplier));
}

std::string TravelOptionsPopUp::EstimateText(int32_t minutes, bool sdfFonts)
{
    // 125 minutes become the arguments 2 and 5.
    return Format(sdfFonts ? "MsgTimeFormat" : "MsgTimeFormatNoSDF", minutes / 60, minutes % 60);
}

// ------------------------------------------------------------ set-up, push, update

void TravelOptionsPopUp::Setup()
{
    KorvanmereTravelPopUp::Setup();
    if (KorvanmereCore::Settings().SDFFontRendering() && travelTimeLabel)
    {
        travelTimeLabel->SetMaxCharacters(28);
        tripCostLabel->SetMaxCharacters(25);
    }
    Refresh();
}

void TravelOptionsPopUp::OnPush()
{
    KorvanmereTravelPopUp::OnPush();
    ApplyPortRulesOnPush();
}

void TravelOptionsPopUp::ApplyPortRulesOnPush()
{
    // Nothing to correct unless ports-only sailing is on and the ship is the current choice.
    if (!PortsOnly() || !travelShip)
        return;
    // Tests the same rules as IsShipTravelValid but shows no message, since the player has not
    // just asked for a ship.
    if (IsNotAtPort() || HasNoOceanTravel() || IsDestNotValidPort())
    {
        travelShip = false;
        // Before set-up there are no controls to redraw, and Setup ends with its own Refresh.
        if (IsSetup())
            Refresh();
    }
}

void TravelOptionsPopUp::Update()
{
    KorvanmereTravelPopUp::Update();
    TravelOptionsMapWindow* map = MapWindow();
    // The InfoBoxOpen test keeps a key that still reads as pressed from opening a second box over
    // the first.
    if (map && map->LocationSelected() && !map->InfoBoxOpen() && Input::GetKey(KeyCode::I))
        map->DisplayLocationInfo();
}

// ------------------------------------------------------------ labels

void TravelOptionsPopUp::UpdateLabels()
{
    TravelOptionsMapWindow* map = MapWindow();
    const bool playerControlled = IsPlayerControlledTravel();
    const TravelOptionsMod* travel = Travel();
    // A clicked map pixel without a location goes on to the real-time estimate even when the
    // choices are not player controlled, matching CallFastTravelGoldCheck, which starts such a
    // trip with BeginTravelToCoords.
    if (!travel || (!playerControlled && map && map->LocationSelected()))
    {
        KorvanmereTravelPopUp::UpdateLabels();
        FitTravelTimeLabel();
        return;
    }
    GameManager* game = Game();
    const TransportManager* transport = game ? game->TransportManager() : nullptr;
    const TransportModes mode = transport ? transport->TransportMode() : TransportModes::Foot;
    // A speed or lodging choice that the extension handles itself is passed as false, so the
    // classic time is the reckless or camping one. Cautious speed then enters through the
    // multiplier below and is not counted twice.
    int32_t minutes = travelTimeCalculator->CalculateTravelTime(
        endPos, speedCautious && !travel->CautiousTravel, sleepModeInn && !travel->StopAtInnsTravel, travelShip,
        mode == TransportModes::Horse, mode == TransportModes::Cart);
    // The guild's adjustment applies to the classic minutes, so it carries through into the
    // real-time estimate.
    if (MapsServices::GuildFastTravel)
        minutes = MapsServices::GuildFastTravel(minutes);
    const float multiplier = speedCautious && travel->CautiousTravel ? travel->CautiousTravelMultiplier
                                                                     : travel->RecklessTravelMultiplier;
    // Stored before the label test, so the total is current even when the labels do not exist yet.
    travelTimeTotalMins = PlayerControlledMinutes(minutes, multiplier);
    if (!availableGoldLabel)
        return;
    const PlayerEntity* player = PlayerEntity::Current();
    availableGoldLabel->SetText(fmt::format("{0}", player ? player->GoldPieces() : 0));
    tripCostLabel->SetText(TravelOptionsMod::Localize("MsgPlayerControlled"));
    travelTimeLabel->SetText(EstimateText(travelTimeTotalMins, KorvanmereCore::Settings().SDFFontRendering()));
    FitTravelTimeLabel();
}

void TravelOptionsPopUp::FitTravelTimeLabel()
{
    if (!travelTimeLabel || !exitButton)
        return;
    // Back to full size before measuring, so an earlier shrink does not add to this one.
    travelTimeLabel->SetTextScale(1.0f);
    // With the exit button at x 100 and the label at x 18, the room is 80 after the gap of 2. A
    // text 100 wide is then scaled to 0.8, or to minTextScale if that is larger.
    const float room = exitButton->Position().x - travelTimeLabel->Position().x - 2.0f;
    const float width = static_cast<float>(travelTimeLabel->TextWidth());
    if (room > 0.0f && width > room)
        travelTimeLabel->SetTextScale(std::max(TextLabel::minTextScale, room / width));
}

// ------------------------------------------------------------ begin

void TravelOptionsPopUp::CallFastTravelGoldCheck()
{
    TravelOptionsMod* travel = Travel();
    TravelOptionsMapWindow* map = MapWindow();
    if (!travel)
    {
        KorvanmereTravelPopUp::CallFastTravelGoldCheck();
        return;
    }
    const bool playerControlled = IsPlayerControlledTravel();
    // Only fast travel needs an earlier visit; a real-time journey may go to unvisited places. If
    // the peer gives no answer, HasVisitedLocation is false and the trip is refused.
    if (travel->UmbrasiteEnabled && !playerControlled && !TravelPeers::HasVisitedLocation(endPos.X, endPos.Y, travelShip))
    {
        ShowBox("MsgNotVisited");
        return;
    }
    if (map && map->LocationSelected())
    {
        if (!playerControlled)
        {
            KorvanmereTravelPopUp::CallFastTravelGoldCheck();
            return;
        }
        // Destination and speed are copied before the windows close, so the journey uses the
        // choices that stood when it was confirmed.
        const IContentReader::MapSummary summary = map->LocationSummary();
        const bool cautious = speedCautious;
        PopWindow();
        map->CloseTravelWindows(true);
        travel->BeginTravel(summary, cautious);
        return;
    }
    // Without a selected location the destination is the bare map pixel, and the base class's gold
    // check is not run.
    const KMPosition target = endPos;
    const bool cautious = speedCautious;
    PopWindow();
    if (map)
        map->CloseTravelWindows(true);
    Log::Message(fmt::format("Start travel to MP coords: {0},{1}", target.X, target.Y));
    travel->BeginTravelToCoords(target, cautious);
}

// ------------------------------------------------------------ port rules

bool TravelOptionsPopUp::IsNotAtPort() const
{
    GameManager* game = Game();
    const PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    // An unknown position counts as being away from a port, so ship travel is refused rather than
    // allowed by default.
    if (!gps)
        return true;
    const KMLocation location = gps->CurrentLocation();
    return !location.Loaded || !TravelOptionsMapWindow::HasPort(location.MapTableData);
}

bool TravelOptionsPopUp::HasNoOceanTravel() const
{
    GameManager* game = Game();
    const TransportManager* transport = game ? game->TransportManager() : nullptr;
    const TravelOptionsMapWindow* map = MapWindow();
    const bool destinationPort = map && map->LocationSelected() && TravelOptionsMapWindow::HasPort(map->LocationSummary());
    // True only when no ocean pixel is counted, the player is not aboard a ship and the
    // destination has no port. The pixel count is whatever the calculator holds at this moment; it
    // is not worked out again here.
    return travelTimeCalculator->OceanPixels() == 0 && !(transport && transport->IsOnShip()) && !destinationPort;
}

bool TravelOptionsPopUp::IsDestNotValidPort() const
{
    const TravelOptionsMod* travel = Travel();
    const TravelOptionsMapWindow* map = MapWindow();
    if (!travel || !travel->ShipTravelDestinationPortsOnly)
        return false;
    // With the setting on, a missing map or an unselected location also counts as an invalid
    // destination.
    return !(map && map->LocationSelected() && TravelOptionsMapWindow::HasPort(map->LocationSummary()));
}

bool TravelOptionsPopUp::IsShipTravelValid()
{
    // The order decides which single message appears. When ShipTravelDestinationPortsOnly is on,
    // passing the second test means the destination has a port, which also satisfies the third, so
    // MsgNoSailing appears only with that setting off.
    if (IsNotAtPort())
        ShowBox("MsgNoPort");
    else if (IsDestNotValidPort())
        ShowBox("MsgNoDestPort");
    else if (HasNoOceanTravel())
        ShowBox("MsgNoSailing");
    else
        return true;
    return false;
}

void TravelOptionsPopUp::ShowBox(const std::string& key) const
{
    TravelOptionsMod* travel = Travel();
    // Without a message hook the refusal still stands; it is just silent.
    if (travel && travel->ShowMessageBox)
        travel->ShowMessageBox({TravelOptionsMod::Localize(key)});
}

// ------------------------------------------------------------ toggles

void TravelOptionsPopUp::TransportModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position)
{
    // Only a click on the ship button is tested, so leaving ship travel is never blocked.
    if (PortsOnly() && sender && sender == shipButton.get() && !IsShipTravelValid())
        return;
    KorvanmereTravelPopUp::TransportModeButtonOnClickHandler(sender, position);
}

void TravelOptionsPopUp::ToggleTransportModeButtonOnScrollHandler(BaseScreenComponent* sender)
{
    // Scrolling toggles the mode, so the rules matter only when the ship is currently off and
    // would be switched on.
    if (PortsOnly() && !travelShip && !IsShipTravelValid())
        return;
    KorvanmereTravelPopUp::ToggleTransportModeButtonOnScrollHandler(sender);
}

void TravelOptionsPopUp::SleepModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position)
{
    // Camping out drops a ship choice that the port rules would refuse, before the base handler
    // acts on the new lodging.
    if (PortsOnly() && sender && sender == campOutButton.get() &&
        (IsNotAtPort() || HasNoOceanTravel() || IsDestNotValidPort()))
        travelShip = false;
    KorvanmereTravelPopUp::SleepModeButtonOnClickHandler(sender, position);
}

void TravelOptionsPopUp::ToggleSleepModeButtonOnScrollHandler(BaseScreenComponent* sender)
{
    if (PortsOnly() && sender && sender == campOutButton.get())
        travelShip = false;
    KorvanmereTravelPopUp::ToggleSleepModeButtonOnScrollHandler(sender);
}

} // namespace km
