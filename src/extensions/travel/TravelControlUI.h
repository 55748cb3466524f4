#pragma once

#include "engine/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Button;
class Panel;
class TextLabel;
class Texture2D;
class UpDownSpinner;

// The travel control overlay: a 320 x 27 bar across the top of the native
// screen with the destination, the time-acceleration spinner and the map,
// camp and exit buttons, a message line below it, and over the game view the
// HUD's vitals and compass and the junction map. It holds the acceleration
// factor within its limits and reports the user's choices through its events
// (OnTimeAccelerationChanged, OnClose: interrupt keeping the destination,
// OnCancel: forget it); it does not move the player. It never pauses the
// game. Main thread only.
class TravelControlUI : public KorvanmerePopupWindow
{
public:
    static constexpr const char* baseTextureName = "TOcontrolUI.png";
    static constexpr Rect destPanelRect{5, 14, 152, 7};
    static constexpr Rect mapButtonRect{183, 3, 45, 21};
    static constexpr Rect campButtonRect{230, 3, 45, 21};
    static constexpr Rect exitButtonRect{279, 3, 38, 21};
    static constexpr Vector2 timeAccelPos{163, 4};
    static constexpr Vector2 baseSize{320, 27};

    // `accelerationLimit` is rounded down to a multiple of 5 (a limit below
    // 5 stays as it is, at least 1; half limit: limit / 10 x 5);
    // `junctionMapPanel` may be none.
    TravelControlUI(IUserInterfaceManager* uiManager, int32_t defaultStartingAccel, int32_t accelerationLimit,
                    std::shared_ptr<Panel> junctionMapPanel = nullptr);
    ~TravelControlUI() override;

    static std::string TipMap();
    static std::string TipCamp();

    void SetDestinationName(const std::string& name);
    const std::string& DestinationText() const { return destinationText; }
    // The half limit when HalfLimit is set, else the limit. Never below 1:
    // a limit below 5 rounds to 0, which would leave no factor at all.
    int32_t GetAccelerationLimit() const;
    // Only once set up: shows the message for three seconds of real time.
    void ShowMessage(const std::string& message);
    const std::string& MessageText() const { return messageText; }
    uint32_t MessageTimer() const { return messageTimer; }

    int32_t TimeAcceleration() const { return timeAcceleration; }
    void SetTimeAcceleration(int32_t value) { timeAcceleration = value; }
    bool HalfLimit() const { return halfLimit; }
    void SetHalfLimit(bool value) { halfLimit = value; }
    bool IsShowing() const { return isShowing; }
    int32_t AccelLimit() const { return accelLimit; }
    int32_t HalfAccelLimit() const { return halfAccelLimit; }

    // The spinner's arrows: the step rules, then OnTimeAccelerationChanged.
    void Faster();
    void Slower();

    Event<int32_t>& OnTimeAccelerationChanged() { return onTimeAccelerationChanged; }

    void Update() override;
    void Draw() override;
    void OnPush() override;
    void OnPop() override;
    void OnReturn() override;

protected:
    void Setup() override;

private:
    void RaiseTimeAccelerationChanged();

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Panel> destPanel;
    std::shared_ptr<TextLabel> destinationLabel;
    std::shared_ptr<TextLabel> messageLabel;
    std::shared_ptr<UpDownSpinner> timeAccelSpinner;
    std::shared_ptr<Button> mapButton;
    std::shared_ptr<Button> campButton;
    std::shared_ptr<Button> exitButton;
    std::shared_ptr<Texture2D> baseTexture;
    std::shared_ptr<Panel> junctionMapPanel;
    std::string destinationText;
    std::string messageText;
    int32_t accelLimit = 0;
    int32_t halfAccelLimit = 0;
    uint32_t messageTimer = 0;
    bool isShowing = false;
    int32_t timeAcceleration = 1;
    bool halfLimit = false;
    Event<int32_t> onTimeAccelerationChanged;
};

} // namespace km
