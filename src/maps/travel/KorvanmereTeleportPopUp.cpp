/*
 * Shows the chosen destination with a Yes and a No button and carries out the teleport. The map
 * fills in the destination fields before the window is shown; Setup builds the controls from them
 * and OnPush refreshes the label. Both buttons act at once on a click but on the key's release for
 * a shortcut. TeleportAway then fades out, leaves any interior, moves the player, closes the
 * windows and fades back in.
 */
#include "maps/travel/KorvanmereTeleportPopUp.h"

#include "core/game/GameManager.h"
#include "engine/render/Texture2D.h"
#include "engine/gui/GuiEvent.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

// The map is held weakly, so this pop-up does not keep it alive.
KorvanmereTeleportPopUp::KorvanmereTeleportPopUp(IUserInterfaceManager* manager,
                                                 std::shared_ptr<IUserInterfaceWindow> previous,
                                                 std::shared_ptr<IUserInterfaceWindow> travelMap)
    : KorvanmerePopupWindow(manager, std::move(previous)), travelWindow(travelMap)
{
}

KorvanmereTeleportPopUp::~KorvanmereTeleportPopUp() = default;

// Gives null when the map is gone or is of another type. The pointer does not own the window, so
// it should not be stored.
KorvanmereTravelMapWindow* KorvanmereTeleportPopUp::TravelWindow() const
{
    return dynamic_cast<KorvanmereTravelMapWindow*>(travelWindow.lock().get());
}

void KorvanmereTeleportPopUp::Setup()
{
    mainPanel = KorvanmereUI::AddPanel(Rect(0, 50, 171, 57), NativePanel());
    mainPanel->SetBackgroundTexture(ImageReader::GetTexture(baseTextureName));
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    destinationPanel = KorvanmereUI::AddPanel(Rect(5, 15, 161, 8), mainPanel.get());
    destinationLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(1, 1), destinationPanel.get());
    destinationLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    destinationLabel->SetText(DestinationName);

    using B = KorvanmereShortcut::Buttons;
    yesButton = KorvanmereUI::AddButton(Rect(4, 38, 52, 15), mainPanel.get());
    yesButton->SetHotkey(KorvanmereShortcut::GetBinding(B::Yes));
    yesButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { TeleportAway(); });
    // The key press only arms the flag and the release acts. A release whose press this button
    // never saw, such as that of a key held since before the window opened, does nothing.
    yesButton->OnKeyboardEvent.AddHandler([this](BaseScreenComponent*, const GuiEvent& e) {
        if (e.type == GuiEventType::KeyDown)
            isTeleportAwayDeferred = true;
        else if (e.type == GuiEventType::KeyUp && isTeleportAwayDeferred)
        {
            // Cleared before the call, which closes this window, so that one press cannot teleport
            // twice.
            isTeleportAwayDeferred = false;
            TeleportAway();
        }
    });
    noButton = KorvanmereUI::AddButton(Rect(115, 38, 52, 15), mainPanel.get());
    noButton->SetHotkey(KorvanmereShortcut::GetBinding(B::No));
    noButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { CloseWindow(); });
    noButton->OnKeyboardEvent.AddHandler([this](BaseScreenComponent*, const GuiEvent& e) {
        if (e.type == GuiEventType::KeyDown)
            isCloseWindowDeferred = true;
        else if (e.type == GuiEventType::KeyUp && isCloseWindowDeferred)
        {
            isCloseWindowDeferred = false;
            CloseWindow();
        }
    });
}

void KorvanmereTeleportPopUp::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // The label is null until Setup has run, and Setup sets the text itself.
    if (destinationLabel)
        destinationLabel->SetText(DestinationName);
}

// Each manager may be absent: its step is then skipped, and the windows still close.
void KorvanmereTeleportPopUp::TeleportAway()
{
    KorvanmereUI* ui = KorvanmereUI::Current();
    if (ui && ui->FadeBehaviour())
        ui->FadeBehaviour()->SmashHUDToBlack();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // The player leaves the building or dungeon first, so that the move to new coordinates starts
    // from the exterior.
    if (PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr; enterExit && enterExit->IsPlayerInside())
    {
        if (enterExit->IsPlayerInsideDungeon())
            enterExit->TransitionDungeonExteriorImmediate();
        else
            enterExit->TransitionExterior(false);
    }
    if (StreamingWorld* world = game ? game->StreamingWorld() : nullptr)
        world->TeleportToCoordinates(DestinationPos.X, DestinationPos.Y, RepositionMethods::RandomStartMarker);
    // Locked before anything is popped, so the map stays alive until this method ends.
    const std::shared_ptr<IUserInterfaceWindow> map = travelWindow.lock();
    PopWindow();
    if (KorvanmereTravelMapWindow* travelMap = dynamic_cast<KorvanmereTravelMapWindow*>(map.get()))
    {
        if (travelMap->RegionSelected())
            travelMap->CloseRegionPanel();
        else
            travelMap->CloseWindow();
    }
    CloseWindow();
    // Uses the same ui as the fade to black above; without this step the HUD would stay black.
    if (ui && ui->FadeBehaviour())
        ui->FadeBehaviour()->FadeHUDFromBlack(0.5f);
}

} // namespace km
