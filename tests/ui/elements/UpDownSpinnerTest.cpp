/*
 * Drives spinners through their setters and through simulated mouse input, then compares the
 * value, the label's text and the number of events raised. Clicks and setters keep the value
 * within the same range, and a range of 0 to 0 means none. The fixture's counters are shared by
 * all spinners of a test, and preparing a spinner raises OnValueChanged too, so tests that count
 * clicks reset them after the setup. A second fixture removes the game's content root first, to
 * check the spinner that is then built without arrows or value.
 */
#include "../SpinnersFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/UpDownSpinner.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {
namespace {

// A classic spinner at (100, 100) on the one-pixel-a-unit screen: the up
// arrow covers y 100 to 106, the down arrow y 113 to 119.
class UpDownSpinnerTest : public fixtures::SpinnersFixture
{
protected:
    // The middle of each arrow: 7 pixels in from the left edge of the 15 wide spinner, and 3 below
    // the top of an arrow 7 high.
    static constexpr Vector2 Up{107, 103};
    static constexpr Vector2 Down{107, 116};

    // The handlers only count. They are attached before a test sets a range or value, so those
    // calls are counted as well.
    std::shared_ptr<UpDownSpinner> MakeSpinner()
    {
        auto spinner = Add(std::make_shared<UpDownSpinner>());
        spinner->SetPosition(Vector2(100, 100));
        spinner->OnValueChanged.Add([this] { ++changes; }).Release();
        spinner->OnUpButtonClicked.Add([this] { ++ups; }).Release();
        spinner->OnDownButtonClicked.Add([this] { ++downs; }).Release();
        return spinner;
    }

    int changes = 0, ups = 0, downs = 0;
};

TEST_F(UpDownSpinnerTest, TheClassicSpinnerIsFifteenByTwentyOnItsPictureWithArrowsAroundTheValue)
{
    ui->SetGlobalFilterMode(FilterMode::Bilinear);
    auto spinner = MakeSpinner();

    EXPECT_EQ(spinner->Size(), Vector2(15, 20));
    ASSERT_NE(spinner->NativeTexture(), nullptr);
    EXPECT_EQ(spinner->BackgroundTexture(), spinner->NativeTexture());
    EXPECT_EQ(spinner->NativeTexture()->width(), 15);
    EXPECT_EQ(spinner->NativeTexture()->height(), 20);
    EXPECT_EQ(spinner->NativeTexture()->filterMode(), FilterMode::Bilinear);
    // The outline, then up arrow, value and down arrow: 7, 6 and 7 high.
    ASSERT_EQ(spinner->Components().Count(), 4);
    // Index 0 is the outline, so the parts start at 1. Their heights add up to the spinner's 20:
    // the value starts at 7, the down arrow at 7 + 6 = 13.
    EXPECT_EQ(spinner->Components()[1].get(), &spinner->UpButton());
    EXPECT_EQ(spinner->Components()[2].get(), &spinner->ValueLabel());
    EXPECT_EQ(spinner->Components()[3].get(), &spinner->DownButton());
    EXPECT_EQ(Placement(spinner->UpButton()), Rect(0, 0, 15, 7));
    EXPECT_EQ(Placement(spinner->DownButton()), Rect(0, 13, 15, 7));
    EXPECT_EQ(spinner->ValueLabel().Position().y, 7.0f);
    EXPECT_EQ(spinner->ValueLabel().HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(spinner->ValueLabel().ShadowColor(), KorvanmereUI::KorvanmereAlternateShadowColor1);
    EXPECT_EQ(spinner->ValueLabel().Text(), "0");

    // The value is centred across the spinner.
    spinner->SetValue(42);
    Frame();
    const Rect label = spinner->ValueLabel().Rectangle();
    // The centre is 100 + 15 / 2 = 107.5, whatever the width of the digits.
    EXPECT_FLOAT_EQ(label.x + label.width / 2, 107.5f);
    EXPECT_EQ(spinner->ValueLabel().Text(), "42");
}

TEST_F(UpDownSpinnerTest, ACustomSpinnerTakesItsRectanglesBackgroundAndParent)
{
    ui->SetGlobalFilterMode(FilterMode::Trilinear);
    auto background = std::make_shared<Texture2D>(4, 4);
    auto spinner = UpDownSpinner::Create(Rect(10, 20, 30, 40), Rect(0, 0, 30, 10), Rect(0, 30, 30, 10),
                                         Rect(0, 10, 30, 20), 9, background, &Screen());

    EXPECT_EQ(Screen().Components()[Screen().Components().Count() - 1].get(), spinner.get());
    EXPECT_EQ(Placement(*spinner), Rect(10, 20, 30, 40));
    EXPECT_EQ(spinner->BackgroundTexture(), background);
    // The caller's texture is used itself, not a copy, and the interface's filter mode is written
    // to it. NativeTexture() stays null because the spinner made no picture of its own.
    EXPECT_EQ(background->filterMode(), FilterMode::Trilinear);
    EXPECT_EQ(spinner->NativeTexture(), nullptr);
    EXPECT_EQ(Placement(spinner->UpButton()), Rect(0, 0, 30, 10));
    EXPECT_EQ(Placement(spinner->DownButton()), Rect(0, 30, 30, 10));
    EXPECT_EQ(spinner->ValueLabel().Position().y, 10.0f);
    EXPECT_EQ(spinner->Value(), 9);
    EXPECT_EQ(spinner->ValueLabel().Text(), "9");

    // Without a background nothing is drawn behind the arrows.
    auto plain = UpDownSpinner::Create(Rect(0, 0, 15, 20), Rect(0, 0, 15, 7), Rect(0, 13, 15, 7),
                                       Rect(0, 7, 15, 6), 0, nullptr, nullptr);
    EXPECT_EQ(plain->BackgroundTexture(), nullptr);
    // With a null parent the spinner is created but attached to no panel; the caller would have to
    // add it.
    EXPECT_EQ(plain->Parent(), nullptr);
}

TEST_F(UpDownSpinnerTest, AClickStepsWithinTheRangeAndAlwaysRaisesItsEvents)
{
    struct Case
    {
        const char* what;
        int32_t min, max, start;
        bool up;
        int32_t value;
        int changes; // OnValueChanged raised by the click
    };
    // At a bound the click still sets the value, which is clamped back: 60 + 1 becomes 60 and
    // OnValueChanged is raised although nothing changed. With no range the value is not set at
    // all, so only the arrow's own event comes.
    const Case cases[] = {
        {"up inside the range", 1, 60, 30, true, 31, 1},
        {"up at the maximum stays", 1, 60, 60, true, 60, 1},
        {"down at the minimum stays", 1, 60, 1, false, 1, 1},
        {"down inside the range", 1, 20, 5, false, 4, 1},
        {"up without a range only reports", 0, 0, 0, true, 0, 0},
        {"down without a range only reports", 0, 0, 0, false, 0, 0},
        {"a range of negatives", -10, -1, -1, true, -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto spinner = MakeSpinner();
        spinner->SetRange(c.min, c.max);
        spinner->SetValue(c.start);
        // SetRange and SetValue have each raised OnValueChanged by now; without the reset the
        // click's single event could not be told apart.
        changes = ups = downs = 0;

        const Vector2 arrow = c.up ? Up : Down;
        ClickAt(arrow.x, arrow.y, Step);
        EXPECT_EQ(spinner->Value(), c.value);
        EXPECT_EQ(spinner->ValueLabel().Text(), std::to_string(c.value));
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(ups, c.up ? 1 : 0);
        EXPECT_EQ(downs, c.up ? 0 : 1);
        // Every case puts its spinner at the same place, so the old one has to go before the next
        // can be the only one under the pointer.
        Screen().Components().Remove(spinner.get());
        Frame(1.0f);
    }
}

TEST_F(UpDownSpinnerTest, TheRangeSettersClampTheValueAgainAndRaiseTheChange)
{
    struct Case
    {
        const char* what;
        std::function<void(UpDownSpinner&)> set;
        int32_t value;
        int raised; // OnValueChanged: once per setter call
    };
    // The count is of setter calls, not of changes. In the first case SetRange(1, 100) lifts the
    // initial 0 to 1 and SetValue(150) stops at 100: two events. In "a higher minimum" no maximum
    // was ever set, yet 5 becomes 10. Clearing the range leaves the value alone, and a later 9 is
    // kept although it lies above the old maximum of 5.
    const Case cases[] = {
        {"a value above the range", [](UpDownSpinner& s) { s.SetRange(1, 100), s.SetValue(150); }, 100, 2},
        {"a value below the range", [](UpDownSpinner& s) { s.SetRange(1, 100), s.SetValue(-3); }, 1, 2},
        {"a narrower range", [](UpDownSpinner& s) { s.SetValue(50), s.SetRange(1, 20); }, 20, 2},
        {"a higher minimum", [](UpDownSpinner& s) { s.SetValue(5), s.SetMinValue(10); }, 10, 2},
        {"a lower maximum", [](UpDownSpinner& s) { s.SetValue(10), s.SetMaxValue(3); }, 3, 2},
        {"the same value again", [](UpDownSpinner& s) { s.SetValue(7), s.SetValue(7); }, 7, 2},
        {"no range keeps any value", [](UpDownSpinner& s) { s.SetValue(-500); }, -500, 1},
        {"the range cleared", [](UpDownSpinner& s) { s.SetRange(1, 5), s.SetRange(0, 0), s.SetValue(9); }, 9, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This spinner has no parent and no frame is run: clamping, label and events all happen
        // inside the setter calls.
        UpDownSpinner spinner;
        int raised = 0;
        spinner.OnValueChanged.Add([&] { ++raised; }).Release();
        c.set(spinner);
        EXPECT_EQ(spinner.Value(), c.value);
        EXPECT_EQ(spinner.ValueLabel().Text(), std::to_string(c.value));
        EXPECT_EQ(raised, c.raised);
    }
    UpDownSpinner spinner;
    spinner.SetRange(4, 8);
    EXPECT_EQ(spinner.MinValue(), 4);
    EXPECT_EQ(spinner.MaxValue(), 8);
    // The initial value 0 lies below the new range, so setting the range alone moves it to 4.
    EXPECT_EQ(spinner.Value(), 4);
}

TEST_F(UpDownSpinnerTest, HoldingAnArrowStepsAtThePressAndEachIntervalOnRealTimeAndNotAtTheRelease)
{
    struct Case
    {
        const char* what;
        float timeScale;
        std::optional<Vector2> dragTo;
        float interval;
        int32_t value; // from 50
    };
    // One second at 0.3 gives a step at the press and at 0.3, 0.6 and 0.9: 50 goes to 46. At 0.5
    // it is the press and 0.5, and no third step comes with the release at one second, so 48
    // remains. Dragging off the arrow does not stop the steps, and a time scale of 0 does not slow
    // them.
    const Case cases[] = {
        {"held one second", 1.0f, std::nullopt, 0.3f, 46},
        {"while the game is paused", 0.0f, std::nullopt, 0.3f, 46},
        {"dragged off the arrow", 1.0f, Vector2(300, 300), 0.3f, 46},
        {"a half-second interval", 1.0f, std::nullopt, 0.5f, 48},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto spinner = MakeSpinner();
        spinner->SetRange(0, 100);
        spinner->SetValue(50);
        spinner->SetTickTimeInterval(c.interval);
        Time::SetTimeScale(c.timeScale);
        // The counter still holds the steps of the case before.
        downs = 0;

        Hold(Down, 1.0f, c.dragTo);
        EXPECT_EQ(spinner->Value(), c.value);
        // Each repeated step raises the button's event just as a click does, so the events equal
        // the distance travelled.
        EXPECT_EQ(downs, 50 - c.value);
        EXPECT_EQ(spinner->HeldAction(), UpDownSpinner::Action::None);
        // Released: the tick goes on, the value stays.
        for (int i = 0; i < 100; ++i)
            Frame(Step);
        EXPECT_EQ(spinner->Value(), c.value);
        // The time scale is global and would otherwise leak out of the paused case into whatever
        // runs next.
        Time::SetTimeScale(1.0f);
        Screen().Components().Remove(spinner.get());
        Frame(1.0f);
    }
}

TEST_F(UpDownSpinnerTest, TheIntervalTakesOnlyValuesAboveATenthOfASecond)
{
    UpDownSpinner spinner;
    EXPECT_FLOAT_EQ(spinner.TickTimeInterval(), 0.3f);
    // The limit is exclusive, and a refused value is ignored instead of being raised to the limit:
    // 0.05 leaves 0.3, not 0.1. One spinner serves all pairs, so the refused values must come
    // first, while the default is still in place.
    for (const auto& [set, kept] : std::vector<std::pair<float, float>>{{0.05f, 0.3f}, {0.1f, 0.3f}, {-1, 0.3f},
                                                                        {0.11f, 0.11f}, {0.5f, 0.5f}})
    {
        spinner.SetTickTimeInterval(set);
        EXPECT_FLOAT_EQ(spinner.TickTimeInterval(), kept) << set;
    }
}

TEST_F(UpDownSpinnerTest, BothArrowsTakeTheMouseOverColour)
{
    auto spinner = MakeSpinner();
    const Color hover(0.2f, 0.4f, 0.6f, 1.0f);
    // One setter on the spinner has to reach both buttons, or the arrows would highlight
    // differently.
    spinner->SetMouseOverBackgroundColor(hover);
    EXPECT_EQ(spinner->UpButton().MouseOverBackgroundColor(), hover);
    EXPECT_EQ(spinner->DownButton().MouseOverBackgroundColor(), hover);
}

// Built while the game has no content root (the interface made one of its own).
class UpDownSpinnerWithoutContentTest : public fixtures::ControlsFixture
{
protected:
    // The fixture's constructor has already built the interface when SetUp runs, so only the
    // spinners made in the test body find the root gone.
    void SetUp() override { SceneObject::Destroy(SceneObject::Find(KorvanmereCore::objectName)); }
};

TEST_F(UpDownSpinnerWithoutContentTest, TheSpinnerIsEmptyAndInert)
{
    auto spinner = Add(std::make_shared<UpDownSpinner>());
    int events = 0;
    spinner->OnValueChanged.Add([&] { ++events; }).Release();
    spinner->OnUpButtonClicked.Add([&] { ++events; }).Release();
    // The size is given by hand so that the click at (7, 3) lands inside the spinner, where a
    // classic one at the origin has its up arrow. A click that missed would prove nothing.
    spinner->SetSize(Vector2(15, 20)); // where the arrows would be

    EXPECT_EQ(spinner->NativeTexture(), nullptr);
    EXPECT_EQ(spinner->BackgroundTexture(), nullptr);
    EXPECT_EQ(spinner->Components().Count(), 1); // its outline only
    EXPECT_EQ(spinner->ValueLabel().Text(), "");
    ClickAt(7, 3);
    // 60 frames of 0.05 are 3 seconds, ten times the default interval of 0.3, so a repeating step
    // would show up in the count.
    for (int i = 0; i < 60; ++i)
        Frame(0.05f);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(spinner->Value(), 0);
}

} // namespace
} // namespace km
