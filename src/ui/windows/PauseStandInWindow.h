#pragma once

#include "ui/windows/KorvanmereMessageBox.h"

#include <memory>

namespace km {

// Stands in for the pause window until it exists: a message box without
// buttons that says the game is paused; the back control (Escape) or a
// click closes it, and the game resumes.
class PauseStandInWindow : public KorvanmereMessageBox
{
public:
    static constexpr const char* text = "The game is paused. Press Escape to go on.";

    PauseStandInWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);

protected:
    void Setup() override;
};

} // namespace km
