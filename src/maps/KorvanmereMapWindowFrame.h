#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "player/HotkeySequence.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace km {

class Button;
class Camera;
class HUDCompass;
class Panel;
class RenderTexture;
class Texture2D;

// The frame both map windows share: the classic automap screen with its
// map area and row of buttons, the render panel that shows what the map
// camera rendered into an off-screen texture, the background styles behind
// the map, the keyboard shortcuts with the Home fallback for a shortcut on
// the automap key, the hold buttons with their press locks, presses and
// drags on the map, closing on the release of the automap key or the back
// control, and the re-layout when the screen or the UI root's drawing
// rectangle changes. The map is rendered only when the view updates. The
// game is paused by the UI root; all motion uses unscaled time.
// Main thread only.
class KorvanmereMapWindowFrame : public KorvanmerePopupWindow
{
public:
    // The eight hold buttons, in the order of the table of rectangles.
    enum class HoldButton : int32_t
    {
        Forward,
        Backward,
        Left,
        Right,
        RotateLeft,
        RotateRight,
        Upstairs,
        Downstairs,
        Count
    };
    enum class BackgroundStyle : int32_t { Original, Alternative1, Alternative2, Alternative3 };

    static constexpr float toolTipDelay = 1.0f;
    static constexpr const char* nativeImgName = "AMAP00I0.IMG";
    static constexpr Rect mapAreaRect{1, 1, 318, 169};
    static constexpr Rect gridButtonRect{78, 171, 27, 19};
    static constexpr std::array<Rect, 8> holdButtonRects{Rect{105, 171, 21, 19}, Rect{126, 171, 21, 19},
                                                         Rect{149, 171, 21, 19}, Rect{170, 171, 21, 19},
                                                         Rect{193, 171, 21, 19}, Rect{214, 171, 21, 19},
                                                         Rect{237, 171, 21, 19}, Rect{258, 171, 21, 19}};
    static constexpr Rect exitButtonRect{281, 171, 28, 19};
    static constexpr Rect compassPanelRect{3, 172, 76, 17};

    KorvanmereMapWindowFrame(IUserInterfaceManager* uiManager, std::string windowName);
    ~KorvanmereMapWindowFrame() override;

    // --- what tests and the window read ---
    Panel* PanelRenderAutomap() const { return panelRenderAutomap.get(); }
    Panel* MapAreaPanel() const { return mapAreaPanel.get(); }
    Button* GridButton() const { return gridButton.get(); }
    Button* HoldButtonOf(HoldButton button) const { return holdButtons[static_cast<size_t>(button)].get(); }
    Button* ExitButton() const { return exitButton.get(); }
    Panel* CompassPanel() const { return compassPanel.get(); }
    HUDCompass* Compass() const { return compass.get(); }
    BackgroundStyle CurrentBackgroundStyle() const { return backgroundStyle; }
    const std::shared_ptr<Texture2D>& AlternativeBackground(int32_t n) const;
    const std::shared_ptr<RenderTexture>& MapRenderTexture() const { return renderTexture; }
    const std::shared_ptr<Texture2D>& ReadbackTexture() const { return readbackTexture; }
    // Times the map camera rendered (only view updates render).
    int32_t MapRenders() const { return mapRenders; }
    bool HeldLeft(HoldButton button) const { return holdLeft[static_cast<size_t>(button)]; }
    bool HeldRight(HoldButton button) const { return holdRight[static_cast<size_t>(button)]; }
    bool LeftLockTaken() const { return alreadyInMouseDown; }
    bool RightLockTaken() const { return alreadyInRightMouseDown; }
    bool MapPressedLeft() const { return leftMouseDownOnMap; }
    bool MapPressedRight() const { return rightMouseDownOnMap; }
    bool CloseDeferred() const { return isCloseWindowDeferred; }
    std::optional<int32_t> AutomapBinding() const { return automapBinding; }

    // The shortcut of a button; a copy on Home when its key is the automap key.
    HotkeySequence ShortcutOrFallback(KorvanmereShortcut::Buttons button) const;

    // --- the handlers of the frame's controls (the panels' events call them) ---
    void HoldButtonPress(HoldButton button, bool right);
    void HoldButtonRelease(HoldButton button, bool right);
    void MapPress(bool right);
    void MapRelease(bool right);
    // Clicks run their action unless the map is being dragged.
    void GridClick(bool right);
    void CompassClick(bool right);
    void ExitClick();

protected:
    // --- set-up steps ---
    // Loads the frame picture (throws missingPictureMessage without it), takes
    // the map region's colours and makes the three alternative backgrounds.
    void SetupFramePicture(const std::string& missingPictureMessage, const std::array<Color, 3>& alternatives);
    void SetupMapArea();
    void SetupButtons();

    // --- per frame ---
    // Re-lays the render panel and compass out when the screen changed; true then.
    bool ReLayout(Camera* camera);
    // Marks or performs the close by key; true when the window closed.
    bool HandleCloseByKey();
    // Runs the continuous action of every set hold flag, in the frame's order.
    void RunHeldButtons();
    // At an opening: reads the automap key; rereads the shortcuts when it changed.
    void RefreshShortcutsIfKeyChanged();

    // --- render target ---
    void MakeRenderTarget(Camera* camera);
    void FreeRenderTarget(Camera* camera);
    // Renders the camera once into the texture and shows the copy on the render panel.
    void ShowMap(Camera* camera);
    void SetBackgroundStyle(BackgroundStyle style);

    // --- what each window adds ---
    virtual void ReadShortcuts() = 0;
    virtual void UpdateButtonToolTips() = 0;
    virtual void UpdateAutomapView() = 0;
    virtual void HeldAction(HoldButton button, bool right) = 0;
    virtual void GridAction(bool right) = 0;
    virtual void CompassAction(bool right) = 0;
    virtual void MapScroll(bool up) = 0;
    // The pointer in screen pixels, top-left origin.
    Vector2 PointerPosition() const;
    bool MapDragging() const { return leftMouseDownOnMap || rightMouseDownOnMap; }
    static void PlayClick();

    std::string windowName;
    std::optional<int32_t> automapBinding;
    std::optional<Vector2> pointerOverride;
    Vector2 oldMousePosition;

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Panel> mapAreaPanel, panelRenderAutomap, compassPanel;
    std::shared_ptr<Button> gridButton, exitButton;
    std::array<std::shared_ptr<Button>, 8> holdButtons;
    std::shared_ptr<HUDCompass> compass;
    std::array<std::shared_ptr<Texture2D>, 3> textureBackgroundAlternative;
    size_t backgroundOriginalLength = 0;

public:
    void SetPointerForTest(std::optional<Vector2> pointer) { pointerOverride = pointer; }

private:
    bool isCloseWindowDeferred = false;
    std::array<bool, 8> holdLeft{}, holdRight{};
    bool leftMouseDownOnMap = false, rightMouseDownOnMap = false;
    bool alreadyInMouseDown = false, alreadyInRightMouseDown = false;
    Rect oldPositionNativePanel;
    std::optional<Rect> oldCustomScreenRect;
    bool laidOut = false;
    std::shared_ptr<RenderTexture> renderTexture;
    std::shared_ptr<Texture2D> readbackTexture;
    int32_t oldRenderTextureWidth = 0, oldRenderTextureHeight = 0;
    BackgroundStyle backgroundStyle = BackgroundStyle::Original;
    int32_t mapRenders = 0;
};

} // namespace km
