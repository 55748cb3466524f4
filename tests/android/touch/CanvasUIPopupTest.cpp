/*
 * Checks the yes/no popup, first by opening and closing it directly, then by answering it with
 * taps on its buttons. The answer actions append to one shared list of strings, so a single
 * comparison shows which of them ran and in what order. The last part reaches the popup through
 * the manager's own reset question, where a no must leave the key mapping as it was.
 */
#include "TouchSceneFixture.h"

#include "engine/platform/SystemKeyboard.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class CanvasUIPopupTest : public fixtures::TouchSceneFixture
{
protected:
    CanvasUIPopup& Popup() { return manager->Layouts().Popup(); }
    std::vector<std::string> calls;
};

TEST_F(CanvasUIPopupTest, CaptionsButtonsFieldAndHeightFollowWhatIsAsked)
{
    // Empty captions fall back to "Yes" and "No", but the no caption stays empty when that button
    // is not asked for, as in the third row. Passing an input action shows the field, and the
    // expected height goes from 289.6 to 330.
    const struct
    {
        const char* yes;
        const char* no;
        bool showNo, withInput;
        const char* shownYes;
        const char* shownNo;
        float height;
    } cases[] = {
        {"", "", true, false, "Yes", "No", 289.6f},
        {"Create", "Cancel", true, true, "Create", "Cancel", 330.0f},
        {"Okay", "", false, false, "Okay", "", 289.6f},
    };
    for (const auto& c : cases)
    {
        CanvasUIPopup::InputAction input;
        if (c.withInput)
            input = [](const std::string&) {};
        Popup().Open("Question", {}, {}, c.yes, c.no, c.showNo, input);
        EXPECT_TRUE(Popup().IsOpen());
        EXPECT_EQ(Popup().YesCaption(), c.shownYes);
        EXPECT_EQ(Popup().NoCaption(), c.shownNo);
        EXPECT_EQ(Popup().IsNoButtonShown(), c.showNo);
        EXPECT_EQ(Popup().IsInputFieldShown(), c.withInput);
        EXPECT_EQ(SystemKeyboard::visible(), c.withInput) << "the field takes the focus";
        EXPECT_FLOAT_EQ(Popup().Height(), c.height);
        Popup().Close();
        EXPECT_FALSE(Popup().IsOpen());
    }
}

TEST_F(CanvasUIPopupTest, TappedAnswersRunTheirActionsAfterClosingAndTheTypedTextComesFirst)
{
    // The yes action records whether the popup is still open when it runs, so the expected
    // "yes:closed" proves that closing comes before the action.
    Popup().Open(
        "Enter name for new layout:", [this] { calls.push_back("yes:" + std::string(Popup().IsOpen() ? "open" : "closed")); },
        [this] { calls.push_back("no"); }, "Create", "Cancel", true,
        [this](const std::string& typed) { calls.push_back("typed:" + typed); });
    Input::ReportText("thumbs");
    Frame();
    EXPECT_EQ(Popup().InputField().text(), "thumbs");
    const Vector2 jump = CentreOf(*ButtonNamed("jump").rect);
    {
        fixtures::LogCapture log;
        Tap(1, jump);
        EXPECT_FALSE(log.Contains("Touchscreen button pressed: jump")) << "the screen behind takes no presses";
    }
    EXPECT_TRUE(calls.empty());
    AnswerPopup(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"typed:thumbs", "yes:closed"}));
    EXPECT_FALSE(SystemKeyboard::visible());

    calls.clear();
    Popup().Open("Again?", [this] { calls.push_back("yes"); }, [this] { calls.push_back("no"); });
    AnswerPopup(false);
    Popup().Answer(false); // closed: nothing
    EXPECT_EQ(calls, std::vector<std::string>{"no"});

    manager->ResetButtonMappings();
    ButtonNamed("jump").myKey = KeyCode::F;
    AnswerPopup(false);
    EXPECT_EQ(ButtonNamed("jump").myKey, KeyCode::F) << "a reset answered no changes nothing";
}

} // namespace
} // namespace km
