/*
 * Reduces a standard MIDI file to its track lengths and one merged tempo map, then converts ticks
 * to seconds and sample frames. Parse walks the chunks with a bounds-checked Reader and hands each
 * track's bytes to ReadTrack, which adds up the delta times and gathers tempo events. Structural
 * errors throw MidiFileError, so a caller gets a finished MidiFile or none. The conversions
 * afterwards only read what Parse stored.
 */
#include "engine/audio/midi/MidiFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr uint32_t DefaultTempo = 500000; // 120 quarter notes per minute

class Reader
{
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }
    // Reads check here before they move position_, so it never passes the end and the subtraction
    // in remaining() cannot wrap.
    void Need(size_t count, const char* what) const
    {
        if (remaining() < count)
            throw MidiFileError(fmt::format("MIDI file ends inside {} at byte {}", what, position_));
    }
    uint8_t U8(const char* what)
    {
        Need(1, what);
        return bytes_[position_++];
    }
    uint32_t BigEndian(size_t count, const char* what)
    {
        Need(count, what);
        uint32_t value = 0;
        for (size_t i = 0; i < count; ++i)
            value = (value << 8) | bytes_[position_++];
        return value;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    uint32_t Variable(const char* what)
    {
        // The high bit marks that another byte follows. Bytes 81 48 give (1 << 7) | 0x48 = 200;
        // four bytes reach at most 28 bits, so the value cannot overflow.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const uint8_t byte = U8(what);
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80))
                return value;
        }
        throw MidiFileError(fmt::format("MIDI file has an over-long number in {} at byte {}", what, position_));
    }
    void Skip(size_t count, const char* what)
    {
        Need(count, what);
        position_ += count;
    }
    std::span<const uint8_t> Take(size_t count, const char* what)
    {
        Need(count, what);
        auto span = bytes_.subspan(position_, count);
        position_ += count;
        return span;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

// Compares as many characters as id holds, so expected must be at least that long; the callers
// pass four of each.
bool HasId(std::span<const uint8_t> id, const char* expected)
{
    return std::equal(id.begin(), id.end(), expected);
}

// Reads one track's events; returns the tick of its end-of-track event.
int64_t ReadTrack(std::span<const uint8_t> data, std::vector<MidiFile::TempoChange>& tempos)
{
    Reader track(data);
    int64_t tick = 0;
    uint8_t running = 0;
    while (track.remaining() > 0)
    {
        tick += track.Variable("an event time");
        uint8_t status = track.U8("an event");
        if (status < 0x80)
        {
            // A byte below 0x80 is the first data byte of an event that repeats the last channel
            // status. Zero means that there is no such status to repeat.
            if (!running)
                throw MidiFileError("MIDI track starts with data bytes and no status");
            status = running;
            // The first data byte has already been read as status, so one fewer is skipped than
            // for an event with its own status: none for the one-byte kinds 0xC0 and 0xD0, one for
            // the rest.
            track.Skip(((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 0 : 1, "an event");
            continue;
        }
        if (status == 0xFF)
        {
            const uint8_t type = track.U8("a meta event");
            const uint32_t length = track.Variable("a meta event");
            auto payload = track.Take(length, "a meta event");
            // The tempo is three big-endian bytes: 07 A1 20 gives 500000 microseconds per quarter
            // note.
            if (type == 0x51 && length == 3)
                tempos.push_back({tick, (uint32_t(payload[0]) << 16) | (uint32_t(payload[1]) << 8) | payload[2]});
            else if (type == 0x2F)
                return tick;
            continue;
        }
        if (status == 0xF0 || status == 0xF7)
        {
            track.Skip(track.Variable("a system exclusive event"), "a system exclusive event");
            // Running status does not carry over a system exclusive event, so a data byte straight
            // after one is rejected.
            running = 0;
            continue;
        }
        if (status >= 0xF0)
            throw MidiFileError(fmt::format("MIDI track holds the system message {:#04x}", status));
        running = status;
        const uint8_t kind = status & 0xF0;
        track.Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2, "an event");
    }
    throw MidiFileError("MIDI track has no end-of-track event");
}

} // namespace

MidiFile MidiFile::Parse(std::span<const uint8_t> bytes)
{
    Reader reader(bytes);
    if (reader.remaining() < 14 || !HasId(reader.Take(4, "the header"), "MThd"))
        throw MidiFileError("not a standard MIDI file (no MThd header)");
    const uint32_t headerLength = reader.BigEndian(4, "the header");
    if (headerLength < 6)
        throw MidiFileError("MIDI header is too short");
    MidiFile file;
    file.format_ = static_cast<uint16_t>(reader.BigEndian(2, "the header"));
    const auto tracks = static_cast<uint16_t>(reader.BigEndian(2, "the header"));
    const auto division = static_cast<uint16_t>(reader.BigEndian(2, "the header"));
    // A header may be longer than the six bytes read above; the rest is passed over so that the
    // next read starts on a chunk.
    reader.Skip(headerLength - 6, "the header");
    if (file.format_ > 2)
        throw MidiFileError(fmt::format("MIDI format {} is unknown", file.format_));
    if (division & 0x8000)
    {
        // The high byte holds the frame rate as a negative number. Division 0xE728 is -25 and 40,
        // so 25 * 40 = 1000 ticks per second and 0.001 seconds per tick.
        const int framesPerSecond = -static_cast<int8_t>(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        if (framesPerSecond <= 0 || ticksPerFrame == 0)
            throw MidiFileError("MIDI file has an unusable SMPTE time division");
        file.secondsPerTickSmpte_ = 1.0 / (framesPerSecond * ticksPerFrame);
    }
    else
    {
        if (division == 0)
            throw MidiFileError("MIDI file has 0 ticks per quarter note");
        file.ticksPerQuarter_ = division;
    }

    std::vector<TempoChange> tempos;
    // Eight bytes are an id and a length. The loop stops at the announced number of tracks, so
    // whatever follows them is not read.
    while (file.trackEnds_.size() < tracks && reader.remaining() >= 8)
    {
        auto id = reader.Take(4, "a chunk header");
        const uint32_t length = reader.BigEndian(4, "a chunk header");
        auto data = reader.Take(length, "a track");
        if (!HasId(id, "MTrk"))
            continue; // unknown chunks are skipped, as the format allows
        file.trackEnds_.push_back(ReadTrack(data, tempos));
    }
    if (file.trackEnds_.size() < tracks)
        throw MidiFileError(fmt::format("MIDI file holds {} of its {} tracks", file.trackEnds_.size(), tracks));
    if (file.trackEnds_.empty())
        throw MidiFileError("MIDI file has no tracks");

    file.endTick_ = *std::max_element(file.trackEnds_.begin(), file.trackEnds_.end());
    // Tracks are read one after another, so ticks can jump back between them. The stable sort
    // keeps reading order among equal ticks, which decides below which change wins.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    if (tempos.empty() || tempos.front().tick > 0)
        file.tempoMap_.push_back({0, DefaultTempo});
    for (const TempoChange& change : tempos)
    {
        if (change.microsecondsPerQuarter == 0)
            continue;
        // Of several changes at the same tick the last one read replaces the others, so ticks in
        // the map strictly increase.
        if (!file.tempoMap_.empty() && file.tempoMap_.back().tick == change.tick)
            file.tempoMap_.back() = change;
        else
            file.tempoMap_.push_back(change);
    }
    return file;
}

double MidiFile::TickToSeconds(int64_t tick) const
{
    // SMPTE time has a fixed tick length, so the tempo map plays no part.
    if (ticksPerQuarter_ == 0)
        return static_cast<double>(tick) * secondsPerTickSmpte_;
    // Sums the stretch under each tempo up to the tick. With 480 ticks per quarter, 500000 from
    // tick 0 and 250000 from tick 480, tick 960 lies at 0.5 + 0.25 = 0.75 seconds.
    double seconds = 0.0;
    for (size_t i = 0; i < tempoMap_.size(); ++i)
    {
        const int64_t from = tempoMap_[i].tick;
        if (from >= tick)
            break;
        const int64_t to = i + 1 < tempoMap_.size() ? std::min(tempoMap_[i + 1].tick, tick) : tick;
        seconds += static_cast<double>(to - from) * tempoMap_[i].microsecondsPerQuarter / 1e6 / ticksPerQuarter_;
    }
    return seconds;
}

int64_t MidiFile::DurationSamples(int32_t sampleRate) const
{
    // The small subtraction keeps a product that rounding left just above a whole number from
    // being raised by a full frame.
    return static_cast<int64_t>(std::ceil(durationSeconds() * sampleRate - 1e-9));
}

} // namespace km
