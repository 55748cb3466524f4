#pragma once

#include "engine/Event.h"
#include "rules/player/Crimes.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/MessageBoxButtons.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace km {

class KorvanmereMessageBox;
class Panel;
class PlayerEntity;
class TextLabel;
class Texture2D;

// The trial after an arrest and, for a prison sentence, the prison days.
// The sentence comes from the crime and the region's legal reputation; the
// player pleads guilty or not (then debates or lies), a guild may get the
// player off, and prison counts its days down (one each 0.3 s of real
// time, 0.001 s while the back control is held) before the clock jumps by
// the time served and the player stands outside again. An execution ends
// in the player's death. Made once by the UI root (window type Court).
// Main thread only.
class KorvanmereCourtWindow : public KorvanmerePopupWindow
{
public:
    KorvanmereCourtWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereCourtWindow() override;

    // --- constants ---
    static constexpr const char* nativeImgName = "CORT01I0.IMG";
    static constexpr const char* nativeImgName2 = "PRIS00I0.IMG";
    static constexpr int32_t courtTextTG = 550;
    static constexpr int32_t courtTextDB = 551;
    static constexpr int32_t courtTextStart = 8050;
    static constexpr int32_t courtTextFoundGuilty = 8055;
    static constexpr int32_t courtTextExecuted = 8060;
    static constexpr int32_t courtTextFreeToGo = 8062;
    static constexpr int32_t courtTextBanished = 8063;
    static constexpr int32_t courtTextHowConvince = 8064;
    static constexpr int32_t thievesGuildFaction = 42;
    static constexpr int32_t darkBrotherhoodFaction = 108;
    static constexpr float prisonDayInterval = 0.3f;
    static constexpr float prisonDayIntervalHurried = 0.001f;

    // Punishments (punishmentType).
    static constexpr int32_t Banishment = 0;
    static constexpr int32_t Execution = 1;
    static constexpr int32_t Regular = 2;

    // --- events (static, without arguments) ---
    // The court was set up after an arrest (the HUD's vitals take a new baseline).
    static Event<>& OnCourtScreen();
    // The last prison day passed, after the clock was raised by the sentence.
    static Event<>& OnEndPrisonTime();

    // --- the sentence ---
    int32_t PunishmentType() const { return punishmentType; }
    int32_t Fine() const { return fine; }
    int32_t DaysInPrison() const { return daysInPrison; }
    int32_t DaysInPrisonLeft() const { return daysInPrisonLeft; }
    int32_t State() const { return state; }
    int32_t RegionIndex() const { return regionIndex; }
    TextLabel* DaysLabel() const { return daysUntilFreedomLabel.get(); }
    Panel* CourtPanel() const { return courtPanel.get(); }

    // The penalty before the draws: base + per point x |rep|, within the
    // crime's bounds; 0 for a crime outside 1..15.
    static int32_t PenaltyAmount(Crimes crime, int32_t legalRep);
    // The punishment a reputation draws: execution on the first percentile
    // roll (chance min(-rep / 2, 75)), else banishment on the second
    // (min(-rep, 75)), else regular.
    static int32_t DrawPunishment(int32_t legalRep);

    // --- operations, in slot order ---
    virtual void HandleCourtLogic();
    virtual void GuiltyNotGuilty_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void DebateLie_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void RaiseOnCourtScreenEvent();
    virtual void RaiseOnEndPrisonTimeEvent();
    virtual void SwitchToPrisonScreen();

    void ReleaseFromPrison();
    void UpdatePrisonScreen();
    void PositionPlayerAtLocationEntrance();

    void Update() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    void LoadBackground(const char* name);
    std::shared_ptr<KorvanmereMessageBox> ShowCourtMessage(int32_t recordId, int32_t top,
                                                           CommonMessageBoxButtons buttons, bool allowCancel = false);
    void Sentence();
    void ReleaseNow();
    void TakeFine();
    void Execute();

    PlayerEntity* playerEntity = nullptr;
    int32_t regionIndex = 0;
    int32_t punishmentType = Regular;
    int32_t fine = 0;
    int32_t daysInPrison = 0;
    int32_t daysInPrisonLeft = 0;
    int32_t state = 0;
    bool repositionPlayer = false;
    bool releasing = false;
    float prisonUpdateTimer = 0.0f;
    float prisonUpdateInterval = prisonDayInterval;

    std::array<uint8_t, 15> PenaltyPerLegalRepPoint{};
    std::array<int16_t, 15> BasePenaltyAmounts{};
    std::array<int16_t, 15> MinimumPenaltyAmounts{};
    std::array<int16_t, 15> MaximumPenaltyAmounts{};

    std::shared_ptr<Panel> courtPanel;
    std::shared_ptr<TextLabel> daysUntilFreedomLabel;
};

} // namespace km
