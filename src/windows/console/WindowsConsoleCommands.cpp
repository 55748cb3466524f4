#include "windows/console/WindowsConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

namespace {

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

} // namespace

void WindowsConsoleCommands::Register()
{
    ConsoleArgs::Register<ShowSpellMaker>();
    ConsoleArgs::Register<ShowItemMaker>();
    ConsoleArgs::Register<ShowPotionMaker>();
}

} // namespace km
