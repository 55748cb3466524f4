/*
 * Checks a spinner that has an arrow at either end and a value between them. The spinner reports
 * arrow presses and their repeats as events, and its value changes only when the owner writes it.
 * Presses go through simulated input and timed frames, and the fixture counts the events of either
 * side. Further tests cover where the size comes from, the limits of the repeat interval and a
 * spinner built without game content.
 */
#include "../SpinnersFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "scene/readers/ITextureReplacement.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/LeftRightSpinner.h"
#include "ui/elements/TextLabel.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {
namespace {

// A spinner at (100, 100) on the one-pixel-a-unit screen: the left arrow
// covers x 100 to 110, the right arrow x 126 to 136, both y 100 to 108.
class LeftRightSpinnerTest : public fixtures::SpinnersFixture
{
protected:
    // The middle of each arrow area, in screen pixels.
    static constexpr Vector2 Left{105, 104};
    static constexpr Vector2 Right{131, 104};

    std::shared_ptr<LeftRightSpinner> MakeSpinner()
    {
        auto spinner = Add(std::make_shared<LeftRightSpinner>());
        spinner->SetPosition(Vector2(100, 100));
        spinner->OnLeftButtonClicked.Add([this] { ++lefts; }).Release();
        spinner->OnRightButtonClicked.Add([this] { ++rights; }).Release();
        return spinner;
    }

    // Added to by the spinners that MakeSpinner connects; a test with several cases has to set
    // them back itself.
    int lefts = 0, rights = 0;
};

// Answers a size of its own for the counter picture.
struct DoubleSizeReplacement : ITextureReplacement
{
    Vector2 GetSize(const Texture2D& texture, const std::string& name, bool allowXml) override
    {
        // Keeps the name and marks whether size files were allowed, so one comparison shows what
        // was asked, how, and how often.
        asked.push_back(name + (allowXml ? " with xml" : ""));
        return Vector2(static_cast<float>(texture.width() * 2), static_cast<float>(texture.height() * 2));
    }
    std::vector<std::string> asked;
};

TEST_F(LeftRightSpinnerTest, TheSpinnerIsItsPicturesSizeWithTwoArrowAreasAndTheValueCentredBetween)
{
    // Set before the spinner is built, so that its picture is loaded with this filter.
    ui->SetGlobalFilterMode(FilterMode::Bilinear);
    auto spinner = MakeSpinner();

    EXPECT_EQ(spinner->Size(), Vector2(37, 9));
    ASSERT_NE(spinner->NativeTexture(), nullptr);
    EXPECT_EQ(spinner->BackgroundTexture(), spinner->NativeTexture());
    EXPECT_EQ(spinner->NativeTexture()->filterMode(), FilterMode::Bilinear);
    ASSERT_EQ(spinner->Components().Count(), 4); // outline, left, right, value
    EXPECT_EQ(Placement(spinner->LeftButton()), Rect(0, 0, 11, 9));
    // The arrow areas are 11 wide at either end: 37 - 11 = 26.
    EXPECT_EQ(Placement(spinner->RightButton()), Rect(26, 0, 11, 9));
    EXPECT_EQ(spinner->ValueLabel().Position().y, 2.0f);
    EXPECT_EQ(spinner->ValueLabel().ShadowColor(), KorvanmereUI::KorvanmereAlternateShadowColor1);
    EXPECT_EQ(spinner->ValueLabel().Text(), "0");
    spinner->SetValue(12);
    const Rect label = spinner->ValueLabel().Rectangle();
    // The 15 units between the arrows run from 11 to 26, so their middle is 18.5, or 118.5 on the
    // screen. The two-digit text has to be centred anew by SetValue, as no frame runs in between.
    EXPECT_FLOAT_EQ(label.x + label.width / 2, 118.5f);
    EXPECT_EQ(label.y, 102.0f);
}

TEST_F(LeftRightSpinnerTest, TheSizeIsTheOneTheReplacementsReportWithoutSizeFiles)
{
    auto replacement = std::make_shared<DoubleSizeReplacement>();
    TextureReplacement::Register(replacement);
    LeftRightSpinner spinner;
    // Twice the picture's 37 x 9. One recorded name without the suffix means a single question
    // that did not allow size files.
    EXPECT_EQ(spinner.Size(), Vector2(74, 18));
    EXPECT_EQ(replacement->asked, std::vector<std::string>{"CHAR03I1.IMG"});
}

TEST_F(LeftRightSpinnerTest, WritingTheValueShowsItAndRaisesNothing)
{
    auto spinner = MakeSpinner();
    spinner->SetValue(6);
    Frame();
    EXPECT_EQ(spinner->Value(), 6);
    EXPECT_EQ(spinner->ValueLabel().Text(), "6");
    spinner->SetValue(-12);
    EXPECT_EQ(spinner->ValueLabel().Text(), "-12");
    EXPECT_EQ(lefts + rights, 0);
}

TEST_F(LeftRightSpinnerTest, AnArrowRaisesItsEventAtThePressAndEachIntervalUntilReleasedAnywhere)
{
    struct Case
    {
        const char* what;
        Vector2 press;
        float seconds;
        std::optional<Vector2> dragTo;
        float timeScale;
        int lefts, rights;
    };
    // One event comes at the press and one more after each full interval of 0.3 seconds, so a
    // second gives 1 + 3 = 4, at 0, 0.3, 0.6 and 0.9. Holding still repeats at a time scale of 0,
    // so the interval does not run on game time. The drag between arrows shares 3 events over 0.7
    // seconds: one left, two right.
    const Case cases[] = {
        {"a click", Left, 0.0f, std::nullopt, 1.0f, 1, 0},
        {"the right arrow held one second", Right, 1.0f, std::nullopt, 1.0f, 0, 4},
        {"the left arrow held while paused", Left, 1.0f, std::nullopt, 0.0f, 4, 0},
        {"dragged off the arrow and released there", Right, 1.0f, Vector2(400, 400), 1.0f, 0, 4},
        // A held button entering an arrow presses it: the repeats follow.
        {"dragged onto the other arrow", Left, 0.7f, Right, 1.0f, 1, 2},
        {"a press beside the arrows", Vector2(118, 104), 1.0f, std::nullopt, 1.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto spinner = MakeSpinner();
        Time::SetTimeScale(c.timeScale);
        lefts = rights = 0;

        Hold(c.press, c.seconds, c.dragTo);
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(rights, c.rights);
        // The action is cleared by a release away from the arrow too; otherwise the repeats would
        // go on in the frames below.
        EXPECT_EQ(spinner->HeldAction(), LeftRightSpinner::Action::None);
        for (int i = 0; i < 100; ++i)
            Frame(Step);
        EXPECT_EQ(lefts, c.lefts) << "after the release";
        EXPECT_EQ(rights, c.rights) << "after the release";
        EXPECT_EQ(spinner->Value(), 0); // the owner writes the value
        // The time scale is global and would carry over into later cases. The old spinner is
        // removed because the next one takes the same place and adds to the same counters.
        Time::SetTimeScale(1.0f);
        Screen().Components().Remove(spinner.get());
        Frame(1.0f);
    }
}

TEST_F(LeftRightSpinnerTest, TheIntervalTakesOnlyValuesAboveATenthOfASecond)
{
    LeftRightSpinner spinner;
    // The limit itself is refused: 0.05 and 0.1 leave the 0.3 that a new spinner starts with. The
    // accepted 0.5 comes last so that the refusals are checked against that starting value.
    for (const auto& [set, kept] : std::vector<std::pair<float, float>>{{0.05f, 0.3f}, {0.1f, 0.3f}, {0.5f, 0.5f}})
    {
        spinner.SetTickTimeInterval(set);
        EXPECT_FLOAT_EQ(spinner.TickTimeInterval(), kept) << set;
    }
}

// Built while the game has no content root (the interface made one of its own).
class LeftRightSpinnerWithoutContentTest : public fixtures::ControlsFixture
{
protected:
    // GoogleTest calls SetUp after the fixture is constructed and before the test body, so the
    // content root is gone by the time the spinner is built.
    void SetUp() override { SceneObject::Destroy(SceneObject::Find(KorvanmereCore::objectName)); }
};

TEST_F(LeftRightSpinnerWithoutContentTest, TheSpinnerIsEmptyAndInert)
{
    auto spinner = Add(std::make_shared<LeftRightSpinner>());
    int events = 0;
    spinner->OnLeftButtonClicked.Add([&] { ++events; }).Release();
    // There is no picture to give a size, so one is set by hand. The click at (4, 4) then lands
    // inside the spinner, where the left arrow would otherwise be.
    spinner->SetSize(Vector2(37, 9));

    EXPECT_EQ(spinner->NativeTexture(), nullptr);
    EXPECT_EQ(spinner->BackgroundTexture(), nullptr);
    EXPECT_EQ(spinner->Components().Count(), 1); // its outline only
    EXPECT_EQ(spinner->ValueLabel().Text(), "");
    ClickAt(4, 4);
    // 60 x 0.05 = 3 seconds, long enough for several repeat intervals to show up if one had
    // started.
    for (int i = 0; i < 60; ++i)
        Frame(0.05f);
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace km
