#pragma once

#include "engine/Event.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace km {

class AudioSource;
class Texture2D;

// Plays a movie file through FFmpeg: its pictures into a texture that the
// program draws (TextureData), its sound into an audio source. Prepare
// opens the file and decodes the sound into a clip; the prepare-completed
// event follows in the next update (or at once through Advance), and
// playback then runs on unscaled time, one picture a frame at most, until
// the last picture (loopPointReached) or Stop. Only local files are
// played: a path with a URL scheme ("http://", "concat:") is refused, and
// FFmpeg is held to its file protocol. Main thread only.
class VideoPlayer : public Component
{
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The movie file.
    const std::string& url() const { return url_; }
    void SetUrl(std::string value);
    // The sound goes here (none: the movie plays silently).
    AudioSource* TargetAudioSource() const { return audioSource_; }
    void SetTargetAudioSource(AudioSource* source) { audioSource_ = source; }
    bool playOnAwake = false;

    // Opens the movie; false (errorReceived raised, logged) when it cannot.
    bool Prepare();
    bool isPrepared() const { return prepared_; }
    // Starts playback (preparing first when needed).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Moves playback on by `seconds`; also delivers a pending prepare-completed.
    void Advance(double seconds);

    // The current picture (top of the movie at the texture's top); nullptr
    // until the first picture is decoded.
    const std::shared_ptr<Texture2D>& TextureData() const { return texture_; }
    int32_t width() const;
    int32_t height() const;
    // Seconds of the movie played so far.
    double time() const { return clock_; }
    // The decoded sound (nullptr for a movie without sound).
    const AudioClipPtr& AudioData() const { return clip_; }

    Event<VideoPlayer*>& prepareCompleted() { return prepareCompleted_; }
    Event<VideoPlayer*>& loopPointReached() { return loopPointReached_; }
    Event<VideoPlayer*, const std::string&>& errorReceived() { return errorReceived_; }

    // A path FFmpeg may open: not empty, without a URL scheme.
    static bool IsLocalPath(std::string_view path);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Decoder;
    void Fail(const std::string& message);
    void Close();
    bool DecodeNextPicture();

    std::string url_;
    AudioSource* audioSource_ = nullptr;
    std::unique_ptr<Decoder> decoder_;
    std::shared_ptr<Texture2D> texture_;
    AudioClipPtr clip_;
    double clock_ = 0.0;
    bool prepared_ = false;
    bool preparePending_ = false;
    bool playing_ = false;
    Event<VideoPlayer*> prepareCompleted_;
    Event<VideoPlayer*> loopPointReached_;
    Event<VideoPlayer*, const std::string&> errorReceived_;
};

} // namespace km
