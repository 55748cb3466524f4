/*
 * Turns the messages of the UI manager into windows, HUD texts or game actions, and shows the
 * root's message boxes. ProcessMessages looks a message up in a fixed table and either pushes a
 * window directly or calls a request method, which first checks whether the player may do this
 * now. Windows come from the persistent set or are made afresh, and both routes log and open
 * nothing when there is no window. Game rules are asked through optional hooks in UIServices, each
 * with a fallback for when it is not set.
 */
#include "ui/root/KorvanmereUI.h"

#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "player/InputManager.h"
#include "text/macros/MacroHelper.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace km {

namespace {

// Record ids of the classic text: the two rest ids go to MessageBox as numbers, the other three
// are fetched through RecordTokens.
constexpr int32_t restEnemiesNearbyText = 354;
constexpr int32_t restNotPossibleText = 355;
constexpr int32_t statusText = 22;
constexpr int32_t healthyText = 18;
constexpr int32_t poisonedText = 117;

std::string Localized(std::string_view key) { return ContentServices::LocalizedText(key); }

// An unset hook gives the fallback, so each call chooses what a missing subsystem means: true for
// checks that would otherwise block the player, false for conditions that then count as absent.
bool Answer(const std::function<bool()>& hook, bool fallback) { return hook ? hook() : fallback; }

// Null when there is no game yet, which lets the helpers and requests below treat that as an
// ordinary case.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// Without a game the player counts as outside, so callers that need a game must still test for
// one.
bool PlayerInside()
{
    GameManager* game = Game();
    return game && game->IsPlayerInside();
}

// The resting flag is handed to the game's own check: travel asks with false, rest with true.
// Without a game there are no enemies.
bool EnemiesNearby(bool resting)
{
    GameManager* game = Game();
    return game && game->AreEnemiesNearby(resting, false);
}

// The tokens of a classic text record; empty when there is none.
std::vector<TextFile::Token> RecordTokens(int32_t id)
{
    // A missing core, a missing provider and an unknown id all give the same empty list, so
    // callers cannot tell them apart and need no handling of their own.
    if (!KorvanmereCore::HasInstance())
        return {};
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    if (!provider)
        return {};
    std::optional<std::vector<TextFile::Token>> tokens = provider->GetRSCTokens(id);
    return tokens ? std::move(*tokens) : std::vector<TextFile::Token>();
}

// Reads the panel heights, so both boxes must have their text before this runs. Heights of 60 and
// 40 give a top of (200 - 60 - 2 - 40) / 2 = 49 and a lower box at 49 + 60 + 2 = 111, with 49
// units left under it.
void StackStatusBoxes(KorvanmereMessageBox& upper, KorvanmereMessageBox& lower)
{
    // The health box is shown over the first one, which stays drawn beneath
    // it: the two stand one above the other, centred together on the
    // screen, so that neither hides the other's words.
    constexpr float screenHeight = 200.0f;
    constexpr float gap = 2.0f;
    Panel& first = *upper.MessagePanel();
    Panel& second = *lower.MessagePanel();
    // Boxes too tall for the screen together would give a negative top, so it stops at 0. The
    // lower box is then pulled up to end at the screen's edge: heights of 150 and 100 give 0 and
    // 100, where the boxes overlap but the lower one stays wholly on the screen.
    const float top = std::max(0.0f, (screenHeight - first.Size().y - gap - second.Size().y) / 2.0f);
    const float below = std::min(top + first.Size().y + gap, std::max(0.0f, screenHeight - second.Size().y));
    for (auto [panel, y] : {std::pair{&first, top}, std::pair{&second, below}})
    {
        // The vertical alignment is cleared first so that the y set next is what places the panel.
        // The x is kept, and the fraction is cut off so that panels stand on whole units: 48.5
        // becomes 48.
        panel->SetVerticalAlignment(VerticalAlignment::None);
        panel->SetPosition(Vector2(panel->Position().x, std::trunc(y)));
    }
}

// Shared by the four MessageBox forms, which differ only in how they fill the box. The text is set
// before Show, and setText is called before this returns, so the callers' lambdas may capture
// their arguments by reference. Returns null when there is no UI root, so callers that use the box
// must check for it.
std::shared_ptr<KorvanmereMessageBox> ShowBox(const std::function<void(KorvanmereMessageBox&)>& setText,
                                              bool wrapText = false)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return nullptr;
    km::UserInterfaceManager& manager = root->UserInterfaceManager();
    auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr(), wrapText);
    setText(*box);
    box->ClickAnywhereToClose = true;
    box->Show();
    return box;
}

// One value for each thing the root can do. A new one needs an entry in DispatchTable and a case
// in ProcessMessages; without the entry its message is dropped silently.
enum class Action
{
    InitGame,
    InitGameFromDeath,
    SetupGameWizard,
    ExitGame,
    BookReader,
    StartNewGameWizard,
    PauseOptions,
    CharacterSheet,
    Inventory,
    Controls,
    JoystickControls,
    MouseControls,
    TravelMap,
    Rest,
    Transport,
    Automap,
    QuestJournal,
    Notebook,
    PlayerHistory,
    SpellBook,
    SpellMaker,
    ItemMaker,
    PotionMaker,
    UseMagicItem,
    StatusInfo,
    Court,
    DemoClassQuestions,
};

// The messages the root acts on; every other message (those of the title
// window, those nobody handles, names with parameters) is dropped.
const std::unordered_map<std::string_view, Action>& DispatchTable()
{
    using M = KorvanmereUIMessages;
    // Built at the first call and reused afterwards. The keys are views that do not own their
    // text, so they must refer to constants that live as long as the program, never to temporary
    // strings.
    static const std::unordered_map<std::string_view, Action> table = {
        {M::kmuiInitGame, Action::InitGame},
        {M::kmuiInitGameFromDeath, Action::InitGameFromDeath},
        {M::kmuiSetupGameWizard, Action::SetupGameWizard},
        {M::kmuiExitGame, Action::ExitGame},
        {M::kmuiOpenBookReaderWindow, Action::BookReader},
        {M::kmuiStartNewGameWizard, Action::StartNewGameWizard},
        {M::kmuiOpenPauseOptionsDialog, Action::PauseOptions},
        {M::kmuiOpenCharacterSheetWindow, Action::CharacterSheet},
        {M::kmuiOpenInventoryWindow, Action::Inventory},
        {M::kmuiOpenControlsWindow, Action::Controls},
        {M::kmuiOpenJoystickControlsWindow, Action::JoystickControls},
        {M::kmuiOpenMouseControlsWindow, Action::MouseControls},
        {M::kmuiOpenTravelMapWindow, Action::TravelMap},
        {M::kmuiOpenRestWindow, Action::Rest},
        {M::kmuiOpenTransportWindow, Action::Transport},
        {M::kmuiOpenAutomap, Action::Automap},
        {M::kmuiOpenQuestJournalWindow, Action::QuestJournal},
        {M::kmuiOpenNotebookWindow, Action::Notebook},
        {M::kmuiOpenPlayerHistoryWindow, Action::PlayerHistory},
        {M::kmuiOpenSpellBookWindow, Action::SpellBook},
        {M::kmuiOpenSpellMakerWindow, Action::SpellMaker},
        {M::kmuiOpenItemMakerWindow, Action::ItemMaker},
        {M::kmuiOpenPotionMakerWindow, Action::PotionMaker},
        {M::kmuiOpenUseMagicItemWindow, Action::UseMagicItem},
        {M::kmuiStatusInfo, Action::StatusInfo},
        {M::kmuiOpenCourtWindow, Action::Court},
        {M::kmuiOpenDemoClassQuestions, Action::DemoClassQuestions},
    };
    return table;
}

} // namespace

// ------------------------------------------------------ the four forms

std::shared_ptr<KorvanmereMessageBox> KorvanmereUI::MessageBox(const std::string& message, bool wrapText,
                                                               IMacroContextProvider* mcp)
{
    return ShowBox([&](KorvanmereMessageBox& box) { box.SetText(message, mcp); }, wrapText);
}

std::shared_ptr<KorvanmereMessageBox> KorvanmereUI::MessageBox(const std::vector<std::string>& rows,
                                                               IMacroContextProvider* mcp)
{
    return ShowBox([&](KorvanmereMessageBox& box) { box.SetText(rows, mcp); });
}

// Takes a text record id, not a number to be displayed; a number meant as text has to be turned
// into a string first.
std::shared_ptr<KorvanmereMessageBox> KorvanmereUI::MessageBox(int32_t id, IMacroContextProvider* mcp)
{
    return ShowBox([&](KorvanmereMessageBox& box) { box.SetTextTokens(id, mcp); });
}

std::shared_ptr<KorvanmereMessageBox> KorvanmereUI::MessageBox(const std::vector<TextFile::Token>& tokens,
                                                               IMacroContextProvider* mcp)
{
    return ShowBox([&](KorvanmereMessageBox& box) { box.SetTextTokens(tokens, mcp); });
}

// ------------------------------------------------------------ dispatch

void KorvanmereUI::PushPersistent(UIWindowType type, const char* message)
{
    std::shared_ptr<IUserInterfaceWindow> window = GetPersistentWindow(type);
    if (!window)
    {
        Log::Message(fmt::format("The {0} window does not exist yet; {1} opens nothing.", UIWindowTypeName(type),
                                 message));
        return;
    }
    uiManager.PushWindow(std::move(window));
}

// Opens a window just made for this request. Null is an accepted argument, so callers can pass the
// result of a factory or of an unset hook without testing it; what is used only in the log.
void KorvanmereUI::PushMade(std::shared_ptr<IUserInterfaceWindow> window, std::string_view what)
{
    if (!window)
    {
        Log::Message(fmt::format("The {0} window does not exist yet; nothing opens.", what));
        return;
    }
    uiManager.PushWindow(std::move(window));
}

// Handles at most one message per call. The text is held in a local string for the lookup, while
// the entry found belongs to the static table and stays valid through the switch.
void KorvanmereUI::ProcessMessages()
{
    const std::string message = uiManager.GetMessage();
    const auto& table = DispatchTable();
    const auto found = table.find(message);
    if (found == table.end())
        return;

    using M = KorvanmereUIMessages;
    using T = UIWindowType;
    switch (found->second)
    {
    case Action::InitGame:
        InitGame(startupMovie);
        break;
    case Action::InitGameFromDeath:
        InitGame(deathMovie);
        break;
    case Action::SetupGameWizard:
        PushMade(UIServices::CreateSetupGameWizard ? UIServices::CreateSetupGameWizard(&uiManager) : nullptr,
                 "game setup wizard");
        break;
    case Action::ExitGame:
        // The settings are saved before quitting is requested, so that changes made in this
        // session reach the disk.
        KorvanmereCore::Settings().SaveSettings();
        Application::Quit();
        break;
    case Action::BookReader:
        PushPersistent(T::BookReader, M::kmuiOpenBookReaderWindow);
        break;
    case Action::StartNewGameWizard:
        PushMade(UIWindowFactory::GetInstance(T::StartNewGameWizard, &uiManager), "StartNewGameWizard");
        break;
    case Action::PauseOptions:
        PushPersistent(T::PauseOptions, M::kmuiOpenPauseOptionsDialog);
        break;
    case Action::CharacterSheet:
        PushPersistent(T::CharacterSheet, M::kmuiOpenCharacterSheetWindow);
        break;
    case Action::Inventory:
        PushPersistent(T::Inventory, M::kmuiOpenInventoryWindow);
        break;
    case Action::Controls:
        PushPersistent(T::Controls, M::kmuiOpenControlsWindow);
        break;
    case Action::JoystickControls:
        PushPersistent(T::JoystickControls, M::kmuiOpenJoystickControlsWindow);
        break;
    case Action::MouseControls:
        PushPersistent(T::CoreMouseControls, M::kmuiOpenMouseControlsWindow);
        break;
    case Action::TravelMap:
        TravelRequest();
        break;
    case Action::Rest:
        RestRequest();
        break;
    case Action::Transport:
        TransportRequest();
        break;
    case Action::Automap:
        AutomapRequest();
        break;
    case Action::QuestJournal:
    case Action::Notebook:
        // Both messages open the same journal window, so its mode is set before every opening,
        // true for the notebook and false for the quests; otherwise it would show what was used
        // last. The null window is skipped here and logged by PushPersistent.
        if (std::shared_ptr<IUserInterfaceWindow> journal = GetPersistentWindow(T::QuestJournal);
            journal && UIServices::SetJournalDisplayMode)
            UIServices::SetJournalDisplayMode(*journal, found->second == Action::Notebook);
        // The key is a view of a whole null-terminated constant, which is why its data can serve
        // as a C string. It names the message that really came, journal or notebook.
        PushPersistent(T::QuestJournal, found->first.data());
        break;
    case Action::PlayerHistory:
        PushPersistent(T::PlayerHistory, M::kmuiOpenPlayerHistoryWindow);
        break;
    case Action::SpellBook:
        SpellBookRequest();
        break;
    case Action::SpellMaker:
        PushPersistent(T::SpellMaker, M::kmuiOpenSpellMakerWindow);
        break;
    case Action::ItemMaker:
        PushPersistent(T::ItemMaker, M::kmuiOpenItemMakerWindow);
        break;
    case Action::PotionMaker:
        PushPersistent(T::PotionMaker, M::kmuiOpenPotionMakerWindow);
        break;
    case Action::UseMagicItem:
        UseMagicItemRequest();
        break;
    case Action::StatusInfo:
        DisplayStatusInfo();
        break;
    case Action::Court:
        PushPersistent(T::Court, M::kmuiOpenCourtWindow);
        break;
    case Action::DemoClassQuestions:
        PushMade(UIServices::CreateDemoClassQuestions ? UIServices::CreateDemoClassQuestions(&uiManager) : nullptr,
                 "DemoClassQuestions");
        break;
    }
}

// Does nothing until the core exists and its path is validated. The start window is pushed first
// and the movie over it, so the start window is there beneath when the movie ends or cannot be
// made. An empty name or disabled videos leave just the start window.
void KorvanmereUI::InitGame(const std::string& video)
{
    const KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    if (!core || !core->IsPathValidated())
        return;
    PushMade(UIWindowFactory::GetInstance(UIWindowType::Start, &uiManager), "Start");
    if (video.empty() || !enableVideos)
        return;
    // std::any is read back by exact type, so the cast to the interface pointer matters: without
    // it the argument would hold a pointer to the concrete manager and a reader asking for
    // IUserInterfaceManager would fail. The order is manager, then movie name.
    UIWindowArgs args{std::any(static_cast<IUserInterfaceManager*>(&uiManager)), std::any(video)};
    try
    {
        PushMade(UIWindowFactory::GetInstanceWithArgs(UIWindowType::VidPlayer, args), "VidPlayer");
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("The movie {0} cannot play: {1}", video, error.what()));
    }
}

// True means that an offer was given and the request that asked should stop. Travel and rest both
// call it after their first refusals, so that a refused request does not use it up.
bool KorvanmereUI::GiveOffer() { return Answer(UIServices::GivePendingOffer, false); }

// Checks run from the most basic refusal to the most special, and the first that applies ends the
// request. Indoors gives a HUD text; enemies and sunlight give a message box; a pending offer or a
// racial refusal ends it with no text from here.
void KorvanmereUI::TravelRequest()
{
    if (PlayerInside())
    {
        AddHUDText(Localized("cannotTravelIndoors"));
        return;
    }
    if (EnemiesNearby(false))
    {
        MessageBox(Localized("cannotTravelWithEnemiesNearby"));
        return;
    }
    if (GiveOffer())
        return;
    // Needs both the sunlight hook and daytime on the world clock. Without a core there is no
    // clock to ask, and the check is passed over.
    if (Answer(UIServices::PlayerTakesSunlightDamage, false) && KorvanmereCore::HasInstance() &&
        KorvanmereCore::Instance()->WorldTime().Now().IsDay())
    {
        MessageBox(Localized("sunlightDamageFastTravelDay"));
        return;
    }
    if (!Answer(UIServices::RacialOverrideAllowsFastTravel, true))
        return;
    PushPersistent(UIWindowType::TravelMap, KorvanmereUIMessages::kmuiOpenTravelMapWindow);
}

// Enemies end the request first, and the alert is raised along with the message. Otherwise the
// player must be on the ground and not swimming, and the game may still object. Paths that fail
// without a text of their own reach the general message at the end.
void KorvanmereUI::RestRequest()
{
    if (EnemiesNearby(true))
    {
        if (UIServices::SetEnemyAlert)
            UIServices::SetEnemyAlert(true);
        MessageBox(restEnemiesNearbyText);
        return;
    }
    if (!Answer(UIServices::PlayerIsSwimming, false) && Answer(UIServices::StartRestGroundedCheck, true))
    {
        GameManager* game = Game();
        // Three outcomes: no value means rest is allowed, a text is shown as the reason, and an
        // empty text forbids rest without a reason and falls through to the general message.
        // Testing only for emptiness would mix up the first and the last.
        const std::optional<std::string> prevented = game ? game->GetPreventedRestMessage() : std::nullopt;
        if (!prevented)
        {
            if (GiveOffer())
                return;
            if (!Answer(UIServices::RacialOverrideAllowsRest, true))
                return;
            // The second argument must be a bool inside the std::any, since a reader asking for
            // another type would fail.
            UIWindowArgs args{std::any(static_cast<IUserInterfaceManager*>(&uiManager)), std::any(false)};
            try
            {
                PushMade(UIWindowFactory::GetInstanceWithArgs(UIWindowType::Rest, args), "Rest");
            }
            catch (const std::exception& error)
            {
                Log::Error(std::string("The rest window cannot open: ") + error.what());
            }
            return;
        }
        if (!prevented->empty())
        {
            MessageBox(*prevented);
            return;
        }
    }
    MessageBox(restNotPossibleText);
}

// Indoors is explained to the player, but a request made in the air, or with no game or
// controller, is ignored without a word.
void KorvanmereUI::TransportRequest()
{
    if (PlayerInside())
    {
        AddHUDText(Localized("cannotChangeTransportationIndoors"));
        return;
    }
    GameManager* game = Game();
    const CharacterController* controller = game ? game->PlayerController() : nullptr;
    if (controller && controller->isGrounded())
        PushMade(UIWindowFactory::GetInstance(UIWindowType::Transport, &uiManager), "Transport");
}

// Chooses the interior or exterior map by where the player is. Outside, the map opens only if the
// player's map pixel has a location; in open country the request ends silently. These checks come
// before PauseGame, so a request they turn down does not touch the pause state.
void KorvanmereUI::AutomapRequest()
{
    GameManager* game = Game();
    if (!game)
        return;
    if (game->IsPlayerInside())
    {
        game->PauseGame(true, false);
        PushPersistent(UIWindowType::Automap, KorvanmereUIMessages::kmuiOpenAutomap);
        return;
    }
    const PlayerGPS* gps = game->PlayerGPS();
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!gps || !reader)
        return;
    const KMPosition pixel = gps->CurrentMapPixel();
    if (!reader->HasLocation(pixel.X, pixel.Y))
        return;
    game->PauseGame(true, false);
    PushPersistent(UIWindowType::ExteriorAutomap, KorvanmereUIMessages::kmuiOpenAutomap);
}

// A cast animation in progress swallows the request without a message. An unset spellbook hook
// counts as having no book.
void KorvanmereUI::SpellBookRequest()
{
    if (Answer(UIServices::IsPlayingCastAnimation, false))
        return;
    if (!Answer(UIServices::PlayerHasSpellbook, false))
    {
        AddHUDText(Localized("noSpellbook"));
        return;
    }
    PushPersistent(UIWindowType::SpellBook, KorvanmereUIMessages::kmuiOpenSpellBookWindow);
}

void KorvanmereUI::UseMagicItemRequest()
{
    // The hook runs at every request, before the window opens, so the count is current. An unset
    // hook gives 0 and is reported like an empty list.
    const int32_t count = UIServices::UpdateUsableMagicItems ? UIServices::UpdateUsableMagicItems() : 0;
    if (count <= 0)
    {
        AddHUDText(Localized("noItemToActivate"));
        return;
    }
    PushPersistent(UIWindowType::UseMagicItem, KorvanmereUIMessages::kmuiOpenUseMagicItemWindow);
}

// --------------------------------------------------------- status boxes

void KorvanmereUI::DisplayStatusInfo()
{
    const int32_t statusKey = InputManager::Instance()->GetBinding(InputManager::Actions::Status);
    auto boxA = std::make_shared<KorvanmereMessageBox>(&uiManager, uiManager.TopWindowPtr());
    boxA->ExtraProceedBinding = statusKey;
    boxA->SetTextTokens(RecordTokens(statusText), nullptr);

    std::shared_ptr<KorvanmereMessageBox> boxB = CreateHealthStatusBox(boxA);
    boxB->ExtraProceedBinding = statusKey;
    boxA->AddNextMessageBox(boxB);
    StackStatusBoxes(*boxA, *boxB);
    boxA->Show();
}

// Joins the messages of all diseases and then of poison into one text, or uses the healthy record
// when there are none. With two diseases and a poison the result is the first message with the
// second and then the poison text appended. The box is returned without being shown, so the caller
// can chain or place it.
std::shared_ptr<KorvanmereMessageBox> KorvanmereUI::CreateHealthStatusBox(
    std::shared_ptr<IUserInterfaceWindow> previous)
{
    auto box = std::make_shared<KorvanmereMessageBox>(&uiManager, std::move(previous));
    box->ClickAnywhereToClose = true;

    std::vector<TextFile::Token> tokens;
    bool collected = false;
    if (UIServices::ContractedDiseaseMessages)
        for (const std::vector<TextFile::Token>& message : UIServices::ContractedDiseaseMessages())
        {
            // The first message is taken as it is, because appending to the empty list could put a
            // separator before it.
            tokens = collected ? TextFile::AppendTokens(tokens, message, true) : message;
            collected = true;
        }
    if (Answer(UIServices::HasActivePoison, false))
    {
        const std::vector<TextFile::Token> poison = RecordTokens(poisonedText);
        tokens = collected ? TextFile::AppendTokens(tokens, poison, true) : poison;
        collected = true;
    }
    // The decision rests on collected, not on whether tokens is empty: a disease or poison whose
    // text came out empty still keeps the player from being called healthy.
    box->SetTextTokens(collected ? tokens : RecordTokens(healthyText), nullptr);
    return box;
}

} // namespace km
