/*
 * Keeps the window stack and the message queue, and ties the game's pause state to the stack.
 * Pushing may pause the game; removal goes through RemoveTop, which resumes it once the stack is
 * down to the HUD. PopWindow and ChangeWindow share RemoveTop, which raises no event itself, so
 * each of them raises onWindowChange once, after the stack has settled.
 */
#include "ui/root/UserInterfaceManager.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "player/InputManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// For blank text the first search ends at end() and the reverse one at begin(), so first < last
// fails and the result is empty. The unsigned char parameter matters because std::isspace is
// undefined for negative char values.
std::string Trim(const std::string& text)
{
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// Empty pieces are kept: "a==b" split at '=' gives "a", "" and "b". BuildParamDict relies on that
// count.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

bool HUDEnabled()
{
    // Without a UI root the HUD counts as disabled, so the game resumes only on an empty stack.
    const KorvanmereUI* root = KorvanmereUI::Current();
    return root && root->enableHUD;
}

} // namespace

IUserInterfaceWindow* UserInterfaceManager::TopWindow() const
{
    return windows.empty() ? nullptr : windows.back().get();
}

IUserInterfaceManager::WindowPtr UserInterfaceManager::TopWindowPtr() const
{
    return windows.empty() ? nullptr : windows.back();
}

bool UserInterfaceManager::ContainsWindow(const IUserInterfaceWindow* window) const
{
    return std::any_of(windows.begin(), windows.end(), [window](const WindowPtr& w) { return w.get() == window; });
}

void UserInterfaceManager::PauseFor(const IUserInterfaceWindow& window)
{
    // This only ever pauses. A window that does not pause, pushed over one that does, leaves the
    // game paused.
    if (window.PauseWhileOpen() && GameManager::HasInstance())
        GameManager::Instance()->PauseGame(true, false);
}

void UserInterfaceManager::PushWindow(WindowPtr window)
{
    if (!window)
    {
        Log::Error("UserInterfaceManager: a window that does not exist cannot be pushed; the stack stays as it was.");
        return;
    }
    // On the stack before OnPush, so the window already finds itself on top when it is told.
    windows.push_back(window);
    window->OnPush();
    PauseFor(*window);
    if (InputManager::HasInstance())
        InputManager::Instance()->ClearAllActions();
    if (UIServices::IsFadeInProgress() && UIServices::ClearFade)
        UIServices::ClearFade();
    onWindowChange.Raise();
}

void UserInterfaceManager::RemoveTop()
{
    if (!windows.empty() && !windows.back()->IsHUD())
    {
        // Kept alive until it has been told.
        const WindowPtr removed = windows.back();
        // Off the stack before OnPop, so TopWindow already gives the window below while the
        // removed one is told.
        windows.pop_back();
        removed->OnPop();
        if (!windows.empty())
            windows.back()->OnReturn();
    }
    // With HUD, inventory and a popup stacked, popping the popup leaves two windows and the game
    // stays paused; popping the inventory leaves one and it resumes. The test also runs when
    // nothing was removed.
    const bool backToHUD = HUDEnabled() ? windows.size() <= 1 : windows.empty();
    if (backToHUD && GameManager::HasInstance())
    {
        GameManager::Instance()->PauseGame(false, false);
        if (UIServices::SetClickDelay)
            UIServices::SetClickDelay(resumeClickDelay);
    }
}

void UserInterfaceManager::PopWindow()
{
    RemoveTop();
    onWindowChange.Raise();
}

void UserInterfaceManager::ChangeWindow(WindowPtr newWindow)
{
    if (!newWindow)
    {
        Log::Error("UserInterfaceManager: a window that does not exist cannot replace the stack; it stays as it was.");
        return;
    }
    // One at a time, so each window gets its OnPop and the one beneath it an OnReturn, even if
    // that one is removed next.
    while (!windows.empty() && !windows.back()->IsHUD())
        RemoveTop();
    windows.push_back(newWindow);
    newWindow->OnPush();
    // Must follow the loop, whose last RemoveTop may have resumed the game.
    PauseFor(*newWindow);
    onWindowChange.Raise();
}

void UserInterfaceManager::PostMessage(const std::string& message)
{
    // With ten waiting, an eleventh message clears the queue and ends up alone in it.
    if (static_cast<int32_t>(messages.size()) >= maxMessageCount)
    {
        Log::Warning(fmt::format("The UI message queue was full: {0} waiting messages were dropped for '{1}'.",
                                 messages.size(), message));
        messages.clear();
    }
    messages.push_back(message);
}

std::string UserInterfaceManager::GetMessage()
{
    if (messages.empty())
        return std::string();
    std::string message = std::move(messages.front());
    messages.pop_front();
    return message;
}

std::string UserInterfaceManager::PeekMessage() const { return messages.empty() ? std::string() : messages.front(); }

std::map<std::string, std::string> UserInterfaceManager::BuildParamDict(const std::string& message)
{
    std::map<std::string, std::string> parameters;
    // "name?a=1?b= 2" gives a = "1" and b = "2". The name has no '=', so it splits into one part
    // and is skipped; "k=x=y" makes three and is skipped too.
    for (const std::string& piece : Split(message, '?'))
    {
        if (piece.empty())
            continue;
        const std::vector<std::string> parts = Split(piece, '=');
        if (parts.size() != 2)
            continue;
        std::string key = Trim(parts[0]);
        // Keys are compared after trimming, so "a=1?a =2" counts as a duplicate.
        if (parameters.contains(key))
            throw std::invalid_argument("The UI message parameter '" + key + "' is given twice in '" + message + "'.");
        parameters.emplace(std::move(key), Trim(parts[1]));
    }
    return parameters;
}

} // namespace km
