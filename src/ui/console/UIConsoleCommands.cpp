/*
 * Registers four console commands for the interface. Each is a struct of static strings with an
 * Execute that checks its first argument, acts on the UI or the window, and returns the text of
 * the reply. Arguments after the first are ignored, and input that is refused changes nothing.
 */
#include "ui/console/UIConsoleCommands.h"

#include "core/console/Console.h"
#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "engine/platform/Window.h"
#include "ui/movies/DemoFLCWindow.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

namespace {

struct AddPopupText
{
    static constexpr const char* name = "addpopuptext";
    static constexpr const char* description = "Fill HUD buffer with messages";
    static constexpr const char* usage = "addpopuptext count";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return "see usage";
        const std::optional<int32_t> count = ConsoleArgs::ParseInt(args[0]);
        // The range also bounds the loop below. "addpopuptext 3" adds "message 1" to "message 3",
        // while 0 or a word gets the error.
        if (!count || *count < 1 || *count > 100000)
            return "Error - see usage";
        for (int32_t i = 1; i <= *count; ++i)
            KorvanmereUI::AddHUDText(fmt::format("message {0}", i));
        return "Finished";
    }
};

struct SetVsync
{
    static constexpr const char* name = "set_vsync";
    static constexpr const char* description = "Set Vertical Sync count. Must be 0, 1, 2;";
    static constexpr const char* usage = "set_vsync";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // A missing argument and one that does not parse both leave this empty, and so both show
        // the current count and the help.
        const std::optional<int32_t> count = args.empty() ? std::nullopt : ConsoleArgs::ParseInt(args[0]);
        if (!count)
        {
            Console::Log(fmt::format("Current VSync Count: {0}", Window::vSyncCount()));
            return HelpCommand::Block(name);
        }
        // 0, 1 and 2 pass; 3 or -1 is refused before the window is touched.
        if (*count < 0 || *count > 2)
            return "Failed to toggle vsync";
        Window::SetVSyncCount(*count);
        // Read back from the window, so the reply shows the count it reports rather than the one
        // asked for.
        return fmt::format("Set vSyncCount to: {0}", Window::vSyncCount());
    }
};

struct PlayFlc
{
    static constexpr const char* name = "playflc";
    static constexpr const char* description = "Play the specified .FLC or .CEL file";
    static constexpr const char* usage =
        "playflc {filename.flc|.cel} (e.g. playflc derur.flc | playflc warrior.cel)";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // Only a bare name: the window looks it up in its own folders.
        if (args.empty() || !ConsoleArgs::IsBareFileName(args[0]))
            return usage;
        auto window = std::make_shared<DemoFLCWindow>(KorvanmereUI::UIManager());
        // The name is set before the push, so the manager receives a window that already has its
        // file.
        window->Filename = args[0];
        KorvanmereUI::UIManager()->PushWindow(window);
        return "Finished";
    }
};

struct PlayVid
{
    static constexpr const char* name = "playvid";
    static constexpr const char* description = "Play the specified .VID file";
    static constexpr const char* usage = "playvid {filename.vid} (e.g. playvid anim0000.vid)";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty() || !ConsoleArgs::IsBareFileName(args[0]))
            return usage;
        // Here the file name goes in through the constructor. The reply "Finished" means that the
        // window was pushed, not that the movie has played to its end.
        auto window = std::make_shared<KorvanmereVidPlayerWindow>(KorvanmereUI::UIManager(), args[0], false);
        KorvanmereUI::UIManager()->PushWindow(window);
        return "Finished";
    }
};

} // namespace

void UIConsoleCommands::Register()
{
    ConsoleArgs::Register<AddPopupText>();
    ConsoleArgs::Register<SetVsync>();
    ConsoleArgs::Register<PlayFlc>();
    ConsoleArgs::Register<PlayVid>();
}

} // namespace km
