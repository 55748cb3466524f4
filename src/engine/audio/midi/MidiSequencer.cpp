/*
 * Ties a FluidSynth player to the song's own sample clock. Load parses the bytes for the end time
 * and gives the same bytes to a new player; Play starts it, and Advance, called from the
 * synthesizer's Render, moves the clock and ends the song. The player belongs to the synthesizer's
 * native object, so DetachSynth deletes it before that object goes away.
 */
#include "engine/audio/midi/MidiSequencer.h"

#include "engine/Log.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/midi/MidiSynth.h"

#include <fluidsynth.h>
#include <fmt/format.h>

namespace km {

MidiSequencer::MidiSequencer(MidiSynth& synth) : synth_(&synth) { synth.Attach(this); }

MidiSequencer::~MidiSequencer()
{
    // A null synth_ means DetachSynth has already run and deleted the player.
    if (!synth_)
        return;
    std::lock_guard lock(synth_->mutex());
    DeletePlayer();
    synth_->Attach(nullptr);
}

void MidiSequencer::DetachSynth()
{
    DeletePlayer();
    synth_ = nullptr;
    playing_ = false;
}

void MidiSequencer::DeletePlayer()
{
    if (player_)
    {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
}

bool MidiSequencer::MakePlayer()
{
    DeletePlayer();
    if (!synth_ || !synth_->native())
        return false;
    player_ = new_fluid_player(synth_->native());
    if (!player_ || fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK)
    {
        Log::Error(fmt::format("MidiSequencer: FluidSynth's player refused '{}'", name_));
        DeletePlayer();
        return false;
    }
    return true;
}

bool MidiSequencer::Load(std::span<const uint8_t> bytes, std::string_view name)
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiLoadSong, name);
    if (!synth_)
        return false;
    std::optional<MidiFile> file;
    try
    {
        // Parsing comes before anything is changed, so a malformed file leaves the current song as
        // it was.
        file = MidiFile::Parse(bytes);
    }
    catch (const MidiFileError& error)
    {
        Log::Error(fmt::format("MidiSequencer: '{}': {}", name, error.what()));
        return false;
    }
    std::lock_guard lock(synth_->mutex());
    playing_ = false;
    DeletePlayer();
    file_.reset();
    // The bytes are kept because Play builds another player from them after the song has ended.
    bytes_.assign(bytes.begin(), bytes.end());
    name_ = std::string(name);
    if (!MakePlayer())
        return false;
    file_ = std::move(file);
    end_ = file_->DurationSamples(synth_->sampleRate());
    current_ = 0;
    ended_ = false;
    return true;
}

void MidiSequencer::Play()
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiPlay, name_);
    if (!synth_ || !file_)
        return;
    std::lock_guard lock(synth_->mutex());
    if (ended_ || !player_)
    {
        // FluidSynth's player does not restart a finished song: a new one does.
        if (!MakePlayer())
            return;
        current_ = 0;
        ended_ = false;
    }
    // A song of zero length never counts as playing. After Stop, current_ still holds its value
    // and the clock goes on from there.
    if (fluid_player_play(player_) == FLUID_OK)
        playing_ = current_ < end_;
}

void MidiSequencer::Stop()
{
    AudioEventLog::Record(AudioEventLog::Kind::MidiStop, name_);
    if (!synth_)
        return;
    std::lock_guard lock(synth_->mutex());
    if (player_)
        fluid_player_stop(player_);
    playing_ = false;
}

void MidiSequencer::Advance(int32_t frames)
{
    if (!playing_.load(std::memory_order_relaxed))
        return;
    const int64_t now = current_.load(std::memory_order_relaxed) + frames;
    // The clock is held at the end: 95800 + 512 frames with an end of 96000 gives 96000. The
    // position is stored before playing_ turns false, so a caller that sees the end also sees the
    // final time.
    if (now >= end_)
    {
        current_ = end_;
        playing_ = false;
        ended_ = true;
        if (player_)
            fluid_player_stop(player_);
        return;
    }
    current_ = now;
}

} // namespace km
