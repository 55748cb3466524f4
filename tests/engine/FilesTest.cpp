/*
 * Checks whole-file replacement and the preferences stored on top of the file system, each test in
 * its own temporary folder. The atomic write tests use a stage hook to break a write halfway and
 * then look at what is left on disk. The preferences tests save, reset the memory and read again,
 * so that the values have to pass through the file. Hook, data path and preferences are shared by
 * the whole process, which is why the fixtures restore them.
 */
#include "engine/AtomicFile.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace km {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as empty
// text.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts direct entries of any kind, subfolders included, and throws if the folder does not exist.
size_t FilesIn(const fs::path& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    // The hook is global and would otherwise stay in place for later tests, even when a failed
    // assertion ends a test early.
    void TearDown() override { AtomicFile::SetStageHook({}); }
    fixtures::TempDir dir{"km-atomic"};
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles)
{
    // The folder "sub" does not exist yet, so the first write also has to create it.
    const fs::path path = dir / "sub" / "settings.ini";
    WriteFileAtomically(path, std::string_view("first"));
    EXPECT_EQ(ReadText(path), "first");
    WriteFileAtomically(path, std::string_view("second, longer"));
    EXPECT_EQ(ReadText(path), "second, longer");
    EXPECT_EQ(FilesIn(path.parent_path()), 1u); // no temporary left behind
}

TEST_F(AtomicFileTest, InterruptedWriteLeavesTheOldFileWhole)
{
    const fs::path path = dir / "save.json";
    WriteFileAtomically(path, std::string_view("old contents"));
    // Fails once with the temporary file written and once just before the rename. In both cases
    // the old text must survive and the temporary file must be gone, leaving one file.
    for (AtomicFile::Stage failing : {AtomicFile::Stage::TemporaryWritten, AtomicFile::Stage::BeforeRename})
    {
        AtomicFile::SetStageHook([failing](AtomicFile::Stage stage) {
            if (stage == failing)
                throw AtomicWriteError("power cut");
        });
        EXPECT_THROW(WriteFileAtomically(path, std::string_view("new contents that never land")), AtomicWriteError);
        EXPECT_EQ(ReadText(path), "old contents");
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
    }
    AtomicFile::SetStageHook({});
    std::string error;
    const std::string text = "x";
    // The target is an existing folder, which a file cannot replace. TryWrite reports this through
    // its result and the error text instead of throwing.
    EXPECT_FALSE(AtomicFile::TryWrite(dir.Path(), std::span(reinterpret_cast<const uint8_t*>(text.data()), 1), error));
    EXPECT_NE(error.find("Cannot write"), std::string::npos);
}

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path must be in place before the first preference is touched, because that access
        // reads the file.
        Paths::SetPersistentDataPath(dir.Path());
        Preferences::Reset();
    }
    void TearDown() override
    {
        Preferences::Reset();
        Paths::Reset();
    }
    fixtures::TempDir dir{"km-prefs"};
};

TEST_F(PreferencesTest, RoundTripThroughTheFile)
{
    Preferences::SetInt("width", 1920);
    Preferences::SetFloat("volume", 0.75f);
    // A float without a fraction must still come back as a float, even if its text looks like an
    // integer.
    Preferences::SetFloat("whole", 3.0f);
    Preferences::SetString("name", "Ysolde \"the\" Brave");
    Preferences::SetString("gone", "x");
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(fs::exists(dir / "preferences.json"));

    Preferences::Reset(); // forget memory: read back from the file
    EXPECT_EQ(Preferences::GetInt("width"), 1920);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.75f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("whole"), 3.0f);
    EXPECT_EQ(Preferences::GetString("name"), "Ysolde \"the\" Brave");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    // Wrong kind or missing: the default.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    // The key exists but holds an integer, which is not converted to text.
    EXPECT_EQ(Preferences::GetString("width", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
}

TEST_F(PreferencesTest, UnreadableFileIsSetAsideNotLost)
{
    // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
    // the preferences look for it.
    std::ofstream(dir / "preferences.json") << "{ not json";
    fixtures::LogCapture capture;
    // This first lookup triggers the load, which renames the broken file and goes on with no keys.
    EXPECT_FALSE(Preferences::HasKey("anything"));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "unreadable"));
    EXPECT_EQ(ReadText(dir / "preferences.json.unreadable"), "{ not json");
    Preferences::SetInt("a", 1);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

} // namespace
} // namespace km
