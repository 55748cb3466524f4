#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

#include <cstdint>

namespace km {

// What the audio renderer needs of a device: voices that play clip buffers,
// a listener, and rendering into interleaved stereo floats. Buffer calls run
// on the main thread, everything else on the audio thread.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // --- main thread ---
    // Makes the device buffers the clip lacks (the centred copy only when
    // asked); false when the device refused them.
    virtual bool UploadClip(AudioClip& clip, bool centred) = 0;
    virtual void DeleteBuffers(const AudioClip::DeviceBuffers& buffers) = 0;

    // --- audio thread ---
    // Binds the clip and applies the settings; the voice does not sound yet.
    virtual void Prepare(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain) = 0;
    virtual void Start(int32_t voice, int64_t offsetFrames) = 0;
    // Stops and unbinds the clip, so that its buffers may be deleted.
    virtual void Stop(int32_t voice) = 0;
    virtual void SetPaused(int32_t voice, bool paused) = 0;
    virtual void Seek(int32_t voice, int64_t offsetFrames) = 0;
    // New settings, position or group gain for a prepared voice.
    virtual void Update(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain) = 0;
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
    // Renders `frames` stereo frames (all voices mixed) into `interleaved`.
    virtual void Render(float* interleaved, int32_t frames) = 0;
    // After a render: whether the voice still sounds, and its place in the clip.
    virtual bool Poll(int32_t voice, int64_t& positionFrames) = 0;
};

} // namespace km
