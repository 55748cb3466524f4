/*
 * Checks that one manager turns a tap on a text box into an on-screen keyboard session and carries
 * what is typed there into that box. The fixture puts the manager on the UI root; its helpers
 * report touches, text and keys to Input and run frames so that the manager can react. A tap picks
 * the box and seeds the system field from it, and later input changes the field first and the box
 * through it. The tests therefore compare both ends, SystemKeyboard and TextBox, and end a session
 * by submit, by Escape or by disposing of the box.
 */
#include "../ControlsFixture.h"

#include "engine/platform/SystemKeyboard.h"
#include "engine/scene/UpdateOrder.h"
#include "fixtures/LogCapture.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TouchscreenKeyboardManager.h"

#include <string>
#include <vector>

namespace km {
namespace {

// Reads the flag and the Return key where windows read them: in the frame's updates.
class EnterProbe : public Component
{
public:
    // Both lists gain one entry per update, so an index is the number of frames since the probe
    // was added.
    std::vector<bool> submitted;
    std::vector<bool> returnDown;

protected:
    void Update() override
    {
        submitted.push_back(TouchscreenKeyboardManager::SubmittedInput());
        returnDown.push_back(Input::GetKeyDown(KeyCode::Return));
    }
};

// The keyboard's manager on the UI root over the controls' window, whose
// panel is one pixel a unit (screen rectangles equal the boxes' units).
class TouchscreenKeyboardManagerTest : public fixtures::ControlsFixture
{
protected:
    TouchscreenKeyboardManagerTest()
    {
        manager = ui->sceneObject().AddComponent<TouchscreenKeyboardManager>();
        Frame();
    }

    // The boxes of a test share the one counter, so `typed` tells which box was typed into only
    // while a test has a single box.
    std::shared_ptr<TextBox> Box(Panel& panel, Vector2 position, Vector2 size)
    {
        auto box = std::make_shared<TextBox>();
        box->SetFixedSize(true);
        box->SetPosition(position);
        box->SetSize(size);
        box->OnType.Add([this] { ++typed; }).Release();
        panel.Components().Add(box);
        return box;
    }

    // A finger down and up at a point given from the top-left.
    static void Tap(float x, float y)
    {
        // Input counts y from the bottom of the 720-pixel screen: a tap at (110, 105) is reported
        // at (110, 615). Down and up each get a frame of their own, otherwise the press could be
        // overwritten before an update sees it.
        Input::ReportTouch(0, Vector2(x, 720.0f - y), true);
        Frame();
        Input::ReportTouch(0, Vector2(x, 720.0f - y), false);
        Frame();
    }

    static void TypeText(const std::string& text)
    {
        Input::ReportText(text);
        Frame();
    }

    static void Press(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frame();
        // No frame follows the release, so it stays pending until the caller's next Frame(). Tests
        // that count frames rely on Press running exactly one.
        Input::ReportKey(key, false);
    }

    TouchscreenKeyboardManager* manager = nullptr;
    int32_t typed = 0;
};

TEST_F(TouchscreenKeyboardManagerTest, ATapFindsTheFirstVisibleWritableBoxUnderIt)
{
    auto writable = Box(Screen(), {100, 100}, {40, 10});
    auto readOnly = Box(Screen(), {100, 200}, {40, 10});
    readOnly->SetReadOnly(true);
    auto zeroWidth = Box(Screen(), {100, 300}, {0, 10});
    auto disabled = Box(Screen(), {100, 400}, {40, 10});
    disabled->SetEnabled(false);
    struct Case
    {
        Vector2 point;
        TextBox* expected;
    };
    // The right and bottom edges are exclusive: a box at 100 that is 40 wide takes x 139 but not
    // 140. The box of width 0 is hit from 100 to 1099, as if it were 1000 wide. The points on the
    // read-only and the disabled box find nothing.
    const Case cases[] = {
        {{100, 100}, writable.get()},   {{139, 109}, writable.get()}, {{140, 105}, nullptr}, {{120, 110}, nullptr},
        {{120, 205}, nullptr},          {{1099, 305}, zeroWidth.get()}, {{1100, 305}, nullptr},
        {{99, 305}, nullptr},           {{120, 405}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchscreenKeyboardManager::TextboxAt(c.point), c.expected) << c.point.x << ", " << c.point.y;

    // A box of a window that is not on top cannot be tapped; one of the top window can.
    auto popup = Window(*ui, "Popup", nullptr, false);
    ui->UserInterfaceManager().PushWindow(popup);
    Frame();
    EXPECT_FALSE(TouchscreenKeyboardManager::IsTextboxVisible(writable.get()));
    EXPECT_EQ(TouchscreenKeyboardManager::TextboxAt({110, 105}), nullptr);
    auto onTop = Box(*popup->ParentPanel(), {100, 100}, {40, 10});
    EXPECT_EQ(TouchscreenKeyboardManager::TextboxAt({110, 105}), onTop.get());
}

TEST_F(TouchscreenKeyboardManagerTest, TheFieldTypesIntoTheTappedBoxAndNothingElseDoes)
{
    fixtures::LogCapture log;
    auto box = Box(Screen(), {100, 100}, {60, 10});
    box->SetText("ab");
    Tap(200, 300);
    EXPECT_FALSE(SystemKeyboard::visible()) << "a tap beside every box changes nothing";
    Tap(110, 105);
    ASSERT_TRUE(manager->IsKeyboardActive());
    EXPECT_EQ(manager->CurrentTextbox(), box.get());
    EXPECT_EQ(SystemKeyboard::text(), "ab");

    TypeText("cd");
    EXPECT_EQ(box->Text(), "abcd");
    // Neither SetText("ab") nor seeding the field counts as typing; only 'c' and 'd' raise OnType.
    // The Backspace below raises it a third time.
    EXPECT_EQ(typed, 2) << "typed character by character";
    EXPECT_TRUE(log.Contains("dummy input changed: abcd"));
    Press(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_EQ(typed, 3);
    // The keyboard's own characters do not reach the box past the field.
    Type(KeyCode::None, U'z');
    EXPECT_EQ(box->Text(), "abc");

    // Escape closes the keyboard; the box keeps its text.
    Press(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(manager->IsKeyboardActive());
    EXPECT_EQ(manager->CurrentTextbox(), nullptr);
    EXPECT_EQ(box->Text(), "abc");
}

TEST_F(TouchscreenKeyboardManagerTest, ANumericBoxKeepsItsLimitsAndTheFieldFollowsIt)
{
    auto box = Box(Screen(), {100, 100}, {60, 10});
    box->SetNumeric(true);
    box->SetMaxCharacters(3);
    Tap(110, 105);
    // The 'x' is dropped as no digit and the '4' as a fourth character, leaving "123". The field
    // must be given that result back, or it would go on showing characters the box had refused.
    TypeText("12x34");
    EXPECT_EQ(box->Text(), "123");
    EXPECT_EQ(SystemKeyboard::text(), "123") << "the field is reseeded from the box";
    TypeText("9");
    EXPECT_EQ(box->Text(), "123");
}

TEST_F(TouchscreenKeyboardManagerTest, ASubmitReadsAsEnterInTheNextFrameOnly)
{
    auto box = Box(Screen(), {100, 100}, {60, 10});
    Tap(110, 105);
    // The probe is added before the first counted frame; adding it later would shift every index
    // in the lists expected below.
    auto* probe = SceneObject::Create("Probe")->AddComponent<EnterProbe>();
    Frame();
    Press(KeyCode::Return);
    Frame();
    Frame();
    // Frames: before, the press, the one after, one more.
    EXPECT_EQ(probe->submitted, (std::vector<bool>{false, false, true, false}));
    // Return stays hidden even in the frame of the press, so code waiting for Enter has to read
    // SubmittedInput() as well, one frame later.
    EXPECT_EQ(probe->returnDown, (std::vector<bool>{false, false, false, false})) << "the field took the key";
    EXPECT_FALSE(SystemKeyboard::visible());
    EXPECT_EQ(manager->CurrentTextbox(), nullptr);
}

TEST_F(TouchscreenKeyboardManagerTest, OneManagerAndNoBoxLeftBehind)
{
    fixtures::LogCapture log;
    // The newcomer gives way: the instance stays the fixture's manager, which the rest of the test
    // goes on using.
    SceneObject::Create("Second")->AddComponent<TouchscreenKeyboardManager>();
    Frame();
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Extra instance of touchscreen keyboard manager singleton is present! Destroying self."));
    EXPECT_EQ(TouchscreenKeyboardManager::Instance(), manager);

    auto box = Box(Screen(), {100, 100}, {60, 10});
    Tap(110, 105);
    ASSERT_TRUE(manager->IsKeyboardActive());
    box->Dispose();
    // No frame runs between the disposal and these checks, so the session has to end within
    // Dispose() itself and not at the manager's next update.
    EXPECT_FALSE(manager->IsKeyboardActive()) << "the box being edited is gone";
    EXPECT_FALSE(SystemKeyboard::visible());
}

} // namespace
} // namespace km
