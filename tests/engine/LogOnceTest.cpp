/*
 * Checks that a message repeated many times costs only a few log entries while its full count is
 * still reported. The tests send the same text to LogOnce again and again and compare what a
 * LogCapture received, so the capture has to exist before the messages are sent. The counts
 * outlive each call, which is why the tests flush or reset them before expecting a fresh start.
 * The last test reaches the same counting through Engine::Run, without calling LogOnce itself.
 */
#include "EngineTestBase.h"

#include "engine/LogOnce.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using LogOnceTest = EngineTest;

std::vector<std::string> Messages(const fixtures::LogCapture& capture)
{
    std::vector<std::string> messages;
    for (const auto& entry : capture.Entries())
        messages.push_back(entry.message);
    return messages;
}

TEST_F(LogOnceTest, AMessageIsLoggedOnceThenAtEachPowerOfTenAndInAllAtTheFlush)
{
    fixtures::LogCapture capture;
    // 1234 calls pass 10, 100 and 1000 but not 10000: one first entry, three "so far" entries and
    // one total make five.
    for (int32_t i = 0; i < 1234; ++i)
        LogOnce::Error("archive 504 gives no atlas.");
    // The count has to be read before the flush, which starts it again from nothing.
    EXPECT_EQ(LogOnce::Count(LogType::Error, "archive 504 gives no atlas."), 1234);
    LogOnce::Flush();
    EXPECT_EQ(Messages(capture), (std::vector<std::string>{
                                     "archive 504 gives no atlas.",
                                     "archive 504 gives no atlas. (repeated: 10 times so far)",
                                     "archive 504 gives no atlas. (repeated: 100 times so far)",
                                     "archive 504 gives no atlas. (repeated: 1000 times so far)",
                                     "archive 504 gives no atlas. (repeated: 1234 times in all)",
                                 }));
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.type, LogType::Error);

    // Flushed, it starts again; a message met once has no total.
    capture.Clear();
    // Had the old count survived the flush, this would be call 1235 and would log nothing.
    LogOnce::Error("archive 504 gives no atlas.");
    LogOnce::Flush();
    EXPECT_EQ(Messages(capture), (std::vector<std::string>{"archive 504 gives no atlas."}));
}

TEST_F(LogOnceTest, TypeAndWholeTextTellMessagesApart)
{
    fixtures::LogCapture capture;
    // Nine calls make three separate counts of 3. None reaches 10, so each message gives just its
    // first entry.
    for (int32_t i = 0; i < 3; ++i)
    {
        LogOnce::Error("archive 504 gives no atlas.");
        LogOnce::Warning("archive 504 gives no atlas.");
        LogOnce::Error("archive 505 gives no atlas.");
    }
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(LogOnce::Count(LogType::Warning, "archive 504 gives no atlas."), 3);

    // Past the cap new messages are logged as they come, never lost.
    LogOnce::Reset();
    capture.Clear();
    // Fills the table to its cap with distinct texts, each logged once.
    for (size_t i = 0; i < LogOnce::maxMessages; ++i)
        LogOnce::Message("distinct " + std::to_string(i));
    // With the table full neither call is counted, so both are logged and the sum is the cap plus
    // 2. If the text were still remembered, the second would be silent and the sum one less.
    LogOnce::Message("one more");
    LogOnce::Message("one more");
    EXPECT_EQ(capture.Entries().size(), LogOnce::maxMessages + 2);
}

// A component that throws every frame: the frame loop logs the exception
// once, then counts it, and the run's end gives the total.
TEST_F(LogOnceTest, AnExceptionOfEveryFrameIsLoggedOnceWithItsCount)
{
    struct Faulty : Component
    {
        void Update() override { throw std::runtime_error("failed to load font FONT0003.FNT"); }
    };
    fixtures::TempDir dir("km-log-once");
    Paths::SetPersistentDataPath(dir.Path());
    Preferences::Reset();
    // The run is given no scene by name; the one registered at 0 brings in the throwing component.
    SceneManager::RegisterScene(0, [] { SceneObject::Create("faulty")->AddComponent<Faulty>(); });
    fixtures::LogCapture capture;
    EngineOptions options;
    // One exception a frame gives 600, which passes 10 and 100 but stays below 1000.
    options.frames = 600;
    options.frameTime = 0.02f;
    // A result of 0 shows that a throwing Update doesn't end the run. The test calls no Flush, so
    // the total checked below is written by the run itself.
    ASSERT_EQ(Engine::Run(options), 0);
    EXPECT_EQ(capture.Count("failed to load font FONT0003.FNT"), 4) << "once, at 10, at 100 and in all";
    EXPECT_TRUE(capture.Contains(LogType::Exception, "failed to load font FONT0003.FNT (repeated: 600 times in all)"));
    Preferences::Reset();
    Paths::Reset();
}

} // namespace
} // namespace km
