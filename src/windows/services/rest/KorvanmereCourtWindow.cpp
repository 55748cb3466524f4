/*
 * Runs the trial of an arrested player as a state machine that HandleCourtLogic advances from
 * Update and straight from the button handlers. Sentence draws punishment, fine and days first;
 * the plea and the debate then only change that draw or pick the next state. Prison days are
 * counted down on screen, while the game clock is moved once at the end of the term. The paths
 * that end in a release go through ReleaseFromPrison, which clears the crime and cancels the
 * window; an execution pops to the HUD instead. OnPop puts the state back to 0, so the same window
 * can hold another trial.
 */
#include "windows/services/rest/KorvanmereCourtWindow.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/transitions/EnterExitServices.h"
#include "player/weapons/CameraRecoiler.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "scene/readers/TextureReplacement.h"
#include "social/guilds/GuildManager.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace km {

namespace {

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// By crime (its value minus 1): penalty per point of legal reputation,
// base, lower and upper bound.
constexpr std::array<uint8_t, 15> perPoint = {5, 5, 6, 6, 10, 5, 5, 3, 8, 8, 9, 6, 0, 8, 0};
constexpr std::array<int16_t, 15> basePenalty = {300, 200,  600, 1000, 10000, 200,  500, 100,
                                                 500, 500, 1200, 200,  200,   1000, 100};
constexpr std::array<int16_t, 15> minimumPenalty = {50, 10, 80, 10, 9000, 10, 10, 2, 10, 10, 160, 5, 5, 10, 4};
constexpr std::array<int16_t, 15> maximumPenalty = {1000, 800,  1200, 1500, 12000, 12000, 1500, 700,
                                                    1500, 1500, 2000, 1000, 1000,  1500,  700};

// Used twice: as the step in which Sentence splits the penalty, and as the gold one extra day in
// prison stands for when the player cannot pay.
constexpr int32_t goldPerPrisonDay = 40;
constexpr int32_t chargeTop = 105;
constexpr int32_t howConvinceTop = 127;
constexpr int32_t otherTop = 149;
constexpr float secondsPerDay = 86400.0f;
constexpr float releaseSeconds = 14400.0f;

// The clock raised in whole days: a day's seconds are exact in a float.
void RaiseClock(float seconds)
{
    if (!KorvanmereCore::HasInstance())
        return;
    // The reference is to the live clock, so each RaiseTime below moves the game's own time.
    KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
    while (seconds > 0.0f)
    {
        const float part = std::min(seconds, secondsPerDay);
        now.RaiseTime(part);
        seconds -= part;
    }
}

// The prison screen's line, "%d" the days.
std::string DaysUntilFreedom(int32_t days)
{
    TextManager* text = TextManager::Instance();
    std::string shown =
        text ? text->GetLocalizedText("daysUntilFreedom", TextCollections::Internal, false) : std::string("%d");
    // Only the first placeholder is replaced, and a text without one is shown unchanged. With no
    // text manager the result is the bare number.
    if (const size_t at = shown.find("%d"); at != std::string::npos)
        shown.replace(at, 2, std::to_string(days));
    return shown;
}

// The random draw is made only for a member, and the rank must reach it, so a higher rank helps
// more often but a low one can still succeed.
bool HelpedByGuild(int32_t faction)
{
    try
    {
        GuildManager::GuildPtr guild = GuildManager::Instance().GetGuild(faction);
        return guild && guild->IsMember() && guild->Rank() >= Random::Range(0, 20);
    }
    catch (const std::exception& error)
    {
        // Without the factions no guild speaks for the player; the trial goes on.
        Log::Error(fmt::format("KorvanmereCourtWindow: no guild of faction {0}: {1}", faction, error.what()));
        return false;
    }
}

} // namespace

// The event lives in HUDServices, so subscribers there and subscribers through this class share
// one list.
Event<>& KorvanmereCourtWindow::OnCourtScreen() { return HUDServices::OnCourtScreen(); }

Event<>& KorvanmereCourtWindow::OnEndPrisonTime() { return EnterExitServices::OnEndPrisonTime(); }

// The panel must exist from construction on, because LoadBackground writes to it before Setup adds
// it to the native panel.
KorvanmereCourtWindow::KorvanmereCourtWindow(IUserInterfaceManager* uiManager,
                                             std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous)), PenaltyPerLegalRepPoint(perPoint),
      BasePenaltyAmounts(basePenalty), MinimumPenaltyAmounts(minimumPenalty), MaximumPenaltyAmounts(maximumPenalty)
{
    courtPanel = std::make_shared<Panel>();
    courtPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
}

KorvanmereCourtWindow::~KorvanmereCourtWindow() = default;

// Finds the shared pointer to this window through the window stack. It is null while another
// window is on top, and a message box made then gets no previous window.
std::shared_ptr<IUserInterfaceWindow> KorvanmereCourtWindow::Self() const
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> top = root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
    return top.get() == this ? top : nullptr;
}

// Base plus a rate per point of reputation, held within the crime's bounds. For the first crime at
// reputation -20 that is 300 + 5 * 20 = 400, inside 50 to 1000. A value outside the tables gives
// 0, which Sentence turns into no fine and no days.
int32_t KorvanmereCourtWindow::PenaltyAmount(Crimes crime, int32_t legalRep)
{
    const int32_t row = static_cast<int32_t>(crime) - 1;
    if (row < 0 || row >= static_cast<int32_t>(perPoint.size()))
        return 0;
    const size_t i = static_cast<size_t>(row);
    // A good reputation raises the penalty as a bad one does.
    int32_t amount = basePenalty[i] + perPoint[i] * std::abs(legalRep);
    if (amount > maximumPenalty[i])
        amount = maximumPenalty[i];
    else if (amount < minimumPenalty[i])
        amount = minimumPenalty[i];
    return amount;
}

// Execution is rolled first and banishment only if that fails. At reputation -60 the chances
// passed are 30 and then 60. The caps of 75 are reached at -150 for execution and at -75 for
// banishment, and a reputation of zero or more skips both rolls.
int32_t KorvanmereCourtWindow::DrawPunishment(int32_t legalRep)
{
    if (legalRep >= 0)
        return Regular;
    if (Dice100::SuccessRoll(std::min(-legalRep / 2, 75)))
        return Execution;
    if (Dice100::SuccessRoll(std::min(-legalRep, 75)))
        return Banishment;
    return Regular;
}

// ---------------------------------------------------------------- screen

void KorvanmereCourtWindow::LoadBackground(const char* name)
{
    // Panel size follows the picture, so swapping between the court and prison screens resizes it
    // too.
    const std::shared_ptr<Texture2D> texture = ImageReader::GetTexture(name);
    if (!texture)
        throw std::runtime_error("KorvanmereCourtWindow: Could not load native texture.");
    courtPanel->SetSize(TextureReplacement::GetSize(*texture, name));
    courtPanel->SetBackgroundTexture(texture);
}

void KorvanmereCourtWindow::Setup()
{
    // Loaded before anything else, because it throws when the picture is missing. Failing later
    // would leave the panel already added, and a repeated Setup would add it again.
    LoadBackground(nativeImgName);
    NativePanel()->Components().Add(courtPanel);
    RaiseOnCourtScreenEvent();
    daysUntilFreedomLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(156, 165), "", NativePanel());
    daysUntilFreedomLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    daysUntilFreedomLabel->SetTextColor(KorvanmereUI::KorvanmerePrisonDaysUntilFreedomColor);
    daysUntilFreedomLabel->SetShadowColor(KorvanmereUI::KorvanmerePrisonDaysUntilFreedomShadowColor);
    // May still be null here; HandleCourtLogic asks again on each pass until there is a player.
    playerEntity = PlayerEntity::Current();
    SetAllowCancel(false);
}

void KorvanmereCourtWindow::RaiseOnCourtScreenEvent()
{
    OnCourtScreen().Raise();
    // The camera stops swaying from the blow that ended the arrest.
    if (GameManager* game = Game())
        if (SceneObject* camera = game->MainCameraObject())
            if (CameraRecoiler* recoiler = camera->GetComponentInChildren<CameraRecoiler>())
                recoiler->ResetRecoil();
}

void KorvanmereCourtWindow::RaiseOnEndPrisonTimeEvent() { OnEndPrisonTime().Raise(); }

// Returns the box without showing it, so callers can add buttons and handlers first. A box without
// standard buttons closes on a click anywhere, so callers that add their own buttons must switch
// that off, or the player could dismiss the question unanswered.
std::shared_ptr<KorvanmereMessageBox> KorvanmereCourtWindow::ShowCourtMessage(int32_t recordId, int32_t top,
                                                                              CommonMessageBoxButtons buttons,
                                                                              bool allowCancel)
{
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self(), false, top);
    box->SetupBox(recordId, buttons);
    box->SetAllowCancel(allowCancel);
    box->ClickAnywhereToClose = buttons == CommonMessageBoxButtons::Nothing;
    return box;
}

// Shows the full term. The countdown value is set by the caller afterwards, so the label must not
// read it here.
void KorvanmereCourtWindow::SwitchToPrisonScreen()
{
    LoadBackground(nativeImgName2);
    daysUntilFreedomLabel->SetText(DaysUntilFreedom(daysInPrison));
}

// One step of the countdown. A term of 12 days shows 11 after the first step and reaches 0 on the
// twelfth; only then does the clock move, by all 12 days at once.
void KorvanmereCourtWindow::UpdatePrisonScreen()
{
    --daysInPrisonLeft;
    daysUntilFreedomLabel->SetText(DaysUntilFreedom(daysInPrisonLeft));
    if (daysInPrisonLeft > 0)
        return;
    if (playerEntity)
    {
        // Both flags go up before the clock is raised, so that they already hold while the days of
        // the term pass.
        playerEntity->SetPreventEnemySpawns(true);
        playerEntity->SetPreventNormalizingReputations(true);
    }
    RaiseClock(static_cast<float>(daysInPrison) * secondsPerDay);
    RaiseOnEndPrisonTimeEvent();
    if (playerEntity)
    {
        // This is what ends state 100's countdown: with the flag down, the next pass calls
        // ReleaseFromPrison.
        playerEntity->InPrison = false;
        playerEntity->FillVitalSigns();
    }
}

// ---------------------------------------------------------------- the trial

void KorvanmereCourtWindow::Update()
{
    KorvanmerePopupWindow::Update();
    // No trial without its court (the picture is tried again next frame).
    if (IsSetup())
        HandleCourtLogic();
}

// Draws the whole sentence before the player pleads. An invalid region counts as reputation 0,
// which rules out execution and banishment.
void KorvanmereCourtWindow::Sentence()
{
    GameManager* game = Game();
    const PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    regionIndex = gps ? gps->CurrentRegionIndex() : playerEntity->CurrentRegionIndex();
    const bool validRegion = regionIndex >= 0 && regionIndex < PlayerEntity::RegionCount;
    const int32_t rep = validRegion ? playerEntity->RegionData()[static_cast<size_t>(regionIndex)].LegalRep : 0;
    const Crimes crime = playerEntity->CrimeCommitted();

    punishmentType = DrawPunishment(rep);
    const int32_t amount = PenaltyAmount(crime, rep);
    fine = 0;
    daysInPrison = 0;
    if (amount >= goldPerPrisonDay)
        for (int32_t i = 0; i < amount / goldPerPrisonDay; ++i)
        {
            // Each 40 of the amount becomes either 40 gold or 3 days, on an even or odd random
            // number. An amount of 400 makes 10 draws; 6 for gold and 4 for prison give a fine of
            // 240 and 12 days.
            if (KMRandom::rand() & 1)
                fine += goldPerPrisonDay;
            else
                daysInPrison += 3;
        }
    const int32_t gold = playerEntity->GetGoldAmount();
    if (fine > gold)
    {
        // With a fine of 240 and 100 gold, (240 - 100) / 40 adds 3 days and the fine drops to 100.
        // The remainder of the division is dropped.
        daysInPrison += (fine - gold) / goldPerPrisonDay;
        fine = gold;
    }

    // The guild is asked only when the crime is one it covers, so other crimes make no random draw
    // for it.
    int32_t helpText = 0;
    if ((crime == Crimes::Assault || crime == Crimes::Murder) && HelpedByGuild(darkBrotherhoodFaction))
        helpText = courtTextDB;
    else if ((crime == Crimes::Attempted_Breaking_And_Entering || crime == Crimes::Trespassing ||
              crime == Crimes::Breaking_And_Entering || crime == Crimes::Pickpocketing) &&
             HelpedByGuild(thievesGuildFaction))
        helpText = courtTextTG;
    if (helpText != 0)
    {
        ShowCourtMessage(helpText, otherTop, CommonMessageBoxButtons::Nothing, helpText == courtTextDB)->Show();
        playerEntity->FillVitalSigns();
        playerEntity->RaiseReputationForDoingSentence();
        // Skips plea and penalty: state 100 without InPrison goes straight to the release. The
        // player is not moved, as repositionPlayer stays false.
        state = 100;
        return;
    }

    auto box = ShowCourtMessage(courtTextStart, chargeTop, CommonMessageBoxButtons::Nothing);
    box->AddButton(MessageBoxButtons::Guilty);
    box->AddButton(MessageBoxButtons::NotGuilty);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        GuiltyNotGuilty_OnButtonClick(sender, button);
    }).Release();
    box->ClickAnywhereToClose = false;
    box->Show();
    // State 1 has no case in HandleCourtLogic, so the trial waits there until a button handler
    // sets another state.
    state = 1;
}

// One step of the trial per call. States 2 to 6 carry out a verdict, 100 serves the days or
// releases, and 1 and 7 wait for a message box.
void KorvanmereCourtWindow::HandleCourtLogic()
{
    if (!playerEntity)
        playerEntity = PlayerEntity::Current();
    if (!playerEntity)
        return;
    if (playerEntity->CrimeCommitted() == Crimes::None)
    {
        // Once: the release already asked the window manager to close it.
        if (!releasing && UIManager() && UIManager()->TopWindow() == this)
        {
            releasing = true;
            CloseWindow();
        }
        return;
    }
    switch (state)
    {
    case 0:
        Sentence();
        break;
    case 2:
        ShowCourtMessage(courtTextFoundGuilty, otherTop, CommonMessageBoxButtons::Nothing)->Show();
        // Must run before the days are checked, because gold the player lacks is turned into days
        // here and can send a sentence without prison to state 3.
        TakeFine();
        if (daysInPrison >= 1)
            state = 3;
        else
        {
            ReleaseNow();
            state = 100;
        }
        break;
    case 3:
        // Makes state 100 count days instead of releasing. Reputation is raised here because this
        // path does not pass through ReleaseNow.
        playerEntity->InPrison = true;
        SwitchToPrisonScreen();
        daysInPrisonLeft = daysInPrison;
        playerEntity->RaiseReputationForDoingSentence();
        repositionPlayer = true;
        state = 100;
        break;
    case 4:
        ShowCourtMessage(courtTextBanished, otherTop, CommonMessageBoxButtons::Nothing)->Show();
        // Bit 1 records the banishment for this region; Execute sets bit 2 in the same field, so
        // both can be held together.
        if (regionIndex >= 0 && regionIndex < PlayerEntity::RegionCount)
            playerEntity->RegionData()[static_cast<size_t>(regionIndex)].SeverePunishmentFlags |= 1;
        repositionPlayer = true;
        playerEntity->FillVitalSigns();
        state = 100;
        break;
    case 5:
        Execute();
        break;
    // Follows a won debate. DebateLie_OnButtonClick has already restored the player and raised the
    // reputation, so only the move to a start marker is left to request.
    case 6:
        repositionPlayer = true;
        state = 100;
        break;
    case 100:
    {
        if (!playerEntity->InPrison)
        {
            ReleaseFromPrison();
            break;
        }
        const bool hurried = InputManager::HasInstance() && InputManager::Instance()->GetBackButton();
        prisonUpdateInterval = hurried ? prisonDayIntervalHurried : prisonDayInterval;
        const float now = Time::realtimeSinceStartup();
        // Zero means the countdown has not started. Taking the current time first gives the first
        // day a full interval; otherwise it would be counted off at once.
        if (prisonUpdateTimer == 0.0f)
            prisonUpdateTimer = now;
        if (now >= prisonUpdateTimer + prisonUpdateInterval)
        {
            prisonUpdateTimer = now;
            UpdatePrisonScreen();
        }
        break;
    }
    default:
        break;
    }
}

void KorvanmereCourtWindow::TakeFine()
{
    // The fine of a failed plea is taken with the verdict, capped at the
    // player's gold; what the gold does not cover is served, 40 a day.
    const int32_t gold = playerEntity->GetGoldAmount();
    // The debate may have doubled a fine that Sentence had capped. A fine of 240 doubled to 480
    // against 300 gold adds (480 - 300) / 40 = 4 days and takes 300.
    if (fine > gold)
    {
        daysInPrison += (fine - gold) / goldPerPrisonDay;
        fine = gold;
    }
    if (fine > 0)
        playerEntity->DeductGoldAmount(fine);
}

// Ends a sentence that has no prison days. The reposition flag must be set before
// ReleaseFromPrison, which reads it to decide whether to move the player.
void KorvanmereCourtWindow::ReleaseNow()
{
    playerEntity->RaiseReputationForDoingSentence();
    repositionPlayer = true;
    playerEntity->FillVitalSigns();
    ReleaseFromPrison();
}

void KorvanmereCourtWindow::Execute()
{
    if (regionIndex >= 0 && regionIndex < PlayerEntity::RegionCount)
        playerEntity->RegionData()[static_cast<size_t>(regionIndex)].SeverePunishmentFlags |= 2;
    // The sentence is carried out when the verdict is read: no release.
    auto box = ShowCourtMessage(courtTextExecuted, otherTop, CommonMessageBoxButtons::Nothing);
    // Looks the player and the UI root up again instead of capturing the window, which the pop to
    // the HUD removes from the stack. The health drops to zero last, after the crime is cleared
    // and the windows are gone.
    box->OnClose().Add([] {
        PlayerEntity* player = PlayerEntity::Current();
        if (player)
            player->SetCrimeCommittedQuietly(Crimes::None);
        if (KorvanmereUI* root = KorvanmereUI::Current())
            root->PopToHUD();
        if (player)
            player->SetHealth(0);
    }).Release();
    box->Show();
    // A waiting state like 1: nothing more happens here until the box is closed.
    state = 7;
}

// A guilty plea leaves banishment and execution as drawn and halves only a regular sentence: a
// fine of 240 with 15 days becomes 120 and 7.
void KorvanmereCourtWindow::GuiltyNotGuilty_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (sender)
        sender->CloseWindow();
    if (button == MessageBoxButtons::Guilty)
    {
        if (punishmentType == Banishment)
            state = 4;
        else if (punishmentType == Execution)
            state = 5;
        else
        {
            fine /= 2;
            daysInPrison /= 2;
            // No cap is needed here, because Sentence already limited the fine to the player's
            // gold and it has just been halved.
            if (playerEntity && fine > 0)
                playerEntity->DeductGoldAmount(fine);
            // The halving rounds down, so a single day becomes none and the player is released at
            // once.
            if (daysInPrison >= 1)
                state = 3;
            else if (playerEntity)
                ReleaseNow();
        }
        // Carries out the new state right away instead of on the next frame. After ReleaseNow the
        // crime is cleared and releasing is set, so this call does nothing more.
        HandleCourtLogic();
        return;
    }
    if (button != MessageBoxButtons::NotGuilty)
        return;
    // The state stays 1 while this second question is open; the answer moves it on.
    auto box = ShowCourtMessage(courtTextHowConvince, howConvinceTop, CommonMessageBoxButtons::Nothing);
    box->AddButton(MessageBoxButtons::Debate);
    box->AddButton(MessageBoxButtons::Lie);
    box->ClickAnywhereToClose = false;
    box->OnButtonClick().Add([this](KorvanmereMessageBox* box, MessageBoxButtons answer) {
        DebateLie_OnButtonClick(box, answer);
    }).Release();
    box->Show();
}

// Tries to talk the court round. Success frees the player even from a drawn execution or
// banishment; failure lets those stand and may change the fine of a regular sentence.
void KorvanmereCourtWindow::DebateLie_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (sender)
        sender->CloseWindow();
    if (!playerEntity || (button != MessageBoxButtons::Debate && button != MessageBoxButtons::Lie))
        return;
    const KMCareer::Skills skill =
        button == MessageBoxButtons::Debate ? KMCareer::Skills::Etiquette : KMCareer::Skills::Streetwise;
    // Counted for the attempt itself, whether or not the player convinces the court.
    playerEntity->TallySkill(skill, 1);
    const bool validRegion = regionIndex >= 0 && regionIndex < PlayerEntity::RegionCount;
    const int32_t rep = validRegion ? playerEntity->RegionData()[static_cast<size_t>(regionIndex)].LegalRep : 0;
    // Reputation -10, skill 40 and personality 50 give -10 + 90 / 2 = 35. The bounds leave a
    // chance of failing to the best speaker and of succeeding to the worst.
    const int32_t chance = std::clamp(
        rep + (playerEntity->Skills().GetLiveSkillValue(skill) + playerEntity->Stats().LivePersonality()) / 2, 5, 95);
    if (Dice100::FailedRoll(chance))
    {
        if (punishmentType == Banishment)
            state = 4;
        else if (punishmentType == Execution)
            state = 5;
        else
        {
            // A second roll, shifted by reputation, changes only the fine and not the days. At
            // reputation -10 a roll of 20 gives 10 and doubles it, 60 gives 50 and leaves it, and
            // 90 gives 80 and halves it.
            const int32_t r = rep + Dice100::Roll();
            if (r < 25)
                fine *= 2;
            else if (r > 75)
                fine /= 2;
            state = 2;
        }
    }
    else
    {
        ShowCourtMessage(courtTextFreeToGo, otherTop, CommonMessageBoxButtons::Nothing)->Show();
        playerEntity->FillVitalSigns();
        playerEntity->RaiseReputationForDoingSentence();
        state = 6;
    }
    HandleCourtLogic();
}

// ---------------------------------------------------------------- release

void KorvanmereCourtWindow::ReleaseFromPrison()
{
    // Set before the clock is raised, as in UpdatePrisonScreen. Releases that served no days have
    // not set it yet.
    if (playerEntity)
        playerEntity->SetPreventEnemySpawns(true);
    // Four hours pass on any release, in addition to the days already served.
    RaiseClock(releaseSeconds);
    if (playerEntity)
        playerEntity->SetCrimeCommitted(Crimes::None);
    if (repositionPlayer)
        PositionPlayerAtLocationEntrance();
    if (GameManager* game = Game())
        game->ClearEnemies();
    // Set before the cancel: the crime is now cleared, and without this flag HandleCourtLogic
    // would ask for a second close.
    releasing = true;
    CancelWindow();
}

// Moves the player to a random start marker of the location on the current map pixel. On a pixel
// without a location, or with the world or content reader not available, the player stays put.
void KorvanmereCourtWindow::PositionPlayerAtLocationEntrance()
{
    GameManager* game = Game();
    const PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    StreamingWorld* world = game ? game->StreamingWorld() : nullptr;
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!gps || !world || !reader)
        return;
    const KMPosition pixel = gps->CurrentMapPixel();
    if (reader->HasLocation(pixel.X, pixel.Y))
        world->TeleportToCoordinates(pixel.X, pixel.Y, RepositionMethods::RandomStartMarker);
}

void KorvanmereCourtWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    if (playerEntity)
    {
        // Cleared here too, so that leaving the window by any route ends both the arrest and the
        // prison state.
        playerEntity->SetArrested(false);
        playerEntity->InPrison = false;
    }
    // Back to the start for another trial. The fine and days need no reset, since Sentence zeroes
    // them before drawing.
    state = 0;
    prisonUpdateTimer = 0.0f;
    repositionPlayer = false;
    releasing = false;
    if (daysUntilFreedomLabel)
        daysUntilFreedomLabel->SetText("");
    // The prison screen may have replaced the court picture. Without a finished Setup there is
    // nothing to restore, and the load could throw.
    if (IsSetup())
        LoadBackground(nativeImgName);
    // The cancel event once more, without a second close request.
    RaiseOnCancelEvent(this);
}

} // namespace km
