/*
 * Runs the importers for sounds, songs, movies, fonts and books against files written to disk,
 * loose or packed in mods, and checks which source answers. The tests write their mods, call
 * MakeManager to load them, and then import, either through the importer classes or through the
 * hooks in SoundReplacement, MusicServices, UIServices and RulesServices, so that the wiring is
 * covered too. Loose files may also be written after MakeManager. Where a request is refused, the
 * captured log shows the reason.
 */
#include "WorldDataFixture.h"

#include "fixtures/audio/SoundFileWriter.h"
#include "mods/replacement/BookReplacement.h"
#include "mods/replacement/ModSoundReplacement.h"
#include "mods/replacement/VideoReplacement.h"
#include "rules/RulesServices.h"
#include "scene/readers/SoundReplacement.h"
#include "ui/root/UIServices.h"
#include "world/music/MusicServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace km {
namespace {

class MediaReplacementTest : public fixtures::WorldDataFixture
{
protected:
    // Writes a mono 16-bit wave at a constant level of 0.25. Only the frame count differs between
    // files, so samples() tells which one was decoded. The count is cast to size_t, so it must not
    // be negative.
    void WriteWav(const std::string& name, int32_t frames)
    {
        std::filesystem::create_directories(Loose("Sound"));
        const std::vector<float> samples(static_cast<size_t>(frames), 0.25f);
        fixtures::WriteSoundFile(Loose("Sound") / name, samples, 1, 11025, fixtures::SoundFileType::Wav16);
    }
};

TEST_F(MediaReplacementTest, SoundsAreLooseFilesBeforeModsAndDecodedBeforeAnswering)
{
    WriteWav("ArrowShoot.wav", 100);
    WriteWav("2000.wav", 50);
    WriteLoose("Sound", "ArrowHit.wav", "not a sound at all");
    WriteMod("Noises", Manifest("Noises", "noises"), {{"Sound/song_02.mid", "MThd-mod"}, {"Sound/song_03.mid", "MThd-3"}});
    MakeManager();
    // The mod and the loose folder now hold song_02.mid with different bytes, so the bytes
    // returned show which one wins. song_03.mid is in the mod alone.
    WriteLoose("Sound", "song_02.mid", "MThd-loose");

    AudioClipPtr clip;
    ASSERT_TRUE(SoundReplacement::TryImportSound(3, clip)) << "through the scene's importer";
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    ASSERT_TRUE(ModSoundReplacement::TryImportSound(2000, clip)) << "an index without a name: its number";
    EXPECT_EQ(clip->samples(), 50);
    // The clip still holds the 50-frame sound from the call before, so the next check proves that
    // a failed decode clears the output.
    EXPECT_FALSE(ModSoundReplacement::TryImportSound(4, clip)) << "a file that does not decode";
    EXPECT_FALSE(clip);
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to load audioclip: "));
    EXPECT_FALSE(ModSoundReplacement::TryImportSound(5, clip));

    // Songs: the song player's MIDI name gets "song_" once; loose before mods.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(MusicServices::TryImportMidiSong("02.mid", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "MThd-loose");
    ASSERT_TRUE(ModSoundReplacement::TryImportMidiSong("03.mid", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "MThd-3");
    // The prefix is added without looking whether it is there already, so the full file name finds
    // nothing although song_02.mid exists.
    EXPECT_FALSE(ModSoundReplacement::TryImportMidiSong("song_02.mid", bytes));

    std::filesystem::create_directories(Loose("Sound"));
    const std::vector<float> samples(200, 0.1f);
    // song_02 now exists both as MIDI and as Ogg Vorbis, and TryImportSong must take the latter.
    // song_03 is only a MIDI file, so it gives no clip.
    fixtures::WriteSoundFile(Loose("Sound") / "song_02.ogg", samples, 1, 11025, fixtures::SoundFileType::OggVorbis);
    ASSERT_TRUE(MusicServices::TryImportSong(SongFiles::song_02, clip));
    EXPECT_TRUE(clip->streamed());
    EXPECT_FALSE(ModSoundReplacement::TryImportSong(SongFiles::song_03, clip));

    // The same requests succeeded above and the files are still on disk, so only the setting can
    // make them fail.
    Settings().SetAssetInjection(false);
    EXPECT_FALSE(ModSoundReplacement::TryImportSound(3, clip));
    EXPECT_FALSE(ModSoundReplacement::TryImportMidiSong("02.mid", bytes));
}

TEST_F(MediaReplacementTest, MoviesAreCutAtTheirLastUpperCaseVid)
{
    struct Case
    {
        const char* movie;
        const char* name;
    };
    // Only an upper-case .VID is cut, and only once: A.VID.VID keeps its first one. A name that is
    // nothing but .VID stays whole, as cutting it would leave an empty name.
    const Case cases[] = {{"ANIM0001.VID", "ANIM0001"}, {"anim0002.vid", "anim0002.vid"}, {".VID", ".VID"},
                          {"A.VID.VID", "A.VID"}};
    for (const Case& c : cases)
        EXPECT_EQ(VideoReplacement::ReplacementName(c.movie), c.name) << c.movie;

    WriteLoose("Movies", "ANIM0001.mp4", "movie");
    // A lower-case extension is not cut, so the replacement file carries both extensions.
    WriteLoose("Movies", "anim0002.vid.mp4", "movie");
    MakeManager();
    std::string path;
    ASSERT_TRUE(VideoReplacement::TryImportMovie("ANIM0001.VID", path));
    EXPECT_EQ(std::filesystem::path(path), Loose("Movies") / "ANIM0001.mp4");
    EXPECT_TRUE(VideoReplacement::TryImportMovie("anim0002.vid", path));
    EXPECT_FALSE(VideoReplacement::TryImportMovie("ANIM0003.VID", path));
}

TEST_F(MediaReplacementTest, FontsAreTheLastEnabledModsByTheirWholeFileName)
{
    // All three mods pack FONT0003-SDF.otf with different bytes, so the result names the winner.
    // Late beats Early by its higher LoadPriority; Off has the highest of all but is disabled.
    WriteMod("Early", Manifest("Early"), {{"Fonts/FONT0003-SDF.otf", "early otf"}, {"Fonts/FONT0001-SDF.ttf", "ttf"}});
    WriteMod("Late", Manifest("Late"), {{"Fonts/FONT0003-SDF.otf", "late otf"}});
    WriteMod("Off", Manifest("Off"), {{"Fonts/FONT0003-SDF.otf", "off otf"}, {"Fonts/FONT0004-SDF.otf", "off"}});
    std::filesystem::create_directories(ModManager::ModDataDirectory());
    // This has to be on disk before MakeManager runs. The stream is a temporary, so it is flushed
    // and closed at the end of the statement.
    std::ofstream(ModManager::ModDataDirectory() / "Mods.json")
        << R"([{"Title": "Early", "Enabled": true, "LoadPriority": 1},
               {"Title": "Late", "Enabled": true, "LoadPriority": 2},
               {"Title": "Off", "Enabled": false, "LoadPriority": 3}])";
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(UIServices::TryImportFont("FONT0003-SDF.otf", bytes)) << "no mod manager yet";
    MakeManager();

    // FONT0001 is packed as .ttf only, so asking for .otf must find nothing. FONT0004 is only in
    // the disabled mod.
    const struct
    {
        const char* file;
        const char* bytes; // nullptr: none
    } cases[] = {
        {"FONT0003-SDF.otf", "late otf"},
        {"FONT0001-SDF.ttf", "ttf"},
        {"FONT0001-SDF.otf", nullptr},
        {"FONT0004-SDF.otf", nullptr},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(UIServices::TryImportFont(c.file, bytes), c.bytes != nullptr) << c.file;
        if (c.bytes)
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.file;
    }
}

TEST_F(MediaReplacementTest, BookMappingsRegisterOnceWithTheirErrors)
{
    // COPY repeats an id from the same file, OLD takes an id that the table below already uses,
    // and RES takes a reserved one. Two entries lack a name or an id, which accounts for the count
    // of 2 below, and ESCAPE climbs out of the folder.
    WriteLoose("Books/Mapping", "a.json", R"([
        {"Name": "FAIR1.TXT", "Title": "The Fair", "ID": 801, "IsUnique": false},
        {"Name": "COPY.TXT", "Title": "A Copy", "ID": 801},
        {"Name": "OLD.TXT", "Title": "Old", "ID": 5},
        {"Name": "RES.TXT", "Title": "Reserved", "ID": 10000},
        {"Title": "No file", "ID": 802},
        {"Name": "NOID.TXT", "Title": "No id"},
        {"Name": "../../ESCAPE.TXT", "Title": "Escape", "ID": 803},
        {"Name": "UNIQUE.TXT", "Title": "Unique", "ID": 804, "IsUnique": true},
        {"Name": "VAR.TXT", "Title": "When five", "ID": 805, "WhenVarSet": 5}])");
    WriteLoose("Books/Mapping", "TheBookIDs.json", R"([{"Name": "X.TXT", "Title": "Skipped", "ID": 900}])");
    // An object instead of an array spoils this file alone: it earns a warning and the other
    // mappings still register.
    WriteLoose("Books/Mapping", "broken.json", R"({"Name": "Y.TXT"})");
    WriteMod("Shelf", Manifest("Shelf", "shelf", {{"Contributes", {{"BooksMapping", {"ShelfBooks.json", "Missing.json"}}}}}),
             {{"Books/ShelfBooks.json", R"([{"Name": "SHELF.TXT", "Title": "Shelf", "ID": 806}])"},
              {"Books/SHELF.TXT", "mod book"}});
    MakeManager();
    WriteLoose("Books", "FAIR1.TXT", "loose book");

    const std::unordered_map<int32_t, std::string> table{{5, "Classic Five"}};
    ASSERT_TRUE(RulesServices::FindAdditionalBooks);
    const auto books = RulesServices::FindAdditionalBooks(table);
    EXPECT_EQ(books, (std::vector<std::pair<int32_t, std::string>>{
                         {801, "The Fair"}, {804, "Unique"}, {805, "When five"}, {806, "Shelf"}}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to register book A Copy because id 801 is already in use by The Fair."));
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to register book Old because id 5 is already in use by Classic Five."));
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to register book Reserved because id 10000 is reserved."));
    EXPECT_EQ(log.Count("Failed to register book because required information is missing."), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to register book Escape"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Book mapping broken.json: "));

    // Once per run: a later catalogue only copies them.
    log.Clear();
    // An empty table would leave id 5 free for Old, yet the result is unchanged, so the first
    // registration is reused and not worked out again.
    EXPECT_EQ(RulesServices::FindAdditionalBooks({}), books);
    EXPECT_FALSE(log.Contains("Failed to register"));

    EXPECT_EQ(RulesServices::ReplacementBookFileName(806), "SHELF.TXT");
    EXPECT_EQ(RulesServices::ReplacementBookFileName(5), std::nullopt);
    const auto bytes = BookReplacement::TryImportBook("SHELF.TXT");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "mod book");
    EXPECT_EQ(BookReplacement::TryImportBook("FAIR1.TXT"), std::vector<uint8_t>({'l', 'o', 'o', 's', 'e', ' ', 'b', 'o', 'o', 'k'}));
    // This path leads back to a file that exists, so the refusal is due to the path itself.
    EXPECT_EQ(BookReplacement::TryImportBook("../Books/FAIR1.TXT"), std::nullopt);

    // The random choice: unique never, WhenVarSet only while the variable is set.
    bool five = false;
    // Captures five by reference, so changing the flag later changes the answer for book 805.
    const auto var = [&](int32_t n) { return n == 5 && five; };
    EXPECT_TRUE(BookReplacement::BookMeetsConditions(5, var));
    EXPECT_TRUE(BookReplacement::BookMeetsConditions(801, var));
    EXPECT_FALSE(BookReplacement::BookMeetsConditions(804, var));
    EXPECT_FALSE(BookReplacement::BookMeetsConditions(805, var));
    five = true;
    EXPECT_TRUE(BookReplacement::BookMeetsConditions(805, var));
}

} // namespace
} // namespace km
