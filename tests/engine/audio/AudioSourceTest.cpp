/*
 * Renders sources into memory and measures the samples: level, frequency, last sounding frame or
 * exact values. The output is interleaved stereo, so Channel picks out one side before a level is
 * taken. Each Render moves the audio clock on and looping sources play on from one call to the
 * next, so the order of changes and renders matters. A test that needs a fresh start midway resets
 * the engine and then has to choose Manual output again.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/SceneObject.h"

namespace km {
namespace {

using AudioSourceTest = AudioDeviceTest;

AudioSource* MakeSource(const AudioClipPtr& clip, const Vector3& position = {})
{
    auto* object = SceneObject::Create("source");
    object->transform().SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    return source;
}

TEST_F(AudioSourceTest, FlatClipPlaysAtItsVolumeAndPitchOnBothSpeakers)
{
    const float amplitude = 0.8f;
    auto clip = SineClip(440.0f, 11025, 1.0, amplitude);
    AudioSource* source = MakeSource(clip);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    const auto out = Render(1.25);
    // The RMS of a sine is its amplitude over the square root of two: 0.8 gives about 0.566, which
    // the volume of 0.5 brings down to about 0.283.
    const double clipRms = amplitude / std::sqrt(2.0);
    for (int channel : {0, 1})
    {
        // The first and last tenth of the second are left out, so that the edges of the sound do
        // not weigh on its level or frequency.
        const auto inside = Channel(out, channel, Rate / 10, Rate * 9 / 10);
        EXPECT_NEAR(Rms(inside), 0.5 * clipRms, 0.01 * 0.5 * clipRms) << "channel " << channel;
        EXPECT_NEAR(Frequency(inside, Rate), 440.0, 2.0) << "channel " << channel;
    }
    // The clip lasts one second and then the voice is done.
    EXPECT_NEAR(static_cast<double>(LastSounding(out)), Rate, Rate / 100.0);
    Sync();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepThePitchTheyStartedWith)
{
    auto clip = SineClip(300.0f, 48000, 0.5, 0.25f);
    AudioSource* single = MakeSource(clip);
    single->PlayOneShot(clip, 1.0f);
    const auto once = Render(0.6);
    // Reset removes the first source and puts the output mode back to its default, so Manual must
    // be set before the next Render. The test's own pointer keeps the clip usable.
    Engine::Reset();
    AudioSystem::SetOutputMode(AudioOutputMode::Manual);

    AudioSource* twice = MakeSource(clip);
    twice->PlayOneShot(clip, 1.0f);
    twice->PlayOneShot(clip, 1.0f);
    const auto both = Render(0.6);
    ASSERT_EQ(once.size(), both.size());
    // Both one-shots start on the same frame, so each sample should be twice that of the single
    // run. At 0.25 each, the sum peaks at 0.5, well below full scale.
    double worst = 0.0;
    for (size_t i = 0; i < once.size(); ++i)
        worst = std::max(worst, std::fabs(static_cast<double>(both[i]) - 2.0 * once[i]));
    EXPECT_LT(worst, 1e-5);

    // Pitch 2 halves the length; turning the source's pitch back at once
    // does not reach the one-shot already playing.
    Engine::Reset();
    AudioSystem::SetOutputMode(AudioOutputMode::Manual);
    AudioSource* fast = MakeSource(clip);
    fast->SetPitch(2.0f);
    fast->PlayOneShot(clip, 1.0f);
    EXPECT_FLOAT_EQ(fast->pitch(), 2.0f);
    fast->SetPitch(1.0f);
    const auto quick = Render(0.6);
    // Half a second at pitch 2 lasts 0.25 s, which is 12000 frames at 48000 Hz, with 240 allowed
    // either way.
    EXPECT_NEAR(static_cast<double>(LastSounding(quick)), Rate * 0.25, Rate * 0.005);
    EXPECT_NEAR(static_cast<double>(LastSounding(once)), Rate * 0.5, Rate * 0.005);
}

TEST_F(AudioSourceTest, PositionedSourcesRollOffLinearlyAndPanToTheirSide)
{
    auto clip = SineClip(440.0f, 48000, 0.5, 0.5f);
    auto* listener = SceneObject::Create("camera");
    listener->AddComponent<AudioListener>();

    // Plays a new, fully spatial source at the position and returns the left and right RMS,
    // leaving out the first tenth of a second. The source is then destroyed and a short stretch
    // rendered, so that nothing of it carries over into the next measurement.
    auto loudness = [&](const Vector3& position) {
        AudioSource* source = MakeSource(clip, position);
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(1.0f);
        source->SetMaxDistance(10.0f);
        source->Play();
        const auto out = Render(0.3);
        Object::DestroyImmediate(&source->sceneObject());
        Render(0.01);
        return std::pair{Rms(Channel(out, 0, Rate / 10)), Rms(Channel(out, 1, Rate / 10))};
    };

    const auto nearby = loudness({0.0f, 0.0f, 1.0f});
    // Between the minimum of 1 and the maximum of 10 the gain falls in a straight line: at 5.5 it
    // is (10 - 5.5) / (10 - 1) = 0.5.
    const auto halfway = loudness({0.0f, 0.0f, 5.5f});
    const auto beyond = loudness({0.0f, 0.0f, 12.0f});
    // The ratios below divide by this level, so a silent reference has to stop the test here.
    ASSERT_GT(nearby.first, 0.01);
    EXPECT_NEAR(halfway.first / nearby.first, 0.5, 0.005);
    EXPECT_NEAR(halfway.second / nearby.second, 0.5, 0.005);
    EXPECT_LT(beyond.first + beyond.second, 1e-6);

    // Only the two sides of one render are compared, so the roll-off at 3 units does not affect
    // the result.
    const auto right = loudness({3.0f, 0.0f, 0.0f});
    EXPECT_GT(right.second, 2.0 * right.first);
    // Turning the listener round puts the same source on the left.
    listener->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    const auto behind = loudness({3.0f, 0.0f, 0.0f});
    EXPECT_GT(behind.first, 2.0 * behind.second);
}

TEST_F(AudioSourceTest, MixerGroupsScaleOnlyWhatIsRoutedToThem)
{
    auto clip = SineClip(440.0f, 48000, 0.5, 0.5f);
    AudioSource* master = MakeSource(clip);
    master->SetOutputAudioMixerGroup(MixerGroup::Master());
    master->SetLoop(true);
    master->Play();
    const double full = Rms(Channel(Render(0.2), 0));

    // Decibels become a gain of 10^(dB / 20), so -6.02 dB is very nearly 0.5.
    MixerGroup::Master()->SetVolume(-6.02f);
    EXPECT_NEAR(Rms(Channel(Render(0.2), 0, Rate / 20)) / full, 0.5, 0.005);
    // Back to 0 dB, a gain of 1, so that the level in full is again what the Master source should
    // give.
    MixerGroup::Master()->SetVolume(0.0f);

    AudioSource* music = MakeSource(clip);
    music->SetOutputAudioMixerGroup(MixerGroup::Music());
    music->SetLoop(true);
    music->Play();
    MixerGroup::Music()->SetVolume(MixerGroup::MuteDecibels);
    // Only the Master source is still heard.
    EXPECT_NEAR(Rms(Channel(Render(0.2), 0, Rate / 20)) / full, 1.0, 0.01);
    // Music is already muted, so silencing Master too must leave nothing to hear.
    MixerGroup::Master()->SetVolume(MixerGroup::MuteDecibels);
    EXPECT_LT(PeakAbs(Channel(Render(0.2), 0, Rate / 20)), 1e-6);
}

TEST_F(AudioSourceTest, ClipsScheduledBackToBackEqualTheirConcatenation)
{
    const auto first = Sine(500.0f, 48000, 0.1, 0.4f);
    auto second = Sine(700.0f, 48000, 0.15, 0.3f);
    for (size_t i = 0; i < second.size(); ++i)
        second[i] += 0.1f; // no zero at the seam to hide behind
    AudioSource* a = MakeSource(AudioClip::Create("a", first, 1, 48000));
    AudioSource* b = MakeSource(AudioClip::Create("b", second, 1, 48000));

    Render(0.01);
    // 0.0123 s is 590.4 frames, so a starts 590 frames into the render, at a time that does not
    // fall exactly on a frame.
    const double start = AudioSystem::dspTime() + 0.0123;
    a->PlayAt(start);
    // b follows after exactly the 4800 frames of a. Adding a whole number of frames keeps the same
    // fraction, so both starts round the same way and leave neither gap nor overlap.
    b->PlayAt(start + static_cast<double>(first.size()) / Rate);
    const int64_t begin = AudioSystem::dspFrame();
    const auto out = Render(0.4);

    const auto startFrame = static_cast<int64_t>(std::llround(start * Rate)) - begin;
    int mismatches = 0;
    for (size_t i = 0; i < out.size() / 2; ++i)
    {
        // k counts frames from the start of a. Below 0 and past the end of b silence is expected;
        // k = 4799 is the last sample of a and k = 4800 the first of b.
        const auto k = static_cast<int64_t>(i) - startFrame;
        float expected = 0.0f;
        if (k >= 0 && k < static_cast<int64_t>(first.size()))
            expected = first[k];
        else if (k >= static_cast<int64_t>(first.size()) && k < static_cast<int64_t>(first.size() + second.size()))
            expected = second[k - first.size()];
        if (std::fabs(out[2 * i] - expected) > 1e-6f || std::fabs(out[2 * i + 1] - expected) > 1e-6f)
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(AudioSourceTest, CallbackWritesTheSourcesSoundAtItsVolumeUntilStopped)
{
    auto* object = SceneObject::Create("synth");
    auto* source = object->AddComponent<AudioSource>();
    int32_t calls = 0;
    source->SetAudioCallback([&calls](float* samples, int32_t frames, int32_t channels) {
        ++calls;
        for (int32_t i = 0; i < frames * channels; ++i)
            samples[i] = 0.5f;
    });
    source->SetVolume(0.5f);
    source->Play();
    const auto out = Render(0.1);
    EXPECT_GT(calls, 0);
    // Index 100 is the left side of frame 50; the constant 0.5 at a volume of 0.5 gives 0.25.
    EXPECT_NEAR(out[100], 0.25f, 1e-6f);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    const auto after = Render(0.05);
    // The peak covers the render from its first frame, so even a short tail after Stop would fail.
    EXPECT_LT(PeakAbs(after), 1e-6);
}

} // namespace
} // namespace km
