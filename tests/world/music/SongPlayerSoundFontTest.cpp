/*
 * Checks which sound font bank the song player ends up with for each value of the sound font
 * setting, and what it does when a bank is damaged or the default cannot be had. Custom banks are
 * written as files in the sound fonts folder, while the default bank comes from the registered
 * resources. The player is then driven through InitSynth or through frames and Play. The result is
 * read from the bank name it reports, the captured log and the audio event log, so captures and
 * clears come before the step whose lines and events are counted.
 */
#include "SongPlayerFixture.h"

namespace km {
namespace {

using Kind = AudioEventLog::Kind;
namespace fs = std::filesystem;

class SongPlayerSoundFontTest : public fixtures::SongPlayerFixture
{
protected:
    // The parent folders are created first, because an output stream does not create them, and
    // binary mode keeps the bytes unchanged on every platform.
    static void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Keeps the first half of a well-formed bank, so the file begins like a sound font and is only
    // found to be broken when it is read.
    static std::vector<uint8_t> Truncated()
    {
        auto bytes = fixtures::Sf2Writer::SineSoundFont();
        bytes.resize(bytes.size() / 2);
        return bytes;
    }
};

TEST_F(SongPlayerSoundFontTest, TheSettingNamesABareFileOfTheSoundFontsFolderElseTheDefaultIsUsed)
{
    const auto bank = fixtures::Sf2Writer::SineSoundFont();
    WriteBytes(SoundFonts() / "mine.sf2", bank);
    WriteBytes(SoundFonts() / "sub" / "mine.sf2", bank);
    WriteBytes(Assets() / "x.sf2", bank);
    WriteBytes(SoundFonts() / "cut.sf2", Truncated());
    // The link has a bare name inside the folder while its target lies outside, so a check of the
    // name alone would accept it.
    fs::create_symlink(Assets() / "x.sf2", SoundFonts() / "link.sf2");
    {
        std::ofstream(SoundFonts() / "big.sf2").put('x');
        // Grows the one-byte file to one byte above the limit, the smallest size that has to be
        // refused. The temporary stream above is closed by the end of its statement, so its byte
        // is written before the resize.
        fs::resize_file(SoundFonts() / "big.sf2", KorvanmereSongPlayer::maxSoundFontBytes + 1);
    }
    const std::string missing = (SoundFonts() / "missing.sf2").string();

    struct Case
    {
        std::string setting;
        std::string bank;
        std::string logged;
    };
    const std::string fallback = "Falling back to default soundfont BaseGM6mb.sf2.";
    const Case cases[] = {
        {"", "BaseGM6mb.sf2", "Using default SoundFont BaseGM6mb.sf2"},
        {"mine.sf2", "mine.sf2", "Trying custom SoundFont mine.sf2"},
        {"missing.sf2", "BaseGM6mb.sf2",
         "Could not find file '" + missing + "', falling back to default soundfont BaseGM6mb.sf2."},
        {"../x.sf2", "BaseGM6mb.sf2", "SoundFont '../x.sf2' refused: it is not a bare file name. " + fallback},
        {"/tmp/x.sf2", "BaseGM6mb.sf2", "SoundFont '/tmp/x.sf2' refused: it is not a bare file name."},
        {"..", "BaseGM6mb.sf2", "SoundFont '..' refused: it holds \"..\"."},
        {"sub\\mine.sf2", "BaseGM6mb.sf2", "refused: it is not a bare file name."},
        {"link.sf2", "BaseGM6mb.sf2", "SoundFont 'link.sf2' refused: it leads outside the SoundFonts folder."},
        {"big.sf2", "BaseGM6mb.sf2", "SoundFont 'big.sf2' refused: it is larger than 256 MiB."},
        {"cut.sf2", "BaseGM6mb.sf2", "SoundFont 'cut.sf2' could not be loaded, falling back to default soundfont"},
    };
    KorvanmereSongPlayer* player = CreatePlayer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        // Both logs start afresh for each case, so a line or a load left by an earlier case cannot
        // satisfy this one.
        fixtures::LogCapture log;
        AudioEventLog::Clear();
        Settings().SetSoundFont(c.setting);
        EXPECT_TRUE(player->InitSynth());
        EXPECT_EQ(player->SoundFontName(), c.bank);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Entries().empty() ? "" : log.Entries().front().message);
        // Nothing outside the folder is ever read.
        for (const auto& entry : AudioEventLog::Find(Kind::MidiLoadSoundFont))
            EXPECT_TRUE(entry.name == c.bank || entry.name == c.setting) << entry.name;
        // Only mine.sf2 gets the bank it names; in all the other cases, the empty setting
        // included, the line about the default must appear as well.
        if (c.bank != c.setting)
        {
            EXPECT_TRUE(log.Contains("Using default SoundFont BaseGM6mb.sf2"));
        }
    }
}

TEST_F(SongPlayerSoundFontTest, ABankThatFailsIsReadOnceUntilTheSettingChanges)
{
    WriteBytes(SoundFonts() / "cut.sf2", Truncated());
    WriteBytes(SoundFonts() / "mine.sf2", fixtures::Sf2Writer::SineSoundFont());
    RegisterSong(SongFiles::song_02, Note());
    Settings().SetSoundFont("cut.sf2");
    fixtures::LogCapture log;
    KorvanmereSongPlayer* player = CreatePlayer();
    // Each round gives the player new chances to set up its synth, yet the counts below must stay
    // at one.
    for (int i = 0; i < 5; ++i)
    {
        Frame();
        player->Play(SongFiles::song_02);
        player->Stop();
    }
    EXPECT_EQ(Count(Kind::MidiLoadSoundFont, "cut.sf2"), 1u);
    EXPECT_EQ(Lines(log, "Trying custom SoundFont cut.sf2"), 1u);
    EXPECT_EQ(Lines(log, "MidiSynth: 'cut.sf2' is not a SoundFont"), 1u);
    EXPECT_EQ(Lines(log, "SoundFont 'cut.sf2' could not be loaded"), 1u);
    EXPECT_EQ(player->SoundFontName(), "BaseGM6mb.sf2");

    Settings().SetSoundFont("mine.sf2");
    EXPECT_TRUE(player->InitSynth());
    EXPECT_EQ(player->SoundFontName(), "mine.sf2");
    // Going to mine.sf2 and back makes the player forget the failure, so cut.sf2 is read once
    // more. The second InitSynth adds nothing: one load from before plus one now gives 2.
    Settings().SetSoundFont("cut.sf2");
    player->InitSynth();
    player->InitSynth();
    EXPECT_EQ(Count(Kind::MidiLoadSoundFont, "cut.sf2"), 2u);
}

TEST_F(SongPlayerSoundFontTest, WithoutAUsableDefaultBankNothingPlaysAndItIsLoggedOnce)
{
    struct Case
    {
        const char* name;
        std::optional<std::vector<uint8_t>> bank;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "KorvanmereSongPlayer: Bank file 'BaseGM6mb.sf2' not found."},
        {"truncated", Truncated(), "'BaseGM6mb.sf2' is not a SoundFont"},
    };
    RegisterSong(SongFiles::song_02, Note());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Whatever default is registered goes first, so the first case has no bank at all and the
        // second has just its truncated one.
        Resources::Unregister(KorvanmereSongPlayer::defaultSoundFontFilename);
        if (c.bank)
            Resources::Register(KorvanmereSongPlayer::defaultSoundFontFilename, *c.bank);
        fixtures::LogCapture log;
        AudioEventLog::Clear();
        KorvanmereSongPlayer* player = CreatePlayer();
        for (int i = 0; i < 5; ++i)
        {
            Frame();
            player->Play(SongFiles::song_02);
        }
        // Asked again after five frames and five Play calls, the synth still fails, and the reason
        // is still logged only once.
        EXPECT_FALSE(player->InitSynth());
        EXPECT_EQ(Lines(log, c.logged), 1u);
        EXPECT_EQ(Count(Kind::MidiLoadSong), 0u);
        EXPECT_FALSE(player->IsPlaying);
        EXPECT_EQ(player->GetDebugString(), "Sequencer not ready.");
        SceneObject::Destroy(&player->sceneObject());
        Frame();
    }
}

} // namespace
} // namespace km
