#include "GameSceneFixture.h"

#include "fixtures/FileDamage.h"

#include <gtest/gtest.h>

#include <functional>

namespace km {
namespace {

// Damaged classic files that the game asks for again and again (every
// billboard batch of a texture archive, every frame's default font): the
// game still starts, and each failure is logged once and then counted, not
// logged at each ask.
class DamagedFilesLogWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Each demo file whose name starts with `prefix`, damaged.
    static ReplacedFiles Each(const std::string& prefix, const fixtures::FileDamage& damage)
    {
        ReplacedFiles files;
        for (const auto& entry : std::filesystem::directory_iterator(DemoFolder() / "VESSA2"))
        {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix))
                files[std::filesystem::path("VESSA2") / name] = damage.AppliedTo(DemoFile("VESSA2/" + name));
        }
        return files;
    }

    int32_t Lines(const std::string& failure) const { return log.Count(failure); }
};

TEST_F(DamagedFilesLogWiringTest, ARepeatedFailureIsLoggedOnceAndThenCounted)
{
    struct Case
    {
        const char* what;
        std::function<ReplacedFiles()> files;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"every TEXTURE.* cut to half", [] { return Each("TEXTURE.", fixtures::CutToFraction(1, 2)); },
         "KorvanmereBillboardBatch: Must call SetMaterial() before adding items."},
        {"every TEXTURE.* with a record count of -1",
         [] { return Each("TEXTURE.", fixtures::OverwriteU16(0, 0xFFFF, "count -1")); },
         "KorvanmereBillboardBatch: Must call SetMaterial() before adding items."},
        {"FONT0003.FNT cut short", [] { return Each("FONT0003.FNT", fixtures::CutTo(100)); },
         "KorvanmereFont failed to load font FONT0003.FNT"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (&c != &cases.front())
        {
            ResetGame();
            Prepare();
        }
        KorvanmereCore::Settings().SetMyKorvanmerePath(DemoFolderWith(c.files()).string());
        log.Clear();
        ASSERT_TRUE(StartGame(1)) << "the game starts over the damaged files";
        // Ten asks, however many frames the world's workers take.
        const std::string tenth = c.failure + " (repeated: 10 times so far)";
        EXPECT_TRUE(fixtures::RunFramesUntil([&] { return log.Contains(tenth); })) << Lines(c.failure);
        // Once, then at 10 (and at 100, 1,000 and on, for as many asks).
        EXPECT_LE(Lines(c.failure), 6);
    }
}

} // namespace
} // namespace km
