#pragma once

#include "engine/Connection.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "player/PlayerActivateModes.h"
#include "ui/elements/Panel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace km {

class Camera;
class HUDVitals;
class Texture2D;

// The classic control bar along the bottom of the screen, shown in place of
// the small vitals, compass and mode icon while the setting LargeHUD is on:
// the player's head, the three vitals bars, a 32-step compass, the current
// interaction mode, and click areas that open the game's main windows.
// Laid out in the native units of its 320 x 46 picture times CustomScale
// (which the HUD sets each frame), again only when that scale changes. Its
// height in whole screen pixels, ScreenHeight, is what the weapon, casting
// hands, activation, transport, crosshair and mid-screen text keep clear of
// (0 once an update found the bar disabled). Clicks act only while the
// mouse cursor is active and the game is not paused; each plays the button
// click first. The head picture is rebuilt lazily after a load, a new game
// or Refresh (one attempt each: a head that cannot be read is not tried
// again every frame). Main thread only.
class HUDLarge : public Panel
{
public:
    static constexpr const char* mainFilename = "MAIN00I0.IMG";
    static constexpr const char* interactionModesFilename = "MAIN01I0.IMG";
    static constexpr const char* compass0Filename = "CMPA00I0.BSS";
    static constexpr const char* mainColorBackgroundFilename = "MCOL00I0.CIF";
    static constexpr int32_t compassFrameCount = 32;

    // --- layout in the bar's native units ---
    static constexpr Rect mainPanelRect{0, 0, 320, 46};
    static constexpr Rect mainColorBackgroundPanelRect{5, 5, 66, 36};
    static constexpr Rect headPanelRect{7, 8, 33, 30};
    static constexpr Rect healthPanelRect{49, 7, 4, 32};
    static constexpr Rect fatiguePanelRect{57, 7, 4, 32};
    static constexpr Rect magickaPanelRect{65, 7, 4, 32};
    static constexpr Rect optionsPanelRect{71, 0, 12, 46};
    static constexpr Rect spellbookPanelRect{84, 0, 47, 23};
    static constexpr Rect useMagicItemPanelRect{84, 23, 47, 23};
    static constexpr Rect interactionModePanelRect{131, 0, 47, 23};
    static constexpr Rect transportModePanelRect{131, 23, 47, 23};
    static constexpr Rect inventoryPanelRect{178, 0, 47, 23};
    static constexpr Rect mapPanelRect{178, 23, 47, 23};
    static constexpr Rect sheathPanelRect{225, 0, 47, 23};
    static constexpr Rect restPanelRect{225, 23, 47, 23};
    static constexpr Rect compassPanelRect{275, 2, 43, 42};

    // The four mode pictures in the 47 x 92 classic picture.
    static constexpr Vector2 nativeInteractionModesTextureSize{47, 92};
    static constexpr Rect stealModeSubrect{0, 0, 47, 23};
    static constexpr Rect talkModeSubrect{0, 23, 47, 23};
    static constexpr Rect grabModeSubrect{0, 46, 47, 23};
    static constexpr Rect infoModeSubrect{0, 69, 47, 23};

    // The mode after and before another in the mode area's order Steal,
    // Talk, Grab, Info.
    static PlayerActivateModes NextMode(PlayerActivateModes mode);
    static PlayerActivateModes PreviousMode(PlayerActivateModes mode);

    HUDLarge();
    ~HUDLarge() override;

    // Drops the head picture: it is rebuilt at the next update.
    void Refresh();

    Camera* CompassCamera() const;
    void SetCompassCamera(Camera* camera);
    // The heading without a camera, clamped to 0..360.
    float EulerAngle() const { return eulerAngle; }
    void SetEulerAngle(float value);

    const std::shared_ptr<Texture2D>& HeadTexture() const { return headTexture; }
    void SetHeadTexture(std::shared_ptr<Texture2D> value);
    int32_t ScreenHeight() const { return screenHeight; }
    Vector2 CustomScale() const { return customScale; }
    void SetCustomScale(Vector2 value) { customScale = value; }
    bool ActiveMouseOverLargeHUD() const { return activeMouseOverLargeHUD; }

    // See the class comment; while disabled only ScreenHeight and the
    // mouse-over flag are cleared.
    void Update() override;

    // --- parts, for the HUD and tests ---
    HUDVitals& Vitals() const { return *vitals; }
    Panel& HeadPanel() const { return *headPanel; }
    Panel& CompassPanel() const { return *compassPanel; }
    Panel& InteractionModePanel() const { return *interactionModePanel; }
    const std::shared_ptr<Texture2D>& CompassTexture(int32_t frame) const;
    const std::shared_ptr<Texture2D>& ModeTexture(PlayerActivateModes mode) const;
    // The click areas by name: "head", "options", "spellbook", "inventory",
    // "sheath", "useMagicItem", "transport", "map", "rest", "compass",
    // "interactionMode"; nullptr for another name.
    Panel* ClickArea(const std::string& name) const;

protected:
    void MouseEnter() override;
    void MouseLeave(BaseScreenComponent* sender) override;

private:
    struct Area
    {
        const char* name;
        std::shared_ptr<Panel> panel;
        Rect rect;
    };

    void LoadAssets();
    void SetupChildren();
    void Layout(Vector2 scale);
    void RebuildHeadTexture();
    std::shared_ptr<Panel> AddArea(const char* name, const Rect& rect, std::function<void()> left,
                                   std::function<void()> right);
    static bool Interactable();
    static void Post(const char* message);
    float Heading() const;

    std::shared_ptr<Texture2D> mainTexture, mainColorBackgroundTexture;
    std::array<std::shared_ptr<Texture2D>, compassFrameCount> compassTextures;
    std::shared_ptr<Texture2D> stealModeTexture, talkModeTexture, grabModeTexture, infoModeTexture;
    std::shared_ptr<Panel> mainColorBackgroundPanel, headPanel, compassPanel, interactionModePanel;
    std::shared_ptr<HUDVitals> vitals;
    std::vector<Area> areas;
    Handle<Camera> compassCamera;
    float eulerAngle = 0.0f;
    std::shared_ptr<Texture2D> headTexture;
    bool headAttempted = false;
    int32_t screenHeight = 0;
    Vector2 customScale{1.0f, 1.0f};
    Vector2 lastCustomScale{0.0f, 0.0f};
    bool activeMouseOverLargeHUD = false;
    Connection onLoad, onNewGame;
};

} // namespace km
