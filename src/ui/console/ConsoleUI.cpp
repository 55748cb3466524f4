/*
 * Keeps the console's text and open state and draws them with Dear ImGui. ToggleConsole flips the
 * enabled flag, while OnEnable and OnDisable show or hide the parts and raise onToggleConsole.
 * Added lines gather in one string, which DrawWindow draws whole. Input goes the other way:
 * DrawWindow copies it into a buffer for editing, and Enter hands it through OnSubmit to the
 * listeners of onSubmitCommand.
 */
#include "ui/console/ConsoleUI.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/render/Screen.h"
#include "ui/console/ConsoleRichText.h"
#include "ui/console/ConsoleController.h"

#include <imgui.h>

#include <array>

namespace km {

namespace {

constexpr const char* lineSeparator = "\n";

// Dear ImGui starts with the first window that draws; a failure is logged
// once and the console stays usable headless.
void StartImGui()
{
    static bool startFailed = false;
    if (ImGuiLayer::started() || startFailed)
        return;
    std::string error;
    if (!ImGuiLayer::Start(error))
    {
        startFailed = true;
        Log::Warning("Console: Dear ImGui did not start: " + error);
    }
}

} // namespace

void ConsoleUI::Awake()
{
    ShowParts(false);
}

void ConsoleUI::ToggleConsole(bool force)
{
    // The key bind is read again on every toggle, even one that is then refused.
    if (auto* controller = GetComponent<ConsoleController>())
        controller->GetConsoleKeyBind();
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!force)
    {
        // Without a game manager an unforced toggle is refused as well.
        if (!manager || !manager->IsPlayerOnHUD())
            return;
        if (!KorvanmereCore::Settings().Mirrex_GameConsole())
            return;
    }
    ClearInput();
    SetEnabled(!enabled());
    if (manager)
    {
        if (isConsoleOpen())
        {
            // Read before PauseGame changes it, so that closing can put the same state back: a
            // game already paused before opening stays paused.
            previousPauseState = GameManager::IsGamePaused();
            manager->PauseGame(true, true);
        }
        else
            manager->PauseGame(previousPauseState, false);
    }
    blocksPointer = isConsoleOpen();
}

void ConsoleUI::OnEnable()
{
    ShowParts(true);
    focusInput = true;
    StartImGui();
    onToggleConsole.Raise(true);
}

void ConsoleUI::OnDisable()
{
    ShowParts(false);
    ClearInput();
    onToggleConsole.Raise(false);
}

void ConsoleUI::ShowParts(bool show)
{
    partsShown = show;
}

void ConsoleUI::AddNewOutputLine(const std::string& line)
{
    std::string text;
    text.reserve(outputText.size() + line.size() + 1);
    text += outputText;
    text += lineSeparator;
    text += line;
    // With 11990 characters held, a line of 20 and its separator make 12011: the oldest 11 go,
    // then whatever is left of the line they belonged to.
    if (text.size() > static_cast<size_t>(maxOutputLength))
    {
        text.erase(0, text.size() - maxOutputLength);
        // Start the kept text at a whole line, its line break kept.
        const size_t lineBreak = text.find('\n');
        // When the kept part has no break, as with one line longer than the limit, its last
        // maxOutputLength characters stay.
        if (lineBreak != std::string::npos && lineBreak > 0)
            text.erase(0, lineBreak);
    }
    outputText = std::move(text);
    scrollToEnd = true;
}

void ConsoleUI::ClearOutput()
{
    outputText.clear();
    // The controller listens to this and empties its input history.
    onClearConsole.Raise();
}

void ConsoleUI::OnSubmit(const std::string& text)
{
    if (!text.empty())
    {
        // Raised before the input is cleared: DrawWindow passes inputText itself by reference, so
        // clearing first would hand the listeners an empty line.
        onSubmitCommand.Raise(text);
        scrollbar = 0.0f;
        ClearInput();
    }
    focusInput = true;
}

void ConsoleUI::OnScroll(float wheelDelta)
{
    scrollbar += 0.08f * wheelDelta;
}

void ConsoleUI::OnDrawGui()
{
    if (partsShown && ImGuiLayer::inFrame())
        DrawWindow();
}

void ConsoleUI::DrawWindow()
{
    const auto width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height()) * heightShare;
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.05f, 0.05f, 0.12f, 1.0f));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("Console", nullptr, flags))
    {
        const float inputHeight = ImGui::GetFrameHeightWithSpacing();
        if (ImGui::BeginChild("Output", ImVec2(0.0f, -inputHeight)))
        {
            ConsoleRichText::Draw(outputText);
            // Called after the text is drawn, so the scroll target is its end. The flag is then
            // dropped, which leaves the user free to scroll back until a new line arrives.
            if (scrollToEnd)
                ImGui::SetScrollHereY(1.0f);
            scrollToEnd = false;
        }
        ImGui::EndChild();
        std::array<char, 1024> buffer{};
        // At most 1023 characters go into the zeroed buffer, so its last byte stays the
        // terminator; longer text is cut.
        inputText.copy(buffer.data(), buffer.size() - 1);
        ImGui::SetNextItemWidth(-1.0f);
        if (focusInput)
            ImGui::SetKeyboardFocusHere();
        focusInput = false;
        const bool submitted = ImGui::InputText("##input", buffer.data(), buffer.size(),
                                                ImGuiInputTextFlags_EnterReturnsTrue);
        inputText = buffer.data();
        if (submitted)
            OnSubmit(inputText);
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

} // namespace km
