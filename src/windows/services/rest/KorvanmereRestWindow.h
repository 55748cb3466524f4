#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/services/rest/RestModes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace km {

class Button;
class KorvanmereHUD;
class Panel;
class PlayerEntity;
class TextLabel;

// The screen on which time passes: rest a number of hours, rest until
// healed, or loiter. While a rest runs the world clock moves in 10-minute
// steps paced by real time (0.075 s apart, 0.125 s when loitering), the
// quest machine ticks after each step, and each full hour checks for
// enemies and conditions that forbid resting, restores the vitals (not when
// loitering) and counts a rented room down. Every end of a rest shows one
// closing message; closing it returns to the HUD. Made anew for each rest
// (window type Rest). Main thread only.
class KorvanmereRestWindow : public KorvanmerePopupWindow
{
public:
    KorvanmereRestWindow(IUserInterfaceManager* uiManager, bool ignoreAllocatedBed = false);
    ~KorvanmereRestWindow() override;

    // --- constants ---
    static constexpr int32_t minutesPerTick = 10;
    static constexpr float restWaitTimePerHour = 0.75f;
    static constexpr float loiterWaitTimePerHour = 1.25f;
    static constexpr int32_t sleepEventMinimumHours = 6;
    static constexpr int32_t cityCampingIllegal = 17;
    static constexpr int32_t restTooLongRecord = 26;
    static constexpr int32_t loiterFinishedRecord = 349;
    static constexpr int32_t healedRecord = 350;
    static constexpr int32_t restFinishedRecord = 353;
    static constexpr int32_t enemiesNearbyRecord = 354;
    static constexpr int32_t restNotPossibleRecord = 355;
    static constexpr int32_t maxRestHours = 99;
    static constexpr const char* baseTextureName = "REST00I0.IMG";
    static constexpr const char* hoursPastTextureName = "REST01I0.IMG";
    static constexpr const char* hoursRemainingTextureName = "REST02I0.IMG";

    // --- events (static, without arguments) ---
    // Raised once a frame while resting (not loitering).
    static Event<>& OnSleepTick();
    // Raised at the pop when more than six full hours passed.
    static Event<>& OnSleepEnd();

    // --- state ---
    // The player entity's rest mode (Selection without a player).
    RestModes currentRestMode() const;
    void SetCurrentRestMode(RestModes mode);
    int32_t MinutesOfHour() const { return minutesOfHour; }
    int32_t HoursRemaining() const { return hoursRemaining; }
    int32_t TotalHours() const { return totalHours; }
    int32_t RemainingHoursRented() const { return remainingHoursRented; }
    const Vector3& AllocatedBed() const { return allocatedBed; }
    bool EnemyBrokeRest() const { return enemyBrokeRest; }
    const std::optional<std::string>& PreventedRestMessage() const { return preventedRestMessage; }
    bool EndedRest() const { return endedRest; }
    bool IgnoreAllocatedBed() const { return ignoreAllocatedBed; }

    // --- elements ---
    Panel* MainPanel() const { return mainPanel.get(); }
    Panel* CounterPanel() const { return counterPanel.get(); }
    TextLabel* CounterLabel() const { return counterLabel.get(); }
    Button* StopButton() const { return stopButton.get(); }

    // --- operations ---
    // Whether resting may start here; may close the window and say why.
    bool CanRest(bool alreadyWarned);
    // Counts a rented hour down; true when the rent ran out with it.
    bool CheckRent();
    // Moves the player onto the allocated bed (none: nothing).
    void MoveToBed();
    // One step of the rest; true when the rest must end.
    bool TickRest();
    // Restores one hour of vitals; true when fully healed.
    bool TickVitals();
    bool IsPlayerFullyHealed() const;
    // The selection panel, or the counter of the running rest.
    void ShowStatus();
    // Ends the rest and shows its closing message.
    void EndRest();
    // As an encounter: the next tick ends the rest.
    void AbortRestForEnemySpawn();

    // The buttons and the prompts' answers (what a click or the input does).
    void RestForAWhileButtonOnClickHandler();
    void RestUntilHealedButtonOnClickHandler();
    void LoiterButtonOnClickHandler();
    void StopButtonOnClickHandler();
    void RestHoursPrompt_OnGotUserInput(const std::string& input);
    void LoiterHoursPrompt_OnGotUserInput(const std::string& input);

    void Update() override;
    void Draw() override;
    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    bool IsTopWindow() const;
    void StartTimedRestPrompt(bool alreadyWarned);
    void StartFullRest(bool alreadyWarned);
    void WarnThen(void (KorvanmereRestWindow::*start)(bool));
    void ShowHoursPrompt(const char* labelKey, int32_t distanceX, bool loiter);
    void ShowClosingMessage(const std::shared_ptr<class KorvanmereMessageBox>& box);
    void ShowRestFinished(int32_t recordId);
    void ShowRestFinished(const std::string& text);
    void ShowRefusal(int32_t recordId);
    static std::optional<int32_t> ParseHours(const std::string& input);

    int32_t minutesOfHour = 0;
    int32_t hoursRemaining = 0;
    int32_t totalHours = 0;
    float waitTimer = 0.0f;
    bool enemyBrokeRest = false;
    std::optional<std::string> preventedRestMessage;
    int32_t remainingHoursRented = -1;
    Vector3 allocatedBed = Vector3::zero();
    bool ignoreAllocatedBed = false;
    bool abortRestForEnemySpawn = false;
    bool isCloseWindowDeferred = false;
    bool endedRest = false;
    PlayerEntity* playerEntity = nullptr;
    KorvanmereHUD* hud = nullptr;
    int32_t toggleClosedBinding = 0;
    Connection encounterConnection;

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Panel> counterPanel;
    std::shared_ptr<Panel> counterTextPanel;
    std::shared_ptr<TextLabel> counterLabel;
    std::shared_ptr<Button> whileButton, healedButton, loiterButton, stopButton;
    std::shared_ptr<class Texture2D> baseTexture, hoursPastTexture, hoursRemainingTexture;
};

} // namespace km
