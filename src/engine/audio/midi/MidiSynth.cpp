/*
 * Wraps a FluidSynth synthesizer that loads SoundFonts from memory and renders float samples on
 * request. LoadSoundFont registers the caller's bytes under a unique name, and the file callbacks
 * resolve that name while FluidSynth loads it. Note, program and render calls take the same mutex
 * and test synth_, so a synthesizer that could not be made gives silence. Render also drives the
 * attached sequencer's clock, so song time moves only as audio is rendered.
 */
#include "engine/audio/midi/MidiSynth.h"

#include "engine/Log.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/midi/MidiSequencer.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>

namespace km {

namespace {

// SoundFonts handed to FluidSynth from memory: its loader opens them by a
// name of ours, which maps to the bytes for the length of the load.
struct MemoryFile
{
    // A view and not a copy, so the bytes must stay alive while a handle is open.
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

std::mutex memoryFilesMutex;
std::map<std::string, std::span<const uint8_t>>& MemoryFiles()
{
    static std::map<std::string, std::span<const uint8_t>> files;
    return files;
}

void* OpenMemory(const char* name)
{
    std::lock_guard lock(memoryFilesMutex);
    auto it = MemoryFiles().find(name);
    if (it == MemoryFiles().end())
        return nullptr;
    // Each open gets its own position; CloseMemory frees it.
    return new MemoryFile{it->second, 0};
}

int ReadMemory(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* file = static_cast<MemoryFile*>(handle);
    // A read is all or nothing: asking for 12 bytes with 10 left fails and leaves the position
    // alone. SeekMemory keeps the position within the size, so the subtraction cannot wrap.
    if (count < 0 || static_cast<size_t>(count) > file->bytes.size() - file->position)
        return FLUID_FAILED;
    std::memcpy(buffer, file->bytes.data() + file->position, static_cast<size_t>(count));
    file->position += static_cast<size_t>(count);
    return FLUID_OK;
}

int SeekMemory(void* handle, fluid_long_long_t offset, int origin)
{
    auto* file = static_cast<MemoryFile*>(handle);
    fluid_long_long_t base = 0;
    if (origin == SEEK_CUR)
        base = static_cast<fluid_long_long_t>(file->position);
    else if (origin == SEEK_END)
        base = static_cast<fluid_long_long_t>(file->bytes.size());
    const fluid_long_long_t target = base + offset;
    // The end itself is a valid target, which lets a caller seek there and use TellMemory to learn
    // the size.
    if (target < 0 || target > static_cast<fluid_long_long_t>(file->bytes.size()))
        return FLUID_FAILED;
    file->position = static_cast<size_t>(target);
    return FLUID_OK;
}

fluid_long_long_t TellMemory(void* handle) { return static_cast<fluid_long_long_t>(static_cast<MemoryFile*>(handle)->position); }

int CloseMemory(void* handle)
{
    delete static_cast<MemoryFile*>(handle);
    return FLUID_OK;
}

// FluidSynth's complaints go to the engine log; its chatter is dropped.
void ForwardFluidLog(int level, const char* message, void*)
{
    if (level == FLUID_PANIC || level == FLUID_ERR)
        Log::Error(fmt::format("FluidSynth: {}", message));
    else if (level == FLUID_WARN)
        Log::Warning(fmt::format("FluidSynth: {}", message));
}

void RouteFluidLog()
{
    // The log functions are global to FluidSynth, so they are set once for the process and not for
    // each synthesizer.
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, ForwardFluidLog, nullptr);
        fluid_set_log_function(FLUID_ERR, ForwardFluidLog, nullptr);
        fluid_set_log_function(FLUID_WARN, ForwardFluidLog, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

std::atomic<int> memoryNameCounter{0};

// FluidSynth built with OpenMP loads a SoundFont's samples on a team of
// OpenMP threads, one per core, which go on spinning long after the load.
// The load runs on the calling thread alone: a bank loads once, and the
// idle team would cost the game a third of its CPU time at start-up.
void LoadOnTheCallingThreadOnly()
{
    using SetNumThreads = void (*)(int);
    // Looked up at run time so that the engine need not link to OpenMP; without that library in
    // the process the pointer is null and nothing is done.
    static const auto setNumThreads = reinterpret_cast<SetNumThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (setNumThreads)
        setNumThreads(1);
}

} // namespace

MidiSynth::MidiSynth(int32_t sampleRate, int32_t channels, int32_t bufferSize, int32_t bufferCount, int32_t polyphony)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), channels_(channels == 1 ? 1 : 2),
      bufferSize_(std::max(bufferSize, 1)), bufferCount_(std::max(bufferCount, 1)),
      polyphony_(std::clamp(polyphony, 1, 65535))
{
    RouteFluidLog();
    settings_ = new_fluid_settings();
    if (!settings_)
    {
        Log::Error("MidiSynth: FluidSynth settings could not be made");
        return;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
    fluid_settings_setint(settings_, "synth.polyphony", polyphony_);
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    fluid_settings_setint(settings_, "synth.audio-channels", 1);
    // The player counts rendered samples and not the system clock, which keeps it in step with
    // Advance even when rendering runs faster or slower than real time.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "audio.period-size", bufferSize_);
    // FluidSynth accepts no fewer than two periods, while bufferCount_ itself may be 1.
    fluid_settings_setint(settings_, "audio.periods", std::max(bufferCount_, 2));
    synth_ = new_fluid_synth(settings_);
    if (!synth_)
    {
        Log::Error("MidiSynth: the FluidSynth synthesizer could not be made");
        return;
    }
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings_);
    if (loader)
    {
        // With these callbacks the loader opens names through MemoryFiles and not the disk. The
        // synthesizer takes ownership of the loader once it is added.
        fluid_sfloader_set_callbacks(loader, OpenMemory, ReadMemory, SeekMemory, TellMemory, CloseMemory);
        fluid_synth_add_sfloader(synth_, loader);
    }
    // Scratch space for the mono mix in Render, two floats for each of bufferSize_ frames.
    stereo_.resize(static_cast<size_t>(bufferSize_) * 2);
}

MidiSynth::~MidiSynth()
{
    std::lock_guard lock(mutex_);
    // The sequencer's player refers to the synthesizer and must be deleted first; the settings go
    // last because the synthesizer was made from them.
    if (sequencer_)
        sequencer_->DetachSynth();
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

void MidiSynth::SetChannels(int32_t channels)
{
    std::lock_guard lock(mutex_);
    channels_ = channels == 1 ? 1 : 2;
}

bool MidiSynth::LoadSoundFont(std::span<const uint8_t> bytes, std::string_view name)
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiLoadSoundFont, name);
    std::lock_guard lock(mutex_);
    if (!synth_)
        return false;
    // The loader reads the caller's bytes, which outlive the load: no copy.
    const std::string memoryName = fmt::format("km-memory-{}:{}", memoryNameCounter.fetch_add(1), name);
    {
        // Held only for the map change: OpenMemory takes this same mutex during the load below, so
        // keeping it until then would deadlock.
        std::lock_guard files(memoryFilesMutex);
        MemoryFiles()[memoryName] = bytes;
    }
    LoadOnTheCallingThreadOnly();
    // The last argument makes the channels pick their presets again, so they take up the new font.
    const int id = fluid_synth_sfload(synth_, memoryName.c_str(), 1);
    {
        std::lock_guard files(memoryFilesMutex);
        MemoryFiles().erase(memoryName);
    }
    if (id == FLUID_FAILED)
    {
        Log::Error(fmt::format("MidiSynth: '{}' is not a SoundFont FluidSynth can load", name));
        return false;
    }
    // The old font goes only after the new one has loaded, so a failed load leaves the previous
    // sound in place.
    if (soundFontId_ >= 0)
        fluid_synth_sfunload(synth_, soundFontId_, 1);
    soundFontId_ = id;
    return true;
}

void MidiSynth::ResetAllControllers()
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiReset, "controllers");
    std::lock_guard lock(mutex_);
    if (!synth_)
        return;
    // Controller 121 is MIDI's own "reset all controllers" message and acts on one channel, hence
    // the loop.
    for (int channel = 0, count = fluid_synth_count_midi_channels(synth_); channel < count; ++channel)
        fluid_synth_cc(synth_, channel, 121, 0);
}

void MidiSynth::ResetAllPrograms()
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiReset, "programs");
    std::lock_guard lock(mutex_);
    if (synth_)
        fluid_synth_program_reset(synth_);
}

void MidiSynth::AllNotesOff()
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiAllNotesOff, {});
    std::lock_guard lock(mutex_);
    // Channel -1 means every channel. Voices are cut at once, without their release phase.
    if (synth_)
        fluid_synth_all_sounds_off(synth_, -1);
}

void MidiSynth::NoteOn(int32_t channel, int32_t key, int32_t velocity)
{
    std::lock_guard lock(mutex_);
    if (synth_)
        fluid_synth_noteon(synth_, channel, key, velocity);
}

void MidiSynth::NoteOff(int32_t channel, int32_t key)
{
    std::lock_guard lock(mutex_);
    if (synth_)
        fluid_synth_noteoff(synth_, channel, key);
}

void MidiSynth::ProgramChange(int32_t channel, int32_t program)
{
    std::lock_guard lock(mutex_);
    if (synth_)
        fluid_synth_program_change(synth_, channel, program);
}

void MidiSynth::Render(float* interleaved, int32_t frames)
{
    std::lock_guard lock(mutex_);
    if (!synth_ || frames <= 0)
    {
        // The buffer is filled even without a synthesizer, so the caller never plays stale
        // samples; a negative count is taken as 0.
        std::fill(interleaved, interleaved + std::max(frames, 0) * channels_, 0.0f);
        return;
    }
    if (channels_ == 2)
    {
        // Left goes to offset 0 and right to offset 1, both with a stride of 2, which writes the
        // interleaved layout directly.
        fluid_synth_write_float(synth_, frames, interleaved, 0, 2, interleaved, 1, 2);
    }
    else
    {
        for (int32_t done = 0; done < frames;)
        {
            // stereo_ holds bufferSize_ frames, so longer requests are split: 2500 frames with a
            // buffer of 1024 go as 1024, 1024 and 452.
            const int32_t count = std::min(frames - done, bufferSize_);
            fluid_synth_write_float(synth_, count, stereo_.data(), 0, 2, stereo_.data(), 1, 2);
            // Mono is the mean of both sides, so 0.8 and 0.4 give 0.6 and the mix is no louder
            // than the louder side.
            for (int32_t i = 0; i < count; ++i)
                interleaved[done + i] = 0.5f * (stereo_[2 * i] + stereo_[2 * i + 1]);
            done += count;
        }
    }
    // Runs after the samples are made and still under the lock, so the clock counts frames already
    // rendered and cannot overlap a Play or Stop.
    if (sequencer_)
        sequencer_->Advance(frames);
}

void MidiSynth::Attach(MidiSequencer* sequencer)
{
    std::lock_guard lock(mutex_);
    sequencer_ = sequencer;
}

} // namespace km
