#pragma once

#include "engine/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class IUserInterfaceWindow;

// The window stack and the UI message queue as windows see them
// (UserInterfaceManager implements it).
class IUserInterfaceManager
{
public:
    using WindowPtr = std::shared_ptr<IUserInterfaceWindow>;

    virtual ~IUserInterfaceManager() = default;

    // Raised after each push, pop and change.
    virtual Event<>& OnWindowChange() = 0;
    // The window on top; nullptr for an empty stack.
    virtual IUserInterfaceWindow* TopWindow() const = 0;
    virtual void PopWindow() = 0;
    virtual void PushWindow(WindowPtr window) = 0;
    // That very window object is somewhere on the stack.
    virtual bool ContainsWindow(const IUserInterfaceWindow* window) const = 0;
    virtual void ChangeWindow(WindowPtr newWindow) = 0;
    virtual int32_t MessageCount() const = 0;
    // Windows on the stack less the bottom one; -1 for an empty stack.
    virtual int32_t WindowCount() const = 0;
    virtual void PostMessage(const std::string& message) = 0;
    // Takes the oldest message; "" when none waits.
    virtual std::string GetMessage() = 0;
    // The oldest message without taking it; "" when none waits.
    virtual std::string PeekMessage() const = 0;
};

} // namespace km
