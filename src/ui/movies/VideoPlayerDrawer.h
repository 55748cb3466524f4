#pragma once

#include "engine/Connection.h"
#include "engine/gui/ScaleMode.h"
#include "ui/elements/BaseScreenComponent.h"

#include <string>

namespace km {

class VideoPlayer;

// Shows a replacement movie decoded by the engine's video player over the
// whole screen, its sound going to the UI root's audio source. All drawers
// share one player on the UI root's object. The scale mode keeps the
// movie's proportions (letterboxed), except in retro mode with aspect
// correction, where it stretches to the screen. Only local files play.
// Main thread only.
class VideoPlayerDrawer : public BaseScreenComponent
{
public:
    // With no movie yet.
    VideoPlayerDrawer();
    // With the path of a local movie file.
    explicit VideoPlayerDrawer(const std::string& path);
    ~VideoPlayerDrawer() override;

    km::ScaleMode ScaleMode() const { return scaleMode; }
    void SetScaleMode(km::ScaleMode value) { scaleMode = value; }

    // Prepares the movie and starts it once it is prepared.
    void Play();
    void Stop();
    // Playing, or still being prepared.
    bool IsPlaying() const;
    VideoPlayer* Player() const { return videoPlayer; }

    void Draw() override;

    // The shared player on the UI root's object, made on first use; nullptr without a root.
    static VideoPlayer* SharedPlayer();

private:
    VideoPlayer* videoPlayer = nullptr;
    bool isLoading = false;
    km::ScaleMode scaleMode = km::ScaleMode::ScaleToFit;
    Connection prepared;
};

} // namespace km
