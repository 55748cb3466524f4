#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace km {

class ConsoleController;

// The developer console's window: the output above a one-line input, across
// the screen's full width and its top 40 %. The console is open exactly
// while this component is enabled; opening pauses the game and hides the
// HUD, closing restores the pause state from before. Headless the state is
// the same; nothing is drawn.
class ConsoleUI : public Component
{
public:
    static constexpr int32_t maxOutputLength = 12000;
    // The window's share of the screen's height.
    static constexpr float heightShare = 0.4f;

    Event<bool> onToggleConsole;
    Event<const std::string&> onSubmitCommand;
    Event<> onClearConsole;

    // Without `force` refused (silently) when the HUD is not the top window
    // or the console setting is off.
    void ToggleConsole(bool force);
    void OpenConsole() { SetEnabled(true); }
    void CloseConsole() { SetEnabled(false); }
    bool isConsoleOpen() const { return enabled(); }

    void AddNewOutputLine(const std::string& line);
    void ClearOutput();
    void ClearInput() { inputText.clear(); }
    void SetInputText(const std::string& text) { inputText = text; }
    // A non-empty line is raised as a command; the input empties.
    void OnSubmit(const std::string& text);
    // The wheel's vertical delta.
    void OnScroll(float wheelDelta);

    const std::string& OutputText() const { return outputText; }
    const std::string& InputText() const { return inputText; }
    float Scrollbar() const { return scrollbar; }
    bool PartsShown() const { return partsShown; }
    bool BlocksPointer() const { return blocksPointer; }


protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDrawGui() override;

private:
    void ShowParts(bool show);
    void DrawWindow();

    std::string outputText;
    std::string inputText;
    float scrollbar = 0.0f;
    bool partsShown = false;
    bool focusInput = false;
    bool previousPauseState = false;
    bool blocksPointer = false;
    bool scrollToEnd = false;
};

} // namespace km
