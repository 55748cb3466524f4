/*
 * Answers Java calls made by name on the desktop with two native objects, one for mouse capture
 * and one for folders. FindClass hands out a shared handle, whose Call compares the method name,
 * reads the arguments it needs and returns a JavaValue or throws a JavaException. Mouse input
 * collects in totals and a queue as calls arrive and is used up by reading; a picked folder comes
 * back as a message, not as a return value.
 */
#include "engine/platform/DesktopJavaBridge.h"

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <utility>

namespace km {

namespace {

constexpr int32_t MouseButtonCount = 7;

std::string StringArgument(const std::vector<JavaValue>& arguments, size_t index, const std::string& method)
{
    // The index counts from 0 but the message from 1, so a bad index 1 is reported as argument 2.
    // A missing argument and one of another type fail alike.
    if (index >= arguments.size() || !std::holds_alternative<std::string>(arguments[index]))
        throw JavaException("IllegalArgumentException: " + method + " needs a string as argument " +
                            std::to_string(index + 1));
    return std::get<std::string>(arguments[index]);
}

JavaException NoSuchMethod(const char* className, const std::string& method)
{
    return JavaException(std::string("NoSuchMethodError: ") + className + "." + method);
}

// Capture over the relative mouse mode; what the mouse did is taken from
// Input once per frame while captured and handed out once.
class DesktopPointerCapture final : public JavaHandle
{
public:
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override
    {
        (void)arguments;
        // Gathering comes before the dispatch, so the getters already see the current frame.
        // Nothing else calls Gather, so a frame without a call adds nothing.
        Gather();
        if (method == "initialize")
            return {};
        if (method == "beginCapture")
        {
            // Clear also marks the current frame as gathered, so motion from before the capture is
            // not reported; counting starts with a later frame.
            Clear();
            Input::SetPointerCaptured(true);
            return {};
        }
        if (method == "endCapture")
        {
            Input::SetPointerCaptured(false);
            Clear();
            return {};
        }
        if (method == "isPointerCaptured")
            return Input::pointerCaptured();
        if (method == "getLastDx")
            return Take(dx_);
        if (method == "getLastDy")
            return Take(dy_);
        if (method == "getLastVerticalScrollDelta")
            return Take(scrollY_);
        if (method == "getLastHorizontalScrollDelta")
            return Take(scrollX_);
        if (method == "getLastActionButton")
            return NextButton();
        if (method == "getLastButtonState")
            return reportedMask_;
        throw NoSuchMethod(DesktopJavaBridge::PointerCaptureClassName, method);
    }

private:
    struct ButtonChange
    {
        int32_t bit = 0;
        bool down = false;
    };

    // Reading empties the total: motions of 3 and 4 gathered unread give 7 once, then 0 until more
    // arrives.
    static float Take(float& value) { return std::exchange(value, 0.0f); }

    void Clear()
    {
        dx_ = dy_ = scrollX_ = scrollY_ = 0.0f;
        changes_.clear();
        heldMask_ = reportedMask_ = 0;
        gatheredFrame_ = Time::frameCount();
    }

    // This frame's mouse, once, while captured.
    void Gather()
    {
        const int32_t frame = Time::frameCount();
        if (frame == gatheredFrame_)
            return;
        // Recorded so that getLastDx followed by getLastDy in one frame does not add the same
        // motion twice.
        gatheredFrame_ = frame;
        if (!Input::pointerCaptured())
            return;
        const Vector2 motion = Input::mouseDelta();
        dx_ += motion.x;
        dy_ -= motion.y; // Input's y is up, the capture class reports it down
        const Vector2 scroll = Input::mouseScrollDelta();
        scrollX_ += scroll.x;
        scrollY_ += scroll.y;
        for (int32_t button = 0; button < MouseButtonCount; ++button)
        {
            // Buttons 0 to 6 become the bits 1 to 64. A press is queued before a release, so a
            // click within one frame reads as down, then up.
            const int32_t bit = 1 << button;
            if (Input::GetMouseButtonDown(button))
                changes_.push_back({bit, true});
            if (Input::GetMouseButtonUp(button))
                changes_.push_back({bit, false});
        }
    }

    // One press or release per call; the mask reads as it was after it.
    int32_t NextButton()
    {
        if (changes_.empty())
            return 0;
        const ButtonChange change = changes_.front();
        changes_.pop_front();
        // Pressing button 0, pressing button 1 and releasing button 0 returns 1, 2, 1 over three
        // calls, with masks 1, 3, 2. On an empty queue the mask keeps its last value.
        heldMask_ = change.down ? (heldMask_ | change.bit) : (heldMask_ & ~change.bit);
        reportedMask_ = heldMask_;
        return change.bit;
    }

    float dx_ = 0.0f;
    float dy_ = 0.0f;
    float scrollX_ = 0.0f;
    float scrollY_ = 0.0f;
    std::deque<ButtonChange> changes_;
    int32_t heldMask_ = 0;
    int32_t reportedMask_ = 0;
    int32_t gatheredFrame_ = -1;
};

class DesktopFolderPicker final : public JavaHandle
{
public:
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override
    {
        if (method == "pickFolder")
        {
            std::string objectName = StringArgument(arguments, 1, method);
            std::string operation = StringArgument(arguments, 2, method);
            // The strings are captured by value, so the callback does not depend on Call's locals.
            // Without a path the receiver gets an empty string.
            Platform::PickFolder([objectName, operation](std::optional<std::string> path) {
                JavaBridge::SendMessage(objectName, operation, path.value_or(std::string()));
            });
            return {};
        }
        if (method == "hasAllFilesAccess")
            return true;
        if (method == "openAllFilesAccessSettings")
        {
            Log::Message("The desktop has no all-files access to grant");
            return {};
        }
        if (method == "openFolder")
        {
            // Any existing folder may be shown: the file browser is started
            // with the path as its only argument, never through a shell.
            const std::filesystem::path folder = StringArgument(arguments, 1, method);
            std::error_code error;
            // This overload reports failure through `error` and returns an empty path instead of
            // throwing. The root is taken from the folder itself: /home/songs gives /.
            const std::filesystem::path root = std::filesystem::absolute(folder, error).root_path();
            Platform::OpenFolder(folder, root);
            return {};
        }
        throw NoSuchMethod(DesktopJavaBridge::FolderPickerClassName, method);
    }
};

} // namespace

DesktopJavaBridge::DesktopJavaBridge()
    : pointerCapture_(std::make_shared<DesktopPointerCapture>()), folderPicker_(std::make_shared<DesktopFolderPicker>())
{
}

JavaClass DesktopJavaBridge::FindClass(const std::string& name)
{
    // Each lookup returns the same handle, so a capture and its unread input carry over between
    // lookups.
    if (name == PointerCaptureClassName)
        return pointerCapture_;
    if (name == FolderPickerClassName)
        return folderPicker_;
    return nullptr;
}

} // namespace km
