#pragma once

#include "core/console/ConsoleInputHistory.h"
#include "engine/Connection.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace km {

class ConsoleUI;

// Runs the lines submitted to the console window, keeps their history for
// the Up and Down keys and opens and closes the window with its key.
class ConsoleController : public Component
{
public:
    static constexpr int32_t inputHistoryCapacity = 20;
    static constexpr const char* AwakeMessage =
        "Type Help for list of commands and Help <command> for more details on a specific command";

    ConsoleUI* ui = nullptr;
    int32_t toggleKey = static_cast<int32_t>(KeyCode::BackQuote);
    bool closeOnEscape = false;
    ConsoleInputHistory inputHistory{inputHistoryCapacity};

    // Splits the line at every space (empty words kept), echoes it, prints
    // the command's reply and adds the line to the history.
    void ExecuteCommand(const std::string& input);
    void NavigateInputHistory(bool up);
    // The key bound to ToggleConsole, or the back quote when unbound.
    void GetConsoleKeyBind();
    bool IsAndroidEscapingConsole() const;


protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Connection savedKeyBinds;
    Connection loadedKeyBinds;
    Connection consoleLog;
    Connection submitCommand;
    Connection clearConsole;
};

} // namespace km
