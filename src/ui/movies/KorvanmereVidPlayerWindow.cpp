/*
 * Runs one movie from Setup to End. Setup adds either a replacement drawer or the classic element
 * to the native panel, Update watches for an end key or the end of the movie, and End announces
 * the finish and closes the window. useCustomVideo records which path was taken and so which
 * pointer Update and IsPlaying look at, while ended keeps the finish from happening twice.
 */
#include "ui/movies/KorvanmereVidPlayerWindow.h"

#include "core/app/AScreen.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "ui/elements/Panel.h"
#include "ui/movies/KorvanmereVideo.h"
#include "ui/movies/VideoPlayerDrawer.h"
#include "ui/root/UIServices.h"

namespace km {

namespace {

bool EndKey(bool endOnAnyKey)
{
    InputManager& input = *InputManager::Instance();
    return (endOnAnyKey && input.AnyKeyDownIgnoreAxisBinds()) ||
           input.ActionStarted(InputManager::Actions::Escape);
}

} // namespace

KorvanmereVidPlayerWindow::KorvanmereVidPlayerWindow(IUserInterfaceManager* manager) : KorvanmereBaseWindow(manager)
{
}

KorvanmereVidPlayerWindow::KorvanmereVidPlayerWindow(IUserInterfaceManager* manager, std::string playOnStart,
                                                     bool endOnAnyKey)
    : KorvanmereBaseWindow(manager), PlayOnStart(std::move(playOnStart)), EndOnAnyKey(endOnAnyKey)
{
}

KorvanmereVidPlayerWindow::~KorvanmereVidPlayerWindow()
{
    // Still set only when the window goes before its movie has ended, since Update resets it.
    // Disposing here stops the sound even if the panel still holds the element.
    if (video)
        video->Dispose();
}

Event<>& KorvanmereVidPlayerWindow::OnVideoStart()
{
    static Event<> event;
    return event;
}

Event<>& KorvanmereVidPlayerWindow::OnVideoEnd()
{
    static Event<> event;
    return event;
}

void KorvanmereVidPlayerWindow::RaiseOnVideoStartGlobalEvent() { OnVideoStart().Raise(); }
void KorvanmereVidPlayerWindow::RaiseOnVideoEndGlobalEvent() { OnVideoEnd().Raise(); }
void KorvanmereVidPlayerWindow::RaiseOnVideoFinishedHandler() { onVideoFinished.Raise(); }

bool KorvanmereVidPlayerWindow::IsPlaying() const
{
    if (useCustomVideo)
        return customVideo && customVideo->IsPlaying();
    return video && video->Playing;
}

void KorvanmereVidPlayerWindow::SetCursorHidden(bool hide)
{
    if (!GameManager::HasInstance())
        return;
    // Passing false lifts the hiding even when HideCursor is off; passing true hides the pointer
    // only with HideCursor set.
    if (PlayerMouseLook* look = GameManager::Instance()->PlayerMouseLook())
        look->ForceHideCursor(hide && HideCursor);
}

void KorvanmereVidPlayerWindow::Setup()
{
    std::string replacement;
    // The look-up hook may be unset, and an empty name does not reach it; in both cases the
    // classic element is built.
    if (!PlayOnStart.empty() && UIServices::TryImportMovie && UIServices::TryImportMovie(PlayOnStart, replacement))
    {
        customVideo = std::make_shared<VideoPlayerDrawer>(replacement);
        customVideo->SetSize(Vector2(static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height())));
        nativePanel->Components().Add(customVideo);
        SetCursorHidden(true);
        useCustomVideo = true;
        customVideo->Play();
        Log::Message("Playing movie " + PlayOnStart + " (replacement " + replacement + ")");
        RaiseOnVideoStartGlobalEvent();
        return;
    }
    video = std::make_shared<KorvanmereVideo>();
    video->SetHorizontalAlignment(HorizontalAlignment::Center);
    video->SetSize(Vector2(320.0f, 200.0f));
    nativePanel->Components().Add(video);
    SetCursorHidden(true);
    // Without a name the element stays unopened with Playing false, so Update does not take it for
    // a finished movie and a caller can start one through Video().
    if (PlayOnStart.empty())
        return;
    video->Open(PlayOnStart);
    video->Playing = true;
    Log::Message("Playing movie " + PlayOnStart);
    RaiseOnVideoStartGlobalEvent();
}

void KorvanmereVidPlayerWindow::Update()
{
    KorvanmereBaseWindow::Update();
    if (!IsSetup() || ended)
        return;
    if (useCustomVideo)
    {
        if (!customVideo)
            return;
        // The drawer counts preparation as playing, so a slow load does not close the window,
        // while a failed one ends it at the next Update.
        if (EndKey(EndOnAnyKey) || !customVideo->IsPlaying())
        {
            customVideo->Stop();
            customVideo->Dispose();
            nativePanel->Components().Remove(customVideo.get());
            customVideo.reset();
            End();
        }
        return;
    }
    if (!video)
        return;
    // A movie that failed to open reports its end, so with Playing set the window closes here
    // instead of staying blank.
    if (EndKey(EndOnAnyKey) || (video->VidFile().EndOfFile() && video->Playing))
    {
        video->Playing = false;
        video->Dispose();
        nativePanel->Components().Remove(video.get());
        video.reset();
        End();
    }
}

void KorvanmereVidPlayerWindow::End()
{
    // Set before the events, so that an Update reached from a handler returns early instead of
    // ending again.
    ended = true;
    SetCursorHidden(false);
    RaiseOnVideoFinishedHandler();
    RaiseOnVideoEndGlobalEvent();
    CloseWindow();
}

} // namespace km
