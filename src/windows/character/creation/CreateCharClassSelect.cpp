/*
 * Fills a pick list from the class files and asks for confirmation of the chosen class. Setup
 * reads the files and adds one entry per class plus a final custom entry, and ItemPicked handles
 * the choice. An entry's position serves as index into classList, as offset of its description
 * text and as the resulting class index, so list and vector must keep the same order.
 */
#include "windows/character/creation/CreateCharClassSelect.h"

#include "classic_data/tables/ClassFile.h"
#include "engine/Log.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreationSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace km {

CreateCharClassSelect::CreateCharClassSelect(IUserInterfaceManager* manager,
                                             std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereListPickerWindow(manager, std::move(previous))
{
}

CreateCharClassSelect::~CreateCharClassSelect() = default;

std::vector<KMCareer> CreateCharClassSelect::ReadClassList(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // With the error code, a missing or unreadable folder ends the loop and gives an empty or
    // shorter list instead of an exception.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        // The test uses the upper-case copy, but the name is stored as spelled on disk, so it also
        // opens on a case-sensitive file system. "CLASS.CFG" has just nine characters and is left
        // out; "CLASS00.CFG" passes.
        if (upper.size() > 9 && upper.rfind("CLASS", 0) == 0 && upper.substr(upper.size() - 4) == ".CFG")
            names.push_back(name);
    }
    // Directory iteration has no defined order, and both the omitted last file and the entry
    // positions depend on it.
    std::sort(names.begin(), names.end());
    std::vector<KMCareer> classes;
    // i + 1 < size leaves out the last name and also holds for an empty list, where size() - 1
    // would wrap around. A single file therefore gives no classes.
    for (size_t i = 0; i + 1 < names.size(); ++i)
    {
        ClassFile file;
        if (!file.Load((fs::path(folder) / names[i]).string(), FileUsage::UseMemory, true))
        {
            Log::Error(fmt::format("CreateCharClassSelect: could not read {0}.", names[i]));
            continue;
        }
        classes.push_back(file.Career());
    }
    return classes;
}

void CreateCharClassSelect::Setup()
{
    KorvanmereListPickerWindow::Setup();
    // The base set-up runs on every call, but the entries and the pick handler are added once; a
    // repeat would double them.
    if (listSetup)
        return;
    listSetup = true;
    classList = ReadClassList(CreationSupport::DataFolder());
    for (const KMCareer& career : classList)
        ListBox().AddItem(CreationSupport::InternalText(career.Name));
    // Must be added last: ItemPicked recognizes it by an index equal to classList.size().
    ListBox().AddItem(CreationSupport::InternalText("Custom"));
    OnItemPicked().Add([this](int32_t index, const std::string& text) { ItemPicked(index, text); }).Release();
}

void CreateCharClassSelect::ItemPicked(int32_t index, const std::string& text)
{
    if (index == static_cast<int32_t>(classList.size()))
    {
        selectedClass.reset();
        selectedClassIndex = -1;
        CloseWindow();
        return;
    }
    if (index < 0 || index > static_cast<int32_t>(classList.size()))
        return;
    // A copy takes the list text as its name, so the entry in classList keeps the name read from
    // its file.
    selectedClass = classList[static_cast<size_t>(index)];
    selectedClass->Name = text;
    selectedClassIndex = index;

    auto box = CreationSupport::YesNoBox(uiManager, CreationSupport::TopWindowPtr(uiManager),
                                         CreationSupport::RscTokens(startClassDescriptionID + index));
    // No drops the class and closes just the box, so the list stays open for another pick. Yes
    // closes the box and then the list under it.
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        if (button == MessageBoxButtons::No)
        {
            selectedClass.reset();
            sender->CancelWindow();
        }
        else if (button == MessageBoxButtons::Yes)
        {
            sender->CloseWindow();
            CloseWindow();
        }
    }).Release();
    box->Show();

    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(root->GetAudioClip(SoundClips::SelectClassDrums));
}

} // namespace km
