/*
 * Turns the bytes of a MIDI file into a flat list of channel events that tests can search.
 * ReadMidiEvents moves a single cursor through header and tracks, and its helper need throws
 * std::runtime_error when fewer bytes are left than asked for. Of the meta events, only tempo and
 * end of track leave a trace in the result.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace km::testing_midi {

// The channel events of a standard MIDI file with their absolute ticks, in
// track order (enough to look at what the song writer wrote).
struct ChannelEvent
{
    uint16_t track;
    uint32_t tick;
    uint8_t type; // 0x80 note off, 0x90 note on, 0xB0 controller, 0xC0 program
    uint8_t channel;
    uint8_t data1;
    uint8_t data2;
    bool NoteOn() const { return type == 0x90 && data2 > 0; }
    // A note on with velocity 0 counts as a note off, as MIDI defines it.
    bool NoteOff() const { return type == 0x80 || (type == 0x90 && data2 == 0); }
};

struct MidiEvents
{
    // The MIDI default of 120 beats a minute, kept when a song sets no tempo.
    uint32_t microsecondsPerQuarter = 500000;
    uint16_t ticksPerQuarter = 0;
    // Tick of the latest end of track.
    uint32_t endTick = 0;
    std::vector<ChannelEvent> events;
};

inline MidiEvents ReadMidiEvents(std::span<const uint8_t> bytes)
{
    MidiEvents out;
    size_t at = 0;
    const auto need = [&](size_t count) {
        if (at + count > bytes.size())
            throw std::runtime_error("cut off");
    };
    const auto u32 = [&] {
        need(4);
        const uint32_t v =
            uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        at += 4;
        return v;
    };
    const auto u16 = [&] {
        need(2);
        const auto v = static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
        at += 2;
        return v;
    };
    at = 8; // "MThd", length 6
    u16();
    const uint16_t tracks = u16();
    out.ticksPerQuarter = u16();
    for (uint16_t t = 0; t < tracks; ++t)
    {
        at += 4; // "MTrk"
        const uint32_t length = u32();
        const size_t end = at + length;
        uint32_t tick = 0;
        while (at < end)
        {
            uint32_t delta = 0;
            // Each byte adds seven bits, and a set high bit means another follows: 0x83 0x60 gives
            // 3 * 128 + 96 = 480.
            do
            {
                need(1);
                delta = delta << 7 | (bytes[at] & 0x7F);
            } while (bytes[at++] & 0x80);
            tick += delta;
            need(1);
            // The byte after the delta is always taken as a status byte, so the song has to write
            // one for each event.
            const uint8_t status = bytes[at++];
            if (status == 0xFF)
            {
                need(2);
                const uint8_t meta = bytes[at];
                const uint8_t size = bytes[at + 1];
                at += 2;
                need(size);
                // Three bytes, highest first: 07 A1 20 is 500000. The last tempo read wins.
                if (meta == 0x51)
                    out.microsecondsPerQuarter =
                        uint32_t{bytes[at]} << 16 | uint32_t{bytes[at + 1]} << 8 | bytes[at + 2];
                if (meta == 0x2F)
                    out.endTick = std::max(out.endTick, tick);
                at += size;
                continue;
            }
            const uint8_t type = status & 0xF0;
            // Program change and channel pressure carry one data byte; data2 is then stored as 0.
            const size_t dataBytes = type == 0xC0 || type == 0xD0 ? 1 : 2;
            need(dataBytes);
            out.events.push_back({t, tick, type, static_cast<uint8_t>(status & 0x0F), bytes[at],
                                  dataBytes == 2 ? bytes[at + 1] : uint8_t{0}});
            at += dataBytes;
        }
    }
    return out;
}

} // namespace km::testing_midi
