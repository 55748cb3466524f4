// Real-time factors of the audio output: seconds of sound rendered per
// second of work, for 64 voices mixed at 48 kHz through the OpenAL loopback
// device, and for the SoundFont synthesizer with 100 voices sounding.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/midi/MidiSynth.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/audio/Sf2Writer.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

namespace {

// Renders sound one DSP buffer at a time and turns the number of blocks into seconds of sound per
// second of work. Both benchmarks start all their voices before the timing, then fill one reused
// stereo buffer in the loop and pass block length and sample rate to RealtimeFactor. The mixer
// benchmark drives the static audio system, which must be switched to manual output before its
// sources are created. The synthesizer benchmark owns its synth and renders from it directly.
constexpr int32_t Block = km::AudioSystem::DspBufferLength;

km::AudioClipPtr Tone(float hz, int32_t rate, float seconds)
{
    std::vector<float> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    // One channel, because OpenAL by default places only mono buffers in space, and half of the
    // voices are positioned.
    return km::AudioClip::Create("tone", samples, 1, rate);
}

void RealtimeFactor(benchmark::State& state, int32_t framesPerIteration, int32_t rate)
{
    // Iterations times frames over rate is the sound rendered in seconds, and kIsRate divides it
    // by the time taken. With 480 frames at 48,000 Hz, 1,000 iterations are 10 s of sound; done in
    // 0.5 s they report 20.
    state.counters["realtime_factor"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * framesPerIteration / rate, benchmark::Counter::kIsRate);
}

// Half the voices flat, half positioned around a moving listener; classic
// 11,025 Hz sounds and 48 kHz ones, looping, at pitches 0.8 to 1.4.
void BM_MixVoices(benchmark::State& state)
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    km::Engine::Reset();
    km::AudioSystem::SetOutputMode(km::AudioOutputMode::Manual);
    if (!km::AudioSystem::hasLoopbackDevice())
    {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    const auto voices = static_cast<int32_t>(state.range(0));
    const km::AudioClipPtr clips[] = {Tone(440.0f, 11025, 1.0f), Tone(523.0f, 48000, 1.3f)};
    auto* listener = km::SceneObject::Create("camera");
    listener->AddComponent<km::AudioListener>();
    for (int32_t i = 0; i < voices; ++i)
    {
        const float angle = static_cast<float>(i) * 0.7f;
        auto* object = km::SceneObject::Create("source");
        object->transform().SetPosition({4.0f * std::cos(angle), 0.0f, 4.0f * std::sin(angle)});
        auto* source = object->AddComponent<km::AudioSource>();
        // i % 2 chooses the clip here and the blend below, so even voices are the flat 11,025 Hz
        // tone and odd ones the positioned 48 kHz tone.
        source->SetClip(clips[i % 2]);
        source->SetLoop(true);
        // Seven steps of 0.1: a remainder of 0 gives 0.8, 3 gives 1.1 and 6 gives 1.4. As 7 is
        // odd, both clips meet every pitch.
        source->SetPitch(0.8f + 0.6f * static_cast<float>(i % 7) / 6.0f);
        source->SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
        source->SetMaxDistance(20.0f);
        source->Play();
    }
    std::vector<float> buffer(2 * Block);
    float turn = 0.0f;
    for (auto _ : state)
    {
        // Turning the listener before each update keeps the directions of the positioned voices
        // changing from block to block.
        listener->transform().SetEulerAngles({0.0f, turn += 1.0f, 0.0f});
        km::AudioSystem::Update();
        km::AudioSystem::RenderOffline(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    RealtimeFactor(state, Block, km::AudioSystem::OutputSampleRate);
    km::Engine::Reset();
    km::Log::ResetHandler();
}
BENCHMARK(BM_MixVoices)->Arg(64)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> GeneralMidiBank()
{
    const std::filesystem::path bank = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // If the file cannot be opened, the iterators meet at once and the result is an empty vector,
    // not an exception.
    std::ifstream in(bank, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 100 held notes over 10 channels; range(0) 0 = the test sine bank, 1 =
// the General MIDI bank with a sustained string ensemble.
void BM_SynthVoices(benchmark::State& state)
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    const bool generalMidi = state.range(0) == 1;
    km::MidiSynth synth(48000, 2, Block / 4, 4, 100);
    const auto bank = generalMidi ? GeneralMidiBank() : km::fixtures::Sf2Writer::SineSoundFont();
    if (!synth.LoadSoundFont(bank, "bank.sf2"))
    {
        state.SkipWithError("SoundFont not loaded");
        return;
    }
    // Ten keys on each of ten channels, off the drum channel.
    for (int32_t i = 0; i < 100; ++i)
    {
        // i = 9, 19, 29 and so on would land on channel 9, the General MIDI drum channel counted
        // from zero, and move to 10.
        const int32_t channel = i % 10 == 9 ? 10 : i % 10;
        // The first ten passes visit each channel once, so its program is set before its first
        // note.
        if (generalMidi && i < 10)
            synth.ProgramChange(channel, 48);
        // The key rises by two every ten notes, from 48 to 66: i = 37 is key 54 on channel 7. No
        // channel gets the same key twice, so no note restarts another.
        synth.NoteOn(channel, 48 + 2 * (i / 10), 90);
    }
    std::vector<float> buffer(2 * Block);
    // An untimed block comes before the first count. Comparing that count with the one after the
    // loop shows whether voices died away during the run.
    synth.Render(buffer.data(), Block);
    state.counters["voices_at_start"] = fluid_synth_get_active_voice_count(synth.native());
    for (auto _ : state)
    {
        synth.Render(buffer.data(), Block);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = fluid_synth_get_active_voice_count(synth.native());
    RealtimeFactor(state, Block, 48000);
    km::Log::ResetHandler();
}
BENCHMARK(BM_SynthVoices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
