/*
 * Provides four console commands for testing windows from the console. Three of them post a
 * message to the user interface and leave the opening to whatever handles it, so their reply does
 * not depend on a window having appeared. The fourth looks up a vorai by file name, fetches its
 * quest and pushes the summoning window itself. Each command is a struct of static members with no
 * state, and none can be used until Register has run.
 */
#include "windows/console/WindowsConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "quests/Quest.h"
#include "quests/lists/QuestListsManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/services/popups/KorvanmereQuestPopupWindow.h"
#include "windows/services/popups/KorvanmereVoraiSummonedWindow.h"

#include <fmt/format.h>

#include <strings.h>

namespace km {

namespace {

// Follows the pattern shared by the commands here: static name, description and usage strings, and
// an Execute that takes the arguments and returns the text for the console.
struct ShowSpellMaker
{
    static constexpr const char* name = "showspellmaker";
    static constexpr const char* description = "Opens a spellmaker window for creating spells";
    static constexpr const char* usage = "showspellmaker";

    static std::string Execute(const std::vector<std::string>&)
    {
        KorvanmereUI::PostMessage("kmuiOpenSpellMakerWindow");
        return "Finished";
    }
};

struct ShowItemMaker
{
    static constexpr const char* name = "showitemmaker";
    static constexpr const char* description = "Opens a item maker window for enchanting items";
    static constexpr const char* usage = "showitemmaker";

    static std::string Execute(const std::vector<std::string>&)
    {
        KorvanmereUI::PostMessage("kmuiOpenItemMakerWindow");
        return "Finished";
    }
};

struct ShowPotionMaker
{
    static constexpr const char* name = "showpotionmaker";
    static constexpr const char* description = "Opens a potion maker window to brew potions";
    static constexpr const char* usage = "showpotionmaker";

    static std::string Execute(const std::vector<std::string>&)
    {
        KorvanmereUI::PostMessage("kmuiOpenPotionMakerWindow");
        return "Finished";
    }
};

// Unlike the maker commands, this one can fail, and each failure is reported before any window is
// pushed.
struct SummonVorai
{
    static constexpr const char* name = "summonvorai";
    static constexpr const char* description = "Summons a vorai prince to test quest delivery.";
    static constexpr const char* usage =
        "summonvorai [filename] (note: matches the .VID filename for daedea in /vessa2 folder.)";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return usage;
        const KorvanmereQuestPopupWindow::VoraiData* match = nullptr;
        std::string names;
        for (const KorvanmereQuestPopupWindow::VoraiData& vorai : KorvanmereQuestPopupWindow::voraiData)
        {
            // Cuts the name at its first dot, so NAME.VID is matched as NAME. Without a dot, find
            // gives npos and the whole name is kept.
            const std::string stem = vorai.vidFile.substr(0, vorai.vidFile.find('.'));
            // Case is ignored and the first match wins. The loop still runs to the end, so the
            // list of valid names is complete if nothing matches.
            if (!match && strcasecmp(stem.c_str(), args[0].c_str()) == 0)
                match = &vorai;
            names += stem + ", ";
        }
        if (!match)
            return fmt::format("Could not find vorai named {0}. Valid names are {1}", args[0], names);
        // The returned quest is owned here until it is moved into the carrier below.
        std::unique_ptr<Quest> quest = QuestListsManager::Instance().GetQuest(match->quest, 0);
        if (!quest)
            return fmt::format("Could not find quest {0} for deadra {1}", match->quest, args[0]);
        IUserInterfaceManager* manager = &KorvanmereUI::Instance()->UserInterfaceManager();
        // A unique_ptr cannot be copied, so it is wrapped in a shared_ptr that can be passed along
        // among the window's arguments. After the move this function no longer owns the quest.
        std::shared_ptr<IUserInterfaceWindow> window = UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::VoraiSummoned,
            {manager, *match,
             KorvanmereVoraiSummonedWindow::QuestCarrier(std::make_shared<std::unique_ptr<Quest>>(std::move(quest)))});
        manager->PushWindow(window);
        return "Finished";
    }
};

} // namespace

// A new command needs its struct above and a line here.
void WindowsConsoleCommands::Register()
{
    ConsoleArgs::Register<ShowSpellMaker>();
    ConsoleArgs::Register<ShowItemMaker>();
    ConsoleArgs::Register<ShowPotionMaker>();
    ConsoleArgs::Register<SummonVorai>();
}

} // namespace km
