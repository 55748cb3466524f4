/*
 * Turns queued commands into sound, block by block. A block first applies the waiting commands,
 * then starts due voices while the backend renders the stretches between them, adds the source
 * callbacks and finally polls for voices that have ended. Voices sit in fixed slots, and the
 * generation in a command tells a slot's current play from earlier ones. Progress goes back to
 * other threads through atomics.
 */
#include "engine/audio/AudioRenderer.h"

#include "engine/audio/MixerGroup.h"

#include <algorithm>
#include <limits>

namespace km {

void AudioRenderer::Render(float* interleaved, int32_t frames)
{
    while (frames > 0)
    {
        // scratch_ holds one block, so longer requests are cut up: 2500 frames become 1024, 1024
        // and 452.
        const int32_t block = std::min(frames, BlockFrames);
        RenderBlock(interleaved, block);
        interleaved += 2 * block;
        frames -= block;
    }
}

void AudioRenderer::RenderBlock(float* interleaved, int32_t frames)
{
    AudioCommand command;
    while (queue_.TryPop(command))
    {
        Apply(command);
        // Counted after the command has taken effect. The main thread relies on this to know when
        // a replaced callback is no longer called and may be deleted.
        applied_.fetch_add(1, std::memory_order_release);
    }

    const uint64_t groups = MixerGroup::Generation();
    // The voices' own parameters have not changed here, but their group's gain may have, so it is
    // worked out again for the active ones.
    if (groups != groupGeneration_)
    {
        groupGeneration_ = groups;
        for (int32_t i = 0; i < MaxVoices; ++i)
            if (voices_[i].active)
                backend_.Update(i, voices_[i].clip, voices_[i].params, GroupGain(voices_[i].params.group));
    }

    // Voices due before or at the block's start begin with it; the block is
    // split at each later start so that it begins on its exact frame.
    const int64_t begin = clock_.load(std::memory_order_relaxed);
    // With the clock at 4800, 960 frames to render and a voice due at 5000, the first pass renders
    // 200 frames; the second starts the voice and renders the other 760.
    const int64_t end = begin + frames;
    int64_t cursor = begin;
    while (true)
    {
        int64_t next = end;
        for (int32_t i = 0; i < MaxVoices; ++i)
        {
            Voice& v = voices_[i];
            if (!v.active || v.started)
                continue;
            // Immediate plays carry -1 and so pass at once. A voice due exactly at the block's end
            // waits for the next block.
            if (v.startFrame <= cursor)
                StartVoice(i);
            else if (v.startFrame < next)
                next = v.startFrame;
        }
        if (next > cursor)
            backend_.Render(interleaved + 2 * (cursor - begin), static_cast<int32_t>(next - cursor));
        cursor = next;
        if (cursor >= end)
            break;
    }

    // The callbacks add to the buffer, so they come after the backend's passes over it.
    MixCallbacks(interleaved, frames);

    for (int32_t i = 0; i < MaxVoices; ++i)
    {
        Voice& v = voices_[i];
        // A voice with no clip sounds only through its callback, until stopped.
        if (!v.active || !v.started || v.clip.frames <= 0)
            continue;
        int64_t position = 0;
        const bool sounding = backend_.Poll(i, position);
        status_[i].position.store(position, std::memory_order_relaxed);
        if (!sounding)
            Finish(i);
    }
    // The clock moves a whole block at a time; until here other threads read the block's start.
    clock_.store(end, std::memory_order_release);
}

void AudioRenderer::Apply(const AudioCommand& command)
{
    using Type = AudioCommand::Type;
    // Handled before the slot check because this command names no voice. Flat voices don't depend
    // on the listener and are left alone.
    if (command.type == Type::SetListener)
    {
        backend_.SetListener(command.params.position, command.forward, command.up);
        for (int32_t i = 0; i < MaxVoices; ++i)
            if (voices_[i].active && voices_[i].params.spatialBlend > 0.0f)
                backend_.Update(i, voices_[i].clip, voices_[i].params, GroupGain(voices_[i].params.group));
        return;
    }

    const int32_t slot = command.voice.slot;
    if (slot < 0 || slot >= MaxVoices)
        return;
    Voice& v = voices_[slot];
    if (command.type == Type::Start)
    {
        // Reports the old play as finished before its generation is overwritten.
        if (v.active)
            Finish(slot);
        v.active = true;
        v.started = false;
        v.paused = false;
        v.generation = command.voice.generation;
        v.startFrame = command.startFrame;
        v.offset = command.offset;
        v.clip = command.clip;
        v.params = command.params;
        v.callback = command.callback;
        status_[slot].position.store(command.offset, std::memory_order_relaxed);
        // Only readies the voice; RenderBlock starts it when its frame comes.
        backend_.Prepare(slot, v.clip, v.params, GroupGain(v.params.group));
        return;
    }
    // Drops commands meant for an earlier play: a Stop for generation 7 must not end generation 8
    // in the same slot.
    if (!v.active || v.generation != command.voice.generation)
        return;
    switch (command.type)
    {
    case Type::Stop: Finish(slot); break;
    case Type::Pause:
    case Type::Resume:
        v.paused = command.type == Type::Pause;
        backend_.SetPaused(slot, v.paused);
        break;
    case Type::SetParams:
        v.params = command.params;
        backend_.Update(slot, v.clip, v.params, GroupGain(v.params.group));
        break;
    case Type::Seek:
        // A voice still waiting has nothing to move yet, so the new place is kept for StartVoice.
        if (v.started)
            backend_.Seek(slot, command.offset);
        else
            v.offset = command.offset;
        status_[slot].position.store(command.offset, std::memory_order_relaxed);
        break;
    case Type::SetCallback: v.callback = command.callback; break;
    default: break;
    }
}

void AudioRenderer::StartVoice(int32_t slot)
{
    Voice& v = voices_[slot];
    v.started = true;
    backend_.Start(slot, v.offset);
    // A voice paused while it waited still starts on time, then is held at its offset until
    // resumed.
    if (v.paused)
        backend_.SetPaused(slot, true);
}

void AudioRenderer::Finish(int32_t slot)
{
    Voice& v = voices_[slot];
    backend_.Stop(slot);
    v.active = false;
    v.started = false;
    v.callback = nullptr;
    // Published last: once the main thread sees this generation it may reuse the slot and let go
    // of the clip, so the backend must have stopped by then.
    status_[slot].finished.store(v.generation, std::memory_order_release);
}

float AudioRenderer::GroupGain(int32_t group) const
{
    const MixerGroup* mixerGroup = MixerGroup::ByIndex(group);
    return mixerGroup ? mixerGroup->EffectiveGain() : 1.0f;
}

void AudioRenderer::MixCallbacks(float* interleaved, int32_t frames)
{
    for (Voice& v : voices_)
    {
        if (!v.active || !v.started || v.paused || !v.callback || !*v.callback)
            continue;
        float* scratch = scratch_.data();
        // Cleared for each voice, since a callback may write just part of the block and would
        // otherwise repeat the previous voice's sound.
        std::fill(scratch, scratch + 2 * frames, 0.0f);
        try
        {
            (*v.callback)(scratch, frames, 2);
        }
        catch (...)
        {
            // A failing callback only loses its own block.
            continue;
        }
        // Volume and group gain are all that is applied to a callback's sound; pitch and position
        // don't affect it.
        const float gain = v.params.volume * GroupGain(v.params.group);
        for (int32_t i = 0; i < 2 * frames; ++i)
            interleaved[i] += scratch[i] * gain;
    }
}

void AudioRenderer::Reset()
{
    // Commands thrown away here are not added to applied_, so the caller must bring its own count
    // of sent commands back into line.
    AudioCommand command;
    while (queue_.TryPop(command))
    {
    }
    for (int32_t i = 0; i < MaxVoices; ++i)
    {
        if (voices_[i].active)
            backend_.Stop(i);
        voices_[i] = Voice{};
        status_[i].position.store(0);
    }
    // Finished generations stay: slots keep counting up across a reset.
    clock_.store(0);
    // Differs from the generation a group change is compared with, so the next block works the
    // gains out afresh.
    groupGeneration_ = ~0ull;
}

} // namespace km
