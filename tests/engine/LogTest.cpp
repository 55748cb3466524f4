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
    EXPECT_FALSE(previous);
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
    std::ofstream(assets / "Resources" / "Songs" / "02.mid") << "song";
    std::ofstream(assets / "outside.txt") << "secret";
    Paths::SetAssetsPath(assets.Path());
    struct Case
    {
        const char* name;
        bool found;
    };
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
