/*
 * Connects the console window with the command database. A submitted line arrives through the
 * window's event and is split into a name and arguments; the echo and the reply go out through
 * Console::Log, whose event brings them back to the window as output. The toggle key is kept in a
 * member and read again whenever key binds are saved or loaded. Update polls the keys, and the
 * connections made in OnEnable last until OnDisable.
 */
#include "ui/console/ConsoleController.h"

#include "core/console/Console.h"
#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/Application.h"
#include "engine/input/Input.h"
#include "player/InputManager.h"
#include "ui/console/ConsoleUI.h"

#include <vector>

namespace km {

namespace {

// The result holds at least one word, even for an empty line, so the caller may take front()
// untested. "help " gives "help" and an empty word.
std::vector<std::string> SplitAtSpaces(const std::string& input)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (true)
    {
        const size_t space = input.find(' ', start);
        if (space == std::string::npos)
        {
            words.push_back(input.substr(start));
            return words;
        }
        words.push_back(input.substr(start, space - start));
        start = space + 1;
    }
}

} // namespace

void ConsoleController::ExecuteCommand(const std::string& input)
{
    std::vector<std::string> words = SplitAtSpaces(input);
    const std::string name = words.front();
    words.erase(words.begin());
    // Echoed before the command runs, so that lines the command logs itself come out between the
    // echo and the reply.
    Console::Log("> " + input);
    Console::Log(ConsoleCommandsDatabase::ExecuteCommand(name, words));
    inputHistory.AddNewInputEntry(input);
}

void ConsoleController::NavigateInputHistory(bool up)
{
    const std::string text = inputHistory.Navigate(up);
    if (ui)
        ui->SetInputText(text);
}

void ConsoleController::GetConsoleKeyBind()
{
    // The fallback is set first, so an early return or an unbound action still leaves a usable
    // key.
    toggleKey = static_cast<int32_t>(KeyCode::BackQuote);
    if (!InputManager::HasInstance())
        return;
    const int32_t bound = InputManager::Instance()->GetBinding(KeyBindings::Actions::ToggleConsole);
    if (bound != static_cast<int32_t>(KeyCode::None))
        toggleKey = bound;
}

bool ConsoleController::IsAndroidEscapingConsole() const
{
    return Application::platform() == "Android" && ui && ui->isConsoleOpen() && InputManager::HasInstance() &&
           InputManager::Instance()->GetBackButtonDown();
}

void ConsoleController::Start()
{
    // Not dropped in OnDisable, unlike the four connections made in OnEnable.
    savedKeyBinds = KeyBindings::OnSavedKeyBinds().Add([this] { GetConsoleKeyBind(); });
}

void ConsoleController::OnEnable()
{
    if (!ui)
        ui = GetComponent<ConsoleUI>();
    // Connected before the test for a window, since the key bind does not depend on one.
    loadedKeyBinds = KeyBindings::OnLoadedKeyBinds().Add([this] { GetConsoleKeyBind(); });
    if (!ui)
        return;
    consoleLog = Console::OnConsoleLog().Add([this](const std::string& line) { ui->AddNewOutputLine(line); });
    submitCommand = ui->onSubmitCommand.Add([this](const std::string& line) { ExecuteCommand(line); });
    clearConsole = ui->onClearConsole.Add([this] { inputHistory.Clear(); });
    ui->AddNewOutputLine(AwakeMessage);
}

void ConsoleController::OnDisable()
{
    loadedKeyBinds.Disconnect();
    consoleLog.Disconnect();
    submitCommand.Disconnect();
    clearConsole.Disconnect();
}

void ConsoleController::Update()
{
    if (!ui)
        return;
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    // The toggle is handled first and ends this frame's work, so one press of the back button does
    // not also reach the escape branch.
    if ((input && input->GetKeyDown(toggleKey, true)) || IsAndroidEscapingConsole())
    {
        ui->ToggleConsole(false);
        return;
    }
    if (closeOnEscape && input && input->GetBackButtonDown())
    {
        ui->SetEnabled(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::UpArrow))
        NavigateInputHistory(true);
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        NavigateInputHistory(false);
}

} // namespace km
