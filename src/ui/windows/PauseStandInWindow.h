#pragma once

#include "ui/windows/KorvanmereMessageBox.h"
#include "ui/windows/SaveWindowMode.h"

#include <memory>

namespace km {

class Button;

// Stands in for the pause window until it exists: a message box that says
// the game is paused, with a Save and a Load button beneath it that open the
// save and load window (window type CoreSaveGame) over it. The back control
// (Escape) closes it, and the game resumes.
class PauseStandInWindow : public KorvanmereMessageBox
{
public:
    static constexpr const char* text = "The game is paused. Press Escape to go on.";

    PauseStandInWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);

    Button* SaveButton() const { return saveButton.get(); }
    Button* LoadButton() const { return loadButton.get(); }

    // "cannotSaveNow" while saving is prevented; else the window in save mode.
    void SaveButton_OnMouseClick();
    void LoadButton_OnMouseClick();

protected:
    void Setup() override;

private:
    // The window made by the factory with this one beneath it, pushed.
    void OpenSaveWindow(SaveWindowMode mode);

    std::shared_ptr<Button> saveButton;
    std::shared_ptr<Button> loadButton;
};

} // namespace km
