#pragma once

#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>
#include <string>

namespace km {

class FLCPlayer;

// A popup that plays one FLIC animation in a 320 x 200 panel (the console's
// "playflc"); it starts again each time it is pushed.
class DemoFLCWindow : public KorvanmerePopupWindow
{
public:
    DemoFLCWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~DemoFLCWindow() override;

    std::string Filename;
    FLCPlayer* PlayerPanel() const { return playerPanel.get(); }

    void OnPush() override;

protected:
    void Setup() override;

private:
    void StartPlaying();

    std::shared_ptr<FLCPlayer> playerPanel;
};

} // namespace km
