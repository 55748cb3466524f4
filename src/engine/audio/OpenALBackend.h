#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>
#include <memory>
#include <string>

namespace km {

// OpenAL Soft through its loopback device: 48 kHz stereo floats, HRTF and
// the output limiter off, one distance model per source, no Doppler; the
// caller renders (offline, from the SDL callback or frame by frame).
//
// Each voice has two OpenAL sources: a centred one that plays the clip's
// two-channel buffer straight to the speakers (a mono clip copied to both,
// so it sounds at full level on each), and a positioned one that plays the
// mono buffer in 3D with linear roll-off from the minimum to the maximum
// distance. The spatial blend b gives the centred one (1 - b) and the
// positioned one b of the voice's gain. Stereo clips are never panned: in
// 3D they take the roll-off gain only. OpenAL is right-handed, so z is
// negated on the way in.
class OpenALBackend final : public AudioBackend
{
public:
    static constexpr int32_t MaxVoices = 128;

    // nullptr, with the reason in `error`, when no loopback device can be had.
    static std::unique_ptr<OpenALBackend> Create(std::string& error);
    ~OpenALBackend() override;

    bool UploadClip(AudioClip& clip, bool centred) override;
    void DeleteBuffers(const AudioClip::DeviceBuffers& buffers) override;
    void Prepare(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain) override;
    void Start(int32_t voice, int64_t offsetFrames) override;
    void Stop(int32_t voice) override;
    void SetPaused(int32_t voice, bool paused) override;
    void Seek(int32_t voice, int64_t offsetFrames) override;
    void Update(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
    void Render(float* interleaved, int32_t frames) override;
    bool Poll(int32_t voice, int64_t& positionFrames) override;

private:
    struct Voice
    {
        uint32_t centred = 0;    // OpenAL source names
        uint32_t positioned = 0;
        bool centredBound = false;
        bool positionedBound = false;
        bool started = false;
        bool paused = false;
        bool mono = true;
    };

    OpenALBackend() = default;
    void ApplyGains(Voice& v, const VoiceClip& clip, const VoiceParams& params, float groupGain);
    void BindMissingParts(Voice& v, const VoiceClip& clip, const VoiceParams& params);
    // The sources of the voice that have the clip bound; returns their count.
    static int32_t BoundSources(const Voice& v, uint32_t sources[2]);

    struct Device;
    std::unique_ptr<Device> device_;
    std::array<Voice, MaxVoices> voices_{};
    Vector3 listener_;
};

} // namespace km
