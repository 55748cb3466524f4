#pragma once

#include "engine/audio/AudioCallback.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace km {

class AudioSource;
class AudioListener;

// Who drives the audio thread's rendering.
enum class AudioOutputMode
{
    // The SDL2 audio device's callback (play). Without a device the system
    // falls back to FrameClocked and says so once in the log.
    Device,
    // The frame loop renders each frame's unscaled time into a discarded
    // buffer: silent, but the clock, clips, loops and MIDI advance exactly
    // (headless, and play without a device).
    FrameClocked,
    // Nothing renders by itself; the caller calls RenderOffline (tests).
    Manual,
};

enum class AudioSpeakerMode
{
    Mono,
    Stereo,
};

// The engine's audio output: 48,000 Hz stereo floats mixed by OpenAL Soft
// through its loopback device. The main thread talks to the audio thread
// only through a lock-free command queue; clips and callbacks are freed only
// once the audio thread has let go of them. When no OpenAL device can be
// had, a silent renderer keeps the same clock and voice timing.
class AudioSystem
{
public:
    static constexpr int32_t OutputSampleRate = 48000;
    static constexpr int32_t OutputChannels = 2;
    static constexpr int32_t DspBufferLength = 1024;
    static constexpr int32_t DspBufferCount = 4;
    static constexpr int32_t MaxVoices = 128;

    // --- output queries ---
    static int32_t outputSampleRate() { return OutputSampleRate; }
    static AudioSpeakerMode speakerMode() { return AudioSpeakerMode::Stereo; }
    static void GetDspBufferSize(int32_t& bufferLength, int32_t& numBuffers);
    // The audio clock: seconds and frames rendered since start-up (or the last Reset).
    static double dspTime();
    static int64_t dspFrame();

    // --- start-up and output ---
    static AudioOutputMode outputMode();
    static void SetOutputMode(AudioOutputMode mode);
    // True when sound is mixed by the OpenAL loopback device; otherwise the
    // reason is in loopbackError() and rendering is silent.
    static bool hasLoopbackDevice();
    static const std::string& loopbackError();

    // Renders the next frames of sound: drains the commands, starts due
    // voices, mixes. This is the audio thread's call (the SDL callback, the
    // frame clock, or a test rendering offline, on any one thread at a time).
    static void RenderOffline(std::span<float> interleaved);
    // Main thread convenience: renders `frames` frames into a new buffer.
    static std::vector<float> RenderOffline(int32_t frames);

    // Frame loop hook (main thread, after LateUpdate): moves the listener
    // and the playing sources, notes finished voices and loaded clips,
    // frees what the audio thread let go of and, when frame-clocked,
    // renders the frame's time.
    static void Update();

    // Stops every voice, clears the log and the mixer volumes, and puts the
    // clock back to 0 in frame-clocked mode (used between tests).
    static void Reset();

    // --- engine use (main thread): voices ---
    // Starts a voice (at once for startFrame < 0, else at that audio-clock
    // frame); an invalid handle when the clip is not loaded or every voice is busy.
    static VoiceHandle StartVoice(const AudioClipPtr& clip, const VoiceParams& params, int64_t startFrame,
                                  int64_t offsetFrames, const AudioCallback* callback);
    static void StopVoice(VoiceHandle voice);
    static void PauseVoice(VoiceHandle voice, bool paused);
    static void UpdateVoice(VoiceHandle voice, const VoiceParams& params);
    static void SeekVoice(VoiceHandle voice, int64_t offsetFrames);
    static void SetVoiceCallback(VoiceHandle voice, const AudioCallback* callback);
    // True until the voice has finished on the audio thread (or was stopped).
    static bool IsVoiceActive(VoiceHandle voice);
    static int64_t VoicePosition(VoiceHandle voice);
    // Frees the callback once the audio thread can no longer be calling it.
    static void RetireCallback(std::unique_ptr<AudioCallback> callback);

    // --- engine use: registries ---
    static void RegisterSource(AudioSource* source);
    static void UnregisterSource(AudioSource* source);
    static void RegisterListener(AudioListener* listener);
    static void UnregisterListener(AudioListener* listener);
    static void TrackLoadingClip(const std::shared_ptr<AudioClip>& clip);
    static void ReleaseClipBuffers(const AudioClip::DeviceBuffers& buffers);
};

} // namespace km
