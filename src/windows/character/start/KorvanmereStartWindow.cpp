/*
 * Runs the start menu, with buttons for loading a game, starting a new one and quitting.
 * MakeButton ties each button to a member function and to its own key flag, so mouse and keyboard
 * end in the same action. ProcessMessages leads to these actions as well, from messages held by
 * the UI manager. Loading and starting push another window over this one, and Update shows the
 * cursor and reports a failed start when the menu is updated again.
 */
#include "windows/character/start/KorvanmereStartWindow.h"

#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "ui/elements/Button.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"

#include <any>
#include <stdexcept>

namespace km {

KorvanmereStartWindow::KorvanmereStartWindow(IUserInterfaceManager* manager) : KorvanmereBaseWindow(manager, 320, 200)
{
}

KorvanmereStartWindow::~KorvanmereStartWindow() = default;

// The event is created on first use and shared by all start windows, so handlers can be added
// before any such window exists.
Event<>& KorvanmereStartWindow::OnStartFirstVisible()
{
    static Event<> event;
    return event;
}

// Removes the handlers only; a window that has already raised the event will not raise it again.
void KorvanmereStartWindow::ResetStatics() { OnStartFirstVisible().Clear(); }

void KorvanmereStartWindow::Setup()
{
    if (IsSetup())
        return;
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName, TextureFormat::ARGB32, true);
    if (!nativeTexture)
        throw std::runtime_error("KorvanmereStartWindow: Could not load native texture.");
    nativePanel->SetBackgroundTexture(nativeTexture);

    using Buttons = KorvanmereShortcut::Buttons;
    using W = KorvanmereStartWindow;
    // Each button gets its own flag, so a key pressed for one button cannot complete the action of
    // another.
    loadGameButton = MakeButton(Rect(72.0f, 45.0f, 147.0f, 15.0f), loadGameMessage, &W::LoadGame,
                                &W::isLoadGameDeferred, static_cast<int32_t>(Buttons::MainMenuLoad));
    newGameButton = MakeButton(Rect(72.0f, 99.0f, 147.0f, 15.0f), newGameMessage, &W::StartNewGame,
                               &W::isNewGameDeferred, static_cast<int32_t>(Buttons::MainMenuStart));
    exitButton = MakeButton(Rect(125.0f, 145.0f, 41.0f, 15.0f), exitGameMessage, &W::ExitGame,
                            &W::isExitGameDeferred, static_cast<int32_t>(Buttons::MainMenuExit));
    SetIsSetup(true);
}

std::shared_ptr<Button> KorvanmereStartWindow::MakeButton(const Rect& rect, const char* message,
                                                          void (KorvanmereStartWindow::*action)(),
                                                          bool KorvanmereStartWindow::*deferred, int32_t shortcut)
{
    std::shared_ptr<Button> button =
        KorvanmereUI::AddButton(Vector2(rect.x, rect.y), Vector2(rect.width, rect.height), message, nativePanel.get());
    button->OnMouseClick.Add([this, action](BaseScreenComponent*, Vector2) { (this->*action)(); }).Release();
    button->SetHotkey(KorvanmereShortcut::GetBinding(static_cast<KorvanmereShortcut::Buttons>(shortcut)));
    // The action on the release of a key that went down here.
    button->OnKeyboardEvent.Add([this, action, deferred](BaseScreenComponent*, const GuiEvent& event) {
        // A release counts only after a press seen by this button. A key that was already down
        // when the menu appeared therefore does nothing when it is let go.
        if (event.type == GuiEventType::KeyDown)
            this->*deferred = true;
        else if (event.type == GuiEventType::KeyUp && this->*deferred)
        {
            // Cleared before the action runs, so the flag is already down if the action opens
            // another window or throws.
            this->*deferred = false;
            (this->*action)();
        }
    }).Release();
    return button;
}

void KorvanmereStartWindow::LoadGame()
{
    // The arguments are matched by position and exact type. The empty window pointer is therefore
    // spelled out as a shared_ptr, since std::any would store a bare nullptr as a different type.
    UIWindowArgs args{std::any(uiManager), std::any(KorvanmereCoreSaveGameWindow::Modes::LoadGame),
                      std::any(std::shared_ptr<IUserInterfaceWindow>()), std::any(true)};
    // A save window that cannot be built or pushed is logged, and the player stays on the menu.
    try
    {
        if (std::shared_ptr<IUserInterfaceWindow> window =
                UIWindowFactory::GetInstanceWithArgs(UIWindowType::CoreSaveGame, args))
            uiManager->PushWindow(std::move(window));
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("The save window cannot open: ") + error.what());
    }
}

void KorvanmereStartWindow::StartNewGame()
{
    // A null wizard is ignored. Unlike LoadGame, nothing is caught here, so an exception goes on
    // to the caller.
    if (std::shared_ptr<IUserInterfaceWindow> wizard =
            UIWindowFactory::GetInstance(UIWindowType::StartNewGameWizard, uiManager))
        uiManager->PushWindow(std::move(wizard));
}

void KorvanmereStartWindow::ExitGame() { Application::Quit(); }

void KorvanmereStartWindow::ProcessMessages()
{
    KorvanmereBaseWindow::ProcessMessages();
    // Messages are read only while this window is on top, so those meant for a window above it are
    // left alone. An unknown text falls through without effect.
    if (!uiManager || uiManager->TopWindow() != this || uiManager->MessageCount() == 0)
        return;
    const std::string message = uiManager->GetMessage();
    if (message == loadGameMessage)
        LoadGame();
    else if (message == newGameMessage)
        StartNewGame();
    else if (message == exitGameMessage)
        ExitGame();
}

void KorvanmereStartWindow::Update()
{
    KorvanmereBaseWindow::Update();
    // Repeated at every update, because starting a classic save hides the cursor and the menu
    // needs it back if that start fails.
    if (InputManager::HasInstance())
        InputManager::Instance()->SetCursorVisible(true);
    // Back on top after a start that failed (a classic save that cannot be
    // read): the player is told why, over the menu.
    if (GameManager::HasInstance())
        if (StartGameBehaviour* start = GameManager::Instance()->StartGameBehaviour())
            if (const std::string failure = start->TakeStartFailure(); !failure.empty())
                KorvanmereUI::MessageBox(failure, true);
}

void KorvanmereStartWindow::Draw()
{
    KorvanmereBaseWindow::Draw();
    if (oneTime)
        return;
    timer += Time::realtimeSinceStartup();
    if (timer > 100.0f)
    {
        // Set before the handlers run, so a draw caused by one of them cannot raise the event a
        // second time. The flag belongs to the window, so each instance raises it at most once.
        oneTime = true;
        OnStartFirstVisible().Raise();
    }
}

} // namespace km
