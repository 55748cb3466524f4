/*
 * Lets the player pick a transport mode from a row of buttons, applies it through the
 * TransportManager and closes. Setup asks once which modes are available and gives click and
 * shortcut handlers only to those. OnPush picks up the current transport key, and Update uses it
 * to close the window by the same key that opens it, or by the back button.
 */
#include "maps/travel/KorvanmereTransportWindow.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "player/transport/TransportManager.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

KorvanmereTransportWindow::KorvanmereTransportWindow(IUserInterfaceManager* manager,
                                                     std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
    // With cancelling by the base class turned off, Update itself closes the window on the back
    // button's release.
    SetAllowCancel(false);
}

KorvanmereTransportWindow::~KorvanmereTransportWindow() = default;

void KorvanmereTransportWindow::Setup()
{
    baseTexture = ImageReader::GetTexture(baseTextureName);
    // The panel takes its size from this texture, so nothing can be laid out without it. The
    // greyed texture is optional and is checked where it is used.
    if (!baseTexture)
        throw std::runtime_error("KorvanmereTransportWindow: Could not load native texture.");
    baseSize = Vector2(static_cast<float>(baseTexture->width()), static_cast<float>(baseTexture->height()));
    disabledTexture = ImageReader::GetTexture(disabledTextureName);
    ParentPanel()->SetBackgroundColor(Color::clear());
    mainPanel = KorvanmereUI::AddPanel(Rect(0, 50, baseSize.x, baseSize.y), NativePanel());
    mainPanel->SetBackgroundTexture(baseTexture);
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);

    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    TransportManager* transport = game ? game->TransportManager() : nullptr;
    using B = KorvanmereShortcut::Buttons;
    // Builds one row. A mode that is not offered returns early, without hotkey or handlers, so its
    // button is inert.
    const auto modeButton = [&](const Rect& rect, B shortcut, bool offered, const Rect& greyed,
                                TransportModes mode) {
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, mainPanel.get());
        if (!offered)
        {
            if (disabledTexture)
                button->SetBackgroundTexture(ImageReader::GetSubTexture(disabledTexture, greyed, KMSize(122, 36)));
            return button;
        }
        button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
        // Runs long after Setup has returned, so it captures the mode by value and looks up the
        // manager again. The window closes even when there is no manager to take the mode.
        const auto choose = [this, mode] {
            GameManager* current = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
            if (TransportManager* manager = current ? current->TransportManager() : nullptr)
                manager->SetTransportMode(mode);
            CloseWindow();
        };
        button->OnMouseClick.AddHandler([choose](BaseScreenComponent*, Vector2) { choose(); });
        // The shortcut acts on its release.
        button->OnKeyboardEvent.AddHandler([choose](BaseScreenComponent*, const GuiEvent& e) {
            if (e.type == GuiEventType::KeyUp)
                choose();
        });
        return button;
    };
    // Walking is offered in every case, so its empty greyed rectangle is never read.
    footButton = modeButton(Rect(5, 5, 120, 7), B::TransportFoot, true, Rect(), TransportModes::Foot);
    horseButton = modeButton(Rect(5, 14, 120, 7), B::TransportHorse, transport && transport->HasHorse(),
                             Rect(1, 10, 120, 7), TransportModes::Horse);
    cartButton = modeButton(Rect(5, 23, 120, 7), B::TransportCart, transport && transport->HasCart(),
                            Rect(1, 19, 120, 7), TransportModes::Cart);
    // ShipAvailiable returns a callable: the first call fetches it, the test makes sure it is set,
    // and the second pair of parentheses runs it.
    const bool shipOffered = transport && transport->ShipAvailiable() && transport->ShipAvailiable()();
    shipButton = modeButton(Rect(5, 32, 120, 7), B::TransportShip, shipOffered, Rect(1, 28, 120, 7),
                            TransportModes::Ship);
    exitButton = KorvanmereUI::AddButton(Rect(44, 42, 43, 15), mainPanel.get());
    exitButton->SetHotkey(KorvanmereShortcut::GetBinding(B::TransportExit));
    exitButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { CloseWindow(); });
    // Closing waits for the release of a key whose press was seen here; the click sound plays on
    // the press.
    exitButton->OnKeyboardEvent.AddHandler([this](BaseScreenComponent*, const GuiEvent& e) {
        if (e.type == GuiEventType::KeyDown)
        {
            if (KorvanmereUI* ui = KorvanmereUI::Current())
                ui->PlayOneShot(SoundClips::ButtonClick);
            isCloseWindowDeferred = true;
        }
        else if (e.type == GuiEventType::KeyUp && isCloseWindowDeferred)
        {
            isCloseWindowDeferred = false;
            CloseWindow();
        }
    });
}

// The binding is read on each push, so a key rebound since the last one is honoured. Without an
// InputManager it keeps its value, at first 0, which Update takes as no key.
void KorvanmereTransportWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::Transport);
    toggleKeyWentDown = false;
}

void KorvanmereTransportWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup() || !InputManager::HasInstance())
        return;
    const KorvanmereUI* root = KorvanmereUI::Current();
    // While a hotkey sequence is being handled, the raw keys are left alone, so one key does not
    // serve both a button and the closing.
    if (root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound)
        return;
    InputManager& input = *InputManager::Instance();
    // Say the key opens the window while held: its release finds the flag false and the window
    // stays. The next press sets the flag and that release closes it. The press is tested before
    // the release, so both in one frame also close it.
    if (toggleClosedBinding != 0 && input.GetKeyDown(toggleClosedBinding, true))
        toggleKeyWentDown = true;
    if ((toggleKeyWentDown && toggleClosedBinding != 0 && input.GetKeyUp(toggleClosedBinding, true)) ||
        input.GetBackButtonUp())
        CloseWindow();
}

} // namespace km
