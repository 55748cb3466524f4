#pragma once

#include "ui/root/IUserInterfaceManager.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace km {

// The window stack of the game and the queue of UI messages. The window on
// top receives input and updates; during play the bottom window is the HUD,
// which is never removed. Pushing a window that pauses pauses the game; the
// game resumes (with a 0.3 s click delay in the world) only when the stack
// is back to the HUD, or empty when the HUD is disabled. Messages are plain
// strings ("kmuiOpenInventoryWindow", "wmCloseWindow"), parameters after
// the name as "?key=value"; the top window and then the UI root take them,
// one per frame. The queue holds at most ten: posting while ten wait drops
// them (with a warning) and keeps the new one. The manager keeps the
// windows on its stack alive; the UI root keeps its persistent windows.
// Main thread only.
class UserInterfaceManager : public IUserInterfaceManager
{
public:
    // The queue is emptied when this many messages wait and another is posted.
    static constexpr int32_t maxMessageCount = 10;
    // Seconds during which a click in the world does nothing after the game resumes.
    static constexpr float resumeClickDelay = 0.3f;

    UserInterfaceManager() = default;
    UserInterfaceManager(const UserInterfaceManager&) = delete;
    UserInterfaceManager& operator=(const UserInterfaceManager&) = delete;

    Event<>& OnWindowChange() override { return onWindowChange; }
    IUserInterfaceWindow* TopWindow() const override;
    // The window on top, shared; nullptr for an empty stack.
    WindowPtr TopWindowPtr() const;

    // Pushes the window, tells it, pauses the game when the window pauses
    // it, clears the input actions and a screen fade in progress. Pushing
    // nullptr is refused (logged).
    void PushWindow(WindowPtr window) override;
    // Removes the top window unless it is the HUD, then resumes the game
    // when the stack is back to the HUD (or empty without one).
    void PopWindow() override;
    // Removes every window down to the HUD, then pushes the new one
    // (input and a fade are left as they are).
    void ChangeWindow(WindowPtr newWindow) override;
    bool ContainsWindow(const IUserInterfaceWindow* window) const override;
    int32_t WindowCount() const override { return static_cast<int32_t>(windows.size()) - 1; }

    int32_t MessageCount() const override { return static_cast<int32_t>(messages.size()); }
    void PostMessage(const std::string& message) override;
    std::string GetMessage() override;
    std::string PeekMessage() const override;

    // The parameters of a message: its pieces between question marks that
    // hold exactly one "=", as trimmed key and value. Throws
    // std::invalid_argument for a key given twice.
    static std::map<std::string, std::string> BuildParamDict(const std::string& message);

private:
    // Removes the top window unless it is the HUD, then resumes when due.
    void RemoveTop();
    void PauseFor(const IUserInterfaceWindow& window);

    std::deque<std::string> messages;
    std::vector<WindowPtr> windows;
    Event<> onWindowChange;
};

} // namespace km
