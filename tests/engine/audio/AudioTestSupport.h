#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <vector>

namespace km {

// Offline rendering through the OpenAL loopback device. Without the device
// the test is skipped, except under CI, where that is a failure.
class AudioDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Reset();
        if (!AudioSystem::hasLoopbackDevice())
        {
            if (std::getenv("CI"))
                FAIL() << "no OpenAL loopback device: " << AudioSystem::loopbackError();
            GTEST_SKIP() << "no OpenAL loopback device: " << AudioSystem::loopbackError();
        }
        AudioSystem::SetOutputMode(AudioOutputMode::Manual);
    }
    void TearDown() override { Engine::Reset(); }

    static constexpr int32_t Rate = AudioSystem::OutputSampleRate;

    // Applies the main thread's per-frame work (positions, finished voices)
    // without the frame clock rendering anything.
    static void Sync() { AudioSystem::Update(); }
    static std::vector<float> Render(double seconds)
    {
        Sync();
        return AudioSystem::RenderOffline(static_cast<int32_t>(std::lround(seconds * Rate)));
    }
};

inline std::vector<float> Sine(float hz, int32_t rate, double seconds, float amplitude, int32_t channels = 1)
{
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            samples[i * channels + c] =
                amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return samples;
}

inline std::shared_ptr<AudioClip> SineClip(float hz, int32_t rate, double seconds, float amplitude)
{
    auto samples = Sine(hz, rate, seconds, amplitude);
    return AudioClip::Create("sine", samples, 1, rate);
}

// One channel (0 left, 1 right) of interleaved stereo, frames [first, last).
inline std::vector<float> Channel(std::span<const float> stereo, int channel, size_t first = 0, size_t last = SIZE_MAX)
{
    last = std::min(last, stereo.size() / 2);
    std::vector<float> out;
    for (size_t i = first; i < last; ++i)
        out.push_back(stereo[2 * i + channel]);
    return out;
}

inline double Rms(std::span<const float> samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double PeakAbs(std::span<const float> samples)
{
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

// Frequency from the rising zero crossings, interpolated between samples.
inline double Frequency(std::span<const float> samples, int32_t rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const double t = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

// Index of the last frame whose left or right sample is above the threshold, or -1.
inline int64_t LastSounding(std::span<const float> stereo, float threshold = 1e-4f)
{
    for (int64_t i = static_cast<int64_t>(stereo.size() / 2) - 1; i >= 0; --i)
        if (std::fabs(stereo[2 * i]) > threshold || std::fabs(stereo[2 * i + 1]) > threshold)
            return i;
    return -1;
}

} // namespace km
