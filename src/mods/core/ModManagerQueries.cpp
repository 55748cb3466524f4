/*
 * Answers questions about the loaded mods: lookups by index, title, GUID or file name, filtered
 * lists, and the search for an asset across mods. Most of it reads `mods` in list order, while the
 * asset and contribution searches run from the last mod to the first, so that later mods take
 * precedence. The Mod pointers handed out do not own the mod and must not be kept past its
 * unloading.
 */
#include "engine/Log.h"
#include "engine/time/Time.h"
#include "mods/core/ModAssetLoaders.h"
#include "mods/core/ModManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace km {

// The match is exact, including case, and the first hit counts. Both an empty title and an unknown
// one give -1.
int32_t ModManager::GetModIndex(const std::string& modTitle) const
{
    if (modTitle.empty())
        return -1;
    for (size_t i = 0; i < mods.size(); ++i)
        if (mods[i]->Title() == modTitle)
            return static_cast<int32_t>(i);
    return -1;
}

// Any index out of range gives null, including the -1 from GetModIndex; the title overload relies
// on this.
Mod* ModManager::GetMod(int32_t index) const
{
    return index >= 0 && index < LoadedModCount() ? mods[static_cast<size_t>(index)].get() : nullptr;
}

Mod* ModManager::GetMod(const std::string& modTitle) const { return GetMod(GetModIndex(modTitle)); }

// An empty GUID and the text "invalid" never match, even if a mod carries them. When several mods
// share a GUID, the first in the list is returned.
Mod* ModManager::GetModFromGUID(const std::string& modGUID) const
{
    if (modGUID.empty() || modGUID == "invalid")
        return nullptr;
    for (const std::shared_ptr<Mod>& mod : mods)
        if (mod->GUID() == modGUID)
            return mod.get();
    return nullptr;
}

// No value means no such mod, which keeps that case apart from a mod with an empty title.
std::optional<std::string> ModManager::GetModTitleFromGUID(const std::string& modGUID) const
{
    const Mod* mod = GetModFromGUID(modGUID);
    return mod ? std::optional<std::string>(mod->Title()) : std::nullopt;
}

// Searches by file name through the map, not by title through the list.
Mod* ModManager::GetModFromName(const std::string& name) const
{
    const auto found = modsByFileName.find(name);
    return found == modsByFileName.end() ? nullptr : found->second;
}

std::vector<Mod*> ModManager::EnumerateModsReverse() const
{
    std::vector<Mod*> list;
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
        list.push_back(it->get());
    return list;
}

// Once `alreadyAtStartMenuState` is set, the Enabled flag no longer counts and the list equals
// that of EnumerateModsReverse.
std::vector<Mod*> ModManager::EnumerateEnabledModsReverse() const
{
    std::vector<Mod*> list;
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
        if (alreadyAtStartMenuState || (*it)->Enabled)
            list.push_back(it->get());
    return list;
}

std::vector<std::string> ModManager::GetAllModTitles() const
{
    std::vector<std::string> titles;
    for (const std::shared_ptr<Mod>& mod : mods)
        titles.push_back(mod->Title());
    return titles;
}

std::vector<std::string> ModManager::GetAllModFileNames() const
{
    std::vector<std::string> names;
    for (const std::shared_ptr<Mod>& mod : mods)
        names.push_back(mod->FileName());
    return names;
}

std::vector<std::string> ModManager::GetAllModGUID() const
{
    std::vector<std::string> guids;
    for (const std::shared_ptr<Mod>& mod : mods)
        if (mod->GUID() != "invalid")
            guids.push_back(mod->GUID());
    return guids;
}

std::vector<Mod*> ModManager::GetAllModsWithSaveData() const
{
    std::vector<Mod*> list;
    for (const std::shared_ptr<Mod>& mod : mods)
        if (mod->SaveDataInterface)
            list.push_back(mod.get());
    return list;
}

// An empty `filter` accepts every mod that has contributions. Mods without them are left out
// before the filter runs, so it can rely on its argument.
std::vector<Mod*> ModManager::GetAllModsWithContributes(const std::function<bool(const ModContributes&)>& filter) const
{
    std::vector<Mod*> list;
    for (Mod* mod : EnumerateEnabledModsReverse())
        if (mod->modInfo.Contributes && (!filter || filter(*mod->modInfo.Contributes)))
            list.push_back(mod);
    return list;
}

bool ModManager::AnyModContainsQuest(const std::string& questName) const
{
    const auto lists = [&questName](const ModContributes& contributes) {
        return contributes.LooseQuestsList &&
               std::find(contributes.LooseQuestsList->begin(), contributes.LooseQuestsList->end(), questName) !=
                   contributes.LooseQuestsList->end();
    };
    return !GetAllModsWithContributes(lists).empty();
}

// No value stands for an unknown title; a known mod without assets gives an empty list.
std::optional<std::vector<std::string>> ModManager::GetModAssetNames(const std::string& modTitle) const
{
    const Mod* mod = GetMod(modTitle);
    return mod ? std::optional<std::vector<std::string>>(mod->AssetNames()) : std::nullopt;
}

// Accepts "\n", "\r" and "\r\n" as line ends. Blank lines are kept, but a final line end adds
// none: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> ModManager::GetTextAssetLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
        {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps over "\r\n" as one break; taken singly it would add an empty line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// The mod order outweighs the name order: a later mod that has only the second name wins over an
// earlier one that has the first. A mod that lists the asset but yields null does not end the
// search. Leaving `clone` unset selects LoadAssetUntyped, while either value goes through
// GetAssetUntyped.
std::shared_ptr<void> ModManager::TryGetAssetUntyped(std::type_index type, const std::vector<std::string>& names,
                                                     std::optional<bool> clone) const
{
    for (Mod* mod : EnumerateEnabledModsReverse())
        for (const std::string& name : names)
        {
            if (!mod->HasAsset(name))
                continue;
            std::shared_ptr<void> asset;
            if (clone)
            {
                bool loadedPackage = false;
                asset = mod->GetAssetUntyped(type, name, loadedPackage, *clone);
            }
            else
                asset = mod->LoadAssetUntyped(type, name);
            if (asset)
                return asset;
        }
    return nullptr;
}

// Takes the part after the last slash in lower case, so "UI/Icons/Sword" becomes "sword". Throws
// when nothing usable remains.
std::string ModManager::GetAssetName(const std::string& assetPath)
{
    std::string name = assetPath;
    if (const size_t slash = assetPath.find_last_of('/'); slash != std::string::npos)
    {
        if (slash + 1 == assetPath.size())
            throw std::runtime_error("Path ends with '/' separator.");
        name = assetPath.substr(slash + 1);
    }
    // all_of is true for an empty range, so this catches an empty path as well as a blank name.
    // The unsigned char matters because isspace is undefined for negative values.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }))
        throw std::runtime_error("Asset name is empty.");
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void ModManager::PruneCache(float time, float threshold)
{
    for (const std::shared_ptr<Mod>& mod : mods)
        mod->PruneCache(time, threshold);
}

// Lists a mod only if it has settings and a callback to load them.
std::vector<std::string> ModManager::LiveSettingsMods() const
{
    std::vector<std::string> titles;
    for (const std::shared_ptr<Mod>& mod : mods)
        if (mod->HasSettings() && mod->LoadSettingsCallback)
            titles.push_back(mod->Title());
    return titles;
}

} // namespace km
