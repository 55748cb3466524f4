/*
 * Runs the travel overlay: it steps the time-acceleration factor and turns clicks and keys into
 * closing, cancelling or a factor change. Setup builds the widgets from values already held in
 * fields, so a destination name or factor set earlier still shows up. A spinner click goes through
 * Faster or Slower to RaiseTimeAccelerationChanged, which refreshes the spinner and then tells the
 * listeners. Update keeps the spinner in step with the field, expires the message and closes the
 * overlay on the back button. OnPush brings the factor back within the limit each time the overlay
 * is shown.
 */
#include "extensions/travel/TravelControlUI.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "player/HotkeySequence.h"
#include "player/InputManager.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/UpDownSpinner.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {
namespace {

// A key without modifiers, acting on its release.
HotkeySequence PlainKey(char letter)
{
    return HotkeySequence(static_cast<int32_t>(letter), HotkeySequence::KeyModifiers::None);
}

// Gives a button one action for both mouse and hotkey. Each handler holds its own copy of the
// action, and other keyboard event types are ignored, so a press followed by its release acts
// once.
void OnClickOrKeyUp(Button& button, const std::function<void()>& act)
{
    button.OnMouseClick.AddHandler([act](BaseScreenComponent*, Vector2) { act(); });
    button.OnKeyboardEvent.AddHandler([act](BaseScreenComponent*, const GuiEvent& e) {
        if (e.type == GuiEventType::KeyUp)
            act();
    });
}

} // namespace

// A limit of 37 gives 35 and a half limit of 15; a limit of 7 gives 5 and a half limit of 0, which
// GetAccelerationLimit raises to 1. The starting factor is stored as given and is clamped in
// OnPush.
TravelControlUI::TravelControlUI(IUserInterfaceManager* uiManager, int32_t defaultStartingAccel,
                                 int32_t accelerationLimit, std::shared_ptr<Panel> junctionMapPanel)
    : KorvanmerePopupWindow(uiManager, nullptr, 320, 200), junctionMapPanel(std::move(junctionMapPanel)),
      // A limit below 5 would round to 0: it is kept as it is (at least 1).
      accelLimit(accelerationLimit < 5 ? std::max(accelerationLimit, 1) : accelerationLimit / 5 * 5),
      halfAccelLimit(accelerationLimit / 10 * 5),
      timeAcceleration(defaultStartingAccel)
{
    ParentPanel()->SetBackgroundColor(Color::clear());
    SetPauseWhileOpen(false);
    // The back control closes the overlay (interrupting travel), it does not cancel it.
    SetAllowCancel(false);
}

TravelControlUI::~TravelControlUI() = default;

std::string TravelControlUI::TipMap()
{
    return TravelOptionsMod::Localize("TipMap");
}

std::string TravelControlUI::TipCamp()
{
    return TravelOptionsMod::Localize("TipCamp");
}

void TravelControlUI::SetDestinationName(const std::string& name)
{
    destinationText = name;
    // Before Setup there is no label yet; the stored text is what Setup puts on it.
    if (destinationLabel)
        destinationLabel->SetText(name);
}

int32_t TravelControlUI::GetAccelerationLimit() const
{
    return std::max(1, halfLimit ? halfAccelLimit : accelLimit);
}

void TravelControlUI::ShowMessage(const std::string& message)
{
    if (!IsSetup())
        return;
    messageText = message;
    messageLabel->SetText(message);
    // The expiry is kept in whole seconds: a message shown at 10.7 gets 13 and goes on the first
    // Update after 13.0. Adding 3 also keeps the value off 0, which stands for no message.
    messageTimer = static_cast<uint32_t>(Time::realtimeSinceStartup()) + 3;
}

// Steps by 1 up to 5, then by 5: 4, 5, 10, 15. The last step is cut to the limit, and a factor
// already above it, as after SetHalfLimit(true), drops to it: 20 becomes 10 when the half limit is
// 10. Below 5 the inner max keeps a factor over a small limit where it is.
void TravelControlUI::Faster()
{
    // Below 5 the step is 1; the limit only matters there when it is below 5.
    if (timeAcceleration < 5)
        timeAcceleration = std::min(timeAcceleration + 1, std::max(timeAcceleration, GetAccelerationLimit()));
    else
        timeAcceleration = std::min(timeAcceleration + 5, GetAccelerationLimit());
    RaiseTimeAccelerationChanged();
}

// The step of 5 applies above 5 only, so 10 goes to 5 and 5 to 4. A factor off the multiples of 5
// stays off them: 12, 7, 2, 1. The result cannot fall below 1.
void TravelControlUI::Slower()
{
    if (timeAcceleration > 5)
        timeAcceleration -= 5;
    else
        timeAcceleration = std::max(timeAcceleration - 1, 1);
    RaiseTimeAccelerationChanged();
}

// Listeners are told even when the step changed nothing, for instance at the limit.
void TravelControlUI::RaiseTimeAccelerationChanged()
{
    if (timeAccelSpinner)
        timeAccelSpinner->SetValue(timeAcceleration);
    onTimeAccelerationChanged.Raise(timeAcceleration);
}

void TravelControlUI::Setup()
{
    // A missing image is only logged: the bar is still built and works, just without its
    // background.
    if (!TextureReplacement::TryImportImage(baseTextureName, true, baseTexture))
        Log::Error("TravelOptions: Unable to load the base UI image.");

    mainPanel = KorvanmereUI::AddPanel(Rect(Vector2(0, 0), baseSize), NativePanel());
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Top);
    if (baseTexture)
        mainPanel->SetBackgroundTexture(baseTexture);

    timeAccelSpinner = UpDownSpinner::Create(Rect(timeAccelPos, Vector2(15, 20)), Rect(0, 0, 15, 7), Rect(0, 13, 15, 7),
                                             Rect(0, 7, 15, 6), timeAcceleration, nullptr, mainPanel.get());
    timeAccelSpinner->OnUpButtonClicked.AddHandler([this] { Faster(); });
    timeAccelSpinner->OnDownButtonClicked.AddHandler([this] { Slower(); });

    destPanel = KorvanmereUI::AddPanel(destPanelRect, mainPanel.get());
    destinationLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0, 0), destinationText,
                                                  destPanel.get());
    destinationLabel->SetHorizontalAlignment(HorizontalAlignment::Center);

    // This label hangs on the native panel, not on the bar, because y 32 lies below the bar's
    // height of 27.
    messageLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0, 32), "", NativePanel());
    messageLabel->SetHorizontalAlignment(HorizontalAlignment::Center);

    mapButton = KorvanmereUI::AddButton(mapButtonRect, mainPanel.get());
    mapButton->SetHotkey(PlainKey('m'));
    mapButton->SetToolTip(DefaultToolTip());
    mapButton->SetToolTipText(TipMap());
    OnClickOrKeyUp(*mapButton, [] { KorvanmereUI::PostMessage("kmuiOpenTravelMapWindow"); });

    campButton = KorvanmereUI::AddButton(campButtonRect, mainPanel.get());
    campButton->SetHotkey(PlainKey('c'));
    campButton->SetToolTip(DefaultToolTip());
    campButton->SetToolTipText(TipCamp());
    // Takes the same way out as the back button in Update, so listeners get a close and not a
    // cancel.
    OnClickOrKeyUp(*campButton, [this] { CloseWindow(); });

    exitButton = KorvanmereUI::AddButton(exitButtonRect, mainPanel.get());
    exitButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::TravelExit));
    OnClickOrKeyUp(*exitButton, [this] { CancelWindow(); });
}

void TravelControlUI::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    isShowing = true;
    // The half limit may have changed since the last showing. No event is raised here, so a
    // listener that needs the clamped factor must read TimeAcceleration().
    timeAcceleration = std::clamp(timeAcceleration, 1, GetAccelerationLimit());
}

void TravelControlUI::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    isShowing = false;
}

void TravelControlUI::OnReturn()
{
    KorvanmerePopupWindow::OnReturn();
    // The window above (the travel map) may have paused the game.
    if (GameManager::HasInstance())
        GameManager::Instance()->PauseGame(false);
}

void TravelControlUI::Update()
{
    KorvanmerePopupWindow::Update();
    // SetTimeAcceleration writes the field alone; this is where such a change reaches the spinner.
    if (timeAccelSpinner)
        timeAccelSpinner->SetValue(timeAcceleration);
    if (messageTimer != 0 && Time::realtimeSinceStartup() > static_cast<float>(messageTimer))
    {
        messageText.clear();
        if (messageLabel)
            messageLabel->SetText("");
        messageTimer = 0;
    }
    if (InputManager::HasInstance() && InputManager::Instance()->GetBackButtonUp())
        CloseWindow();
}

void TravelControlUI::Draw()
{
    KorvanmerePopupWindow::Draw();
    // Drawn after the base so that the junction map and the HUD parts lie over the overlay's own
    // panels.
    if (junctionMapPanel)
        junctionMapPanel->Draw();
    KorvanmereUI* ui = KorvanmereUI::Current();
    if (auto* hud = ui ? dynamic_cast<KorvanmereHUD*>(ui->KorvanmereHUD()) : nullptr)
    {
        if (hud->HUDVitals())
            hud->HUDVitals()->Draw();
        if (hud->HUDCompass())
            hud->HUDCompass()->Draw();
    }
}

} // namespace km
