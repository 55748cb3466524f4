#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <memory>
#include <string>

namespace km {

class EscortingNPCFacePanel;
class HUDActiveSpells;
class HUDBreathBar;
class HUDCompass;
class HUDCrosshair;
class HUDFlickerController;
class HUDInteractionModeIcon;
class HUDLarge;
class HUDPlaceMarker;
class HUDQuestDebugger;
class HUDVitals;
class Panel;
class PopupText;
class TextLabel;

// The window at the bottom of the window stack during play: everything
// drawn over the world. It owns one of each HUD element (popup text, the
// mid-screen message, crosshair, vitals, breath bar, compass, mode icon,
// near-death flicker, quest place markers, escort faces, spell icons, the
// large HUD, the arrow counter, the quest overlay and an optional developer
// panel), switches them from its flags and the settings, lays them out each
// frame (the native panel's scale for the screen-pixel elements), and
// handles five shortcuts: the quest overlay's state, the pause menu (on
// release), the large HUD, the whole HUD and the retro post-processing.
// Until the game has once been playing (title menu, character creation)
// the large HUD, vitals, crosshair and compass stay off.
//
// The parent panel is clear: it is the surface of the screen fade and of
// the near-death tint. Being the play view, the HUD does not pause the game
// when it is pushed. Made by the UI root once the data folder is
// validated, after the player exists (the elements read the player's
// vitals detector); the window stack never pops it. Main thread only.
class KorvanmereHUD : public KorvanmereBaseWindow
{
public:
    static constexpr float midScreenTextDefaultY = 146.0f;
    static constexpr Color realArrowsColor{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Color conjuredArrowsColor{0.18f, 0.32f, 0.48f, 0.5f};

    explicit KorvanmereHUD(IUserInterfaceManager* uiManager);
    ~KorvanmereHUD() override;

    // The current UI root's HUD; nullptr without one.
    static KorvanmereHUD* Current();

    bool IsHUD() const override { return true; }

    // --- visibility flags ---
    bool ShowPopupText = true;
    bool ShowMidScreenText = true;
    bool ShowCrosshair = false;
    bool ShowVitals = true;
    bool ShowBreathBar = true;
    bool ShowCompass = true;
    bool ShowInteractionModeIcon = false;
    bool ShowLocalQuestPlaces = true;
    bool ShowEscortingFaces = true;
    bool ShowActiveSpells = true;
    bool ShowArrowCount = false;
    float CrosshairScale = 0.75f;

    // --- elements ---
    HUDLarge* LargeHUD() const { return largeHUD.get(); }
    km::PopupText* PopupText() const { return popupText.get(); }
    km::HUDVitals* HUDVitals() const { return vitals.get(); }
    km::HUDBreathBar* HUDBreathBar() const { return breathBar.get(); }
    km::HUDCompass* HUDCompass() const { return compass.get(); }
    km::HUDCrosshair* Crosshair() const { return crosshair.get(); }
    km::HUDInteractionModeIcon* InteractionModeIcon() const { return interactionModeIcon.get(); }
    km::HUDFlickerController* FlickerController() const { return flickerController.get(); }
    EscortingNPCFacePanel* EscortingFaces() const { return escortingFaces.get(); }
    HUDPlaceMarker* PlaceMarker() const { return placeMarker.get(); }
    HUDQuestDebugger* QuestDebugger() const { return questDebugger.get(); }
    HUDActiveSpells* ActiveSpells() const { return activeSpells.get(); }
    TextLabel* MidScreenTextLabel() const { return midScreenTextLabel.get(); }
    TextLabel* ArrowCountTextLabel() const { return arrowCountTextLabel.get(); }
    // A developer readout over everything; setting one replaces the last.
    const std::shared_ptr<Panel>& DebugPanel() const { return debugPanel; }
    void SetDebugPanel(std::shared_ptr<Panel> panel);

    // --- state ---
    bool RenderHUD() const { return renderHUD; }
    bool StartupComplete() const { return startupComplete; }
    float MidScreenTextTimer() const { return midScreenTextTimer; }

    // Shows a message mid-screen for `delay` seconds (above a large HUD
    // when that is on); a new one replaces it. It also goes to the notebook.
    void SetMidScreenText(const std::string& message, float delay = 1.5f);

    // Raised once in the frame in which the large HUD switches on or off.
    static Event<>& OnLargeHUDToggle();
    // Forgets the handlers of the HUD's static events (used between tests).
    static void ResetStatics();

    void Update() override;
    // Only while the HUD is rendered (the HUD toggle hides it).
    void Draw() override;

protected:
    void Setup() override;
    virtual void RaiseOnLargeHUDToggleEvent();

private:
    void ApplySwitches();
    void UpdateLargeHUD();
    void ApplyScales();
    void PlaceCompass();
    void UpdateMidScreenTimer();
    void UpdateArrowCounter();
    void HandleShortcuts();
    void StartupGate();

    std::shared_ptr<km::PopupText> popupText;
    std::shared_ptr<TextLabel> midScreenTextLabel, arrowCountTextLabel;
    std::shared_ptr<km::HUDCrosshair> crosshair;
    std::shared_ptr<km::HUDVitals> vitals;
    std::shared_ptr<km::HUDBreathBar> breathBar;
    std::shared_ptr<km::HUDCompass> compass;
    std::shared_ptr<km::HUDFlickerController> flickerController;
    std::shared_ptr<HUDPlaceMarker> placeMarker;
    std::shared_ptr<EscortingNPCFacePanel> escortingFaces;
    std::shared_ptr<HUDQuestDebugger> questDebugger;
    std::shared_ptr<HUDActiveSpells> activeSpells;
    std::shared_ptr<HUDLarge> largeHUD;
    std::shared_ptr<km::HUDInteractionModeIcon> interactionModeIcon;
    std::shared_ptr<Panel> debugPanel;

    bool renderHUD = true;
    bool startupComplete = false;
    float midScreenTextTimer = -1.0f;
    float midScreenTextDelay = 1.5f;
};

} // namespace km
