/*
 * Lays a window out in a fixed-size native panel inside the full-screen parent and puts off
 * building its elements until the content root is ready. The constructor makes the panel and the
 * optional tooltip; Update then chooses the scaling, runs Setup until it succeeds, and only after
 * that updates the elements. The tooltip comes last in both Update and Draw.
 */
#include "ui/windows/KorvanmereBaseWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "ui/elements/Panel.h"
#include "ui/elements/ToolTip.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace km {

namespace {

// "km::KorvanmereRestWindow" for the window's type.
std::string ClassName(const std::type_info& type)
{
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

KorvanmereBaseWindow::KorvanmereBaseWindow(IUserInterfaceManager* manager, int32_t screenWidth, int32_t screenHeight)
    : UserInterfaceWindow(manager), nativePanel(std::make_shared<Panel>())
{
    // Black around the native panel.
    parentPanel->Components().Add(nativePanel);
    parentPanel->SetBackgroundColor(Color::black());

    nativePanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    nativePanel->SetVerticalAlignment(VerticalAlignment::Middle);
    nativePanel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    nativePanel->SetSize(Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
    nativePanel->SetAutoSize(AutoSizeModes::ScaleToFit);

    // Read once here: switching tooltips on or off later does not affect a window that already
    // exists.
    const SettingsManager& settings = KorvanmereCore::Settings();
    if (settings.EnableToolTips())
    {
        defaultToolTip = std::make_shared<km::ToolTip>();
        defaultToolTip->SetToolTipDelay(settings.ToolTipDelayInSeconds());
        defaultToolTip->SetBackgroundColor(Color(settings.ToolTipBackgroundColor()));
        defaultToolTip->SetTextColor(Color(settings.ToolTipTextColor()));
        defaultToolTip->SetParent(nativePanel.get());
    }
}

KorvanmereBaseWindow::~KorvanmereBaseWindow() = default;

km::KorvanmereCore* KorvanmereBaseWindow::KorvanmereCore()
{
    // While no instance exists the handle stays empty, so each call looks again.
    if (!korvanmereCore && km::KorvanmereCore::HasInstance())
        korvanmereCore = km::KorvanmereCore::Instance();
    return korvanmereCore.Get();
}

void KorvanmereBaseWindow::Update()
{
    const km::KorvanmereCore* core = KorvanmereCore();
    if (!core || !core->IsReady())
        return;

    const SettingsManager& settings = km::KorvanmereCore::Settings();
    // Worked out at every ready update, so a changed retro setting takes effect without a new
    // Setup.
    const bool freely =
        settings.RetroRenderingMode() != 0 && settings.RetroModeAspectCorrection() != 0 && allowFreeScaling;
    nativePanel->SetAutoSize(freely ? AutoSizeModes::ScaleFreely : AutoSizeModes::ScaleToFit);

    if (!isSetup)
    {
        try
        {
            // After a throw, Setup starts again from the top, so a derived class must cope with
            // elements that a failed attempt already added. Only exceptions derived from
            // std::exception are caught; others leave Update.
            Setup();
            isSetup = true;
            // Cleared so that a failure in a later Setup, asked for through SetIsSetup(false), is
            // logged again.
            setupFailureLogged = false;
        }
        catch (const std::exception& error)
        {
            // Tried again next frame; said once.
            if (!setupFailureLogged)
                Log::Error(fmt::format("The window {0} could not set itself up (it tries again every frame): {1}",
                                       ClassName(typeid(*this)), error.what()));
            setupFailureLogged = true;
        }
        return;
    }
    UserInterfaceWindow::Update();
    if (defaultToolTip)
        defaultToolTip->Update();
}

void KorvanmereBaseWindow::Draw()
{
    // isSetup is not checked here, so drawing can come before Setup has built anything.
    UserInterfaceWindow::Draw();
    if (defaultToolTip)
        defaultToolTip->Draw();
}

} // namespace km
