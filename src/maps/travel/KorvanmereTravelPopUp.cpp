/*
 * Runs the travel popup: the player picks speed, lodging and transport, sees the days and gold the
 * trip takes, and then makes the journey. A change of choice ends in Refresh, which recomputes
 * time and cost together, so the labels, the gold check and the journey itself read the same
 * stored figures. Begin passes an optional illness warning and the gold check, and then only sets
 * a flag. Update acts on that flag, counting the days down to zero before it performs the travel.
 * The journey then takes the gold, moves the player, advances the clock, closes the travel windows
 * and raises the closing event, in that order.
 */
#include "maps/travel/KorvanmereTravelPopUp.h"

#include "classic_data/tables/KMCareer.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/render/Texture2D.h"
#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/time/Time.h"
#include "magic/EntityEffectManager.h"
#include "maps/MapsServices.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transport/TransportManager.h"
#include "rules/items/ItemEnums.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

namespace km {

namespace {

using B = KorvanmereShortcut::Buttons;

void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

PlayerEntity* Player() { return PlayerEntity::Current(); }

// Asks HasInstance first, so Instance is not called when there is no manager; callers get null and
// skip the parts that need the game.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

const Vector2 markSize(4.75f, 4.75f);

} // namespace

// The event is a function-local static, built on the first call and shared by all popups, so a
// handler can be added before any popup exists.
Event<KorvanmereTravelPopUp*>& KorvanmereTravelPopUp::OnPreFastTravel()
{
    static Event<KorvanmereTravelPopUp*> event;
    return event;
}

// Hands out the streaming world's own event, so handlers added here and there sit in one list and
// a single Raise reaches both.
Event<>& KorvanmereTravelPopUp::OnPostFastTravel() { return StreamingWorldServices::OnPostFastTravel(); }

// The map window is held weakly because the map itself owns this popup through a shared pointer; a
// strong reference back would keep both alive forever.
KorvanmereTravelPopUp::KorvanmereTravelPopUp(IUserInterfaceManager* manager,
                                             std::shared_ptr<IUserInterfaceWindow> previous,
                                             std::shared_ptr<IUserInterfaceWindow> travelMap)
    : KorvanmerePopupWindow(manager, std::move(previous)), travelWindow(travelMap),
      travelTimeCalculator(std::make_unique<TravelTimeCalculator>())
{
}

KorvanmereTravelPopUp::~KorvanmereTravelPopUp() = default;

// Null when the map is gone or the window is of another type. The lock lasts only for this call,
// so the pointer keeps nothing alive and should be fetched again rather than stored.
KorvanmereTravelMapWindow* KorvanmereTravelPopUp::TravelWindow() const
{
    return dynamic_cast<KorvanmereTravelMapWindow*>(travelWindow.lock().get());
}

// Wires one button to member handlers. The click handler is required; a shortcut of -1 leaves the
// button without a hotkey, and a null key or scroll handler leaves that input unwired. This lets
// the second button of a pair share the click and scroll handlers while only the first one answers
// the toggle key.
void KorvanmereTravelPopUp::AddChoiceButton(std::shared_ptr<Button>& button, const Rect& rect, int32_t shortcut,
                                            void (KorvanmereTravelPopUp::*click)(BaseScreenComponent*, Vector2),
                                            void (KorvanmereTravelPopUp::*key)(BaseScreenComponent*, const GuiEvent&),
                                            void (KorvanmereTravelPopUp::*scroll)(BaseScreenComponent*))
{
    button = KorvanmereUI::AddButton(rect, NativePanel());
    button->OnMouseClick.AddHandler([this, click](BaseScreenComponent* s, Vector2 p) { (this->*click)(s, p); });
    if (shortcut >= 0)
        button->SetHotkey(KorvanmereShortcut::GetBinding(static_cast<B>(shortcut)));
    if (key)
        button->OnKeyboardEvent.AddHandler([this, key](BaseScreenComponent* s, const GuiEvent& e) { (this->*key)(s, e); });
    if (scroll)
    {
        button->OnMouseScrollUp.AddHandler([this, scroll](BaseScreenComponent* s) { (this->*scroll)(s); });
        button->OnMouseScrollDown.AddHandler([this, scroll](BaseScreenComponent* s) { (this->*scroll)(s); });
    }
}

// Notes a failed set-up and rethrows it, so the caller still sees the error while the flag makes
// the next Update pop the half-built window.
void KorvanmereTravelPopUp::Setup()
{
    try
    {
        SetupPopUp();
    }
    catch (const std::exception&)
    {
        setupFailed = true;
        throw;
    }
}

void KorvanmereTravelPopUp::SetupPopUp()
{
    KorvanmerePopupWindow::Setup();
    NativePanel()->Components().Clear();
    // The background picture is required and its absence ends the set-up, whereas a missing
    // checkbox picture only makes the marks plain coloured squares.
    const std::shared_ptr<Texture2D> native = ImageReader::GetTexture(nativeImgName);
    if (!native)
        throw std::runtime_error("KorvanmereTravelMap: Could not load native texture.");
    const std::shared_ptr<Texture2D> checkbox = KorvanmereUI::GetTextureFromResources(greenCheckboxTextureFilename);
    ParentPanel()->SetBackgroundColor(Color::clear());
    travelPanel = KorvanmereUI::AddPanel(Rect(49, 28, 223, 97), NativePanel());
    travelPanel->SetBackgroundTexture(native);

    // Labels start with a placeholder "0"; the Refresh at the end of set-up puts the real figures
    // in.
    const auto label = [this](Vector2 position, int32_t maxCharacters) {
        auto made = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), position, "0", NativePanel());
        made->SetMaxCharacters(maxCharacters);
        return made;
    };
    availableGoldLabel = label(Vector2(148, 97), 12);
    tripCostLabel = label(Vector2(117, 107), 18);
    travelTimeLabel = label(Vector2(129, 117), 16);

    const auto mark = [&]() {
        auto made = KorvanmereUI::AddPanel(Rect(0, 0, markSize.x, markSize.y), NativePanel());
        if (checkbox)
            made->SetBackgroundTexture(checkbox);
        else
            made->SetBackgroundColor(Color(toggleColor.r / 255.0f, toggleColor.g / 255.0f, toggleColor.b / 255.0f,
                                           toggleColor.a / 255.0f));
        return made;
    };
    speedToggleColorPanel = mark();
    sleepToggleColorPanel = mark();
    transportToggleColorPanel = mark();

    using P = KorvanmereTravelPopUp;
    AddChoiceButton(beginButton, Rect(222, 98, 48, 10), static_cast<int32_t>(B::TravelBegin),
                    &P::BeginButtonOnClickHandler, nullptr, nullptr);
    exitButton = KorvanmereUI::AddButton(Rect(222, 112, 48, 10), NativePanel());
    // Exit listens for the mouse button's release, unlike the other buttons, which use the click
    // event.
    exitButton->OnMouseUp.AddHandler([this](BaseScreenComponent* s, Vector2 p) { ExitButtonOnClickHandler(s, p); });
    exitButton->SetHotkey(KorvanmereShortcut::GetBinding(B::TravelExit));
    exitButton->OnKeyboardEvent.AddHandler(
        [this](BaseScreenComponent* s, const GuiEvent& e) { ExitButton_OnKeyboardEvent(s, e); });
    AddChoiceButton(cautiousButton, Rect(50, 51, 108, 9), static_cast<int32_t>(B::TravelSpeedToggle),
                    &P::SpeedButtonOnClickHandler, &P::SpeedButton_OnKeyboardEvent,
                    &P::ToggleSpeedButtonOnScrollHandler);
    AddChoiceButton(recklessButton, Rect(50, 61, 108, 9), -1, &P::SpeedButtonOnClickHandler, nullptr,
                    &P::ToggleSpeedButtonOnScrollHandler);
    AddChoiceButton(footHorseButton, Rect(163, 51, 108, 9), static_cast<int32_t>(B::TravelTransportModeToggle),
                    &P::TransportModeButtonOnClickHandler, &P::TransportModeButtonOnKeyboardHandler,
                    &P::ToggleTransportModeButtonOnScrollHandler);
    AddChoiceButton(shipButton, Rect(163, 61, 108, 9), -1, &P::TransportModeButtonOnClickHandler, nullptr,
                    &P::ToggleTransportModeButtonOnScrollHandler);
    AddChoiceButton(innsButton, Rect(50, 83, 108, 9), static_cast<int32_t>(B::TravelInnCampOutToggle),
                    &P::SleepModeButtonOnClickHandler, &P::SleepModeButtonOnKeyboardandler,
                    &P::ToggleSleepModeButtonOnScrollHandler);
    AddChoiceButton(campOutButton, Rect(163, 83, 108, 9), -1, &P::SleepModeButtonOnClickHandler, nullptr,
                    &P::ToggleSleepModeButtonOnScrollHandler);
    // Has to come last, since it positions the marks and fills the labels made above.
    Refresh();
}

// Horse, cart and ship are looked up at each push, so what the player gained or lost since the
// last opening counts in the new figures.
void KorvanmereTravelPopUp::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    PlayerEntity* player = Player();
    hasHorse = player && player->Items().Contains(ItemGroups::Transportation, static_cast<int32_t>(Transportation::Horse));
    hasCart =
        player && player->Items().Contains(ItemGroups::Transportation, static_cast<int32_t>(Transportation::Small_cart));
    // Either hook may be unset, so each is tested before it is called. Free ship travel counts the
    // same as owning a ship when the cost is worked out.
    hasShip = (MapsServices::OwnsShip && MapsServices::OwnsShip()) ||
              (MapsServices::FreeShipTravel && MapsServices::FreeShipTravel());
    // Before set-up there are no labels or marks to refresh; set-up does its own Refresh when it
    // finishes.
    if (IsSetup())
        Refresh();
}

void KorvanmereTravelPopUp::Refresh()
{
    UpdateTogglePanels();
    UpdateLabels();
}

void KorvanmereTravelPopUp::UpdateTogglePanels()
{
    // The three marks are created together, so testing the first one covers them all.
    if (!speedToggleColorPanel)
        return;
    // Each mark sits just inside the left edge of the chosen button: the inn button starts at x 50
    // and its mark at 52.25, the camp button at 163 and its mark at 165. Moving a button in set-up
    // means moving these positions too.
    speedToggleColorPanel->SetPosition(speedCautious ? Vector2(52.25f, 53) : Vector2(52.25f, 63.25f));
    sleepToggleColorPanel->SetPosition(sleepModeInn ? Vector2(52.25f, 85.5f) : Vector2(165, 85.5f));
    transportToggleColorPanel->SetPosition(travelShip ? Vector2(165, 63.25f) : Vector2(165, 53));
}

// Works out the trip as well as showing it: the minutes, the cost held in the calculator and the
// countdown's starting value are all set here, even when no label exists yet.
void KorvanmereTravelPopUp::UpdateLabels()
{
    PlayerEntity* player = Player();
    if (availableGoldLabel)
        availableGoldLabel->SetText(fmt::format("{0}", player ? player->GoldPieces() : 0));
    travelTimeTotalMins = travelTimeCalculator->CalculateTravelTime(endPos, speedCautious, sleepModeInn, travelShip,
                                                                    hasHorse, hasCart);
    // The guild hook replaces the minutes before the cost is calculated, so a changed time also
    // changes the price and the days shown.
    if (MapsServices::GuildFastTravel)
        travelTimeTotalMins = MapsServices::GuildFastTravel(travelTimeTotalMins);
    travelTimeCalculator->CalculateTripCost(travelTimeTotalMins, sleepModeInn, hasShip, travelShip);
    // Part days round up: 3000 minutes give 2 days with 120 left over, so 3, while 2880 give
    // exactly 2. Zero minutes give 0 days, and the journey then starts without a countdown.
    int32_t days = travelTimeTotalMins / 1440;
    if (travelTimeTotalMins % 1440 > 0)
        ++days;
    // The cost label is made before the time label in set-up, so this one test covers both.
    if (travelTimeLabel)
    {
        travelTimeLabel->SetText(fmt::format("{0}", days));
        tripCostLabel->SetText(fmt::format("{0}", travelTimeCalculator->TotalCost()));
    }
    // Refills the countdown, so a Refresh undoes the days already ticked off.
    countdownValueTravelTimeDays = days;
}

// Takes one day off once the tick interval has passed, and returns whether it did. The timer is
// not restarted when a journey begins, so the first day can go on the very next update if the last
// tick is long past.
bool KorvanmereTravelPopUp::TickCountdown()
{
    const float now = Time::realtimeSinceStartup();
    if (!(now > waitTimer + secondsCountdownTickFastTravel))
        return false;
    waitTimer = now;
    --countdownValueTravelTimeDays;
    if (travelTimeLabel)
    {
        travelTimeLabel->SetText(fmt::format("{0}", countdownValueTravelTimeDays));
        travelTimeLabel->Update();
    }
    return true;
}

// Two tests must both pass: the whole cost against the player's gold amount, and the pieces part
// against the coins alone. With a total of 300 of which 100 is in pieces, a gold amount of 500
// still fails if only 80 are coins. Without a player the answer is no.
bool KorvanmereTravelPopUp::enoughGoldCheck()
{
    PlayerEntity* player = Player();
    if (!player)
        return false;
    return player->GetGoldAmount() >= travelTimeCalculator->TotalCost() &&
           player->GoldPieces() >= travelTimeCalculator->PiecesCost();
}

void KorvanmereTravelPopUp::showNotEnoughGoldPopup()
{
    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    const auto tokens = provider ? provider->GetRSCTokens(454) : std::nullopt;
    // With no text to show, no box opens and the popup simply stays as it is.
    if (!tokens || tokens->empty())
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::Nothing, *tokens,
                                                      KorvanmereTravelMapWindow::TopWindowShared());
    box->ClickAnywhereToClose = true;
    box->Show();
}

// Refresh comes first so that the gold check uses current figures and the countdown starts from
// the full number of days, even after an earlier one was broken off.
void KorvanmereTravelPopUp::BeginButtonOnClickHandler(BaseScreenComponent*, Vector2)
{
    Refresh();
    PlayClick();
    GameManager* game = Game();
    EntityEffectManager* effects = game ? game->PlayerEffectManager() : nullptr;
    // A healthy player, or a game without an effect manager, goes straight to the gold check.
    if (!effects || (effects->DiseaseCount() == 0 && effects->PoisonCount() == 0))
    {
        CallFastTravelGoldCheck();
        return;
    }
    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    std::vector<TextFile::Token> tokens;
    if (provider)
        if (auto found = provider->GetRandomTokens(1010, false))
            tokens = *found;
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo, tokens,
                                                      KorvanmereTravelMapWindow::TopWindowShared());
    // The box calls back into this popup through a raw pointer, so the popup has to outlive the
    // question.
    box->OnButtonClick().AddHandler([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        ConfirmTravelPopupDiseasedButtonClick(sender, button);
    });
    box->Show();
}

void KorvanmereTravelPopUp::ConfirmTravelPopupDiseasedButtonClick(KorvanmereMessageBox* sender,
                                                                  MessageBoxButtons button)
{
    PlayClick();
    if (sender)
        sender->CloseWindow();
    // Any answer but Yes leaves the popup open with no journey begun.
    if (button == MessageBoxButtons::Yes)
        CallFastTravelGoldCheck();
}

// Only arms the journey; Update carries it out over the following frames.
void KorvanmereTravelPopUp::CallFastTravelGoldCheck()
{
    if (enoughGoldCheck())
        doFastTravel = true;
    else
        showNotEnoughGoldPopup();
}

void KorvanmereTravelPopUp::Update()
{
    KorvanmerePopupWindow::Update();
    if (setupFailed)
    {
        // Cleared before the pop so that the window is popped once for one failure.
        setupFailed = false;
        PopWindow();
        return;
    }
    if (!doFastTravel)
        return;
    // The update that ticks the last day away still returns here; the travel happens on the next
    // one, when the count is already 0.
    if (countdownValueTravelTimeDays > 0)
    {
        TickCountdown();
        return;
    }
    // Cleared before travelling, so a later update of this popup cannot start the same journey
    // again.
    doFastTravel = false;
    if (KorvanmereUI* ui = KorvanmereUI::Current(); ui && ui->FadeBehaviour())
        ui->FadeBehaviour()->SmashHUDToBlack();
    performFastTravel();
}

// Takes the pieces part from the coins and the remainder through DeductGoldAmount. For a total of
// 300 with 100 in pieces, the coins drop by 100 and 200 go the other way; with no remainder the
// second call is skipped.
void KorvanmereTravelPopUp::DeductFastTravelGold()
{
    PlayerEntity* player = Player();
    if (!player)
        return;
    player->SetGoldPieces(player->GoldPieces() - travelTimeCalculator->PiecesCost());
    const int32_t rest = travelTimeCalculator->TotalCost() - travelTimeCalculator->PiecesCost();
    if (rest > 0)
        player->DeductGoldAmount(rest);
}

// Moves the clock on in steps of at most one day, so each float passed is an exact whole number.
// 200000 seconds become 86400, 86400 and 27200. Zero or a negative amount leaves the clock alone.
void KorvanmereTravelPopUp::RaiseClockExactly(KorvanmereDateTime& now, int64_t seconds)
{
    // A day's seconds are whole in a float; a long sea journey's total is not.
    constexpr int64_t step = 86400;
    while (seconds > 0)
    {
        const int64_t part = std::min(seconds, step);
        now.RaiseTime(static_cast<float>(part));
        seconds -= part;
    }
}

// Gives the extra wait added on arrival, from the clock time reached. Sun damage takes precedence
// over caution, and a reckless traveller whom the sun does not hurt waits for nothing.
int64_t KorvanmereTravelPopUp::ArrivalAdjustmentSeconds(int32_t hour, int32_t minute, float second,
                                                        bool speedCautious, bool sunlightHurts)
{
    const int64_t wholeSecond = static_cast<int64_t>(second);
    // From 6:00 until 18:00 whole hours are added and the minutes are kept: 9:20 gains 9 hours and
    // becomes 18:20. At other hours such a traveller arrives at once, cautious or not.
    if (sunlightHurts)
        return hour >= 6 && hour < 18 ? static_cast<int64_t>(18 - hour) * 3600 : 0;
    if (!speedCautious)
        return 0;
    // Before 7:10 the wait runs to 7:10 the same morning. At 5:30:20 that is 7200 - 1200 - 20 =
    // 5980 seconds; the minutes term may be negative, as the hours term makes up for it.
    if (hour < 7 || (hour == 7 && minute < 10))
        return static_cast<int64_t>(7 - hour) * 3600 + static_cast<int64_t>(10 - minute) * 60 - wholeSecond;
    // From 18:00 on the target is 7:10 the next morning, and 31 is 24 + 7. At 20:15:00 that is
    // 39600 - 300 = 39300 seconds, or 10 hours 55 minutes.
    if (hour >= 18)
        return static_cast<int64_t>(31 - hour) * 3600 + static_cast<int64_t>(10 - minute) * 60 - wholeSecond;
    return 0;
}

void KorvanmereTravelPopUp::performFastTravel()
{
    GameManager* game = Game();
    PlayerEntity* player = Player();
    DeductFastTravelGold();
    // Handlers run after the gold is taken but before the move, so they still find the player at
    // the old place and time.
    OnPreFastTravel().Raise(this);

    StreamingWorld* world = game ? game->StreamingWorld() : nullptr;
    TransportManager* transport = game ? game->TransportManager() : nullptr;
    // Must come before the teleport, while the scene name is still that of the ship being left.
    if (world && transport && transport->IsOnShip())
        EnterExitServices::Cache(world->SceneName());
    if (world)
    {
        world->RestoreWorldCompensationHeight(0.0f);
        world->TeleportToCoordinates(endPos.X, endPos.Y, RepositionMethods::DirectionFromStartMarker);
    }
    // A cautious journey restores health and fatigue in full, and magicka too unless the career
    // bars its regeneration.
    if (player && speedCautious)
    {
        player->SetHealth(player->MaxHealth());
        player->SetFatigue(player->MaxFatigue());
        if (!player->Career().NoRegenSpellPoints)
            player->SetMagicka(player->MaxMagicka());
    }
    // Set ahead of the clock change, so it is already in force when the hours jump forward.
    if (player)
        player->SetPreventEnemySpawns(true);

    if (KorvanmereCore::HasInstance())
    {
        KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
        // Widened to 64 bits before the multiplication, so a long trip's seconds cannot overflow.
        RaiseClockExactly(now, static_cast<int64_t>(travelTimeTotalMins) * 60);
        EntityEffectManager* effects = game ? game->PlayerEffectManager() : nullptr;
        const bool sunlightHurts =
            (effects && effects->HasVampirism()) || (player && player->Career().DamageFromSunlight);
        // Reads the clock after the travel time has been added, since the wait depends on the hour
        // of arrival and not of departure.
        RaiseClockExactly(now, ArrivalAdjustmentSeconds(now.Hour, now.Minute, now.Second, speedCautious, sunlightHurts));
    }
    // Logged before the windows close because the location's name comes from the map window;
    // without one the name is left empty.
    Log::Message(fmt::format("Fast travel to {0}: {1} minutes, {2} gold",
                             TravelWindow() ? TravelWindow()->GetLocationNameInCurrentRegion(
                                                  TravelWindow()->LocationSummary().MapIndex, false)
                                            : std::string(),
                             travelTimeTotalMins, travelTimeCalculator->TotalCost()));

    PopWindow();
    if (KorvanmereTravelMapWindow* map = TravelWindow())
        map->CloseTravelWindows(true);
    if (player)
        player->RaiseSkills();
    if (KorvanmereUI* ui = KorvanmereUI::Current(); ui && ui->FadeBehaviour())
        ui->FadeBehaviour()->FadeHUDFromBlack(0.5f);
    // Raised last, so handlers find the move, the clock change and the skill check already done.
    OnPostFastTravel().Raise();
}

// Disarms the journey as well as closing, because the popup can be pushed again and a flag left
// set would resume the travel then.
void KorvanmereTravelPopUp::ExitButtonOnClickHandler(BaseScreenComponent*, Vector2)
{
    PlayClick();
    doFastTravel = false;
    PopWindow();
}

// The key press only marks the close and the release performs it. A release whose press this
// button did not see, such as a key already held when the popup opened, does nothing.
void KorvanmereTravelPopUp::ExitButton_OnKeyboardEvent(BaseScreenComponent*, const GuiEvent& keyboardEvent)
{
    if (keyboardEvent.type == GuiEventType::KeyDown)
    {
        PlayClick();
        isCloseWindowDeferred = true;
    }
    else if (keyboardEvent.type == GuiEventType::KeyUp && isCloseWindowDeferred)
    {
        isCloseWindowDeferred = false;
        doFastTravel = false;
        PopWindow();
    }
}

void KorvanmereTravelPopUp::CancelWindow()
{
    PlayClick();
    doFastTravel = false;
    KorvanmerePopupWindow::CancelWindow();
}

// The sender decides the choice, so clicking the option already chosen leaves it as it is, unlike
// the key and scroll handlers, which flip it.
void KorvanmereTravelPopUp::SpeedButtonOnClickHandler(BaseScreenComponent* sender, Vector2)
{
    PlayClick();
    speedCautious = sender == cautiousButton.get();
    Refresh();
}

void KorvanmereTravelPopUp::SpeedButton_OnKeyboardEvent(BaseScreenComponent* sender, const GuiEvent& e)
{
    if (e.type == GuiEventType::KeyDown)
        ToggleSpeedButtonOnScrollHandler(sender);
}

// Serves both scroll directions and the toggle key; with two options either direction means the
// other one.
void KorvanmereTravelPopUp::ToggleSpeedButtonOnScrollHandler(BaseScreenComponent*)
{
    PlayClick();
    speedCautious = !speedCautious;
    Refresh();
}

void KorvanmereTravelPopUp::TransportModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2)
{
    PlayClick();
    travelShip = sender == shipButton.get();
    Refresh();
}

void KorvanmereTravelPopUp::TransportModeButtonOnKeyboardHandler(BaseScreenComponent* sender, const GuiEvent& e)
{
    if (e.type == GuiEventType::KeyDown)
        ToggleTransportModeButtonOnScrollHandler(sender);
}

void KorvanmereTravelPopUp::ToggleTransportModeButtonOnScrollHandler(BaseScreenComponent*)
{
    PlayClick();
    travelShip = !travelShip;
    Refresh();
}

void KorvanmereTravelPopUp::SleepModeButtonOnClickHandler(BaseScreenComponent* sender, Vector2)
{
    PlayClick();
    sleepModeInn = sender == innsButton.get();
    Refresh();
}

void KorvanmereTravelPopUp::SleepModeButtonOnKeyboardandler(BaseScreenComponent* sender, const GuiEvent& e)
{
    if (e.type == GuiEventType::KeyDown)
        ToggleSleepModeButtonOnScrollHandler(sender);
}

void KorvanmereTravelPopUp::ToggleSleepModeButtonOnScrollHandler(BaseScreenComponent*)
{
    PlayClick();
    sleepModeInn = !sleepModeInn;
    Refresh();
}

} // namespace km
