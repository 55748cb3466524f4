/*
 * Checks tweens that move or turn an object over a set duration, advanced by running the engine
 * for a counted number of 0.05 s frames. A tween is a component of its object, so several can run
 * on it side by side; when one ends it calls its callback and removes itself. A Tween pointer is
 * therefore read only while that tween is still running. Options are given in the order duration,
 * ease, whether to ignore the time scale, callback.
 */
#include "EngineTestBase.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace km {
namespace {

using TweenTest = EngineTest;

float AngleBetween(const Vector3& a, const Vector3& b)
{
    // Rounding can put the dot product of two unit vectors just past 1, for which std::acos
    // returns NaN; the clamp keeps it in range.
    return std::acos(Mathf::Clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

TEST_F(TweenTest, MovesAlongTheEasedPathOnScaledOrRealTime)
{
    struct Case
    {
        const char* label;
        Ease ease;
        bool ignoreTimeScale;
        float timeScale;
        float seconds; // real time run
        float expectedX;
    };
    // The ease (1 - cos(pi * t)) / 2 at t = 0.25 is about 0.146, so x is 1.46 where a linear move
    // would have 2.5.
    const float sine25 = (1.0f - std::cos(Mathf::PI / 4.0f)) / 2.0f;
    const Case cases[] = {
        {"linear halfway", Ease::Linear, false, 1.0f, 0.5f, 5.0f},
        {"sine at a quarter", Ease::InOutSine, false, 1.0f, 0.25f, 10.0f * sine25},
        {"sine halfway", Ease::InOutSine, false, 1.0f, 0.5f, 5.0f},
        {"half time scale", Ease::Linear, false, 0.5f, 0.5f, 2.5f},
        {"paused", Ease::Linear, false, 0.0f, 0.5f, 0.0f},
        {"paused but unscaled", Ease::Linear, true, 0.0f, 0.5f, 5.0f},
        {"past the end", Ease::Linear, false, 1.0f, 3.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        SceneObject* object = SceneObject::Create("platform");
        Tween* tween = Tween::MoveTo(*object, {10, 0, 0}, {1.0f, c.ease, c.ignoreTimeScale, {}});
        // Rounded, not cut: 0.5 / 0.05 in floats may fall just short of 10, and a cut would lose a
        // frame.
        Engine::RunFrames(static_cast<int32_t>(std::lround(c.seconds / 0.05f)), 0.05f);
        EXPECT_NEAR(object->transform().position().x, c.expectedX, 1e-4f) << c.label;
        // At x = 10 the tween has ended and removed itself, so its pointer must not be read. While
        // it runs, the fraction counts time and not distance: 0.25 for the sine case that has
        // covered only 0.146 of the way.
        if (c.expectedX < 10.0f)
        {
            EXPECT_NEAR(tween->CompletedFraction(), c.seconds * (c.ignoreTimeScale ? 1.0f : c.timeScale), 1e-4f)
                << c.label;
        }
    }
}

TEST_F(TweenTest, QuarterTurnInSelfSpaceTurnsAboutTheLocalUpAxis)
{
    for (Space space : {Space::Self, Space::World})
    {
        Engine::Reset();
        SceneObject* parent = SceneObject::Create("tilted");
        // The two tilts set the lever's own up axis apart from the parent's and the world's, so a
        // turn about the wrong axis shows.
        parent->transform().SetEulerAngles({0, 0, 30});
        SceneObject* lever = SceneObject::Create("lever", &parent->transform());
        lever->transform().SetLocalEulerAngles({40, 0, 0});
        const Vector3 upBefore = lever->transform().up();
        const Vector3 forwardBefore = lever->transform().forward();

        // Angles are in whole turns: 0.25 is 90 degrees. The 25 frames last 1.25 s, past the end
        // of the 1 s tween.
        Tween::RotateBy(*lever, {0, 0.25f, 0}, space, {1.0f, Ease::Linear, false, {}});
        Engine::RunFrames(25, 0.05f);

        const Transform& t = lever->transform();
        const Vector3 axis = space == Space::Self ? upBefore : Vector3::up();
        const Vector3 expectedForward = Quaternion::AngleAxis(90.0f, axis) * forwardBefore;
        EXPECT_LT(Vector3::Distance(t.forward(), expectedForward), 1e-4f) << (space == Space::Self ? "self" : "world");
        // Only in self space is forward at right angles to the axis, so only there does it swing
        // through the full 90 degrees.
        if (space == Space::Self)
        {
            EXPECT_LT(Vector3::Distance(t.up(), upBefore), 1e-4f);
            EXPECT_NEAR(AngleBetween(t.forward(), forwardBefore), 90.0f, 1e-2f);
        }
    }
}

TEST_F(TweenTest, RotateToTakesTheShortWayToAWorldRotation)
{
    SceneObject* door = SceneObject::Create("door");
    door->transform().SetEulerAngles({0, 10, 0});
    // From 10 to 350 the short way is 20 degrees back through 0, so half way is no turn at all;
    // the long way would be at 180 there.
    Tween::RotateTo(*door, {0, 350, 0}, {1.0f, Ease::Linear, false, {}});
    Engine::RunFrames(10, 0.05f);
    EXPECT_LT(Quaternion::Angle(door->transform().rotation(), Quaternion::identity()), 1e-2f); // 20 degrees back
    Engine::RunFrames(10, 0.05f);
    EXPECT_EQ(door->transform().rotation(), Quaternion::Euler(0, 350, 0));
}

TEST_F(TweenTest, RestartedWithTheRemainingShareEndsAtTheUninterruptedPose)
{
    const Vector3 target{3, 1, -2};
    const Vector3 turns{0, 0.3f, 0};
    // Taking the same share of duration and turn keeps the speed: with 0.65 left, 1.3 s and 0.195
    // turns. The ease must be linear, since a restarted curve would set off from rest again.
    auto start = [&](SceneObject& object, float share) {
        const float duration = 2.0f * share;
        Tween::MoveTo(object, target, {duration, Ease::Linear, false, {}});
        Tween::RotateBy(object, turns * share, Space::Self, {duration, Ease::Linear, false, {}});
    };
    auto place = [](SceneObject& object) {
        object.transform().SetPosition({-1, 0, 4});
        object.transform().SetEulerAngles({0, 20, 0});
    };

    SceneObject* whole = SceneObject::Create("whole");
    place(*whole);
    start(*whole, 1.0f);
    SceneObject* interrupted = SceneObject::Create("interrupted");
    place(*interrupted);
    start(*interrupted, 1.0f);
    Engine::RunFrames(14, 0.05f);

    // As a save and load would: the fraction is read, the tweens end, and
    // new ones take the rest from the pose reached.
    const std::vector<Tween*> running = interrupted->GetComponents<Tween>();
    ASSERT_EQ(running.size(), 2u);
    const float fraction = running[0]->CompletedFraction();
    EXPECT_NEAR(fraction, 0.35f, 1e-5f);
    Tween::StopAll(*interrupted);
    Engine::RunFrame(0.05f);
    start(*interrupted, 1.0f - fraction);
    Engine::RunFrames(60, 0.05f);

    EXPECT_LT(Vector3::Distance(interrupted->transform().position(), whole->transform().position()), 1e-4f);
    EXPECT_LT(Vector3::Distance(interrupted->transform().position(), target), 1e-4f);
    EXPECT_LT(Quaternion::Angle(interrupted->transform().rotation(), whole->transform().rotation()), 1e-2f);
    EXPECT_EQ(whole->transform().rotation(), Quaternion::Euler(0, 20 + 108, 0));
    EXPECT_TRUE(interrupted->GetComponents<Tween>().empty()); // ended tweens remove themselves
}

TEST_F(TweenTest, EachCallbackRunsOnceAndNeverForAStoppedOrDestroyedTween)
{
    int32_t moved = 0, turned = 0, stopped = 0, destroyed = 0, instant = 0;
    SceneObject* platform = SceneObject::Create("platform");
    Tween* move = Tween::MoveTo(*platform, {0, 5, 0}, {0.5f, Ease::Linear, false, [&] { ++moved; }});
    Tween::RotateBy(*platform, {0.5f, 0, 0}, Space::World, {0.5f, Ease::Linear, false, [&] { ++turned; }});
    SceneObject* door = SceneObject::Create("door");
    Tween* halted = Tween::MoveTo(*door, {1, 0, 0}, {1.0f, Ease::Linear, false, [&] { ++stopped; }});
    SceneObject* doomed = SceneObject::Create("doomed");
    Tween::MoveTo(*doomed, {1, 0, 0}, {1.0f, Ease::Linear, false, [&] { ++destroyed; }});
    SceneObject* snap = SceneObject::Create("snap");
    Tween::MoveTo(*snap, {0, 0, 9}, {0.0f, Ease::Linear, false, [&] { ++instant; }});

    Engine::RunFrames(4, 0.05f);
    halted->Stop();
    const Vector3 haltedAt = door->transform().position();
    Object::Destroy(doomed);
    EXPECT_NEAR(move->CompletedFraction(), 0.4f, 1e-5f);
    EXPECT_TRUE(move->IsRunning());
    // These 40 frames are 2 s, past the end that the stopped and destroyed tweens would have had,
    // so a late callback would be counted.
    Engine::RunFrames(40, 0.05f);

    EXPECT_EQ(moved, 1);
    EXPECT_EQ(turned, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(instant, 1);
    EXPECT_LT(Vector3::Distance(platform->transform().position(), {0, 5, 0}), 1e-5f);
    EXPECT_EQ(platform->transform().rotation(), Quaternion::Euler(180, 0, 0));
    EXPECT_EQ(door->transform().position(), haltedAt);
    EXPECT_LT(Vector3::Distance(snap->transform().position(), {0, 0, 9}), 1e-6f);
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenOfItsObject)
{
    SceneObject* lift = SceneObject::Create("lift");
    int32_t legs = 0;
    Tween::MoveTo(*lift, {0, 2, 0}, {0.2f, Ease::Linear, false, [&] {
                      ++legs;
                      Tween::MoveTo(*lift, {0, 0, 0}, {0.2f, Ease::Linear, false, [&] { ++legs; }});
                  }});
    Engine::RunFrames(4, 0.05f);
    // After 4 frames the first leg has just ended, and the second has not yet moved the lift from
    // 2.
    EXPECT_NEAR(lift->transform().position().y, 2.0f, 1e-5f);
    Engine::RunFrames(10, 0.05f);
    EXPECT_EQ(legs, 2);
    EXPECT_NEAR(lift->transform().position().y, 0.0f, 1e-5f);
}

} // namespace
} // namespace km
