/*
 * Checks how the billboard reads its timing table, steps through frames, survives cloning and
 * picks a covered variant or a replacement flat. The animation tests set a sprite's fields
 * directly and pass the elapsed seconds to StepAnimation, so no real clock is involved. Settings
 * such as forceNoNudity and CurrentWhereabouts are static and outlast a sprite, which is why the
 * fixture resets the statics around each test.
 */
#include "mods/core/ModFixture.h"

#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "extensions/ExtensionsRegistration.h"
#include "extensions/animated_people/AnimatedPeopleBillboard.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using People = AnimatedPeopleBillboard;

class AnimatedPeopleBillboardTest : public fixtures::ModFixture
{
protected:
    // GoogleTest builds a new fixture object for each test, so this runs before every test body
    // and the destructor after it. Without the pair, a static set in one test would still hold in
    // the next.
    AnimatedPeopleBillboardTest() { ExtensionsRegistration::ResetStatics(); }
    ~AnimatedPeopleBillboardTest() override { ExtensionsRegistration::ResetStatics(); }

    // A sprite whose record has `frames` atlas frames, animated.
    People* Sprite(int32_t frames)
    {
        // Several tests count on this being flat 182, record 0, as the name spells it: the clone
        // test expects Archive 182 without setting it, and the replacement test files its list
        // under that flat.
        People* sprite = SceneObject::Create("182_0")->AddComponent<People>();
        BillboardSummary& summary = sprite->MutableSummary();
        summary.AtlasIndices = {RecordIndex{0, frames, 1, 1}};
        // One rectangle for each frame, so every frame number has its entry. They are all alike
        // because the tests look at the frame number, not at the picture.
        summary.AtlasRects.assign(static_cast<size_t>(frames), Rect(0.0f, 0.0f, 0.1f, 0.1f));
        summary.AnimatedMaterial = true;
        summary.CurrentFrame = 0;
        return sprite;
    }
};

TEST_F(AnimatedPeopleBillboardTest, TheTimingTableGivesEachFlatItsRow)
{
    const std::string header = "Archive,Record,SecondsPerFrame,DelayMin,DelayMax,RepeatMin,RepeatMax\n";
    struct Case
    {
        const char* name;
        std::string rows;
        People::Timing expected;
        const char* logged;
    };
    // Each case asks for 182/3. A row with too few fields is logged and passed over, so the next
    // row still counts, whereas an unreadable archive stops the reading and the good row after it
    // is never used. An unreadable number costs only its own field: "fast" leaves 0.2 seconds, yet
    // the delays 1 and 2 of that row are taken.
    const Case cases[] = {
        {"the row of 182/3", "182,0,1,1,1,1,1\n182,3,0.15,2,5,1,3\n", {0.15f, 2.0f, 5.0f, 1, 3}, nullptr},
        {"no row: the defaults", "182,1,0.15,2,5,1,3\n", {0.2f, 0.0f, 0.0f, 0, 0}, nullptr},
        {"six fields are skipped", "182,3,0.3,1,1,0\n182,3,0.5,1,2,0,0\n", {0.5f, 1.0f, 2.0f, 0, 0},
         "[QO-AP] Incorrect number of columns in CSV: 182,3,0.3,1,1,0"},
        {"a bad archive ends the reading", "x,3,0.3,1,1,0,0\n182,3,0.5,1,2,0,0\n", {0.2f, 0.0f, 0.0f, 0, 0},
         "[QO-AP] Error loading settings from CSV: "},
        {"a bad number keeps its default", "182,3,fast,1,2,0,0\n", {0.2f, 1.0f, 2.0f, 0, 0}, nullptr},
    };
    for (const Case& c : cases)
    {
        const People::Timing t = People::ParseTiming(header + c.rows, 182, 3);
        EXPECT_FLOAT_EQ(t.SecondsPerFrame, c.expected.SecondsPerFrame) << c.name;
        EXPECT_FLOAT_EQ(t.DelayMin, c.expected.DelayMin) << c.name;
        EXPECT_FLOAT_EQ(t.DelayMax, c.expected.DelayMax) << c.name;
        EXPECT_EQ(t.RepeatMin, c.expected.RepeatMin) << c.name;
        EXPECT_EQ(t.RepeatMax, c.expected.RepeatMax) << c.name;
        // A null text means that the log is not checked for that case. The two expected messages
        // differ, so one case cannot pass on the message of the other.
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
    }
}

TEST_F(AnimatedPeopleBillboardTest, FramesPerSecondRoundsHalvesToEven)
{
    People* sprite = Sprite(1);
    // 1 / 0.4 is 2.5, the only tie here, and goes to the even 2 where rounding halves up would
    // give 3. 1 / 0.15 is about 6.67 and rounds to 7 in the ordinary way.
    for (const auto& [seconds, fps] : {std::pair{0.25f, 4}, std::pair{0.4f, 2}, std::pair{0.15f, 7}})
    {
        sprite->SecondsPerFrame = seconds;
        EXPECT_EQ(sprite->FramesPerSecond(), fps) << seconds;
    }
    sprite->SetFramesPerSecond(10);
    // The 7 still comes from the 0.15 seconds left by the last pass of the loop.
    EXPECT_EQ(sprite->FramesPerSecond(), 7) << "setting it does nothing";
}

TEST_F(AnimatedPeopleBillboardTest, ALoopShowsEachFrameForItsTimeThenHoldsForAPause)
{
    People* sprite = Sprite(6);
    sprite->SecondsPerFrame = 0.15f;
    sprite->DelayMin = 2.0f;
    sprite->DelayMax = 5.0f;
    // A fixed seed makes the pause repeatable; the checks below still accept any value from
    // DelayMin to DelayMax.
    Random::InitState(7);
    const int32_t start = sprite->Summary().CurrentFrame;
    sprite->StepAnimation(0.1f);
    EXPECT_EQ(sprite->Summary().CurrentFrame, start) << "0.1 s is not a frame";
    // Time left over from the step before is carried on: 0.1 and 0.05 together make up one frame
    // of 0.15.
    sprite->StepAnimation(0.05f);
    EXPECT_EQ(sprite->Summary().CurrentFrame, start + 1) << "0.15 s is";
    // Four more frames lead from frame 1 to frame 5, the last of six.
    for (int32_t i = 0; i < 4; ++i)
        sprite->StepAnimation(0.15f);
    EXPECT_EQ(sprite->Summary().CurrentFrame, 5);
    sprite->StepAnimation(0.15f);
    EXPECT_EQ(sprite->Summary().CurrentFrame, 0) << "the loop wraps";
    EXPECT_GE(sprite->animationDelay, 2.0f);
    EXPECT_LE(sprite->animationDelay, 5.0f);
    const float pause = sprite->animationDelay;
    // One second would be more than six frames at 0.15, but during a pause the time is taken off
    // animationDelay instead.
    sprite->StepAnimation(1.0f);
    EXPECT_EQ(sprite->Summary().CurrentFrame, 0) << "paused";
    EXPECT_FLOAT_EQ(sprite->animationDelay, pause - 1.0f);

    // Extra loops come before the pause.
    People* looping = Sprite(2);
    looping->SecondsPerFrame = 0.25f;
    looping->DelayMax = 0.0f;
    looping->repeatCount = 1;
    // The first step goes from frame 0 to 1; the second wraps to 0 and uses up the one extra loop.
    // 0.25 is exact in binary, so each step is exactly one frame.
    for (int32_t i = 0; i < 2; ++i)
        looping->StepAnimation(0.25f);
    EXPECT_EQ(looping->repeatCount, 0);
    EXPECT_FLOAT_EQ(looping->animationDelay, 0.0f);
}

// The scene places a clone of the package's template: the flat and its
// timing go with it, the set-up is done again by the copy.
TEST_F(AnimatedPeopleBillboardTest, AClonedSpriteKeepsItsFlatAndTiming)
{
    People* sprite = Sprite(6);
    // Differs from the record in the object's name, so the 4 found in the clone must have been
    // copied from the field.
    sprite->Record = 4;
    sprite->SecondsPerFrame = 0.15f;
    sprite->materialSet = true;
    const std::unique_ptr<Component> copy = sprite->Clone();
    // Only a view: `copy` owns the component and must outlive this pointer.
    auto* clone = dynamic_cast<People*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Archive, 182);
    EXPECT_EQ(clone->Record, 4);
    EXPECT_FLOAT_EQ(clone->SecondsPerFrame, 0.15f);
    EXPECT_FALSE(clone->materialSet) << "sets up again when attached";
}

TEST_F(AnimatedPeopleBillboardTest, CoveredVariantsOnlyForTheListedFlatsAndOnlyWhenAsked)
{
    // 182/32 is a listed flat, as the loop below shows, but it gets no prefix while the flag is
    // off.
    EXPECT_EQ(People::GetSettingPrefix(182, 32), "");
    People::forceNoNudity = true;
    // Archive and record both count: 182/32 has a covered variant while its neighbour 182/33 has
    // none.
    for (const auto& [archive, record, prefix] : {std::tuple{182, 32, ".NN"}, std::tuple{182, 33, ""},
                                                  std::tuple{175, 0, ".NN"}, std::tuple{184, 31, ".NN"},
                                                  std::tuple{176, 1, ""}, std::tuple{183, 0, ""}})
        EXPECT_EQ(People::GetSettingPrefix(archive, record), prefix) << archive << "/" << record;
}

TEST_F(AnimatedPeopleBillboardTest, ReplacementFilesAndTheChoiceByRegionAndBuilding)
{
    EXPECT_FALSE(People::ParseReplacementFile("{\"Regions\": [1]}").has_value()) << "JSON but not a list";
    EXPECT_FALSE(People::ParseReplacementFile("not json").has_value());

    // In the conditions -1 stands for any value. The third record leaves out FlatPortrait and must
    // still be read, so that field is optional.
    const auto records = People::ParseReplacementFile(R"([
        {"Regions": [-1], "FactionId": -1, "BuildingType": -1, "QualityMin": 1, "QualityMax": 20,
         "TextureArchive": 182, "TextureRecord": 0, "ReplaceTextureArchive": 1300, "ReplaceTextureRecord": 2, "FlatPortrait": 7},
        {"Regions": [17, 18], "FactionId": 1000, "BuildingType": 15, "QualityMin": 10, "QualityMax": 12,
         "TextureArchive": 182, "TextureRecord": 0, "ReplaceTextureArchive": 1301, "ReplaceTextureRecord": 0, "FlatPortrait": -1},
        {"Regions": [], "FactionId": -1, "BuildingType": -1, "QualityMin": 1, "QualityMax": 20,
         "TextureArchive": 182, "TextureRecord": 0, "ReplaceTextureArchive": 1302, "ReplaceTextureRecord": 0}
    ])");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 3u);
    std::vector<People::FlatReplacement> list;
    for (const auto& r : *records)
        list.push_back({r});

    struct Case
    {
        const char* name;
        People::Whereabouts where;
        std::vector<int32_t> archives;
    };
    // The places give region, faction, building type and quality. Region 17 with quality 11 fits
    // the open first record and also the second, whose range is 10 to 12; quality 30 is beyond the
    // 20 of the first too. The candidates must come in the order of the list.
    const Case cases[] = {
        {"the tavern of region 17 fits both", {17, 1000, 15, 11}, {1300, 1301}},
        {"another region fits the first", {3, 1000, 15, 11}, {1300}},
        {"quality outside every range", {17, 1000, 15, 30}, {}},
        {"another building type", {17, 1000, 9, 11}, {1300}},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> archives;
        for (const People::FlatReplacement* r : People::Candidates(list, c.where))
            archives.push_back(r->Record.ReplaceTextureArchive);
        EXPECT_EQ(archives, c.archives) << c.name << " (an empty region list matches none)";
    }

    // The choice changes the flat and gives the portrait.
    People* sprite = Sprite(1);
    // The key holds the archive above the low 16 bits and the record in them, here record 0. With
    // a single candidate the outcome does not depend on how one of several would be chosen.
    sprite->flatReplacements[182u * 65536u] = {list[0]};
    // Replaces the lookup of the current place with a fixed one: region 3 and quality 5, which the
    // first record accepts.
    People::CurrentWhereabouts = [] { return People::Whereabouts{3, 0, 0, 5}; };
    sprite->CheckAndUpdateArchiveRecord();
    EXPECT_EQ(sprite->Archive, 1300);
    EXPECT_EQ(sprite->Record, 2);
    EXPECT_TRUE(sprite->HasCustomPortrait);
    EXPECT_EQ(sprite->CustomPortraitRecord, 7);
}

} // namespace
} // namespace km
