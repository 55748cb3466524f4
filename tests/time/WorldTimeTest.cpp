/*
 * Checks that a game clock turns real frame time into calendar time and raises events when a frame
 * leaves it in another hour, day, month or year. The fixture puts listeners on the clock's static
 * events; a test writes a date through the reference that Now() gives, runs frames and compares
 * the names heard, order included. The first frame only remembers the date, so a test that expects
 * events has to run one frame beforehand. Months and days count from 0.
 */
#include "CalendarTexts.h"

#include "core/content/ContentRootFixture.h"
#include "engine/Connection.h"
#include "fixtures/GuiLabelRecorder.h"
#include "fixtures/LogCapture.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Date = KorvanmereDateTime;
using Events = std::vector<std::string>;

// A content root with its clock, and a listener on the ten time events that
// writes down what it hears, in order.
class WorldTimeTest : public fixtures::ContentRootFixture
{
protected:
    WorldTimeTest()
    {
        // The events are static and outlive the fixture, while the listeners capture `this`. They
        // are emptied here, before listeners are added, and again in the destructor, so that a
        // later test cannot call into a destroyed fixture.
        WorldTime::ResetEvents();
        root = CreateRoot();
        clock = &root->WorldTime();
        const std::pair<Event<>*, const char*> events[] = {
            {&WorldTime::OnDawn(), "Dawn"},
            {&WorldTime::OnDusk(), "Dusk"},
            {&WorldTime::OnMidday(), "Midday"},
            {&WorldTime::OnMidnight(), "Midnight"},
            {&WorldTime::OnCityLightsOn(), "CityLightsOn"},
            {&WorldTime::OnCityLightsOff(), "CityLightsOff"},
            {&WorldTime::OnNewHour(), "NewHour"},
            {&WorldTime::OnNewDay(), "NewDay"},
            {&WorldTime::OnNewMonth(), "NewMonth"},
            {&WorldTime::OnNewYear(), "NewYear"},
        };
        for (const auto& [event, name] : events)
            connections.push_back(event->Add([this, name = std::string(name)] { heard.push_back(name); }));
    }

    ~WorldTimeTest() override { WorldTime::ResetEvents(); }

    void SetNow(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, float second)
    {
        // Writes straight into the clock and raises nothing here; the next frame notices the
        // difference.
        Date& now = clock->Now();
        now.Year = year;
        now.Month = month;
        now.Day = day;
        now.Hour = hour;
        now.Minute = minute;
        now.Second = second;
    }

    // Runs one frame of `seconds` and gives the events heard in it.
    Events Frame(float seconds)
    {
        // Clearing on entry drops what an earlier, preparatory frame raised, so the result belongs
        // to this frame alone.
        heard.clear();
        Engine::RunFrame(seconds);
        return heard;
    }

    KorvanmereCore* root = nullptr;
    WorldTime* clock = nullptr;
    Events heard;
    std::vector<Connection> connections;
};

TEST_F(WorldTimeTest, TheRootMakesOneClockOnItsObjectWithTheDefaultDateAndScale)
{
    EXPECT_EQ(&root->WorldTime(), clock);
    EXPECT_EQ(&clock->sceneObject(), &root->sceneObject());
    EXPECT_EQ(clock->Now().ToSeconds(), Date().ToSeconds());
    EXPECT_FLOAT_EQ(clock->TimeScale, 12.0f);
    EXPECT_FALSE(clock->ShowDebugString);
}

TEST_F(WorldTimeTest, EachFrameAddsFrameTimeTimesTheTimeScale)
{
    SetNow(405, 0, 0, 10, 0, 0.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(clock->Now().Second, 12.0f);
    // One game hour in 300 real seconds.
    for (int i = 0; i < 30; ++i)
        Frame(10.0f);
    // 30 frames of 10 s are 300 s, times 12 gives 3600 game seconds: 10:00:12 becomes 11:00:12.
    EXPECT_EQ(clock->Now().Hour, 11);
    EXPECT_EQ(clock->Now().Minute, 0);
    EXPECT_NEAR(clock->Now().Second, 12.0f, 1e-3f);
}

TEST_F(WorldTimeTest, TheFirstFrameRaisesNothingEvenWhenItCrossesAnHour)
{
    SetNow(405, 0, 0, 16, 59, 59.0f);
    // The 12 game seconds lead from 16:59:59 to 17:00:11, into an hour that has an event of its
    // own. The second frame, to 17:00:23, shows that the crossing is not reported late either.
    EXPECT_EQ(Frame(1.0f), Events{});
    EXPECT_EQ(clock->Now().Hour, 17);
    EXPECT_EQ(Frame(1.0f), Events{});
}

TEST_F(WorldTimeTest, CrossingSpecialHoursRaisesTheirEventBeforeTheNewHour)
{
    // At scale 1 a frame of 1 s is one game second, so a row starting at second 58 needs two
    // frames to reach the full hour.
    clock->TimeScale = 1.0f;
    using F = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, float>;
    // The row with month 11 and day 29 starts on the last day of the year, so one second changes
    // every unit. The last row reaches 14:00, which has no event besides the new hour.
    const std::pair<F, Events> cases[] = {
        {{405, 0, 0, 16, 59, 58.0f}, {"CityLightsOn", "NewHour"}},
        {{405, 0, 0, 5, 59, 58.0f}, {"Dawn", "NewHour"}},
        {{405, 0, 0, 7, 59, 58.0f}, {"CityLightsOff", "NewHour"}},
        {{405, 0, 0, 11, 59, 58.0f}, {"Midday", "NewHour"}},
        {{405, 0, 0, 17, 59, 58.0f}, {"Dusk", "NewHour"}},
        {{405, 0, 0, 23, 59, 58.0f}, {"Midnight", "NewHour", "NewDay"}},
        {{405, 11, 29, 23, 59, 58.0f}, {"Midnight", "NewHour", "NewDay", "NewMonth", "NewYear"}},
        {{405, 0, 0, 13, 59, 58.0f}, {"NewHour"}},
    };
    for (const auto& [start, expected] : cases)
    {
        const auto [y, mo, d, h, mi, s] = start;
        SetNow(y, mo, d, h, mi, s);
        Frame(1.0f); // to hh:59:59, remembering it (the first frame) or hearing the jump to it
        EXPECT_EQ(Frame(1.0f), expected) << h << ":59:59 to the next second";
    }
}

TEST_F(WorldTimeTest, JumpsRaiseEachChangedUnitOnceWithoutCatchingUp)
{
    // At scale 0 frames add no time of their own, so what is heard comes from the jumps alone.
    clock->TimeScale = 0.0f;
    SetNow(405, 3, 10, 3, 0, 0.0f);
    Frame(0.1f);

    // 03:00 to 07:00 in one go passes dawn without raising it.
    clock->Now().RaiseTime(4 * 3600.0f);
    EXPECT_EQ(Frame(0.1f), Events{"NewHour"});
    // Exactly a day: a new day but the same hour.
    clock->RaiseTimeInSeconds = 86400.0f;
    // Day 10 becomes 11 at an unchanged 07:00. The frame uses up the pending seconds and sets them
    // back to 0, or the next frame would add the day again.
    EXPECT_EQ(Frame(0.1f), Events{"NewDay"});
    EXPECT_FLOAT_EQ(clock->RaiseTimeInSeconds, 0.0f);
    // Exactly a month: the same day of the next month.
    clock->Now().RaiseTime(30 * 86400.0f);
    EXPECT_EQ(Frame(0.1f), Events{"NewMonth"});
    // Set by hand to another hour, day, month and year: all in order.
    SetNow(406, 6, 1, 6, 0, 0.0f);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(Frame(0.1f), (Events{"Dawn", "NewHour", "NewDay", "NewMonth", "NewYear"}));
    EXPECT_EQ(Frame(0.1f), Events{});
}

TEST_F(WorldTimeTest, NonPositiveJumpsAndNegativeScalesMoveNothingAndThrowNothing)
{
    fixtures::LogCapture log;
    SetNow(405, 0, 0, 10, 0, 0.0f);
    clock->RaiseTimeInSeconds = -5.0f;
    clock->TimeScale = -12.0f;
    Frame(1.0f);
    Frame(1.0f);
    // A negative request is left as it stands, not reset to 0 as a used one is.
    EXPECT_FLOAT_EQ(clock->RaiseTimeInSeconds, -5.0f);
    EXPECT_EQ(clock->Now().ToSeconds(), Date(405, 0, 0, 10, 0, 0.0f).ToSeconds());
    EXPECT_FALSE(log.Contains(LogType::Exception, "Time increases"));
}

TEST_F(WorldTimeTest, ShowDebugStringDrawsTheLongDateTwiceForAShadow)
{
    fixtures::CalendarTexts texts;
    fixtures::GuiLabelRecorder recorder;
    clock->TimeScale = 0.0f;
    SetNow(405, 0, 3, 13, 30, 0.0f);
    Frame(0.1f);
    EXPECT_TRUE(recorder.labels.empty());

    clock->ShowDebugString = true;
    Frame(0.1f);
    ASSERT_EQ(recorder.labels.size(), 2u);
    // Day 3 is shown as the 4th, and month 0 as Morning Star.
    EXPECT_TRUE(recorder.EndsWithShadowedLine("Midvar 4th Morning Star 405 13:30:00", 8, 8, 500, 24));
}

} // namespace
} // namespace km
