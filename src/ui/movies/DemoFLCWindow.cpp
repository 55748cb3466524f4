/*
 * Hosts an FLCPlayer in the native panel and starts the animation named by Filename, both when
 * Setup builds the panel and on later pushes. Filename has to be set before then, since an empty
 * one plays nothing.
 */
#include "ui/movies/DemoFLCWindow.h"

#include "ui/movies/FLCPlayer.h"

namespace km {

DemoFLCWindow::DemoFLCWindow(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
}

DemoFLCWindow::~DemoFLCWindow() = default;

void DemoFLCWindow::Setup()
{
    playerPanel = std::make_shared<FLCPlayer>();
    playerPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    playerPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    playerPanel->SetSize(Vector2(320.0f, 200.0f));
    nativePanel->Components().Add(playerPanel);
    StartPlaying();
}

void DemoFLCWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // Before Setup there is no panel yet; Setup starts the playback itself.
    if (playerPanel)
        StartPlaying();
}

void DemoFLCWindow::StartPlaying()
{
    if (Filename.empty())
        return;
    playerPanel->Load(Filename);
    if (playerPanel->FLCFile().ReadyToPlay())
        playerPanel->Start();
}

} // namespace km
