#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace km {

// One group of the engine's mixer "MainMixer": "Master", and "Music" routed
// into it. A source routed to a group is scaled by the group's volume and
// by every group above it; a source routed to no group bypasses the mixer.
// Volumes are in decibels; -80 dB or less mutes.
class MixerGroup
{
public:
    static constexpr const char* MixerName = "MainMixer";
    static constexpr float MuteDecibels = -80.0f;

    static MixerGroup* Master();
    static MixerGroup* Music();
    // The group of that name, or nullptr.
    static MixerGroup* Find(std::string_view name);

    const std::string& name() const { return name_; }
    MixerGroup* parent() const { return parent_; }
    float volume() const { return volumeDb_.load(std::memory_order_relaxed); }
    // Main thread; takes effect in the next rendered block.
    void SetVolume(float decibels);

    // Gain of this group and those above it (any thread).
    float EffectiveGain() const;
    // Small index used by the audio thread (0 = Master, 1 = Music).
    int32_t index() const { return index_; }
    static MixerGroup* ByIndex(int32_t index);
    static constexpr int32_t Count = 2;
    // Changes whenever a volume changes (any thread).
    static uint64_t Generation();

    // 10^(dB / 20), and exactly 0 at -80 dB and below.
    static float DecibelsToGain(float decibels);

    // Every group back to 0 dB (used between tests).
    static void Reset();

private:
    MixerGroup(std::string name, MixerGroup* parent, int32_t index);

    std::string name_;
    MixerGroup* parent_;
    int32_t index_;
    std::atomic<float> volumeDb_{0.0f};
    std::atomic<float> gain_{1.0f};
};

} // namespace km
