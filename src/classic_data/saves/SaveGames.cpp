/*
 * Lists the save folders under one path by number and loads a chosen save from them. OpenSavesPath
 * must succeed first, since HasSave guards both LazyOpenSave and OpenSave. Both read into locals
 * and move the results into members only once the reads have succeeded, so a failed read leaves
 * the previously opened save in place. OpenSave can then pass discoveries and rumours on to the
 * hooks of ClassicSaveServices. TryOpenSave turns exceptions into a stored message, and
 * DescribeProblem looks at the files on disk for a reason.
 */
#include "classic_data/saves/SaveGames.h"

#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/files/TextCase.h"
#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/world/MapsFile.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

// Regions are numbered from 0, so the records looked up run from MAPSAVE.000 to MAPSAVE.061.
constexpr int32_t kMapSaveRegionCount = 62;
constexpr uint8_t kDiscoveredBit = 0x40;
constexpr std::string_view kImageFile = "IMAGE.RAW";
constexpr std::string_view kMapSaveFile = "MAPSAVE.SAV";

// True when the folder holds a file of that name in any letter case.
bool HoldsFile(const fs::path& folder, std::string_view name)
{
    std::error_code error;
    const auto found = CaseFreeNames::Find(folder, name);
    // The overload with an error code returns false on a file system error instead of throwing.
    return found && fs::is_regular_file(*found, error);
}

// "SAVE" and at most one more character, letter case ignored.
bool IsSaveFolderName(const std::string& name)
{
    // "SAVE", "save3" and "SAVEX" pass; "SAVE10" has six characters and does not.
    return name.size() <= 5 && TextCase::StartsWithIgnoreCase(name, "SAVE");
}

std::runtime_error IndexError(std::string_view message, int32_t save)
{
    return std::runtime_error(fmt::format("{0}{1}", message, save));
}

} // namespace

SaveGames::SaveGames() = default;

// The result is not kept: a folder without usable saves gives an object whose HasSave is false for
// any number, while a missing folder throws out of the constructor.
SaveGames::SaveGames(const std::string& path, bool readOnly)
{
    OpenSavesPath(path, readOnly);
}

SaveGames::~SaveGames() = default;

std::string SaveGames::FileIn(const std::string& folder, std::string_view name)
{
    return (fs::path(folder) / name).string();
}

bool SaveGames::OpenSavesPath(const std::string& path, bool readOnly)
{
    // Cleared first, so that whichever way this call fails, HasSave refuses every number.
    isPathOpen = false;
    // Kept even when it lists no save, so that a missing save can be explained.
    savesPath = path;
    std::error_code error;
    if (!fs::is_directory(path, error))
        throw std::runtime_error(fmt::format("The saves folder '{0}' does not exist.", path));

    // Save numbers follow the names in order, so they do not depend on the
    // order in which the file system lists the folders.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(path))
        if (entry.is_directory(error) && IsSaveFolderName(entry.path().filename().string()))
            folders.push_back(entry.path());
    if (folders.empty())
        return false;
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
        const std::string nameA = a.filename().string();
        const std::string nameB = b.filename().string();
        const std::string lowerA = TextCase::ToLower(nameA);
        const std::string lowerB = TextCase::ToLower(nameB);
        // Names that differ only in letter case fall back to the exact spelling, which keeps the
        // order fixed on file systems that allow both.
        return lowerA != lowerB ? lowerA < lowerB : nameA < nameB;
    });

    saveFolders.clear();
    // The key is the position in the sorted list. If the second of SAVE0, SAVE1 and SAVE2 lacks
    // its image, the map holds keys 0 and 2, and SAVE2 keeps its number.
    for (size_t k = 0; k < folders.size(); ++k)
    {
        // A folder without both files still takes its number.
        if (HoldsFile(folders[k], SaveTree::Filename) && HoldsFile(folders[k], kImageFile))
            saveFolders.emplace(static_cast<int32_t>(k), folders[k].string());
    }
    if (saveFolders.empty())
        return false;

    isPathOpen = true;
    isReadOnly = readOnly;
    return true;
}

bool SaveGames::HasSave(int32_t save) const
{
    return isPathOpen && saveFolders.contains(save);
}

// Returns null when the image or its palette cannot be loaded, which callers turn into an error
// with the save number; a missing data folder throws here directly.
std::unique_ptr<SaveImage> SaveGames::OpenImage(const std::string& folder) const
{
    auto image = std::make_unique<km::SaveImage>();
    if (!image->Load(FileIn(folder, kImageFile), FileUsage::UseMemory, true))
        return nullptr;
    // "vessa2" when it exists, else "VESSA2" (or another spelling of the name).
    std::error_code error;
    // The data folder is looked for beside the save folders, not inside one of them.
    const auto dataFolder = CaseFreeNames::Find(savesPath, "vessa2");
    if (!dataFolder || !fs::is_directory(*dataFolder, error))
        throw std::runtime_error("SaveGame could not locate subordinate 'vessa2' or 'VESSA2' path inside " + savesPath);
    // The image must be loaded before this, because it names the palette it needs.
    if (!image->LoadPalette(FileIn(dataFolder->string(), image->PaletteName())))
        return nullptr;
    return image;
}

// The output name is assigned only after a complete read; on false or an exception it keeps its
// old value.
bool SaveGames::ReadSaveName(const std::string& folder, std::string& name)
{
    FileProxy file;
    if (!file.Load(FileIn(folder, SaveNameTxt), FileUsage::UseMemory, true))
        return false;
    auto reader = file.GetReader(0);
    if (!reader)
        return false;
    name = FileProxy::ReadCString(*reader, 0); // no zero byte: EndOfStreamError
    return true;
}

// Reads just the picture and the name. The tree, variables, map archive, rumours and biography
// stay as the last OpenSave left them.
bool SaveGames::LazyOpenSave(int32_t save)
{
    if (!HasSave(save))
        return false;
    const std::string& folder = saveFolders.at(save);
    auto image = OpenImage(folder);
    if (!image)
        throw IndexError("Could not lazy open SavImage for index ", save);
    std::string name;
    if (!ReadSaveName(folder, name))
        throw IndexError("Could not lazy open SaveName for index ", save);
    // Reached only when both parts are read, so a failure above cannot pair a new image with an
    // old name.
    saveImage = std::move(image);
    saveName = std::move(name);
    return true;
}

// Gathers region and location names without applying them, because later parts of the save can
// still fail. Returns false as soon as one region record is absent; entries gathered before that
// stay in the vector, which OpenSave then discards.
bool SaveGames::CollectDiscoveries(const BsaFile& archive, std::vector<Discovery>& discoveries)
{
    MapsFile* maps = ClassicSaveServices::MapFileReader ? ClassicSaveServices::MapFileReader() : nullptr;
    for (int32_t r = 0; r < kMapSaveRegionCount; ++r)
    {
        const int32_t record = archive.GetRecordIndex(fmt::format("MAPSAVE.{0:03}", r));
        if (record < 0)
            return false;
        // Without a map reader the loop still goes on, so the presence of every region record is
        // checked either way.
        if (!maps)
            continue;
        const std::vector<uint8_t> visits = archive.GetRecordBytes(record).value_or(std::vector<uint8_t>());
        const KMRegion region = maps->GetRegion(r);
        // Limits the walk to entries that have both a visit byte and a location: 300 bytes for a
        // region of 250 locations reads 250.
        const size_t count = std::min<size_t>(visits.size(), region.LocationCount);
        for (size_t i = 0; i < count; ++i)
        {
            // Only this bit counts: 0xC1 has it set and is taken, 0x81 does not and is skipped.
            if (!(visits[i] & kDiscoveredBit))
                continue;
            // Locations the map table already marks as discovered need no entry. The size test
            // comes first because the table may be shorter than the count.
            if (i < region.MapTable.size() && region.MapTable[i].Discovered)
                continue;
            const KMLocation location = maps->GetLocation(r, static_cast<int32_t>(i));
            // Throwing here stops the import before the player's existing discoveries are cleared.
            if (!location.Loaded)
                throw std::runtime_error(
                    fmt::format("MAPSAVE.SAV marks location {0} of region {1} discovered, but the world map "
                                "cannot read that location.",
                                i, r));
            discoveries.emplace_back(location.RegionName, location.Name);
        }
    }
    return true;
}

// Tells three failures apart: a file that ends early while being opened, one that does not open,
// and one that opens but has a record cut short. The last needs its own check because Open reports
// success for it.
void SaveGames::OpenSaveTree(km::SaveTree& tree, const std::string& folder, const std::string& name, int32_t save)
{
    // The save is named in what goes wrong: the player sees it.
    const std::string saveLabel = fmt::format("{0} '{1}'", fs::path(folder).filename().string(), name);
    bool opened = false;
    try
    {
        opened = tree.Open(FileIn(folder, km::SaveTree::Filename), true);
    }
    catch (const EndOfStreamError&)
    {
        // The same kind of error, saying which file of which save ended early.
        throw EndOfStreamError(fmt::format("{0} cannot be imported: its {1} ends early. The file looks cut short; "
                                           "copy the save again.",
                                           saveLabel, km::SaveTree::Filename));
    }
    if (!opened)
        throw IndexError("Could not open SaveTree for index ", save);
    // A tree cut short would import a character without what came after
    // the cut (a lighter pack, fewer spells): the save is refused instead.
    if (const auto& cut = tree.RecordCutShort())
        throw std::runtime_error(fmt::format(
            "{0} cannot be imported: its {1} ends inside a record (at byte {2}, the record says it has {3} bytes, "
            "the file holds {4} more), so its items and the records after them are missing. The file looks cut "
            "short; copy the save again.",
            saveLabel, km::SaveTree::Filename, cut->Position, cut->StatedLength, cut->BytesLeft));
}

// With loadingInGame false the parts are loaded and kept, but no hook is called and the region
// records are not checked. False means an unlisted number or an absent region record; other
// failures of required parts throw.
bool SaveGames::OpenSave(int32_t save, bool loadingInGame)
{
    if (!HasSave(save))
        return false;
    const std::string& folder = saveFolders.at(save);

    // Read and check every part first; nothing is kept or applied until all are good.
    auto image = OpenImage(folder);
    if (!image)
        throw IndexError("Could not open SaveImage for index ", save);
    std::string name;
    if (!ReadSaveName(folder, name))
        throw IndexError("Could not open SaveName for index ", save);
    auto tree = std::make_unique<km::SaveTree>();
    OpenSaveTree(*tree, folder, name, save);
    auto vars = std::make_unique<km::SaveVars>();
    if (!vars->Open(FileIn(folder, km::SaveVars::Filename), true))
        throw IndexError("Could not open SaveVars for index ", save);
    auto archive = std::make_unique<BsaFile>();
    if (!archive->Load(FileIn(folder, kMapSaveFile), FileUsage::UseMemory, true))
        throw IndexError("Could not open MapSave for index ", save);

    std::vector<Discovery> discoveries;
    // Must come before the members are replaced, since this return leaves the old save in place.
    if (loadingInGame && !CollectDiscoveries(*archive, discoveries))
        return false;

    auto rumors = std::make_unique<km::RumorFile>();
    if (!rumors->Load(FileIn(folder, "RUMOR.DAT"), FileUsage::UseMemory, true))
    {
        Log::Warning(fmt::format("Could not open RUMOR.DAT for index {0}", save));
        // Replaced by an empty reader, so the loop over rumours below simply has nothing to hand
        // over.
        rumors = std::make_unique<km::RumorFile>();
    }
    auto bio = std::make_unique<km::BioFile>();
    // A biography that cannot be opened is only logged; the save opens with no lines.
    if (!bio->Load(FileIn(folder, "BIO.DAT")))
        Log::Warning(fmt::format("Could not open BIO.DAT for index {0}", save));

    // From here on the new save is in place. These moves do not throw, so the members change
    // together; an exception from a hook below would leave the new save loaded.
    saveImage = std::move(image);
    saveName = std::move(name);
    saveTree = std::move(tree);
    saveVars = std::move(vars);
    mapSave = std::move(archive);
    rumorFile = std::move(rumors);
    bioFile = std::move(bio);

    if (loadingInGame)
    {
        // Clearing has to precede the marking, or it would wipe the locations just added. With no
        // clearing hook registered, the new marks add to the existing ones.
        if (ClassicSaveServices::ClearDiscoveryData)
            ClassicSaveServices::ClearDiscoveryData();
        if (ClassicSaveServices::DiscoverLocation)
            for (const auto& [regionName, locationName] : discoveries)
                ClassicSaveServices::DiscoverLocation(regionName, locationName);
        if (ClassicSaveServices::ImportClassicRumor)
            for (const auto& rumor : rumorFile->rumors())
                ClassicSaveServices::ImportClassicRumor(rumor);
    }
    return true;
}

// Loads with the in-game effects switched on. If this returns false with an empty lastError,
// OpenSave itself returned false and nothing was thrown.
bool SaveGames::TryOpenSave(int32_t save)
{
    // Emptied up front so that a message from an earlier attempt cannot be taken for this one.
    lastError.clear();
    try
    {
        return OpenSave(save, true);
    }
    catch (const std::exception& e)
    {
        lastError = e.what();
        Log::Error(
            fmt::format("An Exception occurred while attempting to load Classic save #{0}:\n{1}", save, e.what()));
        return false;
    }
}

// Returns the first obstacle found, or an empty string. It checks presence, kind and size but not
// content, so a damaged file of non-zero size goes unreported.
std::string SaveGames::DescribeProblem(int32_t save) const
{
    std::error_code error;
    std::string folder;
    if (saveFolders.contains(save))
        folder = saveFolders.at(save);
    else
    {
        const std::string name = fmt::format("SAVE{0}", save);
        const std::optional<fs::path> found = CaseFreeNames::Find(savesPath, name);
        if (!found)
            return fmt::format("There is no save folder {0} in '{1}'.", name, savesPath);
        if (!fs::is_directory(*found, error))
            return fmt::format("{0} in '{1}' is a file, not a save folder.", found->filename().string(), savesPath);
        folder = found->string();
    }
    // The files every save needs, in the order they are read.
    for (const std::string_view file :
         {kImageFile, SaveNameTxt, km::SaveTree::Filename, km::SaveVars::Filename, kMapSaveFile})
    {
        const std::optional<fs::path> found = CaseFreeNames::Find(folder, file);
        if (!found || !fs::exists(*found, error))
            return fmt::format("{0} is missing from '{1}'.", file, folder);
        if (!fs::is_regular_file(*found, error))
            return fmt::format("{0} in '{1}' is not a file.", file, folder);
        // On error file_size returns the largest value, not 0, so a size that cannot be read is
        // not reported as empty.
        if (fs::file_size(*found, error) == 0)
            return fmt::format("{0} in '{1}' is empty.", file, folder);
    }
    return {};
}

} // namespace km
