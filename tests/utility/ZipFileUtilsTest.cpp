/*
 * Builds small archives in a temporary folder, unpacks or packs them with ZipFileUtils, and
 * compares the resulting files, logs and progress. UnzipFile is called directly, while the
 * asynchronous form needs a component and running frames, which RunAsync provides. Archives that
 * ZipFile makes are read back with libzip itself, so their entries are checked independently of
 * the code that wrote them. A LogCapture has to exist before the call whose messages a test wants
 * to see.
 */
#include "utility/archives/ZipFileUtils.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/archives/ZipWriter.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::TempDir;
using fixtures::ZipWriter;

// Binary mode leaves line ends as they are. A file that can't be opened reads as an empty string,
// so a match with non-empty text also proves that the file exists.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs an extraction routine on a component, frame by frame, and keeps the
// progress it reported with the frame of each call.
struct ExtractionHost : Component
{
    std::vector<float> progress;
    // frames[i] is the frame in which progress[i] was reported; the callback appends to both
    // lists.
    std::vector<int32_t> frames;
};

// A copy of the host's lists that outlives the host and the engine state it ran in.
struct ExtractionRun
{
    std::vector<float> progress;
    std::vector<int32_t> frames;
};

// Starts from a fresh engine, runs the routine for at most frameCount frames and returns what it
// reported. Running out of frames is not signalled: the lists are then just shorter, so the count
// must suffice for the archive. At five entries a frame, the default of 20 leaves ample room for
// the archives used here.
ExtractionRun RunAsync(const fs::path& zip, const fs::path& out, int32_t frameCount = 20)
{
    Engine::Reset();
    auto* host = SceneObject::Create("host")->AddComponent<ExtractionHost>();
    host->StartRoutine(ZipFileUtils::UnzipFileAsync(zip.string(), out.string(), [host](float p) {
        host->progress.push_back(p);
        host->frames.push_back(Time::frameCount());
    }));
    Engine::RunFrames(frameCount, 0.02f);
    // Copied before the reset, because the host belongs to the scene that the reset clears.
    ExtractionRun run{host->progress, host->frames};
    Engine::Reset();
    return run;
}

// An archive with no entries: the end record alone (libzip writes none).
void WriteEmptyZip(const fs::path& path)
{
    fixtures::BinaryWriter out;
    // The signature's 4 bytes and 18 zeros make the 22 bytes of an end record that counts no
    // entries and has no comment.
    out.U32(0x06054b50).Fill(0, 18);
    out.SaveTo(path);
}

TEST(ZipFileUtilsTest, ExtractsEntriesInOrderWithTheirFolders)
{
    TempDir dir;
    ZipWriter()
        .Folder("data/")
        .File("data/ARCH3D.BSA", "models")
        .File("data/sub/deep/KORVAN.SND", "sounds")
        .File("readme.txt", "hello")
        .File("readme.txt", "replaced") // the same name again: the last one stays
        .Folder("empty/")
        .Write(dir / "a.zip");
    // A file already in the target folder is overwritten; it must not stop the extraction or
    // survive it.
    fixtures::WriteTextFile(dir / "out" / "readme.txt", "old");
    EXPECT_EQ(ZipFileUtils::UnzipFile((dir / "a.zip").string(), (dir / "out").string()), (dir / "out").string());
    EXPECT_EQ(ReadText(dir / "out/data/ARCH3D.BSA"), "models");
    // No folder entry names data/sub/deep, so the extraction has to make the missing parents of a
    // file itself.
    EXPECT_EQ(ReadText(dir / "out/data/sub/deep/KORVAN.SND"), "sounds");
    EXPECT_EQ(ReadText(dir / "out/readme.txt"), "replaced");
    EXPECT_TRUE(fs::is_directory(dir / "out/empty"));
}

TEST(ZipFileUtilsTest, AsyncReportsEachEntryAndGivesUpTheFrameEveryFifth)
{
    struct Case
    {
        const char* what;
        int32_t folders;
        int32_t files;
    };
    const Case cases[] = {{"folders only", 3, 0}, {"twelve entries", 2, 10}, {"empty", 0, 0}};
    for (const Case& c : cases)
    {
        TempDir dir;
        ZipWriter zip;
        for (int32_t i = 0; i < c.folders; ++i)
            zip.Folder("f" + std::to_string(i) + "/");
        for (int32_t i = 0; i < c.files; ++i)
            zip.File("f0/file" + std::to_string(i), "x");
        if (c.folders + c.files == 0)
            WriteEmptyZip(dir / "a.zip");
        else
            zip.Write(dir / "a.zip");
        const ExtractionRun run = RunAsync(dir / "a.zip", dir / "out");
        const int32_t total = c.folders + c.files;
        std::vector<float> expected;
        for (int32_t i = 1; i <= total; ++i)
            expected.push_back(static_cast<float>(i) / static_cast<float>(total));
        // A closing 1.0 follows the entries' own reports. Twelve entries give 1/12 up to 12/12 and
        // then 1.0 again, 13 calls in all, while an empty archive gives the single 1.0.
        expected.push_back(1.0f);
        EXPECT_EQ(run.progress, expected) << c.what;
        // The target folder is made even when the archive has nothing to put in it.
        EXPECT_TRUE(fs::is_directory(dir / "out")) << c.what;
        // Indexes count from 0: 4 is the fifth entry, 5 the sixth and 10 the eleventh, so the
        // checks sit on both sides of a frame change.
        if (total >= 12)
        {
            // Entries 1-5 in the first frame, 6-10 in the next, 11-12 after.
            EXPECT_EQ(run.frames[4], run.frames[0]) << c.what;
            EXPECT_EQ(run.frames[5], run.frames[0] + 1) << c.what;
            EXPECT_EQ(run.frames[10], run.frames[0] + 2) << c.what;
        }
        if (c.files == 0 && c.folders > 0)
        {
            // Folder entries must become folders, not empty files with the same name.
            int32_t files = 0;
            for (const auto& item : fs::recursive_directory_iterator(dir / "out"))
                files += item.is_regular_file() ? 1 : 0;
            EXPECT_EQ(files, 0) << c.what;
        }
    }
}

TEST(ZipFileUtilsTest, ADamagedEntryIsLoggedRemovedAndTheNextOnesGoOn)
{
    TempDir dir;
    ZipWriter()
        .File("a.txt", "first", true)
        .File("b.txt", "MARKER-damaged-data", true)
        .File("c.txt", "third", true)
        .Write(dir / "a.zip");
    // If the marker weren't found, nothing would be damaged and the checks below would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(fixtures::CorruptFirst(dir / "a.zip", "MARKER"));
    fixtures::LogCapture log;
    const ExtractionRun run = RunAsync(dir / "a.zip", dir / "out");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Couldn't extract " + (dir / "out" / "b.txt").string() + " from zip archive"));
    EXPECT_FALSE(fs::exists(dir / "out/b.txt")) << "the partial file is removed";
    EXPECT_EQ(ReadText(dir / "out/a.txt"), "first");
    EXPECT_EQ(ReadText(dir / "out/c.txt"), "third");
    // A failed entry doesn't hold back the progress, which still ends at 1.
    EXPECT_EQ(run.progress.back(), 1.0f);
}

TEST(ZipFileUtilsTest, HostileNamesNeverLeaveTheFolder)
{
    TempDir dir;
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", dir / "out" / "escape");
    ZipWriter()
        .File("../evil1.txt", "x")
        .File("a/../../evil2.txt", "x")
        .File("..\\evil3.txt", "x")
        .File("/tmp/evil4.txt", "x")
        .File("C:/evil5.txt", "x")
        .File("C:evil6.txt", "x")
        .File("escape/evil7.txt", "x")
        .Link("link", "../outside")
        .File("sub\\inner.txt", "backslash")
        .File("a/./b/../c.txt", "folded")
        .Write(dir / "a.zip");
    fixtures::LogCapture log;
    ZipFileUtils::UnzipFile((dir / "a.zip").string(), (dir / "out").string());
    EXPECT_EQ(ReadText(dir / "out/sub/inner.txt"), "backslash") << "\\ is read as /";
    EXPECT_EQ(ReadText(dir / "out/a/c.txt"), "folded");
    EXPECT_FALSE(fs::exists(dir / "out/link")) << "links are skipped";
    EXPECT_FALSE(fs::exists(dir / "outside/evil7.txt")) << "an existing link in the folder is not followed";
    for (const char* evil : {"evil1.txt", "evil2.txt", "evil3.txt"})
        EXPECT_FALSE(fs::exists(dir / evil)) << evil;
    EXPECT_FALSE(fs::exists(dir / "out/tmp/evil4.txt"));
    int32_t written = 0;
    // Walks the whole temporary folder, not just the target, so that a file which landed beside it
    // is found as well.
    for (const auto& item : fs::recursive_directory_iterator(dir.Path()))
        written += item.is_regular_file() && item.path().filename().string().starts_with("evil") ? 1 : 0;
    EXPECT_EQ(written, 0);
    // Seven evil names and the link make 8. The two remaining entries, sub\inner.txt and
    // a/./b/../c.txt, are the ones written.
    EXPECT_EQ(log.Count("Skipped zip entry"), 8);
}

TEST(ZipFileUtilsTest, EntryNamesAreCheckedBeforeAnythingIsMade)
{
    struct Case
    {
        const char* name;
        // Steps are followed from left to right: a/../b.txt goes down and back up and stays
        // inside, while a/../../b.txt ends one level above the folder and is refused. A drive
        // letter is refused in a later part of the name too, as in a/D:b.txt.
        const char* expected; // relative to the folder; nullptr: refused
    };
    const Case cases[] = {
        {"a/b.txt", "a/b.txt"},
        {"a\\b.txt", "a/b.txt"},
        {"./a//b.txt", "a/b.txt"},
        {"a/../b.txt", "b.txt"},
        {"a/", "a"},
        {"../b.txt", nullptr},
        {"a/../../b.txt", nullptr},
        {"/b.txt", nullptr},
        {"\\b.txt", nullptr},
        {"D:\\b.txt", nullptr},
        {"a/D:b.txt", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        std::string reason;
        const std::string path = ZipFileUtils::SafeEntryPath("/out", c.name, reason);
        // Comparing as paths still tells a trailing slash apart, so "a/" must come back without
        // it. A refusal gives an empty path together with a reason, which the caller can log.
        if (c.expected)
            EXPECT_EQ(fs::path(path), fs::path("/out") / c.expected) << c.name;
        else
        {
            EXPECT_EQ(path, "") << c.name;
            EXPECT_NE(reason, "") << c.name;
        }
    }
}

TEST(ZipFileUtilsTest, AnEntryPackedTooTightlyIsSkipped)
{
    TempDir dir;
    // 8u << 20 is 8,388,608 zero bytes, which deflate shrinks to roughly a thousandth of that. The
    // small entry after it shows that a skipped entry doesn't end the extraction.
    ZipWriter().File("bomb.bin", std::string(8u << 20, '\0')).File("ok.txt", "fine").Write(dir / "a.zip");
    fixtures::LogCapture log;
    ZipFileUtils::UnzipFile((dir / "a.zip").string(), (dir / "out").string());
    EXPECT_FALSE(fs::exists(dir / "out/bomb.bin"));
    EXPECT_TRUE(log.Contains("Skipped zip entry bomb.bin (packed too tightly)"));
    EXPECT_EQ(ReadText(dir / "out/ok.txt"), "fine");
}

TEST(ZipFileUtilsTest, AnArchiveThatCannotBeOpenedIsAnError)
{
    TempDir dir;
    fixtures::WriteTextFile(dir / "not.zip", "this is not an archive");
    EXPECT_THROW(ZipFileUtils::UnzipFile((dir / "not.zip").string(), (dir / "out").string()), std::runtime_error);
    EXPECT_THROW(ZipFileUtils::UnzipFile((dir / "missing.zip").string(), (dir / "out").string()), std::runtime_error);

    fixtures::LogCapture log;
    // In the routine the error can't reach the caller as an exception, so it shows up in the log.
    // No progress is reported, not even the closing 1.0.
    const ExtractionRun run = RunAsync(dir / "not.zip", dir / "out2", 3);
    EXPECT_TRUE(run.progress.empty());
    EXPECT_TRUE(log.Contains(LogType::Exception, "Couldn't open zip archive"));
}

// The three lists run in parallel: the same index means the same entry, in archive order.
struct ZipContents
{
    std::vector<std::string> names;
    std::vector<uint16_t> methods;
    std::vector<time_t> times;
};

// Returns empty lists when the archive can't be opened, which then fails the comparison of names
// in the test.
ZipContents ReadZip(const fs::path& path)
{
    ZipContents contents;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return contents;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // The name points into memory owned by the archive, so it is copied into a string before
        // the archive is closed.
        contents.names.push_back(stat.name);
        contents.methods.push_back(stat.comp_method);
        contents.times.push_back(stat.mtime);
    }
    // Closes the archive without writing anything, which suits one that was only read.
    zip_discard(archive);
    return contents;
}

TEST(ZipFileUtilsTest, ZipFileStoresTheTreeRelativeToItsFolder)
{
    TempDir dir;
    fixtures::WriteTextFile(dir / "in/top.txt", "top");
    // A long run of one letter packs well, so the choice between deflate and plain storing is
    // checked on this entry.
    fixtures::WriteTextFile(dir / "in/sub/inner.txt", std::string(5000, 'k'));
    fs::create_directories(dir / "in/empty");
    // Forty days back, so that a stamp taken at the moment of packing could not pass for the
    // file's own.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    fs::last_write_time(dir / "in/top.txt", when);

    struct Case
    {
        std::string input;
        int32_t level;
        uint16_t method;
    };
    // The slash at the end of the second input must not change the stored names. Level 0 means no
    // compression, so its entry is stored as it is.
    const Case cases[] = {
        {(dir / "in").string(), 6, ZIP_CM_DEFLATE},
        {(dir / "in").string() + "/", 9, ZIP_CM_DEFLATE},
        {(dir / "in").string(), 0, ZIP_CM_STORE},
    };
    for (const Case& c : cases)
    {
        const fs::path zip = dir / ("out-" + std::to_string(c.level) + ".zip");
        EXPECT_EQ(ZipFileUtils::ZipFile(c.input, zip.string(), c.level), zip.string());
        const ZipContents contents = ReadZip(zip);
        // The empty folder gets no entry, and names are relative to the input folder, without its
        // own name in front.
        EXPECT_EQ(contents.names, (std::vector<std::string>{"top.txt", "sub/inner.txt"})) << c.input;
        // Stops the test before the indexes below could run past the end of the lists.
        ASSERT_EQ(contents.methods.size(), 2u);
        EXPECT_EQ(contents.methods[1], c.method) << "level " << c.level;
        // ZIP times have two-second steps.
        const auto written = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(when));
        EXPECT_LE(std::abs(static_cast<long>(contents.times[0] - written)), 2L) << "the file's last write time";

        // Unpacks into a separate folder for each level, so no case can pass on files left by
        // another.
        ZipFileUtils::UnzipFile(zip.string(), (dir / ("back-" + std::to_string(c.level))).string());
        EXPECT_EQ(ReadText(dir / ("back-" + std::to_string(c.level)) / "sub/inner.txt"), std::string(5000, 'k'));
    }
    // A folder that doesn't exist is an error; it doesn't produce an empty archive.
    EXPECT_THROW(ZipFileUtils::ZipFile((dir / "missing").string(), (dir / "x.zip").string(), 6), std::runtime_error);
}

} // namespace
} // namespace km
