/*
 * Runs the in-game overlay: it creates the HUD elements, switches, scales and places them each
 * frame, and answers the HUD shortcuts. The constructor and Setup attach the elements to
 * nativePanel or parentPanel. In Update, later steps overrule earlier ones: the Show switches are
 * applied first, then the large HUD turns off the elements it replaces, and the start-up gate
 * hides some until play begins. The base window updates after all of them.
 */
#include "ui/hud/KorvanmereHUD.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/time/Time.h"
#include "player/HotkeySequence.h"
#include "scene/retro/RetroRenderer.h"
#include "ui/elements/Panel.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/HUDActiveSpells.h"
#include "ui/hud/HUDBreathBar.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/HUDCrosshair.h"
#include "ui/hud/HUDFlickerController.h"
#include "ui/hud/HUDInteractionModeIcon.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDPlaceMarker.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace km {

namespace {

// Lets the icon setting match in any letter case, so "None" also hides the icon. The lambda takes
// unsigned char because std::tolower is undefined for negative char values other than EOF.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

HorizontalAlignment UndockedAlignment(int32_t setting)
{
    switch (setting)
    {
    case 1:
        return HorizontalAlignment::Left;
    case 3:
        return HorizontalAlignment::Right;
    default:
        // None shows centred too (on the element only).
        return HorizontalAlignment::Center;
    }
}

} // namespace

// Members are initialised in declaration order, not in the order of this list, so crosshair must
// be declared before interactionModeIcon, which takes its raw pointer. The Show switches copied
// from the settings are starting values; later frames read the members.
KorvanmereHUD::KorvanmereHUD(IUserInterfaceManager* manager)
    : KorvanmereBaseWindow(manager, defaultScreenWidth, defaultScreenHeight),
      popupText(std::make_shared<km::PopupText>()), midScreenTextLabel(std::make_shared<TextLabel>()),
      arrowCountTextLabel(std::make_shared<TextLabel>()), crosshair(std::make_shared<km::HUDCrosshair>()),
      vitals(std::make_shared<km::HUDVitals>()), breathBar(std::make_shared<km::HUDBreathBar>()),
      compass(std::make_shared<km::HUDCompass>()), flickerController(std::make_shared<km::HUDFlickerController>()),
      placeMarker(std::make_shared<HUDPlaceMarker>()), escortingFaces(std::make_shared<EscortingNPCFacePanel>()),
      questDebugger(std::make_shared<HUDQuestDebugger>()), activeSpells(std::make_shared<HUDActiveSpells>()),
      largeHUD(std::make_shared<HUDLarge>()),
      interactionModeIcon(std::make_shared<km::HUDInteractionModeIcon>(crosshair.get()))
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    ShowCrosshair = settings.Crosshair();
    ShowInteractionModeIcon = Lower(settings.InteractionModeIcon()) != "none";
    ShowArrowCount = settings.EnableArrowCounter();

    // The play view itself: pushing it does not pause the game.
    SetPauseWhileOpen(false);
    // Clear over the world: the surface of the screen fade and the near-death tint.
    parentPanel->SetBackgroundColor(Color::clear());
    for (const std::shared_ptr<BaseScreenComponent>& element :
         std::initializer_list<std::shared_ptr<BaseScreenComponent>>{largeHUD, crosshair, vitals, breathBar, compass,
                                                                      interactionModeIcon, flickerController})
        parentPanel->Components().Add(element);
}

KorvanmereHUD::~KorvanmereHUD() = default;

// Null without a UI root, and also when the root's HUD is null or of another type, since
// dynamic_cast gives null for both.
KorvanmereHUD* KorvanmereHUD::Current()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    return root ? dynamic_cast<KorvanmereHUD*>(root->KorvanmereHUD()) : nullptr;
}

Event<>& KorvanmereHUD::OnLargeHUDToggle()
{
    static Event<> event;
    return event;
}

void KorvanmereHUD::ResetStatics()
{
    OnLargeHUDToggle().Clear();
    VitalsChangeDetector::OnReset().Clear();
}

void KorvanmereHUD::RaiseOnLargeHUDToggleEvent() { OnLargeHUDToggle().Raise(); }

void KorvanmereHUD::Setup()
{
    const Vector2 nativeSize = nativePanel->Size();
    activeSpells->SetSize(nativeSize);
    activeSpells->SetHorizontalAlignment(HorizontalAlignment::Center);
    nativePanel->Components().Add(activeSpells);

    popupText->SetSize(nativeSize);
    nativePanel->Components().Add(popupText);

    midScreenTextLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    midScreenTextLabel->SetPosition(Vector2(0.0f, midScreenTextDefaultY));
    nativePanel->Components().Add(midScreenTextLabel);

    // From here on the elements hang on parentPanel instead of nativePanel, so the three
    // fixed-size overlays are each given an auto-size mode.
    placeMarker->SetSize(Vector2(640.0f, 400.0f));
    placeMarker->SetAutoSize(AutoSizeModes::ScaleFreely);
    parentPanel->Components().Add(placeMarker);

    escortingFaces->SetSize(nativeSize);
    escortingFaces->SetAutoSize(AutoSizeModes::ScaleToFit);
    parentPanel->Components().Add(escortingFaces);

    questDebugger->SetSize(Vector2(640.0f, 400.0f));
    questDebugger->SetAutoSize(AutoSizeModes::ScaleToFit);
    parentPanel->Components().Add(questDebugger);

    arrowCountTextLabel->SetTextColor(realArrowsColor);
    arrowCountTextLabel->SetShadowPosition(Vector2(0.0f, 0.0f));
    parentPanel->Components().Add(arrowCountTextLabel);
}

// Null just takes the current panel away. The old panel is removed before the member is
// overwritten, because that assignment may release the last reference to it.
void KorvanmereHUD::SetDebugPanel(std::shared_ptr<Panel> panel)
{
    if (debugPanel)
        parentPanel->Components().Remove(debugPanel.get());
    debugPanel = std::move(panel);
    if (debugPanel)
        parentPanel->Components().Add(debugPanel);
}

// A new message replaces the one showing and restarts its timer. It reaches the notebook hook,
// when registered, even if ShowMidScreenText hides the label.
void KorvanmereHUD::SetMidScreenText(const std::string& message, float delay)
{
    if (KorvanmereUI::Current() && KorvanmereUI::Current()->KorvanmereHUD() && KorvanmereCore::Settings().LargeHUD())
    {
        // Above the large HUD.
        const float free = static_cast<float>(AScreen::height() - largeHUD->ScreenHeight());
        // Dividing by the label's scale turns screen pixels into label units. With 880 pixels free
        // and a scale of 5, 880 / 5 - 7 gives 169; taking the minimum means the label can rise
        // above its default place but not sink below it.
        const float y = std::trunc(free / midScreenTextLabel->LocalScale().y - 7.0f);
        midScreenTextLabel->SetPosition(Vector2(0.0f, std::min(midScreenTextDefaultY, y)));
    }
    midScreenTextLabel->SetText(message);
    midScreenTextTimer = 0.0f;
    midScreenTextDelay = delay;
    if (UIServices::AddNotebookMessage)
        UIServices::AddNotebookMessage(message);
}

// Sets the flags afresh each frame, undoing what UpdateLargeHUD and StartupGate turned off in the
// last one, so both must run after this. The quest debugger follows its own state instead of a
// switch.
void KorvanmereHUD::ApplySwitches()
{
    popupText->SetEnabled(ShowPopupText);
    midScreenTextLabel->SetEnabled(ShowMidScreenText);
    crosshair->SetEnabled(ShowCrosshair);
    vitals->SetEnabled(ShowVitals);
    breathBar->SetEnabled(ShowBreathBar);
    compass->SetEnabled(ShowCompass);
    interactionModeIcon->SetEnabled(ShowInteractionModeIcon);
    placeMarker->SetEnabled(ShowLocalQuestPlaces);
    escortingFaces->SetEnabled(ShowEscortingFaces);
    activeSpells->SetEnabled(ShowActiveSpells);
    questDebugger->SetEnabled(questDebugger->State() != HUDQuestDebugger::DisplayState::Nothing);
}

void KorvanmereHUD::UpdateLargeHUD()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    if (!settings.LargeHUD())
    {
        largeHUD->SetEnabled(false);
        return;
    }
    largeHUD->SetEnabled(true);
    // The large HUD shows its own vitals, compass and mode.
    vitals->SetEnabled(false);
    compass->SetEnabled(false);
    interactionModeIcon->SetEnabled(false);
    if (settings.LargeHUDDocked())
    {
        largeHUD->SetAutoSize(AutoSizeModes::ScaleToFit);
        return;
    }
    largeHUD->SetAutoSize(AutoSizeModes::Scale);
    largeHUD->SetHorizontalAlignment(UndockedAlignment(settings.LargeHUDUndockedAlignment()));
}

// At a native scale of 4 and an undocked factor of 0.5 the large HUD gets a scale of 2, or 4 when
// docked. The vitals get the 4, from which HUDVitals::Layout makes each 4 by 32 bar 16 by 128.
void KorvanmereHUD::ApplyScales()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    // Called for its effect on LocalScale, not for its result, so it must stay ahead of the next
    // line.
    nativePanel->Rectangle(); // this frame's scale
    const Vector2 scale = nativePanel->LocalScale();
    largeHUD->SetCustomScale(settings.LargeHUDDocked() ? scale : scale * settings.LargeHUDUndockedScale());
    compass->SetScale(scale);
    vitals->SetScale(scale);
    breathBar->SetScale(scale);
    interactionModeIcon->SetScale(scale);
    arrowCountTextLabel->SetScale(scale);
    crosshair->CrosshairScale = CrosshairScale;
}

// In a 1920 by 1080 panel at 0, 0 a 276 by 68 compass lands at x 1644 and y 1012, or y 0 with the
// HUD on top. UpdateArrowCounter reads this position and so runs later.
void KorvanmereHUD::PlaceCompass()
{
    const Rect rect = parentPanel->Rectangle();
    const Vector2 size = compass->Size();
    const float y = KorvanmereCore::Settings().HUDGoesOnTop() ? rect.y : rect.y + rect.height - size.y;
    compass->SetPosition(Vector2(rect.x + rect.width - size.x, y));
}

void KorvanmereHUD::UpdateMidScreenTimer()
{
    // -1 marks that no message is running. The exact comparison works because -1 is assigned as
    // such, while a running timer starts at 0.
    if (midScreenTextTimer == -1.0f)
        return;
    midScreenTextTimer += Time::deltaTime();
    // The test is strict: with a delay of 1.5 and frames of 0.5, the text survives the third frame
    // and is cleared on the fourth.
    if (midScreenTextTimer > midScreenTextDelay)
    {
        midScreenTextTimer = -1.0f;
        midScreenTextLabel->SetText("");
    }
}

void KorvanmereHUD::UpdateArrowCounter()
{
    arrowCountTextLabel->SetEnabled(false);
    const SettingsManager& settings = KorvanmereCore::Settings();
    // The BowInHand hook is tested before it is called, since calling an empty std::function
    // throws.
    if (settings.LargeHUD() || !ShowArrowCount || HUDServices::AreWeaponsSheathed() || !HUDServices::BowInHand ||
        !HUDServices::BowInHand(settings.BowLeftHandWithSwitching()))
        return;
    const std::optional<HUDArrowStack> arrows = HUDServices::ArrowStack ? HUDServices::ArrowStack() : std::nullopt;
    // The size of the text shown until now places the new text.
    const int32_t width = arrowCountTextLabel->TextWidth();
    const int32_t height = arrowCountTextLabel->TextHeight();
    // A bow in hand with no arrows, or with no ArrowStack hook, shows 0 in the real-arrow colour.
    arrowCountTextLabel->SetText(std::to_string(arrows ? arrows->count : 0));
    arrowCountTextLabel->SetTextColor(arrows && arrows->summoned ? conjuredArrowsColor : realArrowsColor);
    arrowCountTextLabel->SetTextScale(nativePanel->LocalScale().x);
    const Rect parent = parentPanel->Rectangle();
    const Vector2 compassSize = compass->Size();
    const float compassY = compass->Position().y;
    // Puts the text 8 units left of the compass and centres it on the compass's height. With a
    // parent 1920 wide, a 276 by 68 compass at y 1012 and a 20 by 15 text, x is 1920 - 304 = 1616
    // and y is 1080 - (34 + 7) = 1039.
    arrowCountTextLabel->SetPosition(
        Vector2(parent.width - (compassSize.x + static_cast<float>(width) + 8.0f),
                compassY + compassSize.y - (compassSize.y * 0.5f + static_cast<float>(height / 2))));
    arrowCountTextLabel->SetEnabled(true);
}

// Pause acts on release, the others on press. A new debugger state shows from the next frame,
// because ApplySwitches has already run in this one.
void KorvanmereHUD::HandleShortcuts()
{
    using Buttons = KorvanmereShortcut::Buttons;
    const HotkeySequence::KeyModifiers modifiers = HotkeySequence::GetKeyboardKeyModifiers();
    SettingsManager& settings = KorvanmereCore::Settings();
    if (KorvanmereShortcut::GetBinding(Buttons::DebuggerToggle).IsDownWith(modifiers) && settings.EnableQuestDebugger())
        questDebugger->NextState();
    if (KorvanmereShortcut::GetBinding(Buttons::Pause).IsUpWith(modifiers))
        KorvanmereUI::PostMessage("kmuiOpenPauseOptionsDialog");
    // Flipped in memory only; the next frame applies it.
    if (KorvanmereShortcut::GetBinding(Buttons::LargeHUDToggle).IsDownWith(modifiers))
        settings.SetLargeHUD(!settings.LargeHUD());
    if (KorvanmereShortcut::GetBinding(Buttons::HUDToggle).IsDownWith(modifiers))
        renderHUD = !renderHUD;
    if (KorvanmereShortcut::GetBinding(Buttons::ToggleRetroPP).IsDownWith(modifiers) && GameManager::HasInstance())
        if (RetroRenderer* retro = GameManager::Instance()->RetroRenderer<RetroRenderer>())
            retro->TogglePostprocessing();
}

// Hides four elements until the game is first being played, then stays open for the life of this
// HUD. It has to follow ApplySwitches and UpdateLargeHUD, which would otherwise switch them on
// again.
void KorvanmereHUD::StartupGate()
{
    if (startupComplete)
        return;
    if (GameManager::HasInstance() && GameManager::Instance()->IsPlayingGame())
    {
        startupComplete = true;
        return;
    }
    largeHUD->SetEnabled(false);
    vitals->SetEnabled(false);
    crosshair->SetEnabled(false);
    compass->SetEnabled(false);
}

void KorvanmereHUD::Update()
{
    // What the large HUD showed last frame, after the start-up gate: the
    // toggle is raised when what shows changes, not while the gate holds
    // the large HUD off frame after frame.
    const bool largeHUDWasShown = largeHUD->Enabled();
    ApplySwitches();
    UpdateLargeHUD();
    ApplyScales();
    PlaceCompass();
    UpdateMidScreenTimer();
    UpdateArrowCounter();
    HandleShortcuts();
    flickerController->NextCycle();
    StartupGate();
    // If the gate hid the large HUD last frame and play has now begun, the flag goes from off to
    // on and the event is raised once.
    if (largeHUD->Enabled() != largeHUDWasShown)
        RaiseOnLargeHUDToggleEvent();
    KorvanmereBaseWindow::Update();
}

// Only drawing stops; Update does not test renderHUD, so the shortcut can bring the HUD back.
void KorvanmereHUD::Draw()
{
    if (renderHUD)
        KorvanmereBaseWindow::Draw();
}

} // namespace km
