#pragma once

namespace km {

class BaseScreenComponent;
class Panel;
class UserInterfaceWindow;

// A window as the window stack sees it (UserInterfaceWindow implements it).
class IUserInterfaceWindow
{
public:
    virtual ~IUserInterfaceWindow() = default;

    // The window object itself.
    virtual UserInterfaceWindow* Value() = 0;
    // A disabled window neither updates nor draws.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    // Pushing the window pauses the game.
    virtual bool PauseWhileOpen() const = 0;
    virtual void SetPauseWhileOpen(bool value) = 0;
    // The root panel of the window's elements.
    virtual Panel* ParentPanel() const = 0;
    // The element with the keyboard focus, or nullptr.
    virtual BaseScreenComponent* FocusControl() const = 0;
    virtual void SetFocus(BaseScreenComponent* control) = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // Takes the messages at the front of the queue that the window answers.
    virtual void ProcessMessages() = 0;
    // The stack pushed the window, popped it, or showed it again after the
    // window above it was popped.
    virtual void OnPush() = 0;
    virtual void OnPop() = 0;
    virtual void OnReturn() = 0;
    // The HUD window (its class or a derived one): the stack never removes it.
    virtual bool IsHUD() const { return false; }
};

} // namespace km
