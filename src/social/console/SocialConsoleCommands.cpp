/*
 * Registers a console command that pushes a bank window onto the user interface. The first call
 * builds the window with the manager current at that moment, and later calls push the same object
 * again.
 */
#include "social/console/SocialConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "social/bank/KorvanmereBankingWindow.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"

#include <memory>

namespace km {

namespace {

struct ShowBankWindow
{
    static constexpr const char* name = "showbankwindow";
    static constexpr const char* description = "Opens a banking window for specified region";
    static constexpr const char* usage = "showbankwindow {region index}";

    // Made on first use and kept for the run.
    static inline std::shared_ptr<KorvanmereBankingWindow> bankWindow;

    static std::string Execute(const std::vector<std::string>&)
    {
        IUserInterfaceManager* manager = KorvanmereUI::UIManager();
        if (!bankWindow)
            bankWindow = std::make_shared<KorvanmereBankingWindow>(manager);
        // The static pointer shares ownership, so the window outlives its closing and can be
        // pushed again.
        manager->PushWindow(bankWindow);
        return "Finished";
    }
};

} // namespace

void SocialConsoleCommands::Register()
{
    ConsoleArgs::Register<ShowBankWindow>();
}

} // namespace km
