/*
 * Carries out the clicks of the mod list window: reordering, switching, refreshing, describing,
 * opening settings, extracting text and removing. Order and enabled changes go into modSettings,
 * the window's own records, where record i belongs to list row i, so both must move together. They
 * do not reach the mods here, and a refresh rebuilds the records from the manager, which drops
 * them. Actions that need the mod itself look it up by title at the click and stop when there is
 * none.
 */
#include "mods/ui/ModLoaderInterfaceWindow.h"

#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/Mod.h"
#include "mods/core/ModInfo.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettingsWindow.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& text, const std::string& ending)
{
    // The size test comes first: for a text shorter than its ending the unsigned subtraction would
    // wrap round, and compare would throw out_of_range.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The name an extracted text asset is written under: a script's source
// loses its ".txt", a compiled library its ".bytes"; others keep their name.
std::string ExtractedName(const std::string& storedName)
{
    // The whole ".cs.txt" is tested but just four characters go, so "Foo.cs.txt" becomes "Foo.cs"
    // while "notes.txt" stays as it is. A file named just ".bytes" yields an empty name, which the
    // extraction skips.
    if (EndsWith(storedName, ".cs.txt"))
        return storedName.substr(0, storedName.size() - 4);
    if (EndsWith(storedName, ".bytes"))
        return storedName.substr(0, storedName.size() - 6);
    return storedName;
}

IUserInterfaceManager* RootManager(IUserInterfaceManager* fallback)
{
    return KorvanmereUI::HasInstance() ? KorvanmereUI::UIManager() : fallback;
}

} // namespace

// The text is looked up at run time, so fmt cannot check its placeholders when compiling. With
// "Remove {0}?" and "Foo" the result is "Remove Foo?"; a text asking for {1} makes fmt throw, and
// is then returned unfilled. Braces inside the value are not parsed.
std::string ModLoaderInterfaceWindow::FormatModText(const std::string& key, const std::string& value)
{
    const std::string text = ModManager::GetText(key);
    try
    {
        return fmt::format(fmt::runtime(text), value);
    }
    catch (const fmt::format_error&)
    {
        return text;
    }
}

// Moves the selected mod one row up. With row 2 selected, rows and records 2 and 1 change places
// and the selection goes to 1, so it stays on the same mod. That changed selection is also what
// makes Update redraw the detail panel with the new priority.
void ModLoaderInterfaceWindow::IncreaseLoadOrderButton_OnMouseClick()
{
    const int32_t row = modList->SelectedIndex();
    if (modList->Count() < 2 || row <= 0 || row >= modList->Count())
        return;
    modList->SwapItems(row, row - 1);
    std::swap(modSettings[static_cast<size_t>(row)], modSettings[static_cast<size_t>(row - 1)]);
    modList->SelectIndex(row - 1);
}

void ModLoaderInterfaceWindow::DecreaseLoadOrderButton_OnMouseClick()
{
    const int32_t row = modList->SelectedIndex();
    // The last row cannot go down: with 5 rows, row 4 meets the limit of Count() - 1 and returns,
    // which keeps row + 1 a valid index below.
    if (modList->Count() < 2 || row < 0 || row >= modList->Count() - 1)
        return;
    modList->SwapItems(row, row + 1);
    std::swap(modSettings[static_cast<size_t>(row)], modSettings[static_cast<size_t>(row + 1)]);
    modList->SelectIndex(row + 1);
}

void ModLoaderInterfaceWindow::ModEnabledCheckBox_OnToggleState()
{
    const int32_t row = modList->SelectedIndex();
    if (modList->Count() < 1 || row < 0 || row >= static_cast<int32_t>(modSettings.size()) ||
        !modSettings[static_cast<size_t>(row)].modInfo)
        return;
    const bool enabled = modEnabledCheckBox->IsChecked();
    modSettings[static_cast<size_t>(row)].enabled = enabled;
    // The row's colour is set here because UpdateModPanel redraws just the detail panel.
    ColourRow(row, enabled);
    UpdateModPanel();
}

void ModLoaderInterfaceWindow::SetAllEnabled(bool enabled)
{
    if (modList->Count() < 1)
        return;
    for (size_t i = 0; i < modSettings.size(); ++i)
    {
        modSettings[i].enabled = enabled;
        ColourRow(static_cast<int32_t>(i), enabled);
    }
    UpdateModPanel();
}

void ModLoaderInterfaceWindow::EnableAllButton_OnMouseClick() { SetAllEnabled(true); }

void ModLoaderInterfaceWindow::DisableAllButton_OnMouseClick() { SetAllEnabled(false); }

void ModLoaderInterfaceWindow::RefreshButton_OnMouseClick()
{
    // Counted before the lists are rebuilt. If the number of mods changed, the old row may mean
    // another mod, so -1 blanks the panel until Update sees that the list's selection differs and
    // fills it again.
    const size_t before = modSettings.size();
    if (ModManager* manager = ModManager::Instance())
        manager->Refresh();
    GetLoadedMods();
    if (modSettings.size() != before)
        currentSelection = -1;
    UpdateModPanel();
}

// Leaves without copying the records to the mods, so order and enabled changes made here are not
// applied.
void ModLoaderInterfaceWindow::BackButton_OnMouseClick() { RootManager(UIManager())->PopWindow(); }

void ModLoaderInterfaceWindow::ShowModDescriptionButton_OnMouseClick()
{
    if (modSettings.empty() || currentSelection < 0 || currentSelection >= static_cast<int32_t>(modSettings.size()))
        return;
    const std::optional<ModInfo>& info = modSettings[static_cast<size_t>(currentSelection)].modInfo;
    const std::string description = info ? info->ModDescription.value_or("") : std::string();
    // A record without modInfo gives an empty description and returns here too, which is why info
    // can be dereferenced below without a test.
    if (description.find_first_not_of(" \t\r\n") == std::string::npos)
        return;
    Mod* mod = ModManager::Instance() ? ModManager::Instance()->GetMod(info->ModTitle.value_or("")) : nullptr;
    const std::string text = mod ? mod->TryLocalize("Mod.Description").value_or(description) : description;
    std::vector<std::string> rows;
    size_t start = 0;
    // Cuts at each line feed and keeps empty rows: "a\n\nb" gives "a", "" and "b". The last piece
    // has no feed behind it, so it is added after the loop.
    for (size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
        rows.push_back(text.substr(start, feed - start));
    rows.push_back(text.substr(start));
    modDescriptionMessageBox = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    modDescriptionMessageBox->SetText(rows);
    modDescriptionMessageBox->ClickAnywhereToClose = true;
    modDescriptionMessageBox->Show();
}

void ModLoaderInterfaceWindow::ModSettingsButton_OnMouseClick()
{
    const int32_t row = modList->SelectedIndex();
    if (row < 0 || row >= static_cast<int32_t>(modSettings.size()) || !modSettings[static_cast<size_t>(row)].modInfo)
        return;
    Mod* mod = ModManager::Instance()
        ? ModManager::Instance()->GetMod(modSettings[static_cast<size_t>(row)].modInfo->ModTitle.value_or(""))
        : nullptr;
    if (!mod || !mod->HasSettings())
        return;
    IUserInterfaceManager* manager = RootManager(UIManager());
    try
    {
        manager->PushWindow(std::make_shared<ModSettingsWindow>(manager, *mod, false));
    }
    catch (const std::exception& error)
    {
        Log::Error(error.what());
    }
}

void ModLoaderInterfaceWindow::ExtractFilesButton_OnMouseClick()
{
    const int32_t row = modList->SelectedIndex();
    if (modSettings.empty() || row < 0 || row >= static_cast<int32_t>(modSettings.size()) ||
        !modSettings[static_cast<size_t>(row)].modInfo)
        return;
    Mod* mod = ModManager::Instance()
        ? ModManager::Instance()->GetMod(modSettings[static_cast<size_t>(row)].modInfo->ModTitle.value_or(""))
        : nullptr;
    if (!mod || mod->AssetNames().empty())
        return;
    const AssetPackage* package = mod->GetAssetPackage() ? mod->GetAssetPackage() : mod->LoadAssetPackage();
    if (!package)
        return;
    const fs::path folder = SettingsManager::PersistentDataPath() / "Mods" / "ExtractedFiles" / mod->FileName();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    for (const AssetPackage::Entry& entry : package->Entries())
    {
        if (entry.kind != ModAssetKind::Text)
            continue;
        // The folder part of the asset's path is dropped: "Assets/Text/Foo.cs.txt" is written as
        // "Foo.cs". A path without a slash is used whole.
        const size_t slash = entry.path.find_last_of('/');
        const std::string name = ExtractedName(slash == std::string::npos ? entry.path : entry.path.substr(slash + 1));
        // Bare names only, written inside the folder.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
            continue;
        std::string error;
        const std::optional<std::string> bytes = package->Read(entry, error);
        if (!bytes)
            continue;
        try
        {
            AtomicFile::Write(folder / name, *bytes);
        }
        catch (const std::exception& failure)
        {
            Log::Warning(fmt::format("Failed to extract {0}: {1}", name, failure.what()));
        }
    }
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    box->SetText(FormatModText("extractTextConfirmation", folder.string()));
    box->ClickAnywhereToClose = true;
    box->Show();
}

void ModLoaderInterfaceWindow::RemoveModButton_OnMouseClick()
{
    const int32_t row = modList->SelectedIndex();
    if (modSettings.empty() || row < 0 || row >= static_cast<int32_t>(modSettings.size()) ||
        !modSettings[static_cast<size_t>(row)].modInfo)
        return;
    ModManager* manager = ModManager::Instance();
    const std::string title = modSettings[static_cast<size_t>(row)].modInfo->ModTitle.value_or("");
    Mod* mod = manager ? manager->GetMod(title) : nullptr;
    if (!mod)
        return;
    // The path is worked out now, while the mod is loaded, since the handler below unloads the mod
    // before it deletes the file.
    const fs::path file = fs::path(mod->DirPath()) / (mod->FileName() + ".kmmod");
    // Title and path are captured by value, as the answer comes after this method has returned and
    // its locals are gone. The manager is asked for afresh at that time. The null last argument
    // means that No just closes the box.
    ShowConfirmationBox(FormatModText("removeModConfirmation", title), [this, title, file] {
        if (ModManager* current = ModManager::Instance())
            current->UnloadMod(title, true);
        std::error_code error;
        // With an error code, remove does not throw, and a file that is already missing counts as
        // no error, so it gives no warning.
        fs::remove(file, error);
        if (error)
            Log::Warning(fmt::format("Could not remove {0}: {1}", file.string(), error.message()));
        RefreshButton_OnMouseClick();
        Platform::RequestRestart();
    }, nullptr);
}

} // namespace km
