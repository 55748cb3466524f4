/*
 * Checks what the log hands to its handler and which resource names the loader finds. The log
 * tests keep a LogCapture alive for a scope, log through Log and compare the captured entries. The
 * resource tests register a text or point the assets path at a temporary folder, look names up
 * through Resources, and undo this at the end because that state is shared by the tests that
 * follow.
 */
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Paths.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(LogTest, HandlerReceivesEveryTypeAndIsRestored)
{
    {
        // The inner scope ends the capture's life before the check below, which needs the earlier
        // handler to be back.
        fixtures::LogCapture capture;
        Log::Message("plain");
        Log::Warning("careful");
        Log::Error("broken");
        Log::Exception(std::runtime_error("thrown"));
        ASSERT_EQ(capture.Entries().size(), 4u);
        EXPECT_TRUE(capture.Contains(LogType::Log, "plain"));
        EXPECT_TRUE(capture.Contains(LogType::Warning, "careful"));
        EXPECT_TRUE(capture.Contains(LogType::Error, "broken"));
        EXPECT_TRUE(capture.Contains(LogType::Exception, "thrown"));
    }
    // With the capture gone the previous (default) handler is back.
    auto previous = Log::SetHandler({});
    // SetHandler returns the handler it replaces; an empty one shows that the capture left nothing
    // installed.
    EXPECT_FALSE(previous);
}

// An 8 MB name logged in a message keeps the message's start and end; the
// bytes cut between them are counted, and no character is split.
TEST(LogTest, LongMessagesKeepTheirStartAndEndAroundWhatIsCut)
{
    fixtures::LogCapture capture;
    // 8u << 20 is 8388608 bytes. The title sits in the middle, so the words on both sides of it
    // can survive the cut.
    const std::string title(8u << 20, 'T');
    const std::string message = "Mod package " + title + " is not loaded: its title is taken.";
    Log::Warning(message);
    // Exactly at the limit, so it tells an inclusive limit from an exclusive one.
    const std::string exact(Log::maxMessageBytes, 'x');
    Log::Message(exact);
    // A two-byte character on every boundary the cut could fall on.
    std::string accents;
    // Each step adds two bytes, so every character starts at an even offset; three times the limit
    // makes a cut certain.
    while (accents.size() < 3 * Log::maxMessageBytes)
        accents += "\xC3\xA9";
    Log::Message(accents);
    ASSERT_EQ(capture.Entries().size(), 3u);

    const std::string& cut = capture.Entries()[0].message;
    // The marker takes 6 bytes before the number and 16 after it, and the number here has at most
    // 7 digits: 29 in all, within the 40 allowed.
    EXPECT_LE(cut.size(), Log::maxMessageBytes + 40);
    EXPECT_TRUE(cut.starts_with("Mod package TTT")) << cut.substr(0, 40);
    EXPECT_TRUE(cut.ends_with("TTT is not loaded: its title is taken.")) << cut.substr(cut.size() - 60);
    const size_t open = cut.find(" [... ");
    const size_t close = cut.find(" bytes cut ...] ");
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos);
    // The digits stand between the 6 bytes of the opening and the start of the closing text.
    const size_t count = std::stoul(cut.substr(open + 6, close - open - 6));
    // Kept start, kept end (what follows the 16 closing bytes) and the number cut must add up to
    // the original length.
    EXPECT_EQ(open + (cut.size() - close - 16) + count, message.size()) << "the count is what was cut";
    EXPECT_EQ(capture.Entries()[1].message, exact) << "a message of the limit stays whole";
    const std::string& halves = capture.Entries()[2].message;
    const size_t marker = halves.find(" [... ");
    ASSERT_NE(marker, std::string::npos);
    // The kept start holds only two-byte characters, so an odd length would mean half a character.
    EXPECT_EQ(marker % 2, 0u) << "the start ends on a whole character";
    EXPECT_EQ((halves.size() - halves.find(" bytes cut ...] ") - 16) % 2, 0u) << "the end starts on one";
}

TEST(ResourcesTest, RegisteredResourceWinsAndPathsAreRefused)
{
    Resources::RegisterText("WOODS.WLD", "abc");
    auto text = Resources::LoadText("WOODS.WLD");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "abc");
    EXPECT_FALSE(Resources::Exists("../etc/passwd"));
    Resources::Reset();
    EXPECT_FALSE(Resources::Exists("WOODS.WLD"));
}

TEST(ResourcesTest, NamesLeadThroughSubfoldersButNeverOut)
{
    fixtures::TempDir assets;
    std::filesystem::create_directories(assets / "Resources" / "Songs");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is looked up.
    std::ofstream(assets / "Resources" / "Songs" / "02.mid") << "song";
    // From Resources, "../outside.txt" leads to this existing file, so its false below comes from
    // refusing the path and not from a missing file.
    std::ofstream(assets / "outside.txt") << "secret";
    Paths::SetAssetsPath(assets.Path());
    struct Case
    {
        const char* name;
        bool found;
    };
    // Case is ignored in folder and file names, but the extension must be given. Doubled, leading
    // or trailing slashes and backslashes find nothing.
    const Case cases[] = {
        {"Songs/02.mid", true},     {"songs/02.MID", true},   {"Songs/02", false},
        {"Songs/../../outside", false}, {"../outside.txt", false}, {"Songs//02.mid", false},
        {"/Songs/02.mid", false},   {"Songs\\02.mid", false}, {"Songs/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::Exists(c.name), c.found) << c.name;
    EXPECT_EQ(Resources::LoadText("Songs/02.mid"), "song");
    Paths::Reset();
}

} // namespace
} // namespace km
