/*
 * Keeps a clock for each voice in place of mixing any sound. Prepare resets a voice and stores the
 * clip's length, so it has to come before Start; Update turns pitch and sample rates into a step,
 * Render moves the playing voices on by that step, and Poll reads back the place reached.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace km {

bool SilentAudioBackend::UploadClip(AudioClip&, bool) { return true; }

void SilentAudioBackend::Prepare(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain)
{
    Voice& v = voices_[voice];
    v = Voice{};
    v.frames = clip.frames;
    Update(voice, clip, params, groupGain);
}

void SilentAudioBackend::Start(int32_t voice, int64_t offsetFrames)
{
    Voice& v = voices_[voice];
    v.position = static_cast<double>(std::clamp<int64_t>(offsetFrames, 0, v.frames));
    v.playing = v.frames > 0 && v.position < static_cast<double>(v.frames);
    v.paused = false;
}

void SilentAudioBackend::Stop(int32_t voice) { voices_[voice] = Voice{}; }

void SilentAudioBackend::SetPaused(int32_t voice, bool paused) { voices_[voice].paused = paused; }

void SilentAudioBackend::Seek(int32_t voice, int64_t offsetFrames)
{
    Voice& v = voices_[voice];
    v.position = static_cast<double>(std::clamp<int64_t>(offsetFrames, 0, v.frames));
}

void SilentAudioBackend::Update(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float)
{
    Voice& v = voices_[voice];
    v.loop = params.loop;
    // The cast makes this a floating-point division: at pitch 1 a 24000 Hz clip steps 0.5 against
    // a 48000 Hz output. A negative pitch counts as 0, which holds the voice in place.
    v.step = static_cast<double>(std::max(params.pitch, 0.0f)) * clip.frequency / AudioSystem::OutputSampleRate;
}

void SilentAudioBackend::Render(float* interleaved, int32_t frames)
{
    std::fill(interleaved, interleaved + static_cast<size_t>(frames) * AudioSystem::OutputChannels, 0.0f);
    for (Voice& v : voices_)
    {
        if (!v.playing || v.paused)
            continue;
        v.position += v.step * frames;
        const auto length = static_cast<double>(v.frames);
        if (v.position >= length)
        {
            // fmod also covers a block longer than the clip: position 2050 in 1000 frames becomes
            // 50. The length is above zero here, since Start does not set playing for an empty
            // clip.
            if (v.loop)
                v.position = std::fmod(v.position, length);
            else
                v.playing = false;
        }
    }
}

bool SilentAudioBackend::Poll(int32_t voice, int64_t& positionFrames)
{
    const Voice& v = voices_[voice];
    positionFrames = static_cast<int64_t>(v.position);
    return v.playing;
}

} // namespace km
