/*
 * Drives the pointer-capture chain from a scripted Java class, through the native interface and
 * the capture manager, up to the CapturedInput queries, and checks what the queries answer.
 * ScriptedCapture holds the values the fake class hands out, and Probe reads the queries inside
 * the frame. Tests of a whole frame set the script, call Frame() and then read the probe; others
 * raise the manager's events by hand or look at the interface alone. The script has to be
 * installed on the bridge before the native interface is initialised, because that is when the
 * class is looked up.
 */
#include "PlayerInputFixture.h"

#include "engine/scene/UpdateOrder.h"
#include "fixtures/FakeJavaBridge.h"
#include "fixtures/LogCapture.h"
#include "player/CapturedInput.h"
#include "player/PointerCaptureManager.h"
#include "player/PointerCaptureNativeInterface.h"

#include <functional>
#include <utility>

namespace km {
namespace {

using fixtures::FakeJavaBridge;

// The capture class as a script: what it reports next, taken once.
struct ScriptedCapture
{
    bool captured = false;
    float dx = 0.0f;
    float dy = 0.0f;
    float vertical = 0.0f;
    float horizontal = 0.0f;
    int32_t button = 0;
    // Unlike the deltas and the button, this is not cleared by a read: it keeps its value until a
    // test changes it, as a held button does.
    int32_t state = 0;

    void Install(FakeJavaBridge& bridge)
    {
        // Each getter made here takes the value and leaves zero behind, so a dx of 30 answers 30
        // once and then 0. The handler keeps a reference to the member, so the script must stay
        // where it is for as long as the bridge may call it.
        const auto take = [](auto& value) { return [&value](const std::vector<JavaValue>&) { return JavaValue(std::exchange(value, {})); }; };
        bridge.AddClass(PointerCaptureNativeInterface::HelperClassName)
            ->On("beginCapture", [this](const std::vector<JavaValue>&) { captured = true; return JavaValue(); })
            .On("endCapture", [this](const std::vector<JavaValue>&) { captured = false; return JavaValue(); })
            .On("isPointerCaptured", [this](const std::vector<JavaValue>&) { return JavaValue(captured); })
            .On("getLastDx", take(dx))
            .On("getLastDy", take(dy))
            .On("getLastVerticalScrollDelta", take(vertical))
            .On("getLastHorizontalScrollDelta", take(horizontal))
            .On("getLastActionButton", take(button))
            .On("getLastButtonState", [this](const std::vector<JavaValue>&) { return JavaValue(state); });
    }
};

// Reads CapturedInput where the game does: in the frame, after the input manager.
class Probe : public Component
{
public:
    struct Reading
    {
        float mouseX = 0.0f;
        float mouseY = 0.0f;
        bool rightDown = false;
        bool rightUp = false;
        bool rightKey = false;
        bool anyDown = false;
    };

protected:
    // With an order before the input manager's, Update would read the queries before the capture
    // reports of the same frame had arrived.
    void Awake() override { UpdateOrder::Set<Probe>(100); }
    void Update() override
    {
        Reading r;
        r.mouseX = CapturedInput::GetAxis("Mouse X");
        r.mouseY = CapturedInput::GetAxis("Mouse Y");
        r.rightDown = CapturedInput::GetMouseButtonDown(1);
        r.rightUp = CapturedInput::GetMouseButtonUp(1);
        // The same button asked for by key code; the tests expect it to stay true for as long as
        // the button is held.
        r.rightKey = CapturedInput::GetKey(324);
        // Looks at every button, so a report that wrongly landed on another button would show as
        // well.
        for (int32_t button = 0; button < CapturedInput::ButtonCount; ++button)
            r.anyDown = r.anyDown || CapturedInput::GetMouseButtonDown(button);
        last = r;
    }

public:
    Reading last;
};

class PointerCaptureTest : public fixtures::PlayerInputFixture
{
protected:
    // The scripted class behind the native interface, initialised.
    void InstallCapture()
    {
        FakeJavaBridge& bridge = FakeJavaBridge::Install();
        script.Install(bridge);
        // Init looks the class up through the bridge, so it comes after the install; without the
        // class the helper would count as unavailable.
        PointerCaptureNativeInterface::Init();
    }

    // The input manager with its capture manager, capture in force, and the probe.
    Probe* StartCaptured()
    {
        InstallCapture();
        InputManager* input = StartInput();
        // Switched off before the first frame, so that the captured state is the one the script
        // reports.
        input->GetComponent<PointerCaptureManager>()->toggleCapturedStateWithCursorLockState = false;
        // Set directly, without a beginCapture call: the fake class answers isPointerCaptured from
        // this field.
        script.captured = true;
        return SceneObject::Create("Probe")->AddComponent<Probe>();
    }

    // The bridge's handlers point into this object, which is why it is a member and not a local of
    // InstallCapture.
    ScriptedCapture script;
};

// A single bit gives its position, so 16 gives 4 and 64 gives 6. No bit at all, two bits at once
// (3 and 5) and the bit after the last button (128) give -1.
TEST(PointerCaptureButtons, PlatformBitsMapToMouseButtons)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 0},  {2, 1},  {4, 2},  {8, 3},  {16, 4}, {32, 5},
                                                 {64, 6}, {0, -1}, {3, -1}, {5, -1}, {128, -1}};
    for (const auto& [bit, index] : cases)
        EXPECT_EQ(PointerCaptureManager::MapAndroidButtonToScene(bit), index) << "bit " << bit;
}

// A missing class, a throwing one and a working one with an activity.
TEST_F(PointerCaptureTest, InitFindsAndInitialisesTheCaptureClassOrLeavesCaptureOff)
{
    struct Case
    {
        const char* what;
        std::function<void(FakeJavaBridge&)> script;
        bool available;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", [](FakeJavaBridge&) {}, false,
         "PointerCaptureNativeInterface: Java class com.example.androidinputcapture.PointerCaptureHelper not found"},
        {"throwing",
         [](FakeJavaBridge& bridge) {
             // The class is found but throws when used; Init has to turn that into a log line and
             // an unavailable helper.
             bridge.AddClass(PointerCaptureNativeInterface::HelperClassName)->Throws("UnsatisfiedLinkError: no capture");
         },
         false, "PointerCaptureNativeInterface: Exception during initialization: UnsatisfiedLinkError: no capture"},
        {"working",
         [](FakeJavaBridge& bridge) {
             bridge.AddClass(PointerCaptureNativeInterface::HelperClassName);
             // Init takes the application context from the activity and hands it to the helper,
             // which the check of the recorded call at the end of the loop relies on.
             auto context = bridge.MakeObject("context");
             auto activity = bridge.MakeObject("activity");
             activity->On("getApplicationContext", [context](const std::vector<JavaValue>&) { return JavaValue(JavaObject(context)); });
             bridge.SetActivity(activity);
         },
         true, "PointerCaptureNativeInterface: Android PointerCaptureHelper initialized."},
    };
    for (const Case& c : cases)
    {
        // A new log and a Reset for each case, so that neither a message nor the availability left
        // by an earlier case can make this one pass.
        fixtures::LogCapture log;
        PointerCaptureNativeInterface::Reset();
        FakeJavaBridge& bridge = FakeJavaBridge::Install();
        c.script(bridge);
        PointerCaptureNativeInterface::Init();
        EXPECT_EQ(PointerCaptureNativeInterface::IsHelperAvailable(), c.available) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        // Without the class every call answers nothing.
        PointerCaptureNativeInterface::beginCapture();
        // The working class has no getters scripted, so it answers the same zero and false as the
        // two cases that failed.
        EXPECT_EQ(PointerCaptureNativeInterface::getLastDx(), 0.0f) << c.what;
        EXPECT_FALSE(PointerCaptureNativeInterface::isPointerCaptured()) << c.what;
        if (c.available)
            EXPECT_EQ(bridge.Calls()[1], std::string(PointerCaptureNativeInterface::HelperClassName) + ".initialize(context)");
    }
}

// CapturedInput is not initialised here, so the queries fall back on the engine's input. Capture
// state, position and keys do so silently, which leaves the count at 0; GetMouseButton,
// GetMouseButtonDown and GetAxis log once each and bring it to 3.
TEST_F(PointerCaptureTest, QueriesBeforeInitialisationLogAndAnswerTheEngine)
{
    fixtures::LogCapture log;
    Input::ReportMouseButton(0, true);
    Input::ReportMouseMotion({20.0f, 0.0f});
    Input::ReportMousePosition({40.0f, 50.0f});
    Frame();
    EXPECT_FALSE(CapturedInput::IsPointerCaptured());
    EXPECT_EQ(CapturedInput::mousePosition(), Vector3(40.0f, 50.0f, 0.0f));
    EXPECT_FALSE(CapturedInput::GetKey(static_cast<int32_t>(KeyCode::A)));
    EXPECT_EQ(log.Count("CapturedInput not initialized!"), 0) << "position and keys do not log";
    EXPECT_TRUE(CapturedInput::GetMouseButton(0));
    EXPECT_TRUE(CapturedInput::GetMouseButtonDown(0));
    // The axis is a tenth of the reported motion: 20 gives 2.0.
    EXPECT_NEAR(CapturedInput::GetAxis("Mouse X"), 2.0f, 1e-6f);
    EXPECT_EQ(log.Count("CapturedInput not initialized!"), 3);
}

// One frame in which the engine's mouse and the captured reports disagree.
TEST_F(PointerCaptureTest, CapturedOrNotTheQueriesTakeTheirOwnSource)
{
    InstallCapture();
    CapturedInput::Initialize();
    // The base to which captured movement is added: 300 + 30 gives the 330 and 400 - 10 the 390
    // expected below.
    CapturedInput::SetSimulatedMousePosition({300.0f, 400.0f});
    Input::ReportMouseButton(0, true);
    Input::ReportMousePosition({100.0f, 200.0f});
    Input::ReportMouseMotion({20.0f, 0.0f});
    Input::ReportMouseScroll({0.0f, 1.0f});
    Frame();
    // Raised after the frame and with no further frame before the queries, since movement and
    // presses count for one frame only.
    PointerCaptureManager::OnCapturedPointerMoved().Raise(Vector2(30.0f, -10.0f));
    PointerCaptureManager::OnCapturedMouseButton().Raise(1, true);
    PointerCaptureManager::OnCapturedScroll().Raise(Vector2(0.0f, 2.0f));

    // Scroll adds up while the pointer is free, 1 from the engine and 2 captured making 3, but is
    // 2 alone while captured. Movement never adds: it is 3.0 from the captured 30 or 2.0 from the
    // engine's 20. Button 1, pressed only through the capture event, is down in both states.
    struct Case
    {
        const char* query;
        std::function<float()> value;
        float captured;
        float free;
    };
    const auto flag = [](bool b) { return b ? 1.0f : 0.0f; };
    const Case cases[] = {
        {"GetMouseButton(0)", [&] { return flag(CapturedInput::GetMouseButton(0)); }, 0.0f, 1.0f},
        {"GetMouseButton(1)", [&] { return flag(CapturedInput::GetMouseButton(1)); }, 1.0f, 1.0f},
        {"GetMouseButtonDown(0)", [&] { return flag(CapturedInput::GetMouseButtonDown(0)); }, 0.0f, 1.0f},
        {"GetMouseButtonDown(1)", [&] { return flag(CapturedInput::GetMouseButtonDown(1)); }, 1.0f, 1.0f},
        {"GetMouseButtonUp(1)", [&] { return flag(CapturedInput::GetMouseButtonUp(1)); }, 0.0f, 0.0f},
        {"GetKey(324)", [&] { return flag(CapturedInput::GetKey(324)); }, 1.0f, 1.0f},
        {"Mouse X", [] { return CapturedInput::GetAxis("Mouse X"); }, 3.0f, 2.0f},
        {"Mouse Y", [] { return CapturedInput::GetAxis("Mouse Y"); }, -1.0f, 0.0f},
        {"Mouse ScrollWheel", [] { return CapturedInput::GetAxis("Mouse ScrollWheel"); }, 2.0f, 3.0f},
        {"mouseScrollDelta.y", [] { return CapturedInput::mouseScrollDelta().y; }, 2.0f, 3.0f},
        {"mousePosition.x", [] { return CapturedInput::mousePosition().x; }, 330.0f, 100.0f},
        {"mousePosition.y", [] { return CapturedInput::mousePosition().y; }, 390.0f, 200.0f},
    };
    for (const bool captured : {true, false})
    {
        // Only the capture state differs between the two passes; the reports above serve both,
        // because the queries do not use them up.
        script.captured = captured;
        for (const Case& c : cases)
            EXPECT_NEAR(c.value(), captured ? c.captured : c.free, 1e-5f) << c.query << (captured ? " captured" : " free");
    }
}

// Downward movement is positive in the report and negative on the axis, at a tenth of its size: 30
// and 10 give 3.0 and -1.0. The script hands the deltas out once, so the second frame must bring
// both axes back to 0.
TEST_F(PointerCaptureTest, MovementCountsForItsFrameOnly)
{
    Probe* probe = StartCaptured();
    script.dx = 30.0f;
    script.dy = 10.0f; // down
    Frame();
    EXPECT_NEAR(probe->last.mouseX, 3.0f, 1e-6f);
    EXPECT_NEAR(probe->last.mouseY, -1.0f, 1e-6f);
    Frame();
    EXPECT_EQ(probe->last.mouseX, 0.0f);
    EXPECT_EQ(probe->last.mouseY, 0.0f);
}

// The action button tells which button changed and the button state whether it is now down: 2 with
// state 2 is a press, 2 with state 0 a release. The script clears the action button after one
// read, so the second frame brings no new press and yet the key stays down.
TEST_F(PointerCaptureTest, AReportedPressIsDownInItsFrameAndHeldUntilReleased)
{
    Probe* probe = StartCaptured();
    script.button = 2; // secondary
    script.state = 2;
    Frame();
    EXPECT_TRUE(probe->last.rightDown);
    EXPECT_TRUE(probe->last.rightKey);
    Frame();
    EXPECT_FALSE(probe->last.rightDown);
    EXPECT_TRUE(probe->last.rightKey) << "held";
    script.button = 2;
    script.state = 0;
    Frame();
    EXPECT_TRUE(probe->last.rightUp);
    EXPECT_FALSE(probe->last.rightKey);

    // A chord (two buttons in one report) is dropped.
    script.button = 3;
    // The value 3 has two bits set, which MapAndroidButtonToScene answers with -1, so no button
    // goes down.
    script.state = 3;
    Frame();
    EXPECT_FALSE(probe->last.anyDown);
}

TEST_F(PointerCaptureTest, ScrollWhileNotCapturedAddsToTheEnginesScroll)
{
    StartCaptured();
    script.captured = false;
    script.vertical = 2.0f;
    Input::ReportMouseScroll({0.0f, 1.0f});
    float wheel = 0.0f;
    // The axis is read at the moment the scroll event is raised: the engine's 1 and the captured 2
    // make 3, because the pointer is free.
    const Connection scroll = PointerCaptureManager::OnCapturedScroll().Add(
        [&](Vector2) { wheel = CapturedInput::GetAxis("Mouse ScrollWheel"); });
    Frame();
    EXPECT_NEAR(wheel, 3.0f, 1e-6f);
}

} // namespace
} // namespace km
