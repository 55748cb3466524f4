/*
 * Finds mod packages on disk, turns them into Mod objects, and loads and stores the settings of
 * the listed mods. FindModsFromDirectory adds to `mods` and `modsByFileName`, which must stay in
 * step because the map holds plain pointers into the list's mods. LoadModSettings then changes
 * flags and priorities on mods already listed, so discovery has to come first. It does not reorder
 * anything: SortMods turns the priorities into list order.
 */
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModsJsonFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace km {
namespace {

// Both failures are logged here, so the caller can simply skip a null result.
std::unique_ptr<AssetPackage> LoadModAssetPackage(const std::string& path)
{
    if (!fs::is_regular_file(path))
    {
        Log::Error("Asset package not found: " + path);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AssetPackage> package = AssetPackage::Open(path, error);
    if (!package)
        Log::Error(fmt::format("Failed to open asset package {0}: {1}", path, error));
    return package;
}

// Expects forward slashes, which generic_string provides on every platform. The extension is
// removed wherever it occurs, not just at the end, so a name can come out empty.
std::string NameOfPackage(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (size_t at; (at = name.find(ModManager::MODEXTENSION)) != std::string::npos;)
        name.erase(at, std::string_view(ModManager::MODEXTENSION).size());
    return name;
}

} // namespace

// Packages whose name is already listed are left as they are, so the scan can be repeated. Only
// with `refresh` are mods whose package has gone from disk unloaded.
void ModManager::FindModsFromDirectory(bool refresh)
{
    if (!fs::is_directory(modDirectory))
    {
        Log::Message("invalid mod directory: " + modDirectory);
        return;
    }
    std::vector<std::string> files;
    std::error_code error;
    // The walk reports construction and increment errors through `error` instead of throwing; such
    // an error ends it with the files gathered so far.
    for (fs::recursive_directory_iterator it(modDirectory, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == MODEXTENSION)
            files.push_back(it->path().generic_string());
    // By path, so the discovery order (and with it the default load order)
    // is the same on every machine.
    std::sort(files.begin(), files.end());
    std::vector<std::string> known = GetAllModFileNames();
    std::set<std::string> listed(known.begin(), known.end());
    std::set<std::string> found;
    // The list describes the latest scan only.
    refusedPackages.clear();
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::string& file = files[i];
        const std::string folder = file.substr(0, file.find_last_of('/'));
        const std::string name = NameOfPackage(file);
        if (name.empty())
        {
            Log::Message("failed to get name of mod");
            continue;
        }
        // Noted before the package is opened, so that a listed mod whose file is still there is
        // not unloaded at the end.
        found.insert(name);
        // Also skips a second package of the same name in another folder: the first by path wins.
        if (listed.contains(name))
            continue;
        std::unique_ptr<AssetPackage> package = LoadModAssetPackage(file);
        if (!package)
            continue;
        auto mod = std::make_shared<Mod>(name, folder, std::move(package));
        if (!mod->Refusal().empty())
        {
            Log::Warning(fmt::format("Mod package {0} is not loaded: {1}.", file, mod->Refusal()));
            refusedPackages.push_back(fmt::format("{0}{1}: {2}", name, MODEXTENSION, mod->Refusal()));
            continue;
        }
        // The index counts skipped files too, so priorities can have gaps: if the second of three
        // files is refused, the others get 0 and 2.
        mod->SetLoadPriority(static_cast<int32_t>(i));
        // Mods are known by their titles: of two with one title only the
        // first found is listed.
        if (const Mod* same = mod->Title().empty() ? nullptr : GetMod(mod->Title()))
        {
            Log::Warning(fmt::format("Mod package {0} is not loaded: its title \"{1}\" is the title of mod package "
                                     "{2}, which is.",
                                     name, mod->Title(), same->FileName()));
            continue;
        }
        if (const Mod* same = GetModFromGUID(mod->GUID()))
            Log::Warning(fmt::format("Mod packages {0} and {1} have the same GUID \"{2}\": both are loaded, but they "
                                     "share one settings folder and a lookup by GUID finds only one of them.",
                                     same->FileName(), name, mod->GUID()));
        known.push_back(name);
        listed.insert(name);
        // Must come before the move below, which leaves `mod` null.
        modsByFileName.emplace(name, mod.get());
        mods.push_back(std::move(mod));
    }
    if (!refresh)
        return;
    // Walks the copied names rather than `mods`, because UnloadMod erases from that list.
    for (const std::string& name : known)
        if (!found.contains(name))
        {
            Log::Message(fmt::format("mod {0} no longer loaded", name));
            if (Mod* mod = GetModFromName(name))
                UnloadMod(mod->Title(), true);
        }
}

// Does nothing once `alreadyAtStartMenuState` is set, so from then on no mods are added or removed
// through here.
void ModManager::Refresh()
{
    if (!alreadyAtStartMenuState)
        FindModsFromDirectory(true);
}

// Returns false for an unknown or empty title, and also when an exception is caught and logged.
bool ModManager::UnloadMod(const std::string& modTitle, bool /*unloadAllAssets*/)
{
    const int32_t index = GetModIndex(modTitle);
    if (index < 0)
    {
        Log::Message("Failed to unload mod as mod title wasn't found: " + modTitle);
        return false;
    }
    try
    {
        // If this throws, the mod is still in both the list and the map.
        mods[static_cast<size_t>(index)]->UnloadAssetPackage();
        // The map entry goes first, while the mod is still in the list to supply its file name.
        modsByFileName.erase(mods[static_cast<size_t>(index)]->FileName());
        mods.erase(mods.begin() + index);
        OnUnloadModEvent().Raise(modTitle);
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(error.what());
        return false;
    }
}

// The stable sort keeps mods of equal priority in their present order. Indices obtained earlier
// may no longer fit afterwards.
void ModManager::SortMods()
{
    std::stable_sort(mods.begin(), mods.end(), [](const std::shared_ptr<Mod>& a, const std::shared_ptr<Mod>& b) {
        return a->LoadPriority() < b->LoadPriority();
    });
}

// A file already at `dest` is replaced by the old one. Failures are logged and not thrown, so
// LoadModSettings carries on with whatever is at the new place.
void ModManager::MoveOldConfigFile(const fs::path& source, const fs::path& dest)
{
    try
    {
        if (fs::exists(dest))
            fs::remove(dest);
        fs::rename(source, dest);
        Log::Message(fmt::format("Moved {0} to {1}.", source.string(), dest.string()));
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Failed to move {0} to {1}: {2}", source.string(), dest.string(), error.what()));
    }
}

// True means that the file held at least one entry, even if no entry matched a listed mod. A
// missing, empty or unreadable file gives false.
bool ModManager::LoadModSettings()
{
    ModManager* manager = Instance();
    if (!manager)
        return false;
    try
    {
        fs::create_directories(ModDataDirectory());
        const fs::path legacy = fs::path(manager->modDirectory) / MODCONFIGFILENAME;
        const fs::path file = ModDataDirectory() / ModsJsonFile::fileName;
        if (fs::exists(legacy))
            MoveOldConfigFile(legacy, file);
        if (!fs::exists(file) || fs::file_size(file) == 0)
            return false;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string reason;
        const std::optional<std::vector<ModsJsonFile::Entry>> entries = ModsJsonFile::Read(text.str(), reason);
        if (!entries)
        {
            // Reached before any mod has been touched, so a rejected file leaves flags and
            // priorities as they were.
            ModsJsonFile::KeepRejected(file, reason);
            return false;
        }
        std::string clamped;
        // Entries are matched by title, and those for mods not listed are passed over. A value
        // absent from the entry leaves the mod's own value in place.
        for (const ModsJsonFile::Entry& entry : *entries)
            if (Mod* mod = manager->GetMod(entry.title))
            {
                if (entry.enabled)
                    mod->Enabled = *entry.enabled;
                if (entry.loadPriority)
                    mod->SetLoadPriority(*entry.loadPriority);
                // Clamped priorities are gathered into one warning for the whole file. A non-empty
                // `clampedFrom` must come with a `loadPriority`, which is read here unchecked.
                if (!entry.clampedFrom.empty())
                    clamped += fmt::format("{0}\"{1}\" {2} to {3}", clamped.empty() ? "" : ", ", entry.title,
                                           entry.clampedFrom, *entry.loadPriority);
            }
        if (!clamped.empty())
            Log::Warning(fmt::format("{0}: LoadPriority out of range, clamped: {1}", file.string(), clamped));
        return !entries->empty();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Error trying to load mod settings: {0}", error.what()));
        return false;
    }
}

bool ModManager::WriteModSettings()
{
    ModManager* manager = Instance();
    // With no mods listed nothing is written, so an existing file keeps its entries instead of
    // being replaced by an empty array.
    if (!manager || manager->mods.empty())
        return false;
    try
    {
        // The ordered type writes the keys in the order given below, not alphabetically.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const std::shared_ptr<Mod>& mod : manager->mods)
            list.push_back({{"FileName", mod->FileName()},
                            {"Title", mod->Title()},
                            {"Enabled", mod->Enabled},
                            {"LoadPriority", mod->LoadPriority()}});
        fs::create_directories(ModDataDirectory());
        AtomicFile::Write(ModDataDirectory() / ModsJsonFile::fileName, list.dump(4));
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Failed to write mod settings: {0}", error.what()));
        return false;
    }
}

} // namespace km
