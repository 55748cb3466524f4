#pragma once

#include "maps/travel/KorvanmereTravelPopUp.h"

#include <cstdint>
#include <string>

namespace km {

class TravelOptionsMapWindow;
class TravelTimeCalculatorTO;

// The travel extension's travel popup (window type TravelPopUp). A land
// journey whose speed and lodging choices the extension supports is run by
// the extension in real time: the popup shows its estimate in hours and
// minutes, and Begin starts it (BeginTravel, or BeginTravelToCoords for a
// clicked map pixel). Every other journey stays classic fast travel, with
// inn and ship fares scaled by the settings. With ship travel only from
// ports, the ship choice is refused away from a harbour. The key I opens the
// map's information box of the location under the pointer. Main thread only.
class TravelOptionsPopUp : public KorvanmereTravelPopUp
{
public:
    TravelOptionsPopUp(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous,
                       std::shared_ptr<IUserInterfaceWindow> travelWindow);
    ~TravelOptionsPopUp() override;

    // Passes the cost scale factors to the calculator.
    void SetScaleFactors(int32_t inns, int32_t ships);
    const TravelTimeCalculatorTO& CalculatorTO() const;

    // Whether the extension runs the journey (the choices it supports, on land).
    bool IsPlayerControlledTravel() const;
    // The port rules (used when ship travel is only from ports).
    bool IsNotAtPort() const;
    bool HasNoOceanTravel() const;
    bool IsDestNotValidPort() const;
    // The first failing port rule shows its message and gives false.
    virtual bool IsShipTravelValid();

    // Classic minutes to the real-time estimate: trunc(minutes / (2 x multiplier)).
    static int32_t PlayerControlledMinutes(int32_t classicMinutes, float multiplier);
    // "hours, minutes" in the extension's words (the classic fonts' short form without SDF fonts).
    static std::string EstimateText(int32_t minutes, bool sdfFonts);

    // --- overridden operations ---
    void Update() override;
    void OnPush() override;
    void UpdateLabels() override;
    void CallFastTravelGoldCheck() override;
    void TransportModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position) override;
    void ToggleTransportModeButtonOnScrollHandler(BaseScreenComponent* sender) override;
    void SleepModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position) override;
    void ToggleSleepModeButtonOnScrollHandler(BaseScreenComponent* sender) override;

    // The buttons (tests click them).
    Button* ShipButton() const { return shipButton.get(); }
    Button* CampOutButton() const { return campOutButton.get(); }

protected:
    void Setup() override;

private:
    TravelOptionsMapWindow* MapWindow() const;
    TravelTimeCalculatorTO& CalculatorTOMutable();
    // Ship travel off when the rules of ports-only sailing refuse it.
    void ApplyPortRulesOnPush();
    void ShowBox(const std::string& key) const;
    // The travel-time label at its full size, shrunk only when its text
    // would run under the Begin and Exit buttons (the hours-and-minutes
    // estimate can; the classic day count never does).
    void FitTravelTimeLabel();
};

} // namespace km
