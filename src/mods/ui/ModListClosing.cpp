/*
 * Takes the window from the save button to its closing in stages: the records are copied to the
 * mods, unused settings folders are offered for deletion, dependencies are checked, and at last
 * the settings are written. A stage that has nothing to ask, or whose box has been answered, sets
 * moveNextStage; the window's Update sees the flag and calls MoveNextStage. The next stage thus
 * starts outside the click handler of the box before it.
 */
#include "mods/ui/ModLoaderInterfaceWindow.h"

#include "engine/Log.h"
#include "mods/core/Mod.h"
#include "mods/core/ModInfo.h"
#include "mods/core/ModManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

} // namespace

void ModLoaderInterfaceWindow::SaveAndCloseButton_OnMouseClick()
{
    ModManager* manager = ModManager::Instance();
    if (!manager)
        return;
    for (size_t j = 0; j < modSettings.size(); ++j)
    {
        if (!modSettings[j].modInfo)
            continue;
        if (Mod* mod = manager->GetMod(modSettings[j].modInfo->ModTitle.value_or("")))
        {
            // The row becomes the priority, so the mod in row 0 gets 0. Both values must be set
            // before SortMods, and before CheckDependencies, which reads Enabled from the mods and
            // not from the records.
            mod->SetLoadPriority(static_cast<int32_t>(j));
            mod->Enabled = modSettings[j].enabled;
        }
    }
    manager->SortMods();
    MoveNextStage();
}

void ModLoaderInterfaceWindow::MoveNextStage()
{
    // Steps to the next enumerator, so the declared order of Stage is the order of the closing
    // steps. A value without a case of its own saves and closes.
    currentStage = static_cast<Stage>(static_cast<int32_t>(currentStage) + 1);
    switch (currentStage)
    {
    case Stage::Cleanup:
        CleanConfigurationDirectory();
        break;
    case Stage::CheckDependencies:
        CheckDependencies();
        break;
    default:
        SaveAndClose();
        break;
    }
}

void ModLoaderInterfaceWindow::CleanConfigurationDirectory()
{
    ModManager* manager = ModManager::Instance();
    std::vector<fs::path> stale;
    std::error_code error;
    const fs::path root = ModManager::ModDataDirectory();
    if (manager && fs::is_directory(root, error))
        for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
        {
            // is_directory follows links, so a link to a folder passes the first test and needs
            // the second one to be left alone.
            if (!entry.is_directory(error) || entry.is_symlink(error))
                continue;
            const std::string name = entry.path().filename().string();
            // "invalid" and the empty name belong to no mod, whatever the mods claim; a
            // listed mod without a GUID keeps its "invalid.{FileName}".
            const std::vector<std::shared_ptr<Mod>> mods = manager->GetAllMods();
            const bool listed = std::any_of(mods.begin(), mods.end(),
                                            [&name](const std::shared_ptr<Mod>& mod) { return mod->FolderName() == name; });
            // For example, "invalid" is stale even if a mod's GUID matches it, while a folder
            // "invalid.Foo" is kept as long as some mod's FolderName() is the same.
            if (name == "invalid" || name.empty() || (!manager->GetModFromGUID(name) && !listed))
                stale.push_back(entry.path());
        }
    if (stale.empty())
    {
        moveNextStage = true;
        return;
    }
    // The paths are copied into the handler, since the box is answered after this method has
    // returned. Yes and No both go on to the next stage; No leaves the folders alone.
    ShowConfirmationBox(ModManager::GetText("cleanConfigurationDir"), [this, stale] {
        for (const fs::path& folder : stale)
        {
            std::error_code failed;
            fs::remove_all(folder, failed);
            if (failed)
                Log::Warning(fmt::format("Could not delete {0}: {1}", folder.string(), failed.message()));
        }
        moveNextStage = true;
    }, [this] { moveNextStage = true; });
}

void ModLoaderInterfaceWindow::CheckDependencies()
{
    ModManager* manager = ModManager::Instance();
    std::vector<std::string> problems;
    std::vector<std::string> report;
    bool sortIssues = false;
    if (manager)
        for (const std::shared_ptr<Mod>& mod : manager->GetAllMods())
        {
            if (!mod->Enabled)
                continue;
            const std::optional<bool> satisfied = mod->IsGameVersionSatisfied();
            const std::string required = mod->modInfo.KMCore_Version.value_or("");
            // No value means that the required version could not be judged: that is logged but
            // kept out of the report. A definite false becomes a problem to show.
            if (!satisfied)
            {
                Log::Error(fmt::format("Mod {0} requires unknown game version ({1}).", mod->Title(), required));
            }
            else if (!*satisfied)
            {
                problems.push_back(FormatModText("gameVersionUnsatisfied", required));
            }
            manager->CheckModDependencies(*mod, problems, sortIssues);
            if (problems.empty())
                continue;
            if (report.empty())
            {
                report.push_back(ModManager::GetText("dependencyErrorMessage"));
                report.emplace_back();
            }
            report.push_back(fmt::format("- {0}", mod->Title()));
            report.insert(report.end(), problems.begin(), problems.end());
            report.emplace_back();
            // This vector holds one mod's findings at a time. Left filled, it would list them
            // again under the next enabled mod.
            problems.clear();
        }
    if (report.empty())
    {
        moveNextStage = true;
        return;
    }
    if (sortIssues)
        report.push_back(ModManager::GetText("sortModsQuestion"));
    // Wrapped: a row with a long title stays on the screen.
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    box->SetText(report);
    box->EnableVerticalScrolling(80);
    if (sortIssues)
    {
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No, true);
    }
    else
    {
        box->AddButton(MessageBoxButtons::OK, true);
    }
    // An empty circle after Yes means the mods could be sorted. Otherwise the names go to
    // unsortedMods, and the stage waits until the box showing them is answered. No and OK keep the
    // order and go on, so reported problems do not stop the closing.
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        std::vector<std::string> circle;
        if (button == MessageBoxButtons::Yes)
            if (ModManager* current = ModManager::Instance())
            {
                circle = current->AutoSortMods();
                if (circle.empty())
                    Log::Message("Mods have been sorted automatically");
            }
        sender->CancelWindow();
        // Named once the report has closed, by the window's next update.
        if (circle.empty())
            moveNextStage = true;
        else
            unsortedMods = std::move(circle);
    }).Release();
    box->Show();
}

void ModLoaderInterfaceWindow::ShowUnsortedMods(const std::vector<std::string>& circle)
{
    std::string names;
    // Joins the names as "A, B, C"; the separator is left out while the joined text is still
    // empty.
    for (const std::string& name : circle)
        names += (names.empty() ? "" : ", ") + name;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    box->SetText(FormatModText("sortModsCycle", names));
    box->AddButton(MessageBoxButtons::OK, true);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons) {
        sender->CancelWindow();
        moveNextStage = true;
    }).Release();
    box->Show();
}

void ModLoaderInterfaceWindow::SaveAndClose()
{
    ModManager::WriteModSettings();
    CloseWindow();
}

} // namespace km
