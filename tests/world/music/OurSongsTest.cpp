/*
 * Checks the songs that the build wrote and the ones SongComposer composes on the spot. Bytes go
 * through ReadMidiEvents, and the small helpers here reduce the events to tempo, melody or
 * instruments, which the tests then compare. Channels have fixed roles throughout: 0 is the
 * melody, 2 the bass and 9 the drums.
 */
#include "MidiEvents.h"

#include "engine/audio/midi/MidiFile.h"
#include "fixtures/audio/SongComposer.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/SongPlaylists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace km {
namespace {

using fixtures::SongComposer;
using testing_midi::MidiEvents;
using testing_midi::ReadMidiEvents;

// Counts four quarter notes to the bar.
constexpr uint32_t SongTicks = SongComposer::Bars * 4 * SongComposer::TicksPerQuarter;

// A file that can't be opened yields an empty vector instead of an error; the comparison with the
// composed song then fails.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A minute has 60,000,000 microseconds, so 500000 per quarter gives 120.
double Bpm(const MidiEvents& song) { return 60'000'000.0 / song.microsecondsPerQuarter; }

// Pairs of start tick and key. Velocity and length are left out, so two melodies can be equal and
// still differ in those.
std::vector<std::pair<uint32_t, uint8_t>> MelodyNotes(const MidiEvents& song)
{
    std::vector<std::pair<uint32_t, uint8_t>> notes;
    for (const auto& e : song.events)
        if (e.NoteOn() && e.channel == 0)
            notes.emplace_back(e.tick, e.data1);
    return notes;
}

// Maps each channel to its instrument. If a channel changes program more than once, the last
// change in track order stays.
std::map<uint8_t, uint8_t> Programs(const MidiEvents& song)
{
    std::map<uint8_t, uint8_t> programs;
    for (const auto& e : song.events)
        if (e.type == 0xC0)
            programs[e.channel] = e.data1;
    return programs;
}

TEST(OurSongsTest, TheBuildWritesEverySongAsACleanLoopOfEightBars)
{
    const char* assets = std::getenv("KM_ASSETS_DIR");
    if (!assets)
    {
        // On CI a missing folder setting is a failure, because a skipped test would let the run
        // pass without looking at any built song.
        if (std::getenv("CI"))
            FAIL() << "KM_ASSETS_DIR is not set";
        GTEST_SKIP() << "KM_ASSETS_DIR is not set (run through ctest)";
    }
    const std::filesystem::path folder = std::filesystem::path(assets) / "Resources" / "Songs";
    std::set<std::vector<uint8_t>> distinct;
    for (SongFiles song : SongNames::All())
    {
        SCOPED_TRACE(std::string(SongNames::Name(song)));
        const std::vector<uint8_t> built = ReadFile(folder / KorvanmereSongPlayer::EnumToFilename(song));
        ASSERT_EQ(built, SongComposer::Compose(song)) << "the built file is not today's composition";
        distinct.insert(built);

        const MidiFile file = MidiFile::Parse(built);
        EXPECT_EQ(file.endTick(), SongTicks);
        const MidiEvents events = ReadMidiEvents(built);
        // Every note ends before the loop point, so nothing hangs over into the restart.
        std::map<std::pair<uint8_t, uint8_t>, int> sounding;
        // Each note on adds one for its channel and key and each note off takes one away, so a key
        // left sounding ends above 0.
        for (const auto& e : events.events)
        {
            if (e.NoteOn())
                ++sounding[{e.channel, e.data1}];
            if (e.NoteOff())
                --sounding[{e.channel, e.data1}];
            // The limit itself is allowed: a note may end exactly on the loop point.
            EXPECT_LE(e.tick, SongTicks);
        }
        for (const auto& [note, count] : sounding)
            EXPECT_EQ(count, 0) << "channel " << int(note.first) << " key " << int(note.second);
        // The tune starts on the first beat and comes home to the key of the first bass note.
        const auto melody = MelodyNotes(events);
        // Stops the test here, as front() and back() below need at least one note.
        ASSERT_FALSE(melody.empty());
        EXPECT_EQ(melody.front().first, 0u);
        uint8_t firstBass = 0;
        for (const auto& e : events.events)
            if (e.NoteOn() && e.channel == 2)
            {
                firstBass = e.data1;
                break;
            }
        // The remainder by 12 drops the octave: keys 60 and 36 both give 0 and count as the same
        // tone.
        EXPECT_EQ(melody.back().second % 12, firstBass % 12);
    }
    // The set folds identical files into one, so its size only matches if no two songs are the
    // same.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(SongNames::Count));
}

TEST(OurSongsTest, TheMoodSetsTempoAndDrums)
{
    struct Range
    {
        double low, high;
    };
    const std::map<SongMood, Range> tempo = {{SongMood::Dungeon, {60, 72}}, {SongMood::Day, {92, 112}},
                                             {SongMood::Night, {66, 80}},   {SongMood::Weather, {72, 88}},
                                             {SongMood::Tavern, {120, 144}}, {SongMood::Temple, {54, 66}}};
    std::set<SongMood> seen;
    for (SongFiles song : SongNames::All())
    {
        SCOPED_TRACE(std::string(SongNames::Name(song)));
        const SongMood mood = SongPlaylists::MoodOf(song);
        seen.insert(mood);
        const MidiEvents events = ReadMidiEvents(SongComposer::Compose(song));
        // Half a beat of slack applies at both ends, so a Tavern song passes from 119.5 to 144.5.
        // A mood without a range makes at() throw.
        EXPECT_GE(Bpm(events), tempo.at(mood).low - 0.5);
        EXPECT_LE(Bpm(events), tempo.at(mood).high + 0.5);
        bool drums = false;
        // Channel 9, counted from 0, is the percussion channel of General MIDI. Any event on it
        // counts, not just notes.
        for (const auto& e : events.events)
            drums = drums || e.channel == 9;
        EXPECT_EQ(drums, mood == SongMood::Tavern);
    }
    // Each mood seen has a range, or at() would have thrown, so equal sizes mean that every listed
    // mood has at least one song.
    EXPECT_EQ(seen.size(), tempo.size());
}

TEST(OurSongsTest, AnFmVersionPlaysItsStandardTuneOnOtherInstruments)
{
    const std::pair<SongFiles, SongFiles> pairs[] = {{SongFiles::song_02, SongFiles::song_02fm},
                                                      {SongFiles::song_ggood, SongFiles::song_fgood},
                                                      {SongFiles::song_d7, SongFiles::song_d7fm}};
    for (const auto& [standard, fm] : pairs)
    {
        SCOPED_TRACE(std::string(SongNames::Name(fm)));
        EXPECT_EQ(SongComposer::TuneName(fm), SongNames::Name(standard));
        const MidiEvents a = ReadMidiEvents(SongComposer::Compose(standard));
        const MidiEvents b = ReadMidiEvents(SongComposer::Compose(fm));
        EXPECT_EQ(MelodyNotes(a), MelodyNotes(b));
        EXPECT_EQ(a.microsecondsPerQuarter, b.microsecondsPerQuarter);
        // One channel with another instrument is enough to make the maps differ.
        EXPECT_NE(Programs(a), Programs(b));
    }
    // FM songs of no standard counterpart keep a tune of their own.
    EXPECT_EQ(SongComposer::TuneName(SongFiles::song_fm_rain), "song_fm_rain");
    EXPECT_EQ(SongComposer::TuneName(SongFiles::song_folk1), "song_folk1");
}

} // namespace
} // namespace km
