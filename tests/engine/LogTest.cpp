#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Paths.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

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

TEST(ResourcesTest, SubfolderPathsFindFilesButNeverLeaveTheFolder)
{
    fixtures::TempDir assets("km-resources");
    std::filesystem::create_directories(assets / "Resources" / "Fonts");
    std::ofstream(assets / "Resources" / "Fonts" / "Face-SDF.json") << "{}";
    std::ofstream(assets / "Secret.txt") << "no";
    Paths::SetAssetsPath(assets.Path());
    EXPECT_EQ(Resources::LoadText("Fonts/Face-SDF"), "{}");
    EXPECT_EQ(Resources::LoadText("fonts/FACE-sdf.json"), "{}"); // letter case is free
    for (const char* escape : {"Fonts/../../Secret", "../Secret", "/etc/passwd", "Fonts//Face-SDF", "Fonts\\Face-SDF", "./Fonts/Face-SDF"})
        EXPECT_FALSE(Resources::Exists(escape)) << escape;
    Paths::Reset();
}

} // namespace
} // namespace km
