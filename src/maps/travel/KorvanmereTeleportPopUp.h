#pragma once

#include "classic_data/images/KMPosition.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>
#include <string>

namespace km {

class Button;
class KorvanmereTravelMapWindow;
class Panel;
class TextLabel;

// Asks whether to teleport to the location chosen on the travel map in
// teleport mode; Yes moves the player there at once (no time passes, no
// gold is taken, no fast-travel event), No leaves the map open. Made by the
// map for every destination (window type TeleportPopUp). Main thread only.
class KorvanmereTeleportPopUp : public KorvanmerePopupWindow
{
public:
    KorvanmereTeleportPopUp(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous,
                            std::shared_ptr<IUserInterfaceWindow> travelWindow);
    ~KorvanmereTeleportPopUp() override;

    static constexpr const char* baseTextureName = "TELE00I0.IMG";

    KMPosition DestinationPos;
    std::string DestinationName;

    KorvanmereTravelMapWindow* TravelWindow() const;
    Button* YesButton() const { return yesButton.get(); }
    Button* NoButton() const { return noButton.get(); }
    TextLabel* DestinationLabel() const { return destinationLabel.get(); }

    void OnPush() override;
    // Yes: the fade, out of any building, the teleport, then both windows close.
    void TeleportAway();

protected:
    void Setup() override;

    std::weak_ptr<IUserInterfaceWindow> travelWindow;
    bool isCloseWindowDeferred = false;
    bool isTeleportAwayDeferred = false;
    std::shared_ptr<Panel> mainPanel, destinationPanel;
    std::shared_ptr<TextLabel> destinationLabel;
    std::shared_ptr<Button> yesButton, noButton;
};

} // namespace km
