#pragma once

#include "engine/scene/Handle.h"
#include "ui/windows/UserInterfaceWindow.h"

#include <cstdint>
#include <memory>

namespace km {

class KorvanmereCore;
class Panel;
class ToolTip;

// The base of the classic full screens (inventory, character sheet, maps,
// the HUD) and, through KorvanmerePopupWindow, of every popup and dialog.
//
// The window lays its elements out in NativePanel: a panel of a fixed
// virtual size (320 x 200 units for the classic screens) centred in the
// full-screen parent panel, whose black background fills the screen around
// it. The native panel keeps its aspect ratio (ScaleToFit), or in a retro
// rendering mode with aspect correction stretches to the screen
// (ScaleFreely) unless the derived window clears allowFreeScaling.
//
// Derived windows build their elements in Setup, once, in the first update
// that finds the content root ready (constructors only store arguments);
// that update ends there, so the elements are first updated in the next
// frame. A Setup that throws leaves the window not set up: it is tried again
// at the next update, and the failure is logged once, not at every retry.
// Setting IsSetup to false asks for Setup again.
//
// With the setting EnableToolTips on, the window owns a default tooltip
// (delay and colours from the settings) over the native panel: elements
// point to it, and the window updates it after its own update and paints
// it after everything else. Main thread only.
class KorvanmereBaseWindow : public UserInterfaceWindow
{
public:
    // The classic screens' native size.
    static constexpr int32_t defaultScreenWidth = 320;
    static constexpr int32_t defaultScreenHeight = 200;

    explicit KorvanmereBaseWindow(IUserInterfaceManager* uiManager, int32_t screenWidth = defaultScreenWidth,
                                  int32_t screenHeight = defaultScreenHeight);
    ~KorvanmereBaseWindow() override;

    // Setup has run (false again asks for a new Setup at the next ready update).
    bool IsSetup() const { return isSetup; }
    void SetIsSetup(bool value) { isSetup = value; }
    // The panel the window lays its elements out in, in native units.
    Panel* NativePanel() const { return nativePanel.get(); }
    // The content root, looked up on first use and kept; nullptr while none exists.
    km::KorvanmereCore* KorvanmereCore();
    // The default tooltip; nullptr with tooltips switched off.
    km::ToolTip* DefaultToolTip() const { return defaultToolTip.get(); }
    // Whether the native panel may lose its aspect ratio in retro mode.
    bool AllowFreeScaling() const { return allowFreeScaling; }

    // Nothing before the content root is ready; then the native panel's
    // scaling mode, then Setup once, or else the element tree and the tooltip.
    void Update() override;
    // The element tree, then the tooltip over it.
    void Draw() override;

protected:
    // Builds the window's elements (see the class comment).
    virtual void Setup() = 0;

    std::shared_ptr<Panel> nativePanel;
    std::shared_ptr<km::ToolTip> defaultToolTip;
    bool allowFreeScaling = true;

private:
    bool isSetup = false;
    bool setupFailureLogged = false;
    Handle<km::KorvanmereCore> korvanmereCore;
};

} // namespace km
