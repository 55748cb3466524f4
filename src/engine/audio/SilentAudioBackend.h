#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>

namespace km {

// Used when no OpenAL device can be had: renders silence but keeps every
// voice's place, so that clips end, loops go round and the clock advances
// as they would with sound.
class SilentAudioBackend final : public AudioBackend
{
public:
    static constexpr int32_t MaxVoices = 128;

    bool UploadClip(AudioClip& clip, bool centred) override;
    void DeleteBuffers(const AudioClip::DeviceBuffers&) override {}
    void Prepare(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain) override;
    void Start(int32_t voice, int64_t offsetFrames) override;
    void Stop(int32_t voice) override;
    void SetPaused(int32_t voice, bool paused) override;
    void Seek(int32_t voice, int64_t offsetFrames) override;
    void Update(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain) override;
    void SetListener(const Vector3&, const Vector3&, const Vector3&) override {}
    void Render(float* interleaved, int32_t frames) override;
    bool Poll(int32_t voice, int64_t& positionFrames) override;

private:
    struct Voice
    {
        bool playing = false;
        bool paused = false;
        bool loop = false;
        double position = 0.0;
        double step = 0.0; // clip frames per output frame
        int64_t frames = 0;
    };
    std::array<Voice, MaxVoices> voices_{};
};

} // namespace km
