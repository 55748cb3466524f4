#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/Event.h"
#include "engine/gui/GuiEvent.h"
#include "engine/math/Rect.h"
#include "engine/math/Color32.h"
#include "maps/travel/TravelTimeCalculator.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>

namespace km {

class Button;
class KorvanmereDateTime;
class KorvanmereMessageBox;
class KorvanmereTravelMapWindow;
class Panel;
class TextLabel;
class Texture2D;
enum class MessageBoxButtons;

// The travel options over the travel map: cautious or reckless speed,
// inns or camping, land or ship; the gold in hand, the trip cost and the
// journey's days. Begin checks health and gold, counts the days down (one
// every 0.05 s of real time) and performs the journey: gold taken, the
// player moved, rested when cautious, the clock advanced by the journey and
// the arrival-hour rules. Made once by the map (window type TravelPopUp)
// and pushed for every destination. Main thread only.
class KorvanmereTravelPopUp : public KorvanmerePopupWindow
{
public:
    KorvanmereTravelPopUp(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous,
                          std::shared_ptr<IUserInterfaceWindow> travelWindow);
    ~KorvanmereTravelPopUp() override;

    static constexpr const char* nativeImgName = "TRAV0I04.IMG";
    static constexpr float secondsCountdownTickFastTravel = 0.05f;
    static constexpr const char* greenCheckboxTextureFilename = "GreenCheckbox";

    // Raised with the popup before the player is moved.
    static Event<KorvanmereTravelPopUp*>& OnPreFastTravel();
    // Raised last, after the journey (the streaming world's event).
    static Event<>& OnPostFastTravel();

    // --- properties ---
    KMPosition EndPos() const { return endPos; }
    void SetEndPos(KMPosition value) { endPos = value; }
    KorvanmereTravelMapWindow* TravelWindow() const;
    bool SpeedCautious() const { return speedCautious; }
    void SetSpeedCautious(bool value) { speedCautious = value; }
    bool SleepModeInn() const { return sleepModeInn; }
    void SetSleepModeInn(bool value) { sleepModeInn = value; }
    bool TravelShip() const { return travelShip; }
    void SetTravelShip(bool value) { travelShip = value; }
    int32_t TravelTimeTotalMins() const { return travelTimeTotalMins; }
    int32_t CountdownValueTravelTimeDays() const { return countdownValueTravelTimeDays; }
    bool DoFastTravel() const { return doFastTravel; }
    const TravelTimeCalculator& Calculator() const { return *travelTimeCalculator; }
    TextLabel* GoldLabel() const { return availableGoldLabel.get(); }
    TextLabel* TripCostLabel() const { return tripCostLabel.get(); }
    TextLabel* TravelTimeLabel() const { return travelTimeLabel.get(); }
    Button* BeginButton() const { return beginButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    Panel* SpeedMark() const { return speedToggleColorPanel.get(); }
    Panel* SleepMark() const { return sleepToggleColorPanel.get(); }
    Panel* TransportMark() const { return transportToggleColorPanel.get(); }

    // --- base operations ---
    void Update() override;
    void OnPush() override;
    void CancelWindow() override;

    // --- operations, in slot order ---
    virtual void Refresh();
    virtual void UpdateTogglePanels();
    virtual void UpdateLabels();
    virtual bool TickCountdown();
    virtual bool enoughGoldCheck();
    virtual void showNotEnoughGoldPopup();
    virtual void BeginButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void ConfirmTravelPopupDiseasedButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void CallFastTravelGoldCheck();
    virtual void ExitButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void ExitButton_OnKeyboardEvent(BaseScreenComponent* sender, const GuiEvent& keyboardEvent);
    virtual void SpeedButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void SpeedButton_OnKeyboardEvent(BaseScreenComponent* sender, const GuiEvent& keyboardEvent);
    virtual void ToggleSpeedButtonOnScrollHandler(BaseScreenComponent* sender);
    virtual void TransportModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void TransportModeButtonOnKeyboardHandler(BaseScreenComponent* sender, const GuiEvent& keyboardEvent);
    virtual void ToggleTransportModeButtonOnScrollHandler(BaseScreenComponent* sender);
    virtual void SleepModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void SleepModeButtonOnKeyboardandler(BaseScreenComponent* sender, const GuiEvent& keyboardEvent);
    virtual void ToggleSleepModeButtonOnScrollHandler(BaseScreenComponent* sender);

    // The clock raised by whole seconds, in steps a float holds exactly.
    static void RaiseClockExactly(KorvanmereDateTime& now, int64_t seconds);
    // Seconds to add at arrival for the arrival-hour rules.
    static int64_t ArrivalAdjustmentSeconds(int32_t hour, int32_t minute, float second, bool speedCautious,
                                            bool sunlightHurts);

protected:
    void Setup() override;
    void SetupPopUp();
    void AddChoiceButton(std::shared_ptr<Button>& button, const Rect& rect, int32_t shortcut,
                         void (KorvanmereTravelPopUp::*click)(BaseScreenComponent*, Vector2),
                         void (KorvanmereTravelPopUp::*key)(BaseScreenComponent*, const GuiEvent&),
                         void (KorvanmereTravelPopUp::*scroll)(BaseScreenComponent*));
    void performFastTravel();
    void DeductFastTravelGold();

    std::weak_ptr<IUserInterfaceWindow> travelWindow;
    std::unique_ptr<TravelTimeCalculator> travelTimeCalculator;
    KMPosition endPos{109, 158};
    bool speedCautious = true;
    bool sleepModeInn = true;
    bool travelShip = true;
    bool hasHorse = false;
    bool hasCart = false;
    bool hasShip = false;
    int32_t travelTimeTotalMins = 0;
    int32_t countdownValueTravelTimeDays = 0;
    bool doFastTravel = false;
    float waitTimer = 0.0f;
    bool isCloseWindowDeferred = false;
    Color32 toggleColor{85, 117, 48, 255};
    bool setupFailed = false;

    std::shared_ptr<Panel> travelPanel;
    std::shared_ptr<TextLabel> availableGoldLabel, tripCostLabel, travelTimeLabel;
    std::shared_ptr<Panel> speedToggleColorPanel, sleepToggleColorPanel, transportToggleColorPanel;
    std::shared_ptr<Button> beginButton, exitButton, cautiousButton, recklessButton, footHorseButton, shipButton,
        innsButton, campOutButton;
};

} // namespace km
