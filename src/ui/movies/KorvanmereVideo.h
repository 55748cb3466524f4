#pragma once

#include "classic_data/media/VidFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"
#include "ui/elements/BaseScreenComponent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace km {

class AudioSource;
class SceneObject;
class Texture2D;

// An element that plays a classic VID movie block by block: each frame it
// decodes at most one block (two when the first is a null block) no more
// than one frame delay ahead of its due time on the audio clock. Pictures
// go into a texture (the reader's top row first, drawn flipped so the top
// of the movie is at the top); each sound block becomes a short mono clip
// at 11,025 Hz with a silent sample at each end, scheduled to start exactly
// at its due time on one of two alternating audio sources of the object
// "VIDAudioPlayer" under the UI root. A movie that cannot be opened (or
// whose header the reader rejects) is logged and reports its end at once.
// Main thread only.
class KorvanmereVideo : public BaseScreenComponent
{
public:
    static constexpr int32_t clipQueueLength = 2;
    static constexpr const char* audioPlayerName = "VIDAudioPlayer";

    KorvanmereVideo();
    ~KorvanmereVideo() override;

    km::VidFile& VidFile() { return vidFile; }
    const km::VidFile& VidFile() const { return vidFile; }
    bool Playing = false;

    // Opens a movie of the classic data folder by its bare file name.
    void Open(const std::string& name);
    void Play(const std::string& name)
    {
        Open(name);
        Playing = true;
    }
    // The frame and sound pump (run by Update once per frame).
    void Next();

    const std::shared_ptr<Texture2D>& VidTexture() const { return vidTexture; }
    const std::array<AudioClipPtr, clipQueueLength>& Clips() const { return clips; }
    AudioSource* Source(int32_t index) const { return audioSources[static_cast<size_t>(index)].Get(); }
    SceneObject* AudioPlayer() const { return audioPlayer.Get(); }
    double NextEventTime() const { return nextEventTime; }

    void Update() override;
    void Draw() override;
    void Dispose() override;

private:
    km::VidFile vidFile;
    std::shared_ptr<Texture2D> vidTexture;
    Handle<SceneObject> audioPlayer;
    std::array<AudioClipPtr, clipQueueLength> clips;
    std::array<Handle<AudioSource>, clipQueueLength> audioSources;
    int32_t flip = 0;
    double nextEventTime = 0.0;
    bool lastPlayedAudioFrame = false;
};

} // namespace km
