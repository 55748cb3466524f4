/*
 * Parses songs built in memory and plays them through the software synthesizer, checking length,
 * pitch, level and silence on the samples themselves. A song goes from the byte writer into the
 * parser or the sequencer, and the sequencer plays through the synth it was constructed with. The
 * tests call no update on the sequencer: rendering the synth is what moves song time on. Bad input
 * has two contracts, since the parser throws while the sequencer and the synth return false and
 * log.
 */
#include "AudioTestSupport.h"

#include "engine/audio/midi/MidiFile.h"
#include "engine/audio/midi/MidiSequencer.h"
#include "engine/audio/midi/MidiSynth.h"
#include "fixtures/LogCapture.h"
#include "fixtures/audio/MidiWriter.h"
#include "fixtures/audio/Sf2Writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace km {
namespace {

using fixtures::MidiWriter;

// An integer, so that sample positions such as Rate * 45 / 100 = 21600 come out exact.
constexpr int32_t Rate = 48000;

// Note 69 for one quarter note (0.5 s at 120 bpm), then `tail` ticks to the end of the track.
std::vector<uint8_t> OneNoteSong(uint32_t tail = 240)
{
    // With 480 ticks to the quarter and 500000 microseconds per quarter, the note fills ticks 0 to
    // 480. The default tail ends the track at tick 720, which is 1.5 quarters, 0.75 s or 36000
    // samples.
    return MidiWriter(480)
        .Track()
        .Tempo(0, 500000)
        .ProgramChange(0, 0, 0)
        .NoteOn(0, 0, 69, 100)
        .NoteOff(480, 0, 69)
        .EndOfTrack(tail)
        .Bytes();
}

TEST(MidiFileTest, LengthFollowsTheTempoMapToTheLastEndOfTrack)
{
    const MidiFile plain = MidiFile::Parse(OneNoteSong());
    EXPECT_EQ(plain.ticksPerQuarter(), 480);
    EXPECT_EQ(plain.endTick(), 720);
    EXPECT_DOUBLE_EQ(plain.durationSeconds(), 0.75);
    EXPECT_EQ(plain.DurationSamples(Rate), 36000);

    // Two tracks; the tempo halves after one beat; the longer track decides.
    const auto bytes = MidiWriter(96, 1)
                           .Track().Tempo(0, 500000).Tempo(96, 1000000).EndOfTrack(0)
                           .Track().NoteOn(0, 1, 60, 90).Event(96, {60, 0}).EndOfTrack(192)
                           .Bytes();
    // The two data bytes {60, 0} reuse the preceding note-on status, and velocity 0 ends the note.
    // The second track ends at tick 96 + 192 = 288: the first 96 ticks take 0.5 s, the other 192
    // are two quarters of 1 s each.
    const MidiFile changing = MidiFile::Parse(bytes);
    EXPECT_EQ(changing.trackCount(), 2);
    ASSERT_EQ(changing.tempoMap().size(), 2u);
    EXPECT_DOUBLE_EQ(changing.durationSeconds(), 0.5 + 2.0);

    // No tempo event: 120 bpm.
    const MidiFile untimed = MidiFile::Parse(MidiWriter(480).Track().EndOfTrack(960).Bytes());
    EXPECT_DOUBLE_EQ(untimed.durationSeconds(), 1.0);
}

TEST(MidiFileTest, DamagedFilesAreRefusedWithAReason)
{
    const auto good = OneNoteSong();
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each reason is a fragment that must occur in the exception text, so rewording those messages
    // can break this table. In the last case 0x40 is below 0x80, a data byte with no earlier
    // status to belong to.
    std::vector<Case> cases = {
        {"empty", {}, "MThd"},
        {"not midi", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "MThd"},
        {"cut in the track", std::vector<uint8_t>(good.begin(), good.end() - 5), "track"},
        {"no end of track", MidiWriter(480).Track().NoteOn(0, 0, 60, 1).Bytes(), "end-of-track"},
        {"data before status", MidiWriter(480).Track().Event(0, {0x40, 0x40}).EndOfTrack(0).Bytes(), "status"},
    };
    for (const Case& c : cases)
    {
        try
        {
            MidiFile::Parse(c.bytes);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was accepted";
        }
        catch (const MidiFileError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

class MidiSynthTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Renders interleaved stereo, hence two floats a frame; the synth must be set to two channels.
    // Calls ask for at most 256 frames: one second is 187 full calls and a last one of 128.
    static std::vector<float> RenderSeconds(MidiSynth& synth, double seconds)
    {
        std::vector<float> out(static_cast<size_t>(seconds * Rate) * 2);
        for (size_t done = 0; done < out.size() / 2; done += 256)
            synth.Render(out.data() + 2 * done, static_cast<int32_t>(std::min<size_t>(256, out.size() / 2 - done)));
        return out;
    }
};

TEST_F(MidiSynthTest, OneNoteSongSoundsAtItsPitchAndEndsOnItsTempoMap)
{
    MidiSynth synth(Rate, 2, 256, 4);
    ASSERT_TRUE(synth.valid());
    ASSERT_TRUE(synth.LoadSoundFont(fixtures::Sf2Writer::SineSoundFont(), "sine.sf2"));
    MidiSequencer sequencer(synth);
    ASSERT_TRUE(sequencer.Load(OneNoteSong(), "one-note.mid"));
    EXPECT_TRUE(sequencer.loaded());
    EXPECT_EQ(sequencer.endTime(), 36000);
    sequencer.Play();
    EXPECT_TRUE(sequencer.playing());

    const auto out = RenderSeconds(synth, 1.0);
    // From 0.1 s to 0.45 s, past the attack and before the note-off at 0.5 s, so level and pitch
    // come from the steady part.
    const auto note = Channel(out, 0, Rate / 10, Rate * 45 / 100);
    const double level = Rms(note);
    // Fatal because the level is a divisor below.
    ASSERT_GT(level, 1e-3);
    EXPECT_NEAR(Frequency(note, Rate), 440.0, 3.0);
    // Starts 0.1 s after the note-off to leave room for the release. -60 dB is a thousandth of the
    // note's level; pure silence gives minus infinity and passes too.
    const auto after = Channel(out, 0, Rate * 6 / 10);
    EXPECT_LT(20.0 * std::log10(Rms(after) / level), -60.0);

    EXPECT_FALSE(sequencer.playing());
    // One second was rendered, yet the clock stands at 36000, the end of the song.
    EXPECT_EQ(sequencer.currentTime(), sequencer.endTime());
    // Played again from the start.
    sequencer.Play();
    EXPECT_TRUE(sequencer.playing());
    EXPECT_EQ(sequencer.currentTime(), 0);
    const auto again = RenderSeconds(synth, 0.3);
    EXPECT_NEAR(Rms(Channel(again, 0, Rate / 10)) / level, 1.0, 0.1);
}

TEST_F(MidiSynthTest, AllNotesOffSilencesWithinOneBlock)
{
    MidiSynth synth(Rate, 2, 256, 4);
    ASSERT_TRUE(synth.LoadSoundFont(fixtures::Sf2Writer::SineSoundFont(), "sine.sf2"));
    synth.NoteOn(0, 69, 100);
    synth.NoteOn(1, 72, 100);
    ASSERT_GT(Rms(RenderSeconds(synth, 0.1)), 1e-3);
    synth.AllNotesOff();
    std::vector<float> block(2 * 256);
    // The very next block must already be quiet, with no release tail.
    synth.RenderBlock(block.data());
    EXPECT_LT(PeakAbs(block), 1e-6);

    // Mono output is the mix of both sides.
    synth.SetChannels(1);
    EXPECT_EQ(synth.workingBufferSize(), 256);
    synth.NoteOn(0, 69, 100);
    // One float a frame now, so 1024 frames fill this buffer, in a single call four blocks long.
    std::vector<float> mono(256 * 4);
    synth.Render(mono.data(), 1024);
    EXPECT_GT(Rms(mono), 1e-3);
}

TEST_F(MidiSynthTest, BadSoundFontsAndSongsAreRefusedWithoutSound)
{
    MidiSynth synth(Rate, 2, 256, 4);
    // Has to exist before the failing loads, whose errors it collects.
    fixtures::LogCapture log;
    const std::vector<uint8_t> junk(300, 7);
    EXPECT_FALSE(synth.LoadSoundFont(junk, "junk.sf2"));
    EXPECT_TRUE(log.Contains(LogType::Error, "junk.sf2"));
    EXPECT_FALSE(synth.hasSoundFont());

    MidiSequencer sequencer(synth);
    EXPECT_FALSE(sequencer.Load(junk, "junk.mid"));
    EXPECT_TRUE(log.Contains(LogType::Error, "junk.mid"));
    EXPECT_FALSE(sequencer.loaded());
    // Without a loaded song, Play leaves the sequencer stopped.
    sequencer.Play();
    EXPECT_FALSE(sequencer.playing());
}

TEST_F(MidiSynthTest, GeneralMidiSoundFontRendersTheSongWithoutNaN)
{
    const std::filesystem::path bank = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!std::filesystem::exists(bank))
    {
        if (std::getenv("CI"))
            FAIL() << bank << " is missing (package timgm6mb-soundfont)";
        GTEST_SKIP() << bank << " is missing";
    }
    std::ifstream in(bank, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MidiSynth synth(Rate, 2, 256, 4);
    ASSERT_TRUE(synth.LoadSoundFont(bytes, "BaseGM6mb.sf2"));
    MidiSequencer sequencer(synth);
    ASSERT_TRUE(sequencer.Load(OneNoteSong(), "one-note.mid"));
    sequencer.Play();
    const auto out = RenderSeconds(synth, 1.0);
    for (float sample : out)
        ASSERT_TRUE(std::isfinite(sample));
    EXPECT_GT(Rms(Channel(out, 0, Rate / 10, Rate * 45 / 100)), 1e-4);
}

} // namespace
} // namespace km
