/*
 * Runs the player's rest from the choice of mode to the closing message, while the world clock
 * moves in small steps. A button leads through the illegal-rest warning, the permission check or
 * the hours prompt and then sets a rest mode; from then on Update polls TickRest until a reason to
 * stop appears and EndRest picks the message. The mode is stored on the player entity, while
 * counters, abort flags and the bed live in the window. OnPush must run first, since it clears
 * most of that state and subscribes to encounters, and OnPop undoes the subscription and the
 * resting flags. Closing the final message pops back to the HUD.
 */
#include "windows/services/rest/KorvanmereRestWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/PlayerDeath.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "magic/EntityEffectManager.h"
#include "player/InputManager.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SerializableStateManager.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/guilds/GuildManager.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/WindowsServices.h"
#include "world/streaming/PlayerGPS.h"
#include "scene/readers/ImageReader.h"

#include <fmt/format.h>

#include <charconv>

namespace km {

namespace {

using B = KorvanmereShortcut::Buttons;
using BuildingTypes = KMLocation::BuildingTypes;

// Returns null when there is no game manager, so callers test the pointer instead of asking
// HasInstance themselves.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// Without a text manager the key itself is returned, so a message still shows something and is not
// empty.
std::string InternalText(const char* key)
{
    TextManager* text = TextManager::Instance();
    return text ? text->GetLocalizedText(key, TextCollections::Internal, false) : std::string(key);
}

void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

PlayerGPS* GPS()
{
    GameManager* game = Game();
    return game ? game->PlayerGPS() : nullptr;
}

} // namespace

// The function-local static is built on first use and shared by all rest windows, so listeners can
// subscribe before a window exists.
Event<>& KorvanmereRestWindow::OnSleepTick()
{
    static Event<> event;
    return event;
}

// The effect manager's own event: its reroll of item effects listens there.
Event<>& KorvanmereRestWindow::OnSleepEnd() { return EntityEffectManager::OnSleepEnd(); }

KorvanmereRestWindow::KorvanmereRestWindow(IUserInterfaceManager* uiManager, bool ignoreAllocatedBed)
    : KorvanmerePopupWindow(uiManager), ignoreAllocatedBed(ignoreAllocatedBed)
{
    mainPanel = std::make_shared<Panel>();
    counterPanel = std::make_shared<Panel>();
    counterTextPanel = std::make_shared<Panel>();
    counterLabel = std::make_shared<TextLabel>();
}

KorvanmereRestWindow::~KorvanmereRestWindow() = default;

// The mode is kept on the player entity as an integer and read back through a cast. Before OnPush
// has cached the entity the current player is used, and with no player at all the answer is
// Selection, which Update treats as nothing running.
RestModes KorvanmereRestWindow::currentRestMode() const
{
    const PlayerEntity* player = playerEntity ? playerEntity : PlayerEntity::Current();
    return player ? static_cast<RestModes>(player->CurrentRestMode) : RestModes::Selection;
}

void KorvanmereRestWindow::SetCurrentRestMode(RestModes mode)
{
    PlayerEntity* player = playerEntity ? playerEntity : PlayerEntity::Current();
    if (player)
        player->CurrentRestMode = static_cast<int32_t>(mode);
}

// Gets the owning pointer to this window from the UI stack, for message boxes that need a previous
// window. It is null when another window is on top, so call it while this window still leads the
// stack.
std::shared_ptr<IUserInterfaceWindow> KorvanmereRestWindow::Self() const
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> top = root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
    return top.get() == this ? top : nullptr;
}

bool KorvanmereRestWindow::IsTopWindow() const { return UIManager() && UIManager()->TopWindow() == this; }

// ---------------------------------------------------------------- screen

void KorvanmereRestWindow::Setup()
{
    baseTexture = ImageReader::GetTexture(baseTextureName);
    hoursPastTexture = ImageReader::GetTexture(hoursPastTextureName);
    hoursRemainingTexture = ImageReader::GetTexture(hoursRemainingTextureName);
    if (!baseTexture || !hoursPastTexture || !hoursRemainingTexture)
        Log::Error("KorvanmereRestWindow: a rest picture is missing; its panel stays blank.");

    // The world stays in sight behind the panel while time passes.
    ParentPanel()->SetBackgroundColor(Color::clear());
    // Update handles the back button itself, because the key has two meanings here: it closes the
    // window during selection but ends a running rest with a message.
    SetAllowCancel(false);

    // Panel size follows the picture; if the picture failed to load, 154 by 40 keeps the three
    // buttons inside, as the rightmost ends at 102 + 48 = 150 and the lowest edge is 13 + 24 = 37.
    const Vector2 baseSize = baseTexture ? Vector2(static_cast<float>(baseTexture->width()),
                                                   static_cast<float>(baseTexture->height()))
                                         : Vector2(154, 40);
    mainPanel->SetPosition(Vector2(0, 50));
    mainPanel->SetSize(baseSize);
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    if (baseTexture)
        mainPanel->SetBackgroundTexture(baseTexture);
    NativePanel()->Components().Add(mainPanel);

    // Builds a menu button, ties its click to a member function and gives it the hotkey. The click
    // sound is played here, so the three handlers must not play it again.
    const auto addButton = [this](std::shared_ptr<Button>& button, const Rect& rect, B shortcut,
                                  void (KorvanmereRestWindow::*click)(), Panel* parent) {
        button = KorvanmereUI::AddButton(rect, parent);
        button->OnMouseClick.AddHandler([this, click](BaseScreenComponent*, Vector2) {
            PlayClick();
            (this->*click)();
        });
        button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
    };
    addButton(whileButton, Rect(4, 13, 48, 24), B::RestForAWhile,
              &KorvanmereRestWindow::RestForAWhileButtonOnClickHandler, mainPanel.get());
    addButton(healedButton, Rect(53, 13, 48, 24), B::RestUntilHealed,
              &KorvanmereRestWindow::RestUntilHealedButtonOnClickHandler, mainPanel.get());
    addButton(loiterButton, Rect(102, 13, 48, 24), B::RestLoiter, &KorvanmereRestWindow::LoiterButtonOnClickHandler,
              mainPanel.get());

    counterPanel->SetPosition(Vector2(0, 50));
    counterPanel->SetSize(Vector2(105, 41));
    counterPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    // The counter starts hidden; ShowStatus swaps it with the main panel once a mode is chosen.
    counterPanel->SetEnabled(false);
    NativePanel()->Components().Add(counterPanel);

    counterTextPanel->SetPosition(Vector2(4, 10));
    counterTextPanel->SetSize(Vector2(16, 8));
    counterPanel->Components().Add(counterTextPanel);

    counterLabel->SetFont(KorvanmereUI::DefaultFont());
    counterLabel->SetPosition(Vector2(0, 2));
    counterLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    counterLabel->SetShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor);
    counterLabel->SetShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
    counterTextPanel->Components().Add(counterLabel);

    stopButton = KorvanmereUI::AddButton(Rect(33, 26, 40, 10), counterPanel.get());
    // No click sound here, since StopButtonOnClickHandler plays it.
    stopButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { StopButtonOnClickHandler(); });
    stopButton->SetHotkey(KorvanmereShortcut::GetBinding(B::RestStop));
    // The hotkey works in two halves: key down plays the sound and sets the flag, key up ends the
    // rest. A key up without an earlier key down in this window is ignored, for example when the
    // key was already held as the window opened.
    stopButton->OnKeyboardEvent.AddHandler([this](BaseScreenComponent*, const GuiEvent& event) {
        if (event.type == GuiEventType::KeyDown)
        {
            PlayClick();
            isCloseWindowDeferred = true;
        }
        else if (event.type == GuiEventType::KeyUp && isCloseWindowDeferred)
        {
            isCloseWindowDeferred = false;
            EndRest();
        }
    });
}

// Full rest has no known end, so it counts hours passed; timed rest and loitering count hours
// left. After 3 hours of a 5 hour rest the label reads 2, while a full rest of 3 hours reads 3.
void KorvanmereRestWindow::ShowStatus()
{
    const RestModes mode = currentRestMode();
    if (mode == RestModes::Selection)
    {
        mainPanel->SetEnabled(true);
        counterPanel->SetEnabled(false);
        return;
    }
    mainPanel->SetEnabled(false);
    counterPanel->SetEnabled(true);
    if (mode == RestModes::FullRest)
    {
        if (hoursPastTexture)
            counterPanel->SetBackgroundTexture(hoursPastTexture);
        counterLabel->SetText(fmt::format("{0}", totalHours));
    }
    else
    {
        if (hoursRemainingTexture)
            counterPanel->SetBackgroundTexture(hoursRemainingTexture);
        counterLabel->SetText(fmt::format("{0}", hoursRemaining));
    }
}

void KorvanmereRestWindow::Draw()
{
    KorvanmerePopupWindow::Draw();
    // The vitals over the rest screen, so the bars are seen to rise.
    if (!hud)
        return;
    if (km::HUDVitals* vitals = hud->HUDVitals(); vitals && vitals->Enabled())
        vitals->Draw();
    if (HUDLarge* large = hud->LargeHUD(); large && large->Enabled())
        large->Draw();
}

// ---------------------------------------------------------------- lifecycle

void KorvanmereRestWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // Remembers the key bound to Rest so that the same key can close the window again; Update
    // takes 0 as no binding.
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::Rest);
    preventedRestMessage.reset();
    minutesOfHour = 0;
    hoursRemaining = 0;
    totalHours = 0;
    // Zero is just a cleared value; the start methods set the timer to the present before time
    // begins to run.
    waitTimer = 0.0f;
    enemyBrokeRest = false;
    abortRestForEnemySpawn = false;
    endedRest = false;
    isCloseWindowDeferred = false;
    // Cache the entity before the mode is reset below, because SetCurrentRestMode prefers the
    // cached pointer to the current player.
    playerEntity = PlayerEntity::Current();
    KorvanmereUI* root = KorvanmereUI::Current();
    hud = root ? dynamic_cast<KorvanmereHUD*>(root->KorvanmereHUD()) : nullptr;
    SetCurrentRestMode(RestModes::Selection);
    // The handler captures this window, so the connection is kept and cut in OnPop; otherwise
    // encounters would go on setting the abort flag of a window that is off the stack.
    encounterConnection = GameManager::OnEncounter().Add([this] { AbortRestForEnemySpawn(); });
    if (playerEntity)
        playerEntity->SetIsResting(true);
}

void KorvanmereRestWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    // The constructor's request to ignore the bed lasts until the first pop; a later push of the
    // same window uses the bed again.
    ignoreAllocatedBed = false;
    encounterConnection.Disconnect();
    GameManager* game = Game();
    PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
    if (enterExit && enterExit->IsPlayerInsideBuilding() && enterExit->Interior())
        enterExit->Interior()->UpdateNpcPresence();
    if (playerEntity)
    {
        playerEntity->SetIsResting(false);
        playerEntity->IsLoitering = false;
    }
    // The comparison is strict, so exactly the minimum number of hours raises nothing. TickRest
    // adds to totalHours in every mode, so loitered hours count as well.
    if (totalHours > sleepEventMinimumHours)
        OnSleepEnd().Raise();
}

void KorvanmereRestWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup())
        return;

    KorvanmereUI* root = KorvanmereUI::Current();
    // A key already consumed as a hotkey in this frame must not also close the window or end the
    // rest.
    const bool hotkeyTaken =
        root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound;
    if (!hotkeyTaken && InputManager::HasInstance())
    {
        InputManager& input = *InputManager::Instance();
        if ((toggleClosedBinding != 0 && input.GetKeyUp(toggleClosedBinding, true)) || input.GetBackButtonUp())
        {
            if (currentRestMode() == RestModes::Selection)
            {
                CloseWindow();
                return;
            }
            EndRest();
        }
    }

    if (hud)
        hud->Update();

    // Read again here because EndRest above may have changed the mode. The sleep tick is raised on
    // each such frame of full or timed rest, not once per game hour.
    const RestModes mode = currentRestMode();
    if (mode == RestModes::FullRest || mode == RestModes::TimedRest)
        OnSleepTick().Raise();
    // EndRest can put the mode back to Selection, and showing the status then would bring the menu
    // back behind the closing message.
    if (!endedRest)
        ShowStatus();
    if (mode == RestModes::Selection || endedRest)
        return;

    GameManager* game = Game();
    // Death is checked before time moves on, so a dying player gets the matching message and no
    // further tick.
    const km::PlayerDeath* death = game ? game->PlayerDeath() : nullptr;
    if (death && death->DeathInProgress())
    {
        preventedRestMessage = InternalText("youNeverAwaken");
        EndRest();
        return;
    }
    // The order matters, as the tests stop at the first true one. A healed player choosing full
    // rest, or an entry of 0 hours, ends at once without moving the clock; otherwise TickRest
    // decides.
    if ((mode == RestModes::FullRest && IsPlayerFullyHealed()) ||
        (mode != RestModes::FullRest && hoursRemaining <= 0) || TickRest())
        EndRest();
}

// ---------------------------------------------------------------- selection

void KorvanmereRestWindow::WarnThen(void (KorvanmereRestWindow::*start)(bool))
{
    PlayerGPS* gps = GPS();
    if (!KorvanmereCore::Settings().IllegalRestWarning() || !gps || !gps->IsPlayerInTown(true, true))
    {
        (this->*start)(false);
        return;
    }
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::YesNo,
                                                      InternalText("illegalRestWarning"), Self());
    box->OnButtonClick().Add([this, start](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        sender->CloseWindow();
        if (button == MessageBoxButtons::Yes)
            (this->*start)(true);
    }).Release();
    box->Show();
}

void KorvanmereRestWindow::RestForAWhileButtonOnClickHandler()
{
    WarnThen(&KorvanmereRestWindow::StartTimedRestPrompt);
}

void KorvanmereRestWindow::RestUntilHealedButtonOnClickHandler() { WarnThen(&KorvanmereRestWindow::StartFullRest); }

// Loitering skips both the warning and CanRest, so neither a rented room nor a bed plays a part.
void KorvanmereRestWindow::LoiterButtonOnClickHandler() { ShowHoursPrompt("loiterHowManyHours", 5, true); }

void KorvanmereRestWindow::StopButtonOnClickHandler()
{
    EndRest();
    PlayClick();
}

void KorvanmereRestWindow::StartTimedRestPrompt(bool alreadyWarned)
{
    if (CanRest(alreadyWarned))
        ShowHoursPrompt("restHowManyHours", 9, false);
}

void KorvanmereRestWindow::StartFullRest(bool alreadyWarned)
{
    if (!CanRest(alreadyWarned))
        return;
    // Counting from the present makes the first tick wait a full interval; the cleared timer would
    // let it fire almost at once.
    waitTimer = Time::realtimeSinceStartup();
    SetCurrentRestMode(RestModes::FullRest);
    MoveToBed();
}

void KorvanmereRestWindow::ShowHoursPrompt(const char* labelKey, int32_t distanceX, bool loiter)
{
    auto box = std::make_shared<KorvanmereInputMessageBox>(UIManager(), Self());
    box->SetTextBoxLabel(InternalText(labelKey));
    box->TextPanelDistanceX = distanceX;
    box->TextPanelDistanceY = 8;
    box->TextBox().SetText("0");
    box->TextBox().SetNumeric(true);
    // Eight digits give at most 99999999, which fits in 32 bits, so typed numbers cannot overflow
    // in ParseHours.
    box->TextBox().SetMaxCharacters(8);
    box->TextBox().SetWidthOverride(286);
    // One prompt serves both modes; the captured flag selects the handler that checks the limit
    // and starts the mode.
    box->OnGotUserInput().Add([this, loiter](KorvanmereInputMessageBox*, const std::string& input) {
        if (loiter)
            LoiterHoursPrompt_OnGotUserInput(input);
        else
            RestHoursPrompt_OnGotUserInput(input);
    }).Release();
    box->Show();
}

// Accepts a whole number with nothing after it. "12" gives 12 and "-3" gives 0, while an empty
// text, "12a" or a number too large for 32 bits gives no value, and the callers then leave the
// menu as it was.
std::optional<int32_t> KorvanmereRestWindow::ParseHours(const std::string& input)
{
    int32_t value = 0;
    const char* first = input.data();
    const char* last = input.data() + input.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || input.empty())
        return std::nullopt;
    return value < 0 ? 0 : value;
}

void KorvanmereRestWindow::RestHoursPrompt_OnGotUserInput(const std::string& input)
{
    const std::optional<int32_t> hours = ParseHours(input);
    if (!hours)
        return;
    // Too many hours leaves the mode at Selection, so the player can choose again after closing
    // the refusal.
    if (*hours > maxRestHours)
    {
        ShowRefusal(restTooLongRecord);
        return;
    }
    hoursRemaining = *hours;
    waitTimer = Time::realtimeSinceStartup();
    SetCurrentRestMode(RestModes::TimedRest);
    MoveToBed();
}

void KorvanmereRestWindow::LoiterHoursPrompt_OnGotUserInput(const std::string& input)
{
    const std::optional<int32_t> hours = ParseHours(input);
    if (!hours)
        return;
    const int32_t limit = KorvanmereCore::Settings().LoiterLimitInHours();
    if (*hours > limit)
    {
        auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self());
        // The second line is a translated format text known at run time, hence fmt::runtime; it
        // must hold a placeholder fitting one integer.
        box->SetText(std::vector<std::string>{InternalText("cannotLoiterMoreThanXHours1"),
                                              fmt::format(fmt::runtime(InternalText("cannotLoiterMoreThanXHours2")),
                                                          limit)});
        box->ClickAnywhereToClose = true;
        box->Show();
        return;
    }
    hoursRemaining = *hours;
    waitTimer = Time::realtimeSinceStartup();
    SetCurrentRestMode(RestModes::Loiter);
    // A separate flag beside the mode; it stays set after EndRest resets the mode and is cleared
    // in OnPop.
    if (playerEntity)
        playerEntity->IsLoitering = true;
}

// ---------------------------------------------------------------- the rest

bool KorvanmereRestWindow::CanRest(bool alreadyWarned)
{
    // Forget the room and bed of an earlier attempt. A rental of -1 means that no rent is being
    // counted, and a zero vector means no bed.
    remainingHoursRented = -1;
    allocatedBed = Vector3::zero();

    GameManager* game = Game();
    PlayerGPS* gps = GPS();
    PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
    PlayerEntity* player = playerEntity ? playerEntity : PlayerEntity::Current();

    if (gps && gps->IsPlayerInTown(true, true))
    {
        if (!alreadyWarned)
        {
            CloseWindow();
            KorvanmereUI::MessageBox(cityCampingIllegal);
        }
        // The crime is recorded and the guards are called whether or not the player was warned.
        // The warning changes just the outcome: with consent the rest goes ahead, without it the
        // window has closed and the rest is refused.
        if (player)
        {
            player->SetCrimeCommitted(PlayerEntity::Crimes::Vagrancy);
            player->SpawnCityGuards(true);
        }
        return alreadyWarned;
    }
    // Outside a town, or in town but not inside a building, no room is needed.
    if (!gps || !gps->IsPlayerInTown() || !enterExit || !enterExit->IsPlayerInsideBuilding())
        return true;

    const KorvanmereInterior* interior = enterExit->Interior();
    // The building's own door names the interior scene and the rental.
    const int32_t mapId = gps->CurrentMapID();
    const int32_t buildingKey =
        interior ? interior->EntryDoor().buildingKey : enterExit->BuildingDiscoveryData().buildingKey;
    const BuildingTypes type = enterExit->BuildingType();
    SerializableStateManager* states = SaveLoadManager::StateManager();
    if (states && states->ContainsPermanentScene(KorvanmereInterior::GetSceneName(mapId, buildingKey)))
    {
        // Owned places return before the rental lookup, so the rent stays at -1 and cannot run out
        // during the rest.
        if (type == BuildingTypes::Ship || KorvanmereBankManager::IsHouseOwned(buildingKey))
            return true;
        const RoomRental_v1* room = player ? player->GetRentedRoom(mapId, buildingKey) : nullptr;
        // A permanent-scene building without a rental of it goes on to the
        // guild rule and the refusal, as any other building.
        if (room)
        {
            remainingHoursRented = PlayerEntity::GetRemainingHours(room);
            const std::vector<Vector3> beds =
                interior ? interior->FindMarkers(KorvanmereInterior::InteriorMarkerTypes::Rest) : std::vector<Vector3>{};
            // Without rest markers there is no bed: the player rests in place.
            if (!beds.empty())
            {
                // An index outside the list falls back to the first marker: with 3 beds, index 5
                // or -1 gives bed 0, and index 2 the last one.
                const int32_t index = room->allocatedBedIndex;
                allocatedBed = index >= 0 && index < static_cast<int32_t>(beds.size())
                                   ? beds[static_cast<size_t>(index)]
                                   : beds.front();
            }
            if (remainingHoursRented > 0)
                return true;
        }
    }
    // Taverns skip the guild rule, so there a paid room is the way to rest unless the place is
    // owned.
    if (type != BuildingTypes::Tavern)
    {
        GuildManager::GuildPtr guild = GuildManager::Instance().GetGuild(static_cast<int32_t>(enterExit->FactionID()));
        if (guild && guild->CanRest())
        {
            Vector3 bed;
            if (interior && interior->FindMarker(bed, KorvanmereInterior::InteriorMarkerTypes::Rest, false))
                allocatedBed = bed;
            return true;
        }
    }
    CloseWindow();
    KorvanmereUI::MessageBox(InternalText("haveNotRentedRoom"));
    return false;
}

// Takes one hour off the rental and reports when it reaches the end: 2 becomes 1 and gives false,
// 1 becomes 0 and gives true. The 0 is left in place because EndRest reads it to choose the
// expired message.
bool KorvanmereRestWindow::CheckRent()
{
    if (remainingHoursRented == -1)
        return false;
    --remainingHoursRented;
    return remainingHoursRented == 0;
}

void KorvanmereRestWindow::MoveToBed()
{
    // The length is compared with a tiny limit to recognise the zero vector that CanRest leaves
    // when there is no bed.
    if (ignoreAllocatedBed || allocatedBed.sqrMagnitude() < 1e-10f)
        return;
    GameManager* game = Game();
    SceneObject* player = game ? game->PlayerObject() : nullptr;
    if (!player)
        return;
    player->transform().SetPosition(allocatedBed);
    if (PlayerMotor* motor = game->PlayerMotor())
        motor->FixStanding(0.4f, 0.4f);
}

// Moves the rest on by at most one step and returns true when it must end. The reason is left in
// enemyBrokeRest, preventedRestMessage or remainingHoursRented for EndRest.
bool KorvanmereRestWindow::TickRest()
{
    if (abortRestForEnemySpawn)
    {
        enemyBrokeRest = true;
        return true;
    }
    GameManager* game = Game();
    // No value means that rest is allowed; an empty text still forbids it, and EndRest then shows
    // a general record.
    preventedRestMessage = game ? game->GetPreventedRestMessage() : std::nullopt;
    if (preventedRestMessage)
        return true;
    // While another window covers this one the clock stands still and the rest waits.
    if (!IsTopWindow())
        return false;
    const float now = Time::realtimeSinceStartup();
    // The real-time wait for an hour is split into ten parts, with separate lengths for loitering
    // and resting.
    const float interval = (currentRestMode() == RestModes::Loiter ? loiterWaitTimePerHour : restWaitTimePerHour) /
                           10.0f;
    if (!(now > waitTimer + interval))
        return false;
    // The timer is set to the present, not raised by one interval, so a long frame yields a single
    // tick and no burst of missed ones.
    waitTimer = now;
    // RaiseTime is given seconds, hence the factor 60. The clock goes up before the quests tick,
    // so they see the new time.
    if (KorvanmereCore::HasInstance())
        KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(static_cast<float>(minutesPerTick * 60));
    if (WindowsServices::TickQuests)
        WindowsServices::TickQuests();

    minutesOfHour += minutesPerTick;
    // Steps within the hour stop here; enemies, recovery, countdown and rent below are handled on
    // full hours.
    if (minutesOfHour < 60)
        return false;
    minutesOfHour = 0;
    ++totalHours;
    // A window the quest tick opened holds the hour back: nothing restored
    // or counted down until it is closed.
    if (!IsTopWindow())
        return false;
    if (game && game->AreEnemiesNearby(true, false))
    {
        enemyBrokeRest = true;
        return true;
    }
    // Asked again because the clock and the quests have moved since the check at the top.
    preventedRestMessage = game ? game->GetPreventedRestMessage() : std::nullopt;
    if (preventedRestMessage)
        return true;

    bool done = false;
    switch (currentRestMode())
    {
    case RestModes::TimedRest:
        TickVitals();
        // The hour is taken off before the test: from 2 the first hour leaves 1 and goes on, the
        // second leaves 0 and ends the rest.
        done = --hoursRemaining < 1;
        break;
    case RestModes::FullRest:
        done = TickVitals();
        break;
    case RestModes::Loiter:
        done = --hoursRemaining < 1;
        break;
    case RestModes::Selection:
        break;
    }
    // Rent is charged after the hour's recovery, so the last paid hour still heals. Its end stops
    // the rest even when hours remain or the player is not healed.
    if (remainingHoursRented != -1 && CheckRent())
        return true;
    return done;
}

// Gives one hour of recovery and one tally of the Medical skill, and returns whether the player is
// now healed. Timed rest ignores the result; full rest ends on it. Without a player it returns
// true, so a full rest cannot run on forever.
bool KorvanmereRestWindow::TickVitals()
{
    PlayerEntity* player = playerEntity;
    if (!player)
        return true;
    player->SetHealth(player->CurrentHealth() + FormulaHelper::CalculateHealthRecoveryRate(*player));
    player->SetFatigue(player->CurrentFatigue() + FormulaHelper::CalculateFatigueRecoveryRate(player->MaxFatigue()));
    player->SetMagicka(player->CurrentMagicka() + FormulaHelper::CalculateSpellPointRecoveryRate(*player));
    player->TallySkill(KMCareer::Skills::Medical, 1);
    return IsPlayerFullyHealed();
}

bool KorvanmereRestWindow::IsPlayerFullyHealed() const
{
    const PlayerEntity* player = playerEntity ? playerEntity : PlayerEntity::Current();
    if (!player)
        return true;
    // The vitals are compared for equality, so a value must sit exactly at its maximum to count.
    // Careers that do not regain spell points are excused from the magicka test, as a full rest
    // would otherwise wait for a value that does not rise.
    return player->CurrentHealth() == player->MaxHealth() && player->CurrentFatigue() == player->MaxFatigue() &&
           (player->CurrentMagicka() == player->MaxMagicka() || player->Career().NoRegenSpellPoints);
}

// Just sets a flag: the event may arrive at any point of a frame, and TickRest turns it into an
// orderly end on its next call.
void KorvanmereRestWindow::AbortRestForEnemySpawn() { abortRestForEnemySpawn = true; }

// ---------------------------------------------------------------- the end

void KorvanmereRestWindow::EndRest()
{
    endedRest = true;
    // Keep the mode before it is reset, since the closing message depends on it.
    const RestModes mode = currentRestMode();
    if (enemyBrokeRest)
    {
        ShowRestFinished(enemiesNearbyRecord);
        return;
    }
    if (preventedRestMessage)
    {
        if (preventedRestMessage->empty())
            ShowRestFinished(restNotPossibleRecord);
        else
            ShowRestFinished(*preventedRestMessage);
        return;
    }
    if (remainingHoursRented == 0)
    {
        ShowRestFinished(InternalText("expiredRentedRoom"));
        SetCurrentRestMode(RestModes::Selection);
        // Removed after the message has been chosen, when the stay no longer needs the rental.
        if (playerEntity)
            playerEntity->RemoveExpiredRentedRooms();
        return;
    }
    switch (mode)
    {
    case RestModes::TimedRest:
        ShowRestFinished(restFinishedRecord);
        break;
    case RestModes::FullRest:
        // A full rest stopped early by the player gets the ordinary finished message, as the
        // vitals are not yet full.
        ShowRestFinished(IsPlayerFullyHealed() ? healedRecord : restFinishedRecord);
        break;
    case RestModes::Loiter:
        ShowRestFinished(loiterFinishedRecord);
        break;
    case RestModes::Selection:
        break;
    }
    SetCurrentRestMode(RestModes::Selection);
}

void KorvanmereRestWindow::ShowClosingMessage(const std::shared_ptr<KorvanmereMessageBox>& box)
{
    box->ClickAnywhereToClose = true;
    // Closing the message returns to play and raises the skills that are due.
    box->OnClose().Add([] {
        if (KorvanmereUI* root = KorvanmereUI::Current())
            root->PopToHUD();
        if (PlayerEntity* player = PlayerEntity::Current())
            player->RaiseSkills();
    }).Release();
    box->Show();
}

void KorvanmereRestWindow::ShowRestFinished(int32_t recordId)
{
    ShowClosingMessage(
        std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing, recordId, Self()));
}

void KorvanmereRestWindow::ShowRestFinished(const std::string& text)
{
    ShowClosingMessage(
        std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing, text, Self()));
}

// Unlike the closing messages, this one does not pop to the HUD, so the rest menu remains beneath
// it.
void KorvanmereRestWindow::ShowRefusal(int32_t recordId)
{
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing, recordId, Self());
    box->ClickAnywhereToClose = true;
    box->Show();
}

} // namespace km
