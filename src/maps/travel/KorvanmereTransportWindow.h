#pragma once

#include "engine/math/Vector2.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>

namespace km {

class Button;
class Panel;
class Texture2D;

// How the player moves in the exterior: on foot, on horse, with the cart or
// aboard the ship, offering only what the player has (read once, at set-up).
// An unavailable mode shows its greyed row and does nothing. Made anew for
// every opening (window type Transport). Main thread only.
class KorvanmereTransportWindow : public KorvanmerePopupWindow
{
public:
    explicit KorvanmereTransportWindow(IUserInterfaceManager* uiManager,
                                       std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereTransportWindow() override;

    static constexpr const char* baseTextureName = "MOVE00I0.IMG";
    static constexpr const char* disabledTextureName = "MOVE01I0.IMG";

    Button* FootButton() const { return footButton.get(); }
    Button* HorseButton() const { return horseButton.get(); }
    Button* CartButton() const { return cartButton.get(); }
    Button* ShipButton() const { return shipButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }

    void OnPush() override;
    void Update() override;

protected:
    void Setup() override;

    std::shared_ptr<Texture2D> baseTexture;
    Vector2 baseSize;
    std::shared_ptr<Texture2D> disabledTexture;
    int32_t toggleClosedBinding = 0;
    bool isCloseWindowDeferred = false;
    // The transport key went down while the window was open (the press
    // that opened it does not close it on its release).
    bool toggleKeyWentDown = false;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Button> footButton, horseButton, cartButton, shipButton, exitButton;
};

} // namespace km
