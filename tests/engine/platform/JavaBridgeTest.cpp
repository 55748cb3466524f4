/*
 * Drives the desktop versions of the app's Java classes through JavaBridge and checks what comes
 * back. Messages and mouse reports take effect only when Frame() runs an engine frame, so the
 * tests follow the order report, Frame(), query. A folder pick answers by the same route: the
 * picker sends a message, and Receiver stores it in the next frame. Some capture getters use up
 * what they return, so the order of the calls is part of what is checked.
 */
#include "../EngineTestBase.h"

#include "engine/input/Input.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <any>
#include <filesystem>

namespace km {
namespace {

// Writes down the operations it is sent with their string.
class Receiver : public Component
{
public:
    // Returning false for other names is what makes the bridge log "has no receiver". The cast
    // throws std::bad_any_cast unless the argument holds exactly a std::string.
    bool ReceiveMessage(const std::string& message, const std::any& argument) override
    {
        if (message != "OnPicked")
            return false;
        received.push_back(std::any_cast<std::string>(argument));
        return true;
    }
    std::vector<std::string> received;
};

class JavaBridgeTest : public EngineTest
{
protected:
    static JavaClass Capture() { return JavaBridge::FindClass(DesktopJavaBridge::PointerCaptureClassName); }
    static JavaClass Picker() { return JavaBridge::FindClass(DesktopJavaBridge::FolderPickerClassName); }
    // The cast to a reference throws std::bad_cast if the backend is not the headless one, so a
    // wrong setup ends the test at once.
    static HeadlessPlatform& Headless() { return dynamic_cast<HeadlessPlatform&>(Platform::backend()); }
    static void Frame() { Engine::RunFrame(1.0f / 60.0f); }
};

TEST_F(JavaBridgeTest, MessagesReachTheirObjectAtTheNextFrameAndStraysAreLogged)
{
    fixtures::LogCapture log;
    auto* receiver = SceneObject::Create("Picker answers")->AddComponent<Receiver>();
    JavaBridge::SendMessage("Picker answers", "OnPicked", "/home/user/data");
    JavaBridge::SendMessage("Nobody", "OnPicked", "x");
    // The object exists but its component declines the name, which is logged as an error; the
    // unknown object above gives only a warning.
    JavaBridge::SendMessage("Picker answers", "OnSomethingElse", "y");
    EXPECT_TRUE(receiver->received.empty()) << "not before the next frame";
    Frame();
    EXPECT_EQ(receiver->received, std::vector<std::string>{"/home/user/data"});
    EXPECT_TRUE(log.Contains(LogType::Warning, "Java message OnPicked for the unknown object \"Nobody\" dropped"));
    EXPECT_TRUE(log.Contains(LogType::Error, "SendMessage OnSomethingElse has no receiver on \"Picker answers\""));
    Frame();
    EXPECT_EQ(receiver->received.size(), 1u) << "each message once";
}

TEST_F(JavaBridgeTest, TheDesktopHasTheAppsTwoClassesAndNoActivity)
{
    EXPECT_NE(Capture(), nullptr);
    EXPECT_NE(Picker(), nullptr);
    EXPECT_EQ(JavaBridge::FindClass("com.example.Missing"), nullptr);
    EXPECT_EQ(JavaBridge::CurrentActivity(), nullptr);
    try
    {
        // Call has to throw here. If it returned, FAIL() would record the failure and leave the
        // test.
        Picker()->Call("formatDisk");
        FAIL() << "an unknown method fails";
    }
    catch (const JavaException& e)
    {
        EXPECT_STREQ(e.what(), "NoSuchMethodError: com.brimhold.korvanmerecoreandroid.FolderPicker.formatDisk");
    }
    // The value is a boolean, and AsInt must refuse it instead of turning it into 1.
    EXPECT_THROW(JavaBridge::AsInt(Picker()->Call("hasAllFilesAccess"), "hasAllFilesAccess"), JavaException);
    EXPECT_TRUE(JavaBridge::AsBool(Picker()->Call("hasAllFilesAccess"), "hasAllFilesAccess"));
}

// The mouse while captured: motion once (y down), buttons 0 to 6 as the bits
// 1 to 64 one change per call, scroll; nothing before or after the capture.
TEST_F(JavaBridgeTest, TheDesktopCaptureReportsTheMouseOnlyWhileCaptured)
{
    const JavaClass capture = Capture();
    // The getters return either a float or an int32_t; both become float so that one comparison
    // serves. Another type would make std::get throw.
    const auto number = [&](const char* method) {
        const JavaValue value = capture->Call(method);
        return std::holds_alternative<float>(value) ? std::get<float>(value) : static_cast<float>(std::get<int32_t>(value));
    };
    // Motion from before the capture must be dropped, not kept for the first query after it.
    Input::ReportMouseMotion({5.0f, 5.0f});
    Frame();
    EXPECT_EQ(number("getLastDx"), 0.0f) << "not captured yet";

    capture->Call("beginCapture");
    EXPECT_TRUE(Input::pointerCaptured());
    EXPECT_TRUE(JavaBridge::AsBool(capture->Call("isPointerCaptured"), "isPointerCaptured"));
    Input::ReportMouseMotion({30.0f, -10.0f}); // Input's y runs up: 10 pixels down
    Input::ReportMouseScroll({0.0f, 2.0f});
    Frame();
    EXPECT_EQ(number("getLastDx"), 30.0f);
    EXPECT_EQ(number("getLastDy"), 10.0f);
    EXPECT_EQ(number("getLastDx"), 0.0f) << "reported once";
    EXPECT_EQ(number("getLastVerticalScrollDelta"), 2.0f);
    EXPECT_EQ(number("getLastHorizontalScrollDelta"), 0.0f);

    // Button 3, for example, gives action 8 and state 8 when pressed, then action 8 and state 0
    // when released; one more action query gives 0, as no change is left.
    for (int32_t button = 0; button < 7; ++button)
    {
        Input::ReportMouseButton(button, true);
        Frame();
        EXPECT_EQ(number("getLastActionButton"), static_cast<float>(1 << button)) << "button " << button;
        EXPECT_EQ(number("getLastButtonState"), static_cast<float>(1 << button)) << "button " << button;
        Input::ReportMouseButton(button, false);
        Frame();
        EXPECT_EQ(number("getLastActionButton"), static_cast<float>(1 << button)) << "button " << button;
        EXPECT_EQ(number("getLastButtonState"), 0.0f) << "button " << button;
        EXPECT_EQ(number("getLastActionButton"), 0.0f) << "button " << button;
    }
    // Two presses in one frame come out one per call.
    Input::ReportMouseButton(0, true);
    // The state moves on with the action queries, not with the frame: after the first action it is
    // 1, after the second 1 + 2 = 3, though both buttons were down by then. Reading the state
    // first would give another result.
    Input::ReportMouseButton(1, true);
    Frame();
    EXPECT_EQ(number("getLastActionButton"), 1.0f);
    EXPECT_EQ(number("getLastButtonState"), 1.0f);
    EXPECT_EQ(number("getLastActionButton"), 2.0f);
    EXPECT_EQ(number("getLastButtonState"), 3.0f);

    capture->Call("endCapture");
    EXPECT_FALSE(Input::pointerCaptured());
    Input::ReportMouseMotion({30.0f, 0.0f});
    Frame();
    EXPECT_EQ(number("getLastDx"), 0.0f);
}

TEST_F(JavaBridgeTest, TheDesktopPickerAnswersThroughAMessageAndShowsFolders)
{
    fixtures::TempDir folder("km-picked");
    auto* receiver = SceneObject::Create("Picker answers")->AddComponent<Receiver>();
    // One answer for each pick below: a path, then a cancel. Both messages arrive in the single
    // frame that follows.
    Headless().pickAnswers = {folder.Path().string(), std::nullopt};
    for (int32_t pick = 0; pick < 2; ++pick)
        Picker()->Call("pickFolder", {JavaObject(), std::string("Picker answers"), std::string("OnPicked")});
    Frame();
    EXPECT_EQ(receiver->received, (std::vector<std::string>{folder.Path().string(), ""})) << "a cancel is \"\"";
    EXPECT_THROW(Picker()->Call("pickFolder", {JavaObject()}), JavaException);

    Picker()->Call("openFolder", {JavaObject(), folder.Path().string()});
    ASSERT_EQ(Headless().openedFolders.size(), 1u);
    // The folder is handed on in canonical form, so a temporary directory reached through a
    // symbolic link still compares equal.
    EXPECT_EQ(Headless().openedFolders[0], std::filesystem::canonical(folder.Path()));
}

} // namespace
} // namespace km
