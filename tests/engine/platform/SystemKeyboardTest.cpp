/*
 * Plays the platform's part for a text field: a test reports text or keys to Input, runs a frame,
 * then compares what the field raised with what the game still sees. The fixture collects the
 * field's notices in its members, so a test can check both their content and their number. Reports
 * have to come before the frame that is to read them.
 */
#include "../EngineTestBase.h"

#include "engine/gui/GuiEvent.h"
#include "engine/gui/GuiEvents.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemKeyboard.h"
#include "engine/scene/SceneObject.h"

namespace km {
namespace {

// Counts the key events the interface gets.
class GuiKeys : public Component
{
public:
    int32_t keys = 0;

protected:
    void OnDrawGui(const GuiEvent& event) override
    {
        if (event.type == GuiEventType::KeyDown)
            ++keys;
    }
};

// The field as a platform types into it: text and keys reported to Input,
// read in the next frame.
class SystemKeyboardTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp(); // the engine's reset clears the field's handlers
        // These handlers capture the fixture and are not removed here, so they rely on the reset
        // above. Adding them before it would lose them.
        SystemKeyboard::changed().Add([this](const std::string& text) { changes.push_back(text); }).Release();
        SystemKeyboard::submitted().Add([this](const std::string& text) { submits.push_back(text); }).Release();
        SystemKeyboard::ended().Add([this] { ++ends; }).Release();
    }

    static void Press(KeyCode key)
    {
        // The release is reported after the frame, so a later GetKeyDown still describes the frame
        // in which the key went down.
        Input::ReportKey(key, true);
        Engine::RunFrame(1.0f / 60.0f);
        Input::ReportKey(key, false);
    }

    std::vector<std::string> changes;
    std::vector<std::string> submits;
    int32_t ends = 0;
};

TEST_F(SystemKeyboardTest, AHiddenFieldLeavesTheTypingToTheGame)
{
    Input::ReportText("ab");
    Press(KeyCode::Return);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(submits.empty());
    EXPECT_EQ(Input::inputString(), "ab");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(SystemKeyboardTest, TheShownFieldTakesTextBackspaceAndEnter)
{
    SystemKeyboard::Show("Sav\u00e9");
    Input::ReportText("d\n");
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::inputString(), "") << "the game does not see the field's typing";
    Press(KeyCode::Backspace);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    Press(KeyCode::Backspace);
    EXPECT_EQ(changes, (std::vector<std::string>{"Sav\u00e9d", "Sav\u00e9", "Sav"}));
    EXPECT_EQ(SystemKeyboard::text(), "Sav");

    Press(KeyCode::KeypadEnter);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::KeypadEnter));
    EXPECT_EQ(submits, std::vector<std::string>{"Sav"});
    EXPECT_TRUE(SystemKeyboard::visible()) << "whoever listens closes it";
    SystemKeyboard::SetText("quiet");
    EXPECT_EQ(changes.size(), 3u) << "setting the text raises nothing";

    // Any other key is the field's too, held or pressed, for the game and the interface.
    auto* gui = SceneObject::Create("Interface")->AddComponent<GuiKeys>();
    // Q stays down through both frames, so a KeyDown reaching the interface in either one would be
    // counted.
    Input::ReportKey(KeyCode::Q, true);
    GuiEvents::Post(GuiEvent::Key(GuiEventType::KeyDown, KeyCode::Q));
    GuiEvents::Post(GuiEvent::Character(U'q'));
    Engine::RunFrame(1.0f / 60.0f);
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_EQ(gui->keys, 0);
    Input::ReportKey(KeyCode::Q, false);

    // The press that closes the field is still hidden from the game; the next one finds no field
    // and gets through.
    Press(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(SystemKeyboard::visible());
    Press(KeyCode::Escape);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

} // namespace
} // namespace km
