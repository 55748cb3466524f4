#pragma once

#include "engine/Event.h"
#include "ui/elements/ElementRef.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <memory>

namespace km {

class IUserInterfaceManager;

// The base of every window that stands on the window stack: the HUD, the
// classic full-screen windows, popups, message boxes and windows that mods
// register. A window is a root panel of elements (laid out in native units
// over the screen) with an enabled switch, a pause-while-open flag (on by
// default), the element holding the keyboard focus and the window manager
// it pushes itself on. Constructors only store their arguments; windows
// build their elements later. Main thread only.
class UserInterfaceWindow : public IUserInterfaceWindow
{
public:
    // With the UI root's window manager.
    UserInterfaceWindow();
    // With the given manager (nullptr: a window without one, which ignores
    // "wmCloseWindow").
    explicit UserInterfaceWindow(IUserInterfaceManager* uiManager);
    ~UserInterfaceWindow() override;
    UserInterfaceWindow(const UserInterfaceWindow&) = delete;
    UserInterfaceWindow& operator=(const UserInterfaceWindow&) = delete;

    static constexpr const char* closeWindowMessage = "wmCloseWindow";

    UserInterfaceWindow* Value() final { return this; }
    bool Enabled() const final { return enabled; }
    void SetEnabled(bool value) final { enabled = value; }
    Panel* ParentPanel() const final { return parentPanel.get(); }
    BaseScreenComponent* FocusControl() const final { return focusControl.Get(); }
    bool PauseWhileOpen() const override { return pauseWhileOpened; }
    void SetPauseWhileOpen(bool value) override { pauseWhileOpened = value; }
    IUserInterfaceManager* UIManager() const { return uiManager; }

    // While enabled: the root panel and through it every element.
    void Update() override;
    void Draw() override;
    // Answers a leading "wmCloseWindow": takes it and closes the window.
    // Other messages stay for the UI root.
    void ProcessMessages() override;
    void OnPush() override {}
    void OnPop() override {}
    void OnReturn() override {}
    // The old focus element loses the focus, the new one (if any) gains it.
    void SetFocus(BaseScreenComponent* control) override;

    // Pops the manager's top window, raises OnClose and (unless the setting
    // DisableGarbageCollectionDuringMenuing is on) asks for a throttled
    // unload of assets no longer in use.
    void CloseWindow();
    // Pops the manager's top window and nothing more.
    void PopWindow();

    // Raised by CloseWindow.
    Event<>& OnClose() { return onClose; }

protected:
    virtual void RaiseOnCloseHandler();

    std::shared_ptr<Panel> parentPanel;
    IUserInterfaceManager* uiManager = nullptr;

private:
    bool enabled = true;
    bool pauseWhileOpened = true;
    ElementRef<BaseScreenComponent> focusControl;
    Event<> onClose;
};

} // namespace km
