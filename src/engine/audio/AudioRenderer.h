#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCommandQueue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace km {

// The audio thread's side of the audio system: it takes the main thread's
// commands, starts scheduled voices at their exact frame, renders through
// the backend, mixes the source callbacks in, and reports which voices have
// finished and where each one stands. It never allocates.
class AudioRenderer
{
public:
    static constexpr int32_t MaxVoices = 128;
    static constexpr int32_t BlockFrames = 1024;

    explicit AudioRenderer(AudioBackend& backend) : backend_(backend) {}

    // Audio thread: renders `frames` stereo frames (any count) into `interleaved`.
    void Render(float* interleaved, int32_t frames);

    AudioCommandQueue& queue() { return queue_; }
    // Frames rendered since the start (any thread).
    int64_t clock() const { return clock_.load(std::memory_order_acquire); }
    // Commands applied since the start (any thread).
    uint64_t applied() const { return applied_.load(std::memory_order_acquire); }
    // The generation of the last play of the slot that has finished (any thread).
    uint32_t finishedGeneration(int32_t slot) const { return status_[slot].finished.load(std::memory_order_acquire); }
    int64_t position(int32_t slot) const { return status_[slot].position.load(std::memory_order_relaxed); }

    // Back to a silent start with the clock at 0; only while no thread renders.
    void Reset();

private:
    struct Voice
    {
        bool active = false;
        bool started = false;
        bool paused = false;
        uint32_t generation = 0;
        int64_t startFrame = -1;
        int64_t offset = 0;
        VoiceClip clip;
        VoiceParams params;
        const AudioCallback* callback = nullptr;
    };
    struct Status
    {
        std::atomic<uint32_t> finished{0};
        std::atomic<int64_t> position{0};
    };

    void RenderBlock(float* interleaved, int32_t frames);
    void Apply(const AudioCommand& command);
    void StartVoice(int32_t slot);
    void Finish(int32_t slot);
    float GroupGain(int32_t group) const;
    void MixCallbacks(float* interleaved, int32_t frames);

    AudioBackend& backend_;
    AudioCommandQueue queue_;
    std::array<Voice, MaxVoices> voices_{};
    std::array<Status, MaxVoices> status_{};
    std::array<float, 2 * BlockFrames> scratch_{};
    std::atomic<int64_t> clock_{0};
    std::atomic<uint64_t> applied_{0};
    uint64_t groupGeneration_ = ~0ull;
};

} // namespace km
