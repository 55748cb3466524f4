#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <memory>

namespace km {

// A base window drawn over the window beneath it, its previous window: the
// message box, input box and list picker and the popups of the window
// subsystems. Drawing a popup draws its previous window first (which, when
// a popup itself, draws its own first, so a stack of popups paints from the
// bottom up), then lays the screen-dim colour over it (transparent black
// by default: no dimming) and draws itself.
//
// The back control (Escape or the controller's back button, released)
// cancels the popup unless cancelling is switched off or a hotkey took the
// keys in the last drawing pass: CancelWindow raises OnCancel and posts
// "wmCloseWindow", which closes the top window in the next frame.
//
// The previous window is not kept alive by the popup: it is normally on the
// window stack beneath it. Main thread only.
class KorvanmerePopupWindow : public KorvanmereBaseWindow
{
public:
    KorvanmerePopupWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr,
                          int32_t screenWidth = defaultScreenWidth, int32_t screenHeight = defaultScreenHeight);
    ~KorvanmerePopupWindow() override;

    // The window drawn beneath; nullptr for none (or once it is gone).
    std::shared_ptr<IUserInterfaceWindow> PreviousWindow() const { return previousWindow.lock(); }
    void SetPreviousWindow(std::shared_ptr<IUserInterfaceWindow> value) { previousWindow = std::move(value); }
    // Laid over the previous window while the popup is open.
    const Color& ScreenDimColor() const { return screenDimColor; }
    void SetScreenDimColor(const Color& value) { screenDimColor = value; }
    Color GetScreenDimColor() const { return screenDimColor; }
    // The back control cancels the popup.
    bool AllowCancel() const { return allowCancel; }
    void SetAllowCancel(bool value) { allowCancel = value; }
    // True from a cancel until the popup's next update.
    bool Cancelled() const { return cancelled; }

    // Raised by CancelWindow with the popup.
    Event<KorvanmerePopupWindow*>& OnCancel() { return onCancel; }

    // Marks the popup cancelled, raises OnCancel and posts "wmCloseWindow".
    virtual void CancelWindow();
    void RaiseOnCancelEvent(KorvanmerePopupWindow* sender) { onCancel.Raise(sender); }

    // The base window's update, then the back control.
    void Update() override;
    // The previous window, the dim colour, then the popup.
    void Draw() override;

protected:
    // Popups without elements of their own need no setup.
    void Setup() override {}

private:
    std::weak_ptr<IUserInterfaceWindow> previousWindow;
    Color screenDimColor = Color::clear();
    bool allowCancel = true;
    bool cancelled = false;
    Event<KorvanmerePopupWindow*> onCancel;
};

} // namespace km
