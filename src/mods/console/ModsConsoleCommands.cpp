/*
 * Provides two console commands for mods, one that lets failed asset imports be tried again and
 * one that opens the settings window for mods accepting live changes. Each command is a struct
 * with the same static members, which is the shape the registration template takes. The settings
 * command only starts a routine on the mod manager; the window itself waits until the console has
 * closed.
 */
#include "mods/console/ModsConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/ModManager.h"
#include "mods/replacement/MeshReplacement.h"
#include "mods/ui/ModWindowsRegistration.h"
#include "ui/console/ConsoleController.h"
#include "ui/console/ConsoleObject.h"
#include "ui/console/ConsoleUI.h"

#include <fmt/format.h>

namespace km {

namespace {

struct RetryAssets
{
    static constexpr const char* name = "retry_assets";
    static constexpr const char* description = "Clears records of import attempts for assets from loose files and mods.";
    static constexpr const char* usage = "retry_assets";

    static std::string Execute(const std::vector<std::string>&)
    {
        MeshReplacement::RetryAssetImports();
        // The description doubles as the command's answer in the console.
        return description;
    }
};

// Whether the console is open; false once it is gone.
bool ConsoleOpen()
{
    // The console is looked up anew on each call, so the waiting routine holds no pointer to it
    // and a destroyed console reads as closed.
    const SceneObject* console = SceneObject::Find(ConsoleObject::objectName);
    const ConsoleUI* ui = console ? console->GetComponent<ConsoleUI>() : nullptr;
    return ui && ui->isConsoleOpen();
}

struct ChangeModSettings
{
    static constexpr const char* name = "change_modsettings";
    static constexpr const char* description = "Change mod settings (experimental).";
    static constexpr const char* usage = "change_modsettings";

    static std::string Execute(const std::vector<std::string>&)
    {
        ModManager* manager = ModManager::Instance();
        if (!manager)
            return "ModManager instance not found.";
        std::vector<std::string> titles = manager->LiveSettingsMods();
        if (titles.empty())
            return "There are no mods that support live changes to settings.";
        // Taken before the titles are moved into the routine; afterwards the vector's size could
        // no longer be relied on for the message.
        const size_t count = titles.size();
        // The window opens once the console is closed.
        const SceneObject* console = SceneObject::Find(ConsoleObject::objectName);
        if (!console || !console->GetComponent<ConsoleController>())
            Log::Error("Failed to find console controller.");
        else
            manager->StartRoutine(ModWindowsRegistration::OpenSettingsWindow(std::move(titles), &ConsoleOpen));
        return fmt::format("Found {0} mod(s) that support live changes to settings. Close the console to open "
                           "settings window.",
                           count);
    }
};

} // namespace

void ModsConsoleCommands::Register()
{
    ConsoleArgs::Register<RetryAssets>();
    ConsoleArgs::Register<ChangeModSettings>();
}

} // namespace km
