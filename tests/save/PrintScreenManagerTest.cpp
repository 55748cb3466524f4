/*
 * Checks how screenshot files are named: FileStem turns clock ticks into a name down to the
 * second, and a counter keeps captures within one second apart. The second test fixes the clock,
 * so both captures get the same stem.
 */
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "save/PrintScreenManager.h"
#include "save/SaveLoadManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

// 28 December 2026, 16:05:09.25 local time, in ticks from year 1.
constexpr int64_t Ticks = 639340707092500000LL;

TEST(PrintScreenManagerTest, FileNamesFollowTheLocalClock)
{
    const struct
    {
        // Ticks are 100 ns steps, so 621355968000000000 is the start of 1970.
        int64_t ticks;
        const char* stem;
    } cases[] = {
        {0, "0001_01_01_00_00_00"},
        {621355968000000000LL, "1970_01_01_00_00_00"},
        {Ticks, "2026_12_28_16_05_09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintScreenManager::FileStem(c.ticks), c.stem) << c.ticks;
}

// The quarter second in Ticks is dropped from the name, so only the counter can tell the two files
// apart.
TEST(PrintScreenManagerTest, TwoCapturesInOneSecondTakeTheNameAndTheNameWithACounter)
{
    Engine::Reset();
    fixtures::TempDir temp{"km-screenshots"};
    Screen::SetSize(32, 20);
    SaveLoadManager::SetLocalClock([] { return Ticks; });
    auto* manager = SceneObject::Create("PrintScreen")->AddComponent<PrintScreenManager>();
    manager->SetCoreScreenshotsPath(temp.Path());

    manager->TakeScreenshot();
    manager->TakeScreenshot();
    // Both captures are requested before this single frame, and the files are looked for only
    // after it.
    Engine::RunFrame(1.0f / 60.0f);

    const std::string stem = PrintScreenManager::FileStem(Ticks);
    for (const std::string name : {stem + ".jpg", stem + "_1.jpg"})
    {
        ASSERT_TRUE(fs::exists(temp / name)) << name;
        EXPECT_GT(fs::file_size(temp / name), 0u) << name;
    }
    // Two captures make exactly two files.
    EXPECT_FALSE(fs::exists(temp / (stem + "_2.jpg")));
    // The clock is set for the whole class, so it would outlast this test.
    SaveLoadManager::SetLocalClock({});
    Engine::Reset();
}

} // namespace
} // namespace km
