#pragma once

#include "engine/Event.h"
#include "engine/math/Rect.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <memory>

namespace km {

class Button;
class Texture2D;
struct GuiEvent;

// The title menu ("PICK03I0.IMG"): load a game, start a new character,
// leave. A click acts at once and posts its message, which the window then
// on top ignores (or, for leave, the menu takes and quits again); a
// shortcut key acts on its release when it went down on this window. The
// menu stays under the windows it opens; a started game removes it.
class KorvanmereStartWindow : public KorvanmereBaseWindow
{
public:
    static constexpr const char* nativeImgName = "PICK03I0.IMG";
    static constexpr const char* loadGameMessage = "kmuiOpenLoadSavedGameWindow";
    static constexpr const char* newGameMessage = "kmuiStartNewGame";
    static constexpr const char* exitGameMessage = "kmuiExitGame";

    explicit KorvanmereStartWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereStartWindow() override;

    // The save window, opened to load with the most recent character shown.
    void LoadGame();
    // The new-character wizard.
    void StartNewGame();
    void ExitGame();

    Button* LoadGameButton() const { return loadGameButton.get(); }
    Button* NewGameButton() const { return newGameButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }

    // Raised once per menu, once it has been shown for a while (for mods).
    static Event<>& OnStartFirstVisible();
    static void ResetStatics();

    void ProcessMessages() override;
    void Update() override;
    void Draw() override;

protected:
    void Setup() override;

private:
    std::shared_ptr<Button> MakeButton(const Rect& rect, const char* message, void (KorvanmereStartWindow::*action)(),
                                       bool KorvanmereStartWindow::*deferred, int32_t shortcut);

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Button> loadGameButton;
    std::shared_ptr<Button> newGameButton;
    std::shared_ptr<Button> exitButton;
    bool isLoadGameDeferred = false;
    bool isNewGameDeferred = false;
    bool isExitGameDeferred = false;
    float timer = 0.0f;
    bool oneTime = false;
};

} // namespace km
