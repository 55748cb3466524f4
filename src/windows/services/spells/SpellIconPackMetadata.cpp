// The icon packs' metadata record and the cutting of their atlases.

#include "windows/services/spells/SpellIconCollection.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// A row's position doubles as the number a record may use for that mode, so ReadFilterMode takes 1
// as Bilinear. Reordering the rows would change what numeric records mean, while records written
// by name would read as before.
constexpr std::array<std::pair<FilterMode, std::string_view>, 3> filterModeNames{{
    {FilterMode::Point, "Point"},
    {FilterMode::Bilinear, "Bilinear"},
    {FilterMode::Trilinear, "Trilinear"},
}};

// Thrown inside the reader for anything that is not the record.
struct NotTheRecord
{
};

// Turns a failed check into NotTheRecord, which ParseMetadata catches and answers with nullopt.
// The readers can so refuse from deep inside nested data without handing an error back through
// each level.
void Require(bool condition)
{
    if (!condition)
        throw NotTheRecord{};
}

// A JSON reader that knows types would act on such a member: it is refused
// wherever it stands.
void RefuseTypeMembers(const Json& value)
{
    // Objects and arrays are walked recursively and scalars end the walk. Members the reader
    // otherwise ignores are covered too, so a "$type" nested in an unknown member still refuses
    // the whole record.
    if (value.is_object())
    {
        for (const auto& [name, member] : value.items())
        {
            Require(name != "$type");
            RefuseTypeMembers(member);
        }
    }
    else if (value.is_array())
    {
        for (const Json& element : value)
            RefuseTypeMembers(element);
    }
}

int32_t ReadInt(const Json& object, const char* name)
{
    // A missing or null member reads as 0, so callers cannot tell it from a stored 0. A number
    // written as 3.0 is refused, because the JSON library parses it as a float.
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return 0;
    Require(it->is_number_integer());
    const int64_t value = it->get<int64_t>();
    // The range is checked in 64 bits before the cast, so 3000000000 is refused instead of being
    // narrowed to a negative number.
    Require(value >= INT32_MIN && value <= INT32_MAX);
    return static_cast<int32_t>(value);
}

std::string ReadString(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return {};
    Require(it->is_string());
    return it->get<std::string>();
}

FilterMode ReadFilterMode(const Json& object)
{
    // The mode may come as a number or as an exact, case-sensitive name: 2 and "Trilinear" mean
    // the same, while 3 and "trilinear" are refused. A missing or null member gives Point, whereas
    // EmptyMetadata starts a new record at Bilinear.
    const auto it = object.find("filterMode");
    if (it == object.end() || it->is_null())
        return FilterMode::Point;
    if (it->is_number_integer())
    {
        const int64_t value = it->get<int64_t>();
        Require(value >= 0 && value < static_cast<int64_t>(filterModeNames.size()));
        return filterModeNames[static_cast<size_t>(value)].first;
    }
    Require(it->is_string());
    const std::string name = it->get<std::string>();
    for (const auto& [mode, modeName] : filterModeNames)
        if (name == modeName)
            return mode;
    throw NotTheRecord{};
}

std::string_view NameOf(FilterMode mode)
{
    for (const auto& [value, name] : filterModeNames)
        if (value == mode)
            return name;
    // Reached only for a value outside the table; the text returned is still one that
    // ReadFilterMode accepts.
    return "Point";
}

std::string PathOrUnknown(const std::filesystem::path* path) { return path ? path->string() : "<unknown>"; }

void LogInvalid(const std::string& name)
{
    Log::Error(fmt::format("Failed to import icon pack {0} because metadata is missing or invalid.", name));
}

} // namespace

std::optional<SpellIconCollection::SpellIconPack> SpellIconCollection::ParseMetadata(std::string_view text)
{
    const Json json = JsonText::ParseValue<Json>(text, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    try
    {
        RefuseTypeMembers(json);
        SpellIconPack pack;
        pack.displayName = ReadString(json, "displayName");
        pack.rowCount = ReadInt(json, "rowCount");
        pack.iconCount = ReadInt(json, "iconCount");
        pack.filterMode = ReadFilterMode(json);
        // The counts must be read and checked before the icons, because the loop below compares
        // positions with iconCount. Zero passes, since the record made by EmptyMetadata may not
        // have its counts filled in yet.
        Require(pack.rowCount >= 0 && pack.iconCount >= 0);
        const auto icons = json.find("icons");
        if (icons != json.end() && !icons->is_null())
        {
            Require(icons->is_array());
            std::vector<SpellIconSettings> list;
            for (const Json& entry : *icons)
            {
                // A missing entry counts only among the icons that are cut.
                if (entry.is_null())
                {
                    // The list's size is the position of this entry. With an iconCount of 2, a
                    // null at position 2 becomes a default entry, while a null at position 1
                    // refuses the whole record.
                    Require(static_cast<int32_t>(list.size()) >= pack.iconCount);
                    list.emplace_back();
                    continue;
                }
                Require(entry.is_object());
                SpellIconSettings settings;
                settings.index = ReadInt(entry, "index");
                const auto effects = entry.find("suggestedEffects");
                if (effects != entry.end() && !effects->is_null())
                {
                    Require(effects->is_array());
                    std::vector<std::string> keys;
                    for (const Json& key : *effects)
                    {
                        Require(key.is_string());
                        keys.push_back(key.get<std::string>());
                    }
                    // Set only when the member is an array, so an entry without effects stays
                    // distinct from one with an empty list; WriteMetadata writes the first back as
                    // null and the second as [].
                    settings.suggestedEffects = std::move(keys);
                }
                list.push_back(std::move(settings));
            }
            // Too few entries is a fault of the pack, refused by its name when the icons are cut.
            pack.icons = std::move(list);
        }
        return pack;
    }
    catch (const NotTheRecord&)
    {
        return std::nullopt;
    }
}

std::string SpellIconCollection::WriteMetadata(const SpellIconPack& pack)
{
    // The ordered JSON type keeps insertion order, so the order of these assignments is the order
    // in the written text. Textures are left out; TryLoadPackIcons fills them from the atlas.
    Json json;
    json["displayName"] = pack.displayName;
    json["rowCount"] = pack.rowCount;
    json["iconCount"] = pack.iconCount;
    json["filterMode"] = NameOf(pack.filterMode);
    if (!pack.icons)
    {
        json["icons"] = nullptr;
    }
    else
    {
        Json icons = Json::array();
        for (const SpellIconSettings& settings : *pack.icons)
        {
            Json entry;
            entry["index"] = settings.index;
            entry["suggestedEffects"] = settings.suggestedEffects ? Json(*settings.suggestedEffects) : Json(nullptr);
            icons.push_back(std::move(entry));
        }
        json["icons"] = std::move(icons);
    }
    return json.dump(2) + "\n";
}

SpellIconCollection::SpellIconPack SpellIconCollection::EmptyMetadata(const std::string& displayName)
{
    SpellIconPack pack;
    pack.displayName = displayName;
    pack.filterMode = FilterMode::Bilinear;
    return pack;
}

bool SpellIconCollection::CreateEmptyIconSettings(SpellIconPack& pack, const std::filesystem::path* path)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into an enormous
    // size.
    std::vector<SpellIconSettings> icons(static_cast<size_t>(std::max(pack.iconCount, 0)));
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i].index = static_cast<int32_t>(i);
    // The empty record keeps its null icons until someone fills in the counts.
    if (pack.iconCount > 0)
        pack.icons = std::move(icons);
    // Without a path the change stays in memory. The pack already holds its new icons at this
    // point, so a failed write below returns false but does not take them back.
    if (!path)
        return true;
    const std::string text = WriteMetadata(pack);
    std::error_code error;
    // The error code is not examined: if the directory could not be made, the write below is what
    // reports the failure.
    std::filesystem::create_directories(path->parent_path(), error);
    std::string message;
    if (!AtomicFile::TryWrite(*path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), message))
    {
        Log::Error(fmt::format("SpellIconCollection: could not write {0}: {1}", path->string(), message));
        return false;
    }
    return true;
}

bool SpellIconCollection::TryLoadPackIcons(SpellIconPack* pack, const Texture2D& atlas,
                                           const std::filesystem::path* path)
{
    if (!pack)
    {
        LogInvalid(PathOrUnknown(path));
        return false;
    }
    // These checks come first because rowCount is the divisor below, and because each cut texture
    // needs a settings entry to go into.
    if (pack->rowCount <= 0 || pack->iconCount <= 0 || !pack->icons ||
        static_cast<int32_t>(pack->icons->size()) < pack->iconCount)
    {
        LogInvalid(pack->displayName);
        return false;
    }
    // rowCount is the number of icons in one row: a 320 wide atlas with 10 per row gives a side of
    // 32. An atlas narrower than rowCount gives 0, which must be tested before the remainders.
    // With a width of 100 and 3 per row the side is 33, and the remainder of 1 refuses the atlas.
    const int32_t side = atlas.width() / pack->rowCount;
    if (side == 0 || atlas.width() % side != 0 || atlas.height() % side != 0)
    {
        Log::Error(fmt::format("Failed to extract icons from {0} because atlas size is not multiple of icons size.",
                               pack->displayName));
        return false;
    }
    // A 320 by 64 atlas with a side of 32 has 10 * 2 = 20 cells, so an iconCount of 21 is refused
    // here and CutIcons never reads below the atlas.
    if ((atlas.width() / side) * (atlas.height() / side) < pack->iconCount)
    {
        LogInvalid(pack->displayName);
        return false;
    }
    std::vector<std::shared_ptr<Texture2D>> icons = CutIcons(atlas, side, pack->iconCount, pack->filterMode);
    // Textures are handed over only after every check has passed, so a refused pack keeps its
    // entries unchanged. Entries beyond iconCount get no texture.
    for (size_t i = 0; i < icons.size(); ++i)
        (*pack->icons)[i].texture = std::move(icons[i]);
    return true;
}

std::vector<std::shared_ptr<Texture2D>> SpellIconCollection::CutIcons(const Texture2D& atlas, int32_t side,
                                                                      int32_t count, FilterMode filterMode)
{
    std::vector<std::shared_ptr<Texture2D>> icons;
    // Only the side is checked here. The caller must make sure that count is not negative and that
    // count cells fit in the atlas, as TryLoadPackIcons does.
    if (side <= 0)
        return icons;
    const int32_t columns = atlas.width() / side;
    const std::vector<Color32>& pixels = atlas.GetPixels32();
    icons.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        // Cells run left to right from the top-left; the pixels run bottom row first.
        const int32_t left = (i % columns) * side;
        // In a 320 by 64 atlas with a side of 32, icon 13 is column 3 of the second row: left is
        // 96 and bottom is 64 - 2 * 32 = 0, the lowest pixel row.
        const int32_t bottom = atlas.height() - (i / columns + 1) * side;
        std::vector<Color32> cell(static_cast<size_t>(side) * static_cast<size_t>(side));
        for (int32_t y = 0; y < side; ++y)
        {
            const auto from = pixels.begin() + static_cast<ptrdiff_t>(bottom + y) * atlas.width() + left;
            std::copy(from, from + side, cell.begin() + static_cast<ptrdiff_t>(y) * side);
        }
        auto icon = std::make_shared<Texture2D>(side, side, atlas.format(), false);
        // The cell keeps the atlas's bottom-first row order, so it can be passed on without
        // flipping.
        icon->SetPixels32(std::move(cell));
        icon->SetFilterMode(filterMode);
        icon->Upload(false, false);
        icons.push_back(std::move(icon));
    }
    return icons;
}

} // namespace km
