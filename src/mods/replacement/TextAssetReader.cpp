/*
 * Finds text by path in the loose assets folder and in mods, and supplies the mod texts and log
 * lines that the header's Merge template works with. Both path-based lookups check the path first
 * and then ask the disk before the mods. TryRead stops at the first text found, while ReadAll
 * collects from both places. Without a mod manager the mod half is simply left out.
 */
#include "mods/replacement/TextAssetReader.h"

#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace km {
namespace fs = std::filesystem;
namespace {

// A path below the assets folder: not rooted, no "..".
void RequireRelative(const std::string& path, const char* parameter)
{
    const fs::path p(path);
    bool climbs = false;
    // Whole path parts are compared, so "Books/../x.txt" is refused but "a..b.txt" passes.
    for (const fs::path& part : p)
        climbs = climbs || part == "..";
    // is_absolute alone is not enough: on Windows "C:x.txt" and "\x.txt" are not absolute, yet
    // joining either to the assets folder would leave it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || climbs)
        throw std::invalid_argument(fmt::format("The path must be relative and stay in its folder: {0}", parameter));
}

} // namespace

std::optional<std::string> TextAssetReader::TryRead(const std::string& relativePath)
{
    RequireRelative(relativePath, "relativePath");
    const fs::path loose = Paths::AssetsPath() / relativePath;
    std::error_code error;
    // The error code overload makes a missing file a plain false instead of an exception. A file
    // that exists but cannot be read falls through to the mods.
    if (fs::is_regular_file(loose, error))
        if (std::optional<std::string> text = FileText::Read(loose))
            return text;
    ModManager* manager = ModManager::Instance();
    std::shared_ptr<TextAsset> asset;
    // Mods are asked for the file name alone, so "Text/Books/a.txt" is looked up as "a.txt".
    if (manager && manager->TryGetAsset<TextAsset>(fs::path(relativePath).filename().string(), false, asset) && asset)
        return asset->text();
    return std::nullopt;
}

// The extension is given without its dot: "json" selects ".json". Subfolders are not searched, and
// a loose file does not hide a mod's asset of the same name; both texts are returned.
std::vector<std::string> TextAssetReader::ReadAll(const std::string& relativeDirectory,
                                                  const std::optional<std::string>& extension)
{
    RequireRelative(relativeDirectory, "relativeDirectory");
    std::vector<std::string> texts;
    const fs::path folder = Paths::AssetsPath() / relativeDirectory;
    std::error_code error;
    if (fs::is_directory(folder, error))
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (entry.is_regular_file() && (!extension || entry.path().extension() == "." + *extension))
                files.push_back(entry.path());
        // Directory iteration has no specified order, so sorting keeps the result the same on
        // every machine.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            if (std::optional<std::string> text = FileText::Read(file))
                texts.push_back(std::move(*text));
    }
    if (ModManager* manager = ModManager::Instance())
        if (const auto assets = manager->FindAssets<TextAsset>("Assets/" + relativeDirectory,
                                                               extension ? "." + *extension : std::string()))
            for (const std::shared_ptr<TextAsset>& asset : *assets)
                texts.push_back(asset->text());
    return texts;
}

std::vector<TextAssetReader::ModText> TextAssetReader::EnabledModTexts(const std::string& name)
{
    std::vector<ModText> texts;
    ModManager* manager = ModManager::Instance();
    if (!manager)
        return texts;
    for (const std::shared_ptr<Mod>& mod : manager->Mods())
        if (mod->Enabled && mod->HasAsset(name))
            if (const std::shared_ptr<TextAsset> asset = mod->GetAsset<TextAsset>(name))
                texts.push_back({mod->Title(), asset->text()});
    return texts;
}

// Merge calls this once for each mod whose list was accepted, even with a count of 0, which reads
// "0 entries".
void TextAssetReader::LogMerged(size_t count, const std::string& name, const std::string& modTitle)
{
    Log::Message(fmt::format("TextAssetReader: {0} {1} of {2} merged from {3}", count,
                             count == 1 ? "entry" : "entries", name, modTitle));
}

// Used when a mod's whole text is dropped, hence an error; a single unreadable entry gives only
// the warning below.
void TextAssetReader::LogSkipped(const std::string& name, const std::string& modTitle, const std::string& problem)
{
    Log::Error(fmt::format("TextAssetReader: {0} of {1} was skipped: {2}", name, modTitle, problem));
}

void TextAssetReader::LogEntryMessages(const std::string& name, const std::string& modTitle,
                                       const std::string& problem)
{
    Log::Warning(fmt::format("Deserialization of {0} from {1} produced the following messages: {2}", name, modTitle,
                             problem));
}

} // namespace km
