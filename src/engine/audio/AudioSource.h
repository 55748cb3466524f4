#pragma once

#include "engine/audio/AudioCallback.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class MixerGroup;

// How a positioned source fades with distance: full volume up to the
// minimum distance, falling in a straight line to silence at the maximum.
enum class AudioRolloffMode
{
    Linear,
};

// A sound source on a scene object. It plays its clip (Play, PlayAt), and
// any number of overlapping one-shots (PlayOneShot), each on a voice of the
// engine's pool. A one-shot keeps the volume, pitch, blend and distances
// the source had when it started and follows the object's position; later
// changes reach only the source's own voice. Spatial blend 0 is flat (full
// level on both speakers), 1 positioned in 3D; no Doppler. Disabling the
// source stops it. Main thread only.
class AudioSource final : public Component
{
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0 to 1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback speed: 2 plays twice as fast, an octave up.
    void SetPitch(float pitch);
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    // Plays the clip whenever the source becomes enabled.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const { return AudioRolloffMode::Linear; }
    void SetRolloffMode(AudioRolloffMode) {}
    // Kept for callers; the mixer applies no Doppler shift.
    float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level) { dopplerLevel_ = level; }
    // Degrees, 0 to 360: how wide a positioned source sounds.
    float spread() const { return spread_; }
    void SetSpread(float degrees);
    MixerGroup* outputAudioMixerGroup() const { return group_; }
    // nullptr: past the mixer, untouched by its volumes.
    void SetOutputAudioMixerGroup(MixerGroup* group);

    // The source's own voice is playing (or scheduled), or a one-shot is.
    bool isPlaying() const;
    // Place of the source's own voice in its clip, in sample frames.
    int64_t timeSamples() const;
    void SetTimeSamples(int64_t frames);
    float time() const;

    void Play();
    // Starts the clip exactly at `audioTime` seconds of the audio clock
    // (AudioSystem::dspTime), on its sample frame; at once when that is past.
    void PlayAt(double audioTime);
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever else plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Plays `clip` once at a world point through a voice of its own:
    // positioned, 1 to 500 distance, routed to "Master".
    static void PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume = 1.0f);

    // A callback that writes this source's sound on the audio thread while
    // the source plays (it plays without a clip for as long as it is not
    // stopped). It replaces any earlier one; an empty one removes it.
    void SetAudioCallback(AudioCallback callback);

    // Engine use: once per frame, moves the voices with the object and
    // forgets finished ones.
    void SyncVoices();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceParams Params(float volumeScale) const;
    void UpdateOwnVoice();
    void StopAll();
    void StartOwnVoice(int64_t startFrame);

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float dopplerLevel_ = 1.0f;
    float spread_ = 0.0f;
    MixerGroup* group_ = nullptr;
    bool paused_ = false;
    bool registered_ = false;

    struct OneShot
    {
        VoiceHandle voice;
        VoiceParams params;
    };
    VoiceHandle voice_;
    std::vector<OneShot> oneShots_;
    Vector3 lastPosition_;
    std::unique_ptr<AudioCallback> callback_;
};

} // namespace km
