/*
 * Owns the backend, the renderer and the pool of voice slots, and is the main thread's end of the
 * command queue. Calls on a voice become commands that the renderer applies later, either on the
 * device's thread or inside Update, which renders and discards sound to keep the clock in step
 * with the frames. Slots, clips and callbacks are given back once the renderer reports that it has
 * finished with them. After teardown at exit, calls from clips, sources and listeners do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Log.h"
#include "engine/audio/AlsaErrorLog.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <deque>

namespace km {

namespace {

// Turns false when the audio system is torn down at exit, so that clips
// and sources destroyed later no longer reach it.
std::atomic<bool> alive{true};

// The main thread's view of a renderer voice. The clip reference keeps the clip alive while the
// audio thread may still play it, and the generation carries on when the slot is reused.
struct Slot
{
    bool used = false;
    uint32_t generation = 0;
    AudioClipPtr clip;
};

struct PendingCallback
{
    // How many commands had been sent when the callback was retired; it is deleted once the
    // renderer has applied that many.
    uint64_t sequence;
    std::unique_ptr<AudioCallback> callback;
};

struct ListenerPose
{
    Vector3 position;
    Vector3 forward = Vector3::forward();
    Vector3 up = Vector3::up();
    bool operator==(const ListenerPose&) const = default;
};

struct AudioState
{
    std::unique_ptr<AudioBackend> backend;
    std::unique_ptr<AudioRenderer> renderer;
    bool loopback = false;
    std::string loopbackError;
    AudioOutputMode mode = AudioOutputMode::FrameClocked;
    SDL_AudioDeviceID device = 0;
    bool noDeviceLogged = false;
    bool busyLogged = false;
    // Fraction of an output frame carried over from one Update to the next.
    double frameAccumulator = 0.0;
    std::vector<float> discard;
    // Commands that found the queue full, oldest first. They go in ahead of newer ones.
    std::deque<AudioCommand> overflow;
    // Compared with the renderer's applied count, so both must count the same commands.
    uint64_t submitted = 0;
    std::array<Slot, AudioSystem::MaxVoices> slots{};
    std::vector<PendingCallback> pendingCallbacks;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    // Weak, so that waiting for a load doesn't keep an otherwise unused clip alive.
    std::vector<std::weak_ptr<AudioClip>> loading;
    ListenerPose listener;

    AudioState()
    {
        backend = OpenALBackend::Create(loopbackError);
        loopback = backend != nullptr;
        // The silent backend takes over, so the rest of the code can rely on having a backend and
        // a running clock.
        if (!backend)
        {
            Log::Error(fmt::format("Audio: {}; sound is silent", loopbackError));
            backend = std::make_unique<SilentAudioBackend>();
        }
        renderer = std::make_unique<AudioRenderer>(*backend);
        // One stereo block, the most that Update renders in one go.
        discard.resize(2 * AudioRenderer::BlockFrames);
    }

    ~AudioState()
    {
        // Set before anything is released: the clips let go below may call back into this system,
        // which must no longer reach for the state.
        alive = false;
        // The device's thread renders through the renderer, so it has to end before the renderer
        // is reset or destroyed.
        CloseDevice();
        renderer->Reset();
        for (Slot& slot : slots)
            slot.clip.reset();
        // Goes before the backend, to which it holds a reference.
        renderer.reset();
        backend.reset();
    }

    void CloseDevice()
    {
        if (device)
        {
            SDL_CloseAudioDevice(device);
            device = 0;
            // Balances the SDL_InitSubSystem call in OpenDevice.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

AudioState& State()
{
    static AudioState state;
    return state;
}

// Runs on SDL's audio thread and uses the renderer alone, never the main thread's state. The
// length is in bytes: with two float channels, 8192 bytes are 1024 frames.
void SDLCALL DeviceCallback(void* userdata, Uint8* stream, int length)
{
    auto* renderer = static_cast<AudioRenderer*>(userdata);
    renderer->Render(reinterpret_cast<float*>(stream),
                     length / static_cast<int>(sizeof(float) * AudioSystem::OutputChannels));
}

bool OpenDevice(AudioState& state, std::string& error)
{
    // What the sound library says while SDL looks for a device goes to the log.
    AlsaErrorLog::Route();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioSystem::OutputSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioSystem::OutputChannels;
    want.samples = AudioSystem::DspBufferLength;
    want.callback = DeviceCallback;
    want.userdata = state.renderer.get();
    SDL_AudioSpec have{};
    // The last argument allows no changes to the format, so SDL converts where the device differs
    // and the callback can rely on float stereo at the requested rate. A result of 0 means
    // failure.
    state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!state.device)
    {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; the callback isn't run for sound until this.
    SDL_PauseAudioDevice(state.device, 0);
    return true;
}

void Flush(AudioState& state)
{
    // A command leaves the overflow only after the queue has taken it, so a full queue loses
    // nothing.
    while (!state.overflow.empty() && state.renderer->queue().TryPush(state.overflow.front()))
        state.overflow.pop_front();
}

void Push(AudioState& state, const AudioCommand& command)
{
    Flush(state);
    // Counted even when the command lands in the overflow, because the renderer will count it once
    // it gets there.
    ++state.submitted;
    // While older commands still wait, a new one must line up behind them; otherwise a Stop could
    // overtake its own Start.
    if (!state.overflow.empty() || !state.renderer->queue().TryPush(command))
        state.overflow.push_back(command);
}

// Gives back the slots whose voice the audio thread has finished.
void Reclaim(AudioState& state)
{
    for (int32_t i = 0; i < AudioSystem::MaxVoices; ++i)
    {
        Slot& slot = state.slots[i];
        // The generations must match: a finished value of 4 says nothing about play 5 in the same
        // slot.
        if (slot.used && state.renderer->finishedGeneration(i) == slot.generation)
        {
            slot.used = false;
            slot.clip.reset();
        }
    }
}

void FreeRetiredCallbacks(AudioState& state, bool all)
{
    const uint64_t applied = state.renderer->applied();
    // A callback retired after 12 commands goes once 12 have been applied, since the command that
    // took it out of use is among them. Passing all skips the test and is meant for when the
    // renderer holds no voices.
    std::erase_if(state.pendingCallbacks,
                  [&](const PendingCallback& pending) { return all || pending.sequence <= applied; });
}

// Tells whether the handle still names the slot's current play. A source may keep a handle long
// after its voice ended; once the slot is given to another play, the generation no longer matches
// and the old handle has no power over it.
bool Owns(const AudioState& state, VoiceHandle voice)
{
    return voice.valid() && voice.slot < AudioSystem::MaxVoices && state.slots[voice.slot].used &&
           state.slots[voice.slot].generation == voice.generation;
}

// The device buffers a voice needs, made on first use.
bool PrepareClip(AudioState& state, AudioClip& clip, const VoiceParams& params, VoiceClip& out)
{
    // Asked for when the clip is stereo or the voice is at least partly flat. A mono clip at full
    // spatial blend does without.
    const bool centred = clip.channels() == 2 || params.spatialBlend < 1.0f;
    if (!state.backend->UploadClip(clip, centred))
        return false;
    const auto& buffers = clip.deviceBuffers();
    out.originalBuffer = buffers.original;
    out.centredBuffer = buffers.centred;
    out.frames = clip.samples();
    out.channels = clip.channels();
    out.frequency = clip.frequency();
    return true;
}

void UpdateListener(AudioState& state)
{
    // Stays at its defaults when no listener is active and enabled.
    ListenerPose pose;
    for (AudioListener* listener : state.listeners)
    {
        if (listener->isActiveAndEnabled())
        {
            const Transform& transform = listener->transform();
            pose.position = transform.position();
            pose.forward = transform.forward();
            pose.up = transform.up();
            break;
        }
    }
    // Sends nothing while the listener stands still, which also spares the renderer from updating
    // every positioned voice.
    if (pose == state.listener)
        return;
    state.listener = pose;
    AudioCommand command;
    command.type = AudioCommand::Type::SetListener;
    command.params.position = pose.position;
    command.forward = pose.forward;
    command.up = pose.up;
    Push(state, command);
}

} // namespace

void AudioSystem::GetDspBufferSize(int32_t& bufferLength, int32_t& numBuffers)
{
    bufferLength = DspBufferLength;
    numBuffers = DspBufferCount;
}

double AudioSystem::dspTime() { return static_cast<double>(dspFrame()) / OutputSampleRate; }

// Gives 0 after teardown, so a late log entry can still ask for the time.
int64_t AudioSystem::dspFrame() { return alive ? State().renderer->clock() : 0; }

AudioOutputMode AudioSystem::outputMode() { return State().mode; }

void AudioSystem::SetOutputMode(AudioOutputMode mode)
{
    auto& state = State();
    // Asking for the device again after a failed attempt gets past this test, because the mode has
    // by then fallen back to FrameClocked; that makes another try possible.
    if (mode == state.mode && (mode != AudioOutputMode::Device || state.device))
        return;
    // Closed before the mode changes, so that the device's thread and Update don't both render.
    state.CloseDevice();
    state.frameAccumulator = 0.0;
    state.mode = mode;
    if (mode != AudioOutputMode::Device)
        return;
    std::string error;
    if (OpenDevice(state, error))
    {
        // Real play records nothing.
        AudioEventLog::SetRecording(false);
        return;
    }
    // Falling back keeps the audio clock moving with the frames, so scheduled sounds still start
    // and end although nobody hears them.
    state.mode = AudioOutputMode::FrameClocked;
    if (!state.noDeviceLogged)
    {
        state.noDeviceLogged = true;
        Log::Warning(fmt::format("Audio: no audio device could be opened ({}); the game goes on without sound",
                                 error.empty() ? "no reason given" : error));
    }
}

bool AudioSystem::hasLoopbackDevice() { return State().loopback; }

const std::string& AudioSystem::loopbackError() { return State().loopbackError; }

void AudioSystem::RenderOffline(std::span<float> interleaved)
{
    // Renders on the calling thread and moves the audio clock on by that many frames.
    State().renderer->Render(interleaved.data(), static_cast<int32_t>(interleaved.size() / OutputChannels));
}

std::vector<float> AudioSystem::RenderOffline(int32_t frames)
{
    auto& state = State();
    // Passes on waiting commands first, so they can take effect in the samples returned here. A
    // negative frame count is treated as 0.
    Flush(state);
    std::vector<float> samples(static_cast<size_t>(std::max(frames, 0)) * OutputChannels);
    state.renderer->Render(samples.data(), std::max(frames, 0));
    return samples;
}

void AudioSystem::Update()
{
    if (!alive)
        return;
    auto& state = State();
    // The listener and the sources go first, so that this frame's movement is queued before any
    // sound is rendered below.
    UpdateListener(state);
    for (size_t i = 0; i < state.sources.size(); ++i)
        state.sources[i]->SyncVoices();
    std::erase_if(state.loading, [](const std::weak_ptr<AudioClip>& weak) {
        auto clip = weak.lock();
        if (clip)
            clip->PollLoad();
        // Leaves the list once the clip is gone or has stopped loading, whether or not the load
        // worked.
        return !clip || clip->loadState() != AudioDataLoadState::Loading;
    });
    Flush(state);

    if (state.mode == AudioOutputMode::FrameClocked)
    {
        state.frameAccumulator += static_cast<double>(Time::unscaledDeltaTime()) * OutputSampleRate;
        // The frame time is a float: 0.02 s comes as 959.99998 frames, which
        // must count as 960, not 959 now and one more later.
        auto frames = static_cast<int64_t>(std::floor(state.frameAccumulator + 1e-3));
        // May leave a tiny negative rest, -0.00002 in the case above. Carrying it over keeps the
        // total from drifting.
        state.frameAccumulator -= static_cast<double>(frames);
        while (frames > 0)
        {
            const auto block = static_cast<int32_t>(std::min<int64_t>(frames, AudioRenderer::BlockFrames));
            state.renderer->Render(state.discard.data(), block);
            frames -= block;
        }
    }
    // After the rendering, so that voices which ended in this frame's blocks give back their slots
    // straight away.
    Reclaim(state);
    FreeRetiredCallbacks(state, false);
}

// Brings the system back to its silent starting state. Sources and listeners stay on their lists,
// because the objects still exist and take themselves off when destroyed.
void AudioSystem::Reset()
{
    if (!alive)
        return;
    auto& state = State();
    // The renderer may be reset only while no thread renders, so the device has to be closed
    // first.
    state.CloseDevice();
    state.mode = AudioOutputMode::FrameClocked;
    state.renderer->Reset();
    state.overflow.clear();
    // Retired callbacks count from what the renderer has applied so far.
    state.submitted = state.renderer->applied();
    for (Slot& slot : state.slots)
    {
        // The generation is deliberately left alone. The renderer keeps its finished generations
        // too, and a count starting again from 1 could match an old one and make a new voice look
        // finished at once.
        slot.used = false;
        slot.clip.reset();
    }
    // Possible only after the renderer's reset above, which made its voices forget their
    // callbacks.
    FreeRetiredCallbacks(state, true);
    state.loading.clear();
    state.listener = ListenerPose{};
    state.frameAccumulator = 0.0;
    state.busyLogged = false;
    state.noDeviceLogged = false;
    MixerGroup::Reset();
    AudioEventLog::Reset();
}

// Takes a free slot, marks it used and queues the start. The returned handle counts as active at
// once, before the audio thread has seen the command. An empty handle means that nothing was
// queued.
VoiceHandle AudioSystem::StartVoice(const AudioClipPtr& clip, const VoiceParams& params, int64_t startFrame,
                                    int64_t offsetFrames, const AudioCallback* callback)
{
    if (!alive)
        return {};
    auto& state = State();
    AudioCommand command;
    command.type = AudioCommand::Type::Start;
    command.params = params;
    command.startFrame = startFrame;
    command.offset = std::max<int64_t>(offsetFrames, 0);
    command.callback = callback;
    if (clip)
    {
        // A clip that is still loading isn't played later; the request is simply refused.
        if (clip->loadState() != AudioDataLoadState::Loaded || !PrepareClip(state, *clip, params, command.clip))
            return {};
    }
    else if (!callback)
    {
        // With neither clip nor callback there is nothing to make a sound.
        return {};
    }

    auto findFree = [&]() -> int32_t {
        for (int32_t i = 0; i < MaxVoices; ++i)
            if (!state.slots[i].used)
                return i;
        return -1;
    };
    int32_t slot = findFree();
    if (slot < 0)
    {
        // Slots are otherwise given back in Update, so some voices may have finished since then.
        // The search is repeated once after collecting them.
        Reclaim(state);
        slot = findFree();
    }
    if (slot < 0)
    {
        // Said once (until the next reset): a burst would say it hundreds of times.
        if (!state.busyLogged)
        {
            state.busyLogged = true;
            Log::Warning(fmt::format("Audio: all {} voices are busy; '{}' is not played", MaxVoices,
                                     clip ? clip->name() : std::string("callback")));
        }
        return {};
    }
    Slot& s = state.slots[slot];
    s.used = true;
    // Raised before use, so a slot's first play has generation 1 and differs from the renderer's
    // initial finished value of 0.
    s.generation += 1;
    s.clip = clip;
    command.voice = {slot, s.generation};
    Push(state, command);
    return command.voice;
}

// Only asks for the stop: the voice stays active and its slot taken until the renderer has applied
// the command.
void AudioSystem::StopVoice(VoiceHandle voice)
{
    if (!alive || !Owns(State(), voice))
        return;
    AudioCommand command;
    command.type = AudioCommand::Type::Stop;
    command.voice = voice;
    Push(State(), command);
}

void AudioSystem::PauseVoice(VoiceHandle voice, bool paused)
{
    if (!alive || !Owns(State(), voice))
        return;
    AudioCommand command;
    command.type = paused ? AudioCommand::Type::Pause : AudioCommand::Type::Resume;
    command.voice = voice;
    Push(State(), command);
}

void AudioSystem::UpdateVoice(VoiceHandle voice, const VoiceParams& params)
{
    if (!alive)
        return;
    auto& state = State();
    // Updates for a voice whose slot has been given back are dropped, so callers needn't check
    // first.
    if (!Owns(state, voice))
        return;
    AudioCommand command;
    command.type = AudioCommand::Type::SetParams;
    command.voice = voice;
    command.params = params;
    if (const AudioClipPtr& clip = state.slots[voice.slot].clip)
        PrepareClip(state, *clip, params, command.clip);
    Push(state, command);
}

void AudioSystem::SeekVoice(VoiceHandle voice, int64_t offsetFrames)
{
    if (!alive || !Owns(State(), voice))
        return;
    AudioCommand command;
    command.type = AudioCommand::Type::Seek;
    command.voice = voice;
    // Negative places become the clip's start; there is no check against its end here.
    command.offset = std::max<int64_t>(offsetFrames, 0);
    Push(State(), command);
}

void AudioSystem::SetVoiceCallback(VoiceHandle voice, const AudioCallback* callback)
{
    if (!alive || !Owns(State(), voice))
        return;
    AudioCommand command;
    command.type = AudioCommand::Type::SetCallback;
    command.voice = voice;
    command.callback = callback;
    Push(State(), command);
}

bool AudioSystem::IsVoiceActive(VoiceHandle voice)
{
    if (!alive)
        return false;
    auto& state = State();
    // The second test covers the time between the renderer finishing a voice and Reclaim giving
    // back its slot, when the handle still owns the slot but the sound is over.
    return Owns(state, voice) && state.renderer->finishedGeneration(voice.slot) != voice.generation;
}

int64_t AudioSystem::VoicePosition(VoiceHandle voice)
{
    if (!alive)
        return 0;
    auto& state = State();
    // The renderer publishes positions once per block, so the value moves in steps while the voice
    // plays.
    return Owns(state, voice) ? state.renderer->position(voice.slot) : 0;
}

// Takes over a callback that the audio thread may still be calling and puts off its deletion. The
// command that takes it out of use must have been pushed before this call, since the count noted
// here has to include it.
void AudioSystem::RetireCallback(std::unique_ptr<AudioCallback> callback)
{
    if (!callback || !alive)
        return;
    auto& state = State();
    state.pendingCallbacks.push_back({state.submitted, std::move(callback)});
}

void AudioSystem::RegisterSource(AudioSource* source)
{
    if (alive)
        State().sources.push_back(source);
}

// Has to happen before the source is gone: Update calls through the pointers on this list without
// checking them.
void AudioSystem::UnregisterSource(AudioSource* source)
{
    if (alive)
        std::erase(State().sources, source);
}

void AudioSystem::RegisterListener(AudioListener* listener)
{
    if (alive)
        State().listeners.push_back(listener);
}

void AudioSystem::UnregisterListener(AudioListener* listener)
{
    if (alive)
        std::erase(State().listeners, listener);
}

void AudioSystem::TrackLoadingClip(const std::shared_ptr<AudioClip>& clip)
{
    if (alive)
        State().loading.push_back(clip);
}

void AudioSystem::ReleaseClipBuffers(const AudioClip::DeviceBuffers& buffers)
{
    // Having neither buffer means there is nothing to delete. After teardown the backend no longer
    // exists, so a clip destroyed late skips this.
    if (alive && (buffers.original || buffers.centred))
        State().backend->DeleteBuffers(buffers);
}

} // namespace km
