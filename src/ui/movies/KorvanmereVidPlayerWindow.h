#pragma once

#include "engine/Event.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <memory>
#include <string>

namespace km {

class KorvanmereVideo;
class VideoPlayerDrawer;

// A full-screen window that plays one movie: a replacement video when the
// replacement look-up finds one, else the classic VID movie. It ends at the
// end of the movie, on the back action or (with EndOnAnyKey) on any key:
// the pointer shows again, OnVideoFinished and then the static OnVideoEnd
// are raised and the window closes itself. Every movie it plays is logged.
// Main thread only.
class KorvanmereVidPlayerWindow : public KorvanmereBaseWindow
{
public:
    explicit KorvanmereVidPlayerWindow(IUserInterfaceManager* uiManager);
    KorvanmereVidPlayerWindow(IUserInterfaceManager* uiManager, std::string playOnStart, bool endOnAnyKey = true);
    ~KorvanmereVidPlayerWindow() override;

    std::string PlayOnStart;
    bool HideCursor = true;
    bool EndOnAnyKey = true;

    KorvanmereVideo* Video() const { return video.get(); }
    VideoPlayerDrawer* CustomVideo() const { return customVideo.get(); }
    bool UseCustomVideo() const { return useCustomVideo; }
    bool IsPlaying() const;

    static Event<>& OnVideoStart();
    static Event<>& OnVideoEnd();
    Event<>& OnVideoFinished() { return onVideoFinished; }

    void Update() override;

protected:
    void Setup() override;
    virtual void RaiseOnVideoStartGlobalEvent();
    virtual void RaiseOnVideoEndGlobalEvent();
    virtual void RaiseOnVideoFinishedHandler();

private:
    void SetCursorHidden(bool hide);
    void End();

    std::shared_ptr<KorvanmereVideo> video;
    std::shared_ptr<VideoPlayerDrawer> customVideo;
    bool useCustomVideo = false;
    bool ended = false;
    Event<> onVideoFinished;
};

} // namespace km
