/*
 * Connects the mod windows to the game by filling function hooks in UIServices and
 * WindowsServices, so callers there reach these windows through the hooks alone. The hooks look up
 * the ModManager each time they run and give an empty answer while there is none. Live settings
 * are reached from a hook or from the title picker, and both paths end in OpenLiveSettings.
 */
#include "mods/ui/ModWindowsRegistration.h"

#include "engine/Log.h"
#include "engine/routine/Waits.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettingsWindow.h"
#include "mods/ui/ModLoaderInterfaceWindow.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/WindowsServices.h"

#include <memory>

namespace km {
namespace {

// An empty optional means there is no manager; an empty list means that no mod is enabled.
std::optional<std::vector<UIServices::ModVersionCheck>> VersionChecks()
{
    ModManager* manager = ModManager::Instance();
    if (!manager)
        return std::nullopt;
    std::vector<UIServices::ModVersionCheck> checks;
    for (const std::shared_ptr<Mod>& mod : manager->GetAllMods())
    {
        if (!mod->Enabled)
            continue;
        // Three outcomes: an optional without a value becomes Unknown and is tested first, since
        // it must not be dereferenced.
        const std::optional<bool> satisfied = mod->IsGameVersionSatisfied();
        checks.push_back({mod->Title(), !satisfied ? UIServices::GameVersionCheck::Unknown
                                        : *satisfied ? UIServices::GameVersionCheck::Yes
                                                     : UIServices::GameVersionCheck::No});
    }
    return checks;
}

} // namespace

bool ModWindowsRegistration::OpenLiveSettings(const std::string& title)
{
    ModManager* manager = ModManager::Instance();
    Mod* mod = manager ? manager->GetMod(title) : nullptr;
    // Tested left to right, so a missing mod is never dereferenced and the UI root is asked for
    // only once it is known to exist.
    if (!mod || !mod->HasSettings() || !mod->LoadSettingsCallback || !KorvanmereUI::HasInstance())
        return false;
    try
    {
        IUserInterfaceManager* ui = KorvanmereUI::UIManager();
        ui->PushWindow(std::make_shared<ModSettingsWindow>(ui, *mod, true));
        return true;
    }
    catch (const std::exception& error)
    {
        // A window that fails to build is logged and reported as false, so the exception does not
        // reach the picker's handler or the hook.
        Log::Error(error.what());
        return false;
    }
}

Routine ModWindowsRegistration::OpenSettingsWindow(std::vector<std::string> titles, std::function<bool()> wait)
{
    // An empty `wait` skips the loop. The UI root is checked after it, because frames may have
    // passed by then.
    while (wait && wait())
        co_await NextFrame{};
    if (titles.empty() || !KorvanmereUI::HasInstance())
        co_return;
    IUserInterfaceManager* ui = KorvanmereUI::UIManager();
    auto picker = std::make_shared<KorvanmereListPickerWindow>(ui, nullptr);
    picker->ListBox().AddItems(titles);
    // Captures `ui` but not `picker`: a handler that owned its own window would keep it alive.
    picker->OnItemPicked().Add([ui](int32_t, const std::string& picked) {
        // The title lives in the picker's list, which the pop destroys.
        const std::string title = picked;
        ui->PopWindow();
        OpenLiveSettings(title);
    }).Release();
    ui->PushWindow(picker);
}

void ModWindowsRegistration::RegisterWithGame()
{
    UIServices::CreateModListWindow = [](IUserInterfaceManager* manager) -> std::shared_ptr<IUserInterfaceWindow> {
        return std::make_shared<ModLoaderInterfaceWindow>(manager);
    };
    UIServices::ModGameVersionChecks = &VersionChecks;
    WindowsServices::LiveSettingsMods = [] {
        ModManager* manager = ModManager::Instance();
        return manager ? manager->LiveSettingsMods() : std::vector<std::string>();
    };
    WindowsServices::OpenModSettings = [](const std::string& title) { OpenLiveSettings(title); };
}

} // namespace km
