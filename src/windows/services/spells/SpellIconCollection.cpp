/*
 * Loads the spell pictures once at construction and afterwards answers lookups from memory. Packs
 * come first, folder by folder and then from mods, and the first pack to claim a key keeps it, so
 * the loading order is also the order of precedence. Folder and mod packs go through the same
 * steps: decode the atlas, parse size-limited metadata, cut the icons, and add the pack to the
 * list only if all of that worked. The classic, target and element icons are cut from game images
 * into plain lists, where an icon's position is its index. Lookups answer null for an icon that is
 * not there.
 */
#include "windows/services/spells/SpellIconCollection.h"

#include "core/app/AppPaths.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageReader.h"
#include "scene/readers/MaterialReader.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/WindowsServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    // A file that cannot be opened gives an empty vector and no error, so the failure shows up in
    // whatever decodes the bytes.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The "*.png" files of a folder (not recursive), in name order so every
// machine loads them alike.
std::vector<fs::path> AtlasFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder, or a path that is no folder, simply has no packs.
    if (!fs::is_directory(folder, error))
        return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        std::string extension = entry.path().extension().string();
        // Lower-casing lets "FIRE.PNG" match too. The unsigned char parameter matters because
        // std::tolower is undefined for negative values other than EOF.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".png" && entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::shared_ptr<Texture2D> At(const std::vector<std::shared_ptr<Texture2D>>& list, int32_t index)
{
    // The lists can be empty or short after a failed load, so the bound is the real size and not
    // the constant count.
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        return nullptr;
    return list[static_cast<size_t>(index)];
}

// The position of a single flag among the five (0 for the lowest), or -1.
int32_t FlagIndex(int32_t value)
{
    // Exact comparison rejects combinations: 4 gives 2, while 0, 3 (two flags) and 32 give -1,
    // which At then turns into nullptr.
    for (int32_t i = 0; i < 5; ++i)
        if (value == (1 << i))
            return i;
    return -1;
}

} // namespace

SpellIconCollection::SpellIconCollection()
    : SpellIconCollection({{AppPaths::StreamingAssetsPath() / sourceFolderName, false},
                           {AppPaths::PersistentDataPath() / sourceFolderName, true}})
{
}

SpellIconCollection::SpellIconCollection(std::vector<std::pair<fs::path, bool>> packFolders)
{
    // Folders keep the order given, so an earlier one wins a shared key. Mods follow, and the log
    // comes last, when the counts are final.
    for (const auto& [folder, writable] : packFolders)
        LoadSpellIconPacks(folder, writable);
    LoadModSpellIconPacks();
    LoadClassicSpellIcons();
    LoadSpellTargetAndElementIcons();
    LogContents();
}

// ---------------------------------------------------------------- loading

void SpellIconCollection::LoadSpellIconPacks(const fs::path& folder, bool writeEmptyMetadata)
{
    for (const fs::path& file : AtlasFiles(folder))
    {
        auto atlas = std::make_shared<Texture2D>(2, 2);
        if (!atlas->LoadImage(ReadBytes(file)))
        {
            Log::Warning(fmt::format("LoadSpellIconPacks(): Could not load spell icons atlas texture '{0}'",
                                     file.string()));
            continue;
        }
        // The file name without its extension is the pack's key: "Fire.png" gives the key "Fire"
        // and looks for "Fire.txt" beside it.
        const std::string key = file.stem().string();
        const fs::path metadataPath = folder / (key + ".txt");
        std::error_code error;
        if (fs::exists(metadataPath, error))
        {
            if (HasPack(key))
            {
                Log::Warning(fmt::format("LoadSpellIconPacks(): the icon pack {0} of {1} is already loaded.", key,
                                         folder.string()));
                continue;
            }
            std::optional<SpellIconPack> pack;
            // The size is asked before reading, so an oversized file is never pulled into memory.
            // A failed size query, like an oversized file, leaves pack empty.
            const uintmax_t size = fs::file_size(metadataPath, error);
            if (!error && size <= maxMetadataBytes)
            {
                const std::vector<uint8_t> bytes = ReadBytes(metadataPath);
                pack = ParseMetadata(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            }
            // An empty pack is passed as a null pointer, which TryLoadPackIcons logs and refuses;
            // that is why *pack may be dereferenced on the next line. The icons are cut into the
            // pack before it moves into the list.
            if (TryLoadPackIcons(pack ? &*pack : nullptr, *atlas, &metadataPath))
                packs.emplace_back(key, std::move(*pack));
            continue;
        }
        // An atlas without metadata gets the empty record to fill in (only
        // in the user's folder) and is left out for this run.
        if (!writeEmptyMetadata)
        {
            Log::Warning(fmt::format("LoadSpellIconPacks(): the icon pack {0} has no metadata file.", key));
            continue;
        }
        SpellIconPack empty = EmptyMetadata(key);
        // The exists() test above follows links, so a link whose target is absent counts as
        // missing metadata and arrives here; symlink_status looks at the link itself.
        if (fs::is_symlink(fs::symlink_status(metadataPath, error)))
        {
            Log::Error(fmt::format("LoadSpellIconPacks(): {0} is a symbolic link; no metadata is written through it.",
                                   metadataPath.string()));
            continue;
        }
        CreateEmptyIconSettings(empty, &metadataPath);
    }
}

void SpellIconCollection::LoadModSpellIconPacks()
{
    // The hook is optional; while it is unset, no mod packs are loaded.
    if (!WindowsServices::ModSpellIconPacks)
        return;
    for (const ModSpellIconPackSource& source : WindowsServices::ModSpellIconPacks())
        for (const std::string& name : source.packNames)
        {
            // A key taken by a folder, an earlier mod or earlier in this list stays.
            if (HasPack(name))
                continue;
            // Either callback may be unset, and calling an empty std::function throws, hence the
            // tests. The atlas is asked for by bare name, the metadata as name plus ".json",
            // unlike the ".txt" of folder packs.
            std::shared_ptr<Texture2D> atlas = source.atlas ? source.atlas(name) : nullptr;
            std::optional<std::string> metadata = source.metadata ? source.metadata(name + ".json") : std::nullopt;
            if (!atlas || !metadata)
            {
                Log::Warning(
                    fmt::format("Failed to retrieve assets for icon pack {0} from {1}.", name, source.modTitle));
                continue;
            }
            std::optional<SpellIconPack> pack;
            // Applies the folder packs' limit to text that is already in memory; a longer one
            // leaves pack empty and is refused below.
            if (metadata->size() <= maxMetadataBytes)
                pack = ParseMetadata(*metadata);
            if (TryLoadPackIcons(pack ? &*pack : nullptr, *atlas, nullptr))
                packs.emplace_back(name, std::move(*pack));
        }
}

void SpellIconCollection::LoadClassicSpellIcons()
{
    spellIcons.clear();
    // Readable, so the icons can be cut from its pixels; the atlas itself is dropped afterwards.
    std::shared_ptr<Texture2D> atlas = KorvanmereUI::GetTextureFromImg(spellIconsFile, TextureFormat::ARGB32, false);
    if (!atlas)
    {
        Log::Warning("SpellIconCollection: Could not load spell icons atlas texture. Vessa2 path might not be set yet.");
        return;
    }
    // The icon side follows from the width, so larger images work as well: 320 by 64 gives side 16
    // and 20 * 4 = 80 cells, enough for 69, while 320 by 48 gives 60 and is refused. A width under
    // 20 makes the side 0, and the test then avoids dividing by it.
    const int32_t side = atlas->width() / classicSpellIconsRowCount;
    const int32_t cells = side > 0 ? (atlas->width() / side) * (atlas->height() / side) : 0;
    // All or nothing: too few cells leave the list empty, and no partial set is cut.
    if (cells < classicSpellIconsCount)
    {
        Log::Error(fmt::format("SpellIconCollection: {0} holds {1} icons of {2} pixels, not {3}.", spellIconsFile,
                               cells, side, classicSpellIconsCount));
        return;
    }
    const FilterMode filterMode =
        KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->MaterialReader().MainFilterMode : FilterMode::Point;
    spellIcons = CutIcons(*atlas, side, classicSpellIconsCount, filterMode);
}

void SpellIconCollection::LoadSpellTargetAndElementIcons()
{
    spellTargetIcons.clear();
    spellElementIcons.clear();
    std::shared_ptr<Texture2D> atlas =
        KorvanmereUI::GetTextureFromImg(spellTargetAndElementIconsFile, TextureFormat::ARGB32, false);
    if (!atlas)
    {
        Log::Warning("SpellIconCollection: Could not load spell target and element icons atlas texture.  Vessa2 "
                     "path might not be set yet.");
        return;
    }
    const KMSize source(targetAndElementSourceWidth, targetAndElementSourceHeight);
    // One loop fills both lists because both counts are 5. Each row is 16 high, with a target icon
    // 24 wide and an element icon 16 wide next to it, so k = 2 starts at y = 32 and five rows fill
    // the 40 by 80 source. Row k belongs to flag 1 << k, which is how FlagIndex finds it.
    for (int32_t k = 0; k < spellTargetIconsCount; ++k)
    {
        const float y = 16.0f * static_cast<float>(k);
        if (auto icon = ImageReader::GetSubTexture(atlas, Rect(0, y, 24, 16), source))
            spellTargetIcons.push_back(std::move(icon));
        if (auto icon = ImageReader::GetSubTexture(atlas, Rect(24, y, 16, 16), source))
            spellElementIcons.push_back(std::move(icon));
    }
    Log::Message(fmt::format("Loaded {0} spell target icons and {1} element icons.", spellTargetIcons.size(),
                             spellElementIcons.size()));
}

void SpellIconCollection::LogContents() const
{
    // Two packs give, for example, "Spell icons: 69 classic, 2 packs (a, 10; b, 4)", the number
    // after each key being its icon count.
    std::string list;
    for (const auto& [key, pack] : packs)
        list += fmt::format("{0}{1}, {2}", list.empty() ? "" : "; ", key, pack.iconCount);
    Log::Message(fmt::format("Spell icons: {0} classic, {1} pack{2}{3}", spellIcons.size(), packs.size(),
                             packs.size() == 1 ? "" : "s", list.empty() ? "" : " (" + list + ")"));
}

// ---------------------------------------------------------------- lookups

bool SpellIconCollection::HasPack(std::string_view key) const { return GetPack(key) != nullptr; }

const SpellIconCollection::SpellIconPack* SpellIconCollection::GetPack(std::string_view key) const
{
    // An empty key stands for the classic icons, so it must not match a pack.
    if (key.empty())
        return nullptr;
    for (const auto& [packKey, pack] : packs)
        if (packKey == key)
            return &pack;
    return nullptr;
}

int32_t SpellIconCollection::GetIconCount(std::string_view key) const
{
    const SpellIconPack* pack = GetPack(key);
    return pack ? pack->iconCount : classicSpellIconsCount;
}

std::shared_ptr<Texture2D> SpellIconCollection::GetSpellIcon(const SpellIcon& icon) const
{
    const SpellIconPack* pack = GetPack(icon.key);
    // Just a missing pack falls back to the classic icons. In a pack that exists, a bad index
    // gives null: with 12 icons, 0 to 11 are valid and 12 does not turn into classic icon 12.
    if (!pack)
        return GetSpellIcon(icon.index);
    if (pack->iconCount == 0 || icon.index < 0 || icon.index >= pack->iconCount || !pack->icons)
        return nullptr;
    return (*pack->icons)[static_cast<size_t>(icon.index)].texture;
}

std::shared_ptr<Texture2D> SpellIconCollection::GetSpellIcon(int32_t index) const { return At(spellIcons, index); }

std::shared_ptr<Texture2D> SpellIconCollection::GetSpellTargetIcon(TargetTypes targetType) const
{
    // The enum value is a bit, not a position, so it is converted first: value 8 reads entry 3.
    return At(spellTargetIcons, FlagIndex(static_cast<int32_t>(targetType)));
}

std::shared_ptr<Texture2D> SpellIconCollection::GetSpellElementIcon(ElementTypes elementType) const
{
    return At(spellElementIcons, FlagIndex(static_cast<int32_t>(elementType)));
}

} // namespace km
