// The routine that waits for the key a binding button is to take; the
// keyboard and mouse controls windows both run it.
#include "windows/settings/KorvanmereControlsWindow.h"

#include "engine/Connection.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "player/InputManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/ControlsWindowParts.h"

#include <algorithm>

namespace km {

Routine KorvanmereControlsWindow::WaitForKeyPress(ElementRef<Button> buttonRef,
                                                  std::function<void()> checkDuplicates,
                                                  std::function<void(bool)> setWaitingForInput)
{
    Button* button = buttonRef.Get();
    if (!button)
        co_return;
    const std::string previousText = button->Label().Text();
    // The interface updates before routines step, so a click on the waiting
    // button is seen here before the mouse button's release is.
    bool cancelled = false;
    bool cleared = false;
    const Connection onClick = button->OnMouseClick.Add([&cancelled](BaseScreenComponent*, Vector2) {
        cancelled = true;
    });
    const Connection onDoubleClick = button->OnMouseDoubleClick.Add([&](BaseScreenComponent*, Vector2) {
        cancelled = false;
        cleared = true;
    });
    button->Label().SetText(std::string());
    co_await WaitForSecondsRealtime(keyWaitSeconds);

    InputManager* input = InputManager::Instance();
    int32_t first = 0;
    while (true)
    {
        if (!buttonRef)
            co_return;
        first = input->GetAnyKeyDownIgnoreAxisBinds(true);
        if (first != 0)
            break;
        setWaitingForInput(true);
        co_await NextFrame();
    }
    co_await WaitForSecondsRealtime(keyWaitSeconds);

    int32_t second = 0;
    while (true)
    {
        if (!buttonRef)
            co_return;
        second = input->GetAnyKeyDownIgnoreAxisBinds(true);
        if (second != 0 || input->GetAnyKeyUpIgnoreAxisBinds(true) != 0)
            break;
        // A key let go during the wait is not seen coming up: it was a tap.
        if (!input->GetKey(first))
            break;
        setWaitingForInput(true);
        co_await NextFrame();
    }
    setWaitingForInput(false);

    button = buttonRef.Get();
    if (!button)
        co_return;
    int32_t code = second != 0 && second != first ? KeyCodeTexts::GetComboCode(first, second) : first;
    const std::optional<KeyBindings::Actions> action = ControlsConfigManager::ActionOf(*button);
    if (cleared && action)
        code = KeyBindings::GetDefaultBinding(*action);
    const std::vector<int32_t> reserved = input->ReservedKeys();
    if (!action || cancelled || code == 0 || std::find(reserved.begin(), reserved.end(), code) != reserved.end())
    {
        button->Label().SetText(previousText);
        // Colours follow what the buttons show again, so the window never
        // closes over keys bound twice.
        if (checkDuplicates)
            checkDuplicates();
        co_return;
    }
    ControlsWindowParts::ShowKeyCodeText(*button, code);
    ControlsConfigManager::Instance()->SetUnsavedBinding(*action, KeyCodeTexts::GetKeyString(code),
                                                         ControlsConfigManager::UnaryBindings::Current);
    if (checkDuplicates)
        checkDuplicates();
}

} // namespace km
