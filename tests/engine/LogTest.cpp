#include "engine/Log.h"
#include "engine/Resources.h"
#include "fixtures/LogCapture.h"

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

} // namespace
} // namespace km
