/*
 * Exercises small helpers that share no state with each other: free keys in a sorted map, a
 * printable pair, a nine-part border, layer masks and two scene components. The first four are
 * plain calls checked against fixed values. The component tests go through the engine instead:
 * they change a transform or report a key, run a frame, and then look at the result.
 */
#include "utility/Border.h"
#include "utility/ConstrainRotation.h"
#include "utility/ExitGame.h"
#include "utility/KMCLayerMasks.h"
#include "utility/LayerMask.h"
#include "utility/SortedListExtensions.h"
#include "utility/Tuple.h"
#include "engine/Application.h"
#include "engine/EngineTestBase.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace km {
namespace {

TEST(SortedListExtensions, AddNextTakesTheFirstGap)
{
    // The expected key is the smallest free one counted from 0. Negative keys are passed over: -3,
    // 0, 1 gives 2, and an empty map gives 0.
    struct Case
    {
        std::vector<int32_t> keys;
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 1, 2}, 3}, {{0, 2}, 1}, {{1, 2}, 0}, {{}, 0}, {{0, 1, 3, 4}, 2}, {{-3, 0, 1}, 2},
    };
    for (const Case& c : cases)
    {
        std::map<int32_t, std::string> list;
        for (int32_t key : c.keys)
            list.emplace(key, "old");
        EXPECT_EQ(SortedListExtensions::AddNext(list, std::string("new")), c.expected);
        EXPECT_EQ(list.size(), c.keys.size() + 1);
        EXPECT_EQ(list.at(c.expected), "new");
    }
}

enum class Weather
{
    Sunny,
    // A value that differs from its position in the list shows that the text holds the underlying
    // number, 4, and not an index of 1.
    Rain = 4,
};

TEST(Tuple, TextAndPairs)
{
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((Tuple<int, int>::Make(3, 4).ToString()), "First: 3, Second: 4");
    EXPECT_EQ((Tuple<float, float>(0.5f, 2.0f).ToString()), "First: 0.5, Second: 2");
    EXPECT_EQ((Tuple<Weather, float>(Weather::Rain, 0.25f).ToString()), "First: 4, Second: 0.25");
    const Tuple<int, int> fromPair(std::pair<int, int>(7, 8));
    EXPECT_EQ(fromPair, (Tuple<int, int>(7, 8)));
    EXPECT_EQ(fromPair.ToValueTuple(), (std::pair<int, int>(7, 8)));
}

TEST(Border, CommonValueFillsAllNineParts)
{
    const Border<Vector2> border(Vector2(2.0f, 3.0f));
    for (const Vector2& part : {border.Fill, border.Top, border.Bottom, border.Left, border.Right, border.TopLeft,
                                border.TopRight, border.BottomLeft, border.BottomRight})
        EXPECT_EQ(part, Vector2(2.0f, 3.0f));
}

TEST(KMCLayerMasks, CorporealMasksLeaveOutTheIgnoredLayers)
{
    const uint32_t corporeal = KMCLayerMasks::CorporealMask();
    const uint32_t withoutPlayer = KMCLayerMasks::CorporealMaskWithPlayerExcluded();
    // An unknown name gives -1, and a shift by a negative count is undefined, so the layer has to
    // exist before its bit is built.
    ASSERT_GE(LayerMask::NameToLayer("Player"), 0);
    // The exclusive or keeps just the bits in which the masks differ, so this also shows that no
    // layer but the player's changes.
    EXPECT_EQ(corporeal ^ withoutPlayer, 1u << LayerMask::NameToLayer("Player"));
    for (const char* name : {"NoclipLayer", "Automap", "UI", "Ignore Raycast", "SpellMissiles"})
    {
        ASSERT_GE(LayerMask::NameToLayer(name), 0) << name;
        EXPECT_EQ(corporeal & (1u << LayerMask::NameToLayer(name)), 0u) << name;
    }
    EXPECT_NE(corporeal & (1u << LayerMask::NameToLayer("Default")), 0u);
    // Unnamed layers count as solid; unknown names add nothing to a mask.
    EXPECT_NE(corporeal & (1u << 31), 0u);
    EXPECT_EQ(LayerMask::GetMask({"No Such Layer", ""}), 0u);
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Automap")), "Automap");
    // Layers are numbered 0 to 31, one for each bit of the mask, so 32 has no name.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

class SceneUtilitiesTest : public EngineTest
{
};

TEST_F(SceneUtilitiesTest, ConstrainRotationKeepsTheObjectUprightUnderATurningParent)
{
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", &parent->transform());
    child->AddComponent<ConstrainRotation>();
    for (int frame = 1; frame <= 5; ++frame)
    {
        // The parent turns before the frame runs, up to (50, 125, 5) degrees in the last one. The
        // child would inherit that turn, so its world rotation stays at identity only if the
        // component corrects it within the same frame.
        parent->transform().SetEulerAngles(Vector3(10.0f * frame, 25.0f * frame, 5.0f));
        Engine::RunFrame(0.02f);
        const Quaternion rotation = child->transform().rotation();
        EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::identity()), 0.0f, 1e-3f) << "frame " << frame;
    }
}

TEST_F(SceneUtilitiesTest, ExitGameQuitsOnEscape)
{
    SceneObject::Create("Exit")->AddComponent<ExitGame>();
    // A frame without the key comes first, to show that the component alone doesn't quit.
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(Application::quitRequested());
    Input::ReportKey(KeyCode::Escape, true);
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(Application::quitRequested());
}

} // namespace
} // namespace km
