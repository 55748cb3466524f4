/*
 * Turns two kinds of data into the look of one billboard: a CSV table that gives the timing for an
 * archive and record, and JSON files that name other flats to show in certain places. The parsers
 * take plain text and touch no members, while the loaders around them find the data and store the
 * results. LoadFlatReplacements has to run before CheckAndUpdateArchiveRecord, which looks up the
 * current flat in flatReplacements, filters the list through Candidates and may overwrite Archive
 * and Record. A portrait stored by that step is read later in OnWindowChange, possibly by a
 * different billboard than the one that stored it.
 */
#include "extensions/animated_people/AnimatedPeopleBillboard.h"

#include "core/app/AppPaths.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/json/JsonText.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace km {
namespace {

// Blank text gives an empty string. The result is a copy, so it may outlive the viewed text.
std::string Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Quotes have no special meaning here, so a comma inside a quoted cell still splits it.
std::vector<std::string> SplitCommas(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(Trim(field));
    // getline reports no empty field after a final comma, so it is added by hand: "182,0," gives
    // three fields, the last one empty. Without this, a row whose last cell is blank would come up
    // one column short.
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// The whole text has to be one number that fits: "", "12a", "+5" and a value beyond 32 bits all
// throw. ParseTiming relies on the throw to give up on a table with broken keys.
int32_t ParseIntOrThrow(const std::string& text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is not an integer");
    return value;
}

// The forgiving counterpart of ParseIntOrThrow: on failure the target keeps the value it had,
// which is how a bad timing cell falls back to its default.
template <typename T>
void ParseInto(const std::string& text, T& value)
{
    try
    {
        size_t used = 0;
        T parsed{};
        if constexpr (std::is_same_v<T, float>)
            parsed = std::stof(text, &used);
        else
            parsed = std::stoi(text, &used);
        // stof and stoi stop quietly at the first character they can't use, so "0.3s" would pass
        // as 0.3 without this test.
        if (used == text.size())
            value = parsed;
    }
    catch (const std::exception&)
    {
    }
}

// Strings and numbers written with a fraction count as absent, so "3" and 3.0 both give the
// fallback.
int32_t IntOf(const nlohmann::json& record, const char* key, int32_t fallback)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<int32_t>() : fallback;
}

} // namespace

// The first matching row wins and later duplicates are not read. The first line is dropped unread,
// so a table without a header would lose its first row.
AnimatedPeopleBillboard::Timing AnimatedPeopleBillboard::ParseTiming(const std::string& csv, int32_t archive,
                                                                    int32_t record)
{
    Timing timing;
    std::stringstream stream(csv);
    std::string line;
    std::getline(stream, line); // the header
    try
    {
        while (std::getline(stream, line))
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (Trim(line).empty())
                continue;
            const std::vector<std::string> fields = SplitCommas(line);
            // Short rows are skipped with a warning and the search goes on; columns after the
            // seventh are ignored.
            if (fields.size() < 7)
            {
                Log::Warning("[QO-AP] Incorrect number of columns in CSV: " + line);
                continue;
            }
            // The record cell is parsed only when the archive matches, so a bad record cell in
            // another archive's row goes unnoticed. A bad archive cell throws and ends the search,
            // even if the wanted row lies further down.
            if (ParseIntOrThrow(fields[0]) != archive || ParseIntOrThrow(fields[1]) != record)
                continue;
            // Cells are read independently of each other: "182,0,fast,1,3,0,2" keeps 0.2 seconds
            // per frame but still takes the delays 1 to 3 and the repeats 0 to 2.
            ParseInto(fields[2], timing.SecondsPerFrame);
            ParseInto(fields[3], timing.DelayMin);
            ParseInto(fields[4], timing.DelayMax);
            ParseInto(fields[5], timing.RepeatMin);
            ParseInto(fields[6], timing.RepeatMax);
            return timing;
        }
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("[QO-AP] Error loading settings from CSV: ") + error.what());
        return Timing();
    }
    return timing;
}

void AnimatedPeopleBillboard::LoadSettingsFromCSV()
{
    // Everything is reset before the lookup, so a missing table leaves the defaults and not the
    // timing of a flat loaded earlier.
    const Timing defaults;
    SecondsPerFrame = defaults.SecondsPerFrame;
    DelayMin = DelayMax = 0.0f;
    RepeatMin = RepeatMax = 0;
    std::shared_ptr<TextAsset> table;
    ModManager* manager = ModManager::Instance();
    if (!manager || !manager->TryGetAsset<TextAsset>(TimingTableName, false, table) || !table)
    {
        Log::Error("[QO-AP] CSV asset not found.");
        return;
    }
    const Timing timing = ParseTiming(table->text(), Archive, Record);
    SecondsPerFrame = timing.SecondsPerFrame;
    DelayMin = timing.DelayMin;
    DelayMax = timing.DelayMax;
    RepeatMin = timing.RepeatMin;
    RepeatMax = timing.RepeatMax;
    Verbose(fmt::format("[QO-AP] Loaded settings from CSV for {0}-{1}: SecondsPerFrame={2}, DelayMin={3}, "
                        "DelayMax={4}, RepeatMin={5}, RepeatMax={6}",
                        Archive, Record, SecondsPerFrame, DelayMin, DelayMax, RepeatMin, RepeatMax));
}

// Entries that are not objects are skipped, and missing or wrongly typed keys take their defaults,
// so one bad entry does not cost the rest of the file. An empty list gives an empty vector, which
// callers can tell from nullopt.
std::optional<std::vector<AnimatedPeopleBillboard::FlatReplacementRecord>>
AnimatedPeopleBillboard::ParseReplacementFile(const std::string& text)
{
    const nlohmann::json document = JsonText::ParseValue<nlohmann::json>(text, false);
    // Text that is not JSON, or JSON that is not a list, is no replacement file.
    if (document.is_discarded() || !document.is_array())
        return std::nullopt;
    std::vector<FlatReplacementRecord> records;
    for (const nlohmann::json& entry : document)
    {
        if (!entry.is_object())
            continue;
        FlatReplacementRecord record;
        // Elements that are not integers are dropped. If none remain, Candidates will not match
        // the record in any region.
        if (const auto regions = entry.find("Regions"); regions != entry.end() && regions->is_array())
            for (const nlohmann::json& region : *regions)
                if (region.is_number_integer())
                    record.Regions.push_back(region.get<int32_t>());
        record.FactionId = IntOf(entry, "FactionId", -1);
        record.BuildingType = IntOf(entry, "BuildingType", -1);
        // With both bounds left out the range is 0 to 0, so Candidates accepts the record only
        // where the building quality is exactly 0.
        record.QualityMin = IntOf(entry, "QualityMin", 0);
        record.QualityMax = IntOf(entry, "QualityMax", 0);
        record.TextureArchive = IntOf(entry, "TextureArchive", 0);
        record.TextureRecord = IntOf(entry, "TextureRecord", 0);
        record.ReplaceTextureArchive = IntOf(entry, "ReplaceTextureArchive", -1);
        record.ReplaceTextureRecord = IntOf(entry, "ReplaceTextureRecord", -1);
        if (const auto name = entry.find("FlatTextureName"); name != entry.end() && name->is_string())
            record.FlatTextureName = name->get<std::string>();
        if (const auto exact = entry.find("UseExactDimensions"); exact != entry.end() && exact->is_boolean())
            record.UseExactDimensions = exact->get<bool>();
        record.FlatPortrait = IntOf(entry, "FlatPortrait", -1);
        records.push_back(std::move(record));
    }
    return records;
}

// Adds to flatReplacements without clearing it, so a second call on the same billboard would enter
// each record again.
void AnimatedPeopleBillboard::LoadFlatReplacements()
{
    Verbose("[QO-AP] Loading flat replacements.");
    const std::filesystem::path folder = AppPaths::StreamingAssetsPath() / ReplacementFolderName;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        Log::Warning("[QO-AP] Replacement directory not found: " + folder.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    // Directory iteration has no guaranteed order; sorting keeps the order of records within each
    // list the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files)
    {
        Verbose("[QO-AP] Reading replacement file: " + path.string());
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::optional<std::vector<FlatReplacementRecord>> records = ParseReplacementFile(text);
        if (!records)
        {
            Verbose("[QO-AP] Failed to parse replacement file: " + path.string());
            continue;
        }
        for (const FlatReplacementRecord& record : *records)
        {
            // Packs both numbers into one key, which CheckAndUpdateArchiveRecord must build the
            // same way: archive 182, record 3 gives 182 * 65536 + 3 = 11927555.
            const uint32_t key = static_cast<uint32_t>(record.TextureArchive) * 65536u +
                                 static_cast<uint32_t>(record.TextureRecord);
            // The list is created before the record is checked, so a flat with nothing but
            // rejected records still has an entry, though an empty one.
            std::vector<FlatReplacement>& list = flatReplacements[key];
            if (record.ReplaceTextureArchive < 0 || record.ReplaceTextureRecord < 0)
                continue;
            Verbose(fmt::format("[QO-AP] Adding valid vanilla flat replacement: {0}-{1}", record.ReplaceTextureArchive,
                                record.ReplaceTextureRecord));
            list.push_back(FlatReplacement{record});
        }
    }
}

// The pointers refer to elements of the given list, which must outlive them and not grow while
// they are in use.
std::vector<const AnimatedPeopleBillboard::FlatReplacement*> AnimatedPeopleBillboard::Candidates(
    const std::vector<FlatReplacement>& list, const Whereabouts& where)
{
    std::vector<const FlatReplacement*> candidates;
    for (const FlatReplacement& replacement : list)
    {
        // A region of -1 works as a wildcard only in first place; elsewhere it is compared like
        // any other number. With Regions {17, 20}, a player in region 20 fits and one in region 5
        // does not.
        const FlatReplacementRecord& r = replacement.Record;
        // An empty region list names no region.
        const bool region = !r.Regions.empty() &&
                            (r.Regions.front() == -1 ||
                             std::find(r.Regions.begin(), r.Regions.end(), where.regionIndex) != r.Regions.end());
        const bool faction = r.FactionId == -1 || r.FactionId == where.buildingFaction;
        const bool type = r.BuildingType == -1 || r.BuildingType == where.buildingType;
        // Both ends are inclusive.
        const bool quality = where.buildingQuality >= r.QualityMin && where.buildingQuality <= r.QualityMax;
        if (region && faction && type && quality)
            candidates.push_back(&replacement);
    }
    return candidates;
}

void AnimatedPeopleBillboard::CheckAndUpdateArchiveRecord()
{
    Verbose("[QO-AP] Checking and updating archive/record.");
    const uint32_t key = static_cast<uint32_t>(Archive) * 65536u + static_cast<uint32_t>(Record);
    const auto found = flatReplacements.find(key);
    if (found == flatReplacements.end())
    {
        Verbose(fmt::format("[QO-AP] No replacement available for archive {0}, record {1}.", Archive, Record));
        return;
    }
    // Sources that are unavailable leave the initial values. Without a GPS the region stays -1,
    // which only records listing -1 can match.
    Whereabouts where;
    if (CurrentWhereabouts)
        where = CurrentWhereabouts();
    else
    {
        if (const PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr)
            where.regionIndex = gps->CurrentRegionIndex();
        if (const PlayerEnterExit* enterExit = PlayerEnterExit::Current())
        {
            const DiscoveredBuilding building = enterExit->BuildingDiscoveryData();
            where.buildingFaction = building.factionID;
            where.buildingType = static_cast<int32_t>(building.buildingType);
            where.buildingQuality = building.quality;
        }
    }
    const std::vector<const FlatReplacement*> candidates = Candidates(found->second, where);
    if (candidates.empty())
    {
        Verbose("[QO-AP] No valid candidates found for replacement.");
        return;
    }
    // A single candidate is taken without a draw, so it uses up no random number.
    const FlatReplacement* chosen =
        candidates.size() == 1 ? candidates[0]
                               : candidates[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(candidates.size())))];
    const FlatReplacementRecord& r = chosen->Record;
    Verbose(fmt::format("[QO-AP] Replacing archive {0}, record {1} with archive {2}, record {3}.", Archive, Record,
                        r.ReplaceTextureArchive, r.ReplaceTextureRecord));
    // The log line above needs the old numbers, so they are overwritten only now.
    Archive = r.ReplaceTextureArchive;
    Record = r.ReplaceTextureRecord;
    SetMaterial(Archive, Record, 0);
    // A negative portrait leaves the custom portrait fields as they were.
    if (r.FlatPortrait >= 0)
    {
        HasCustomPortrait = true;
        CustomPortraitRecord = r.FlatPortrait;
    }
}

void AnimatedPeopleBillboard::OnWindowChange()
{
    IUserInterfaceManager* manager = KorvanmereUI::UIManager();
    auto* talk = manager ? dynamic_cast<KorvanmereTalkWindow*>(manager->TopWindow()) : nullptr;
    TalkManager* talkManager = TalkManager::HasInstance() ? TalkManager::Instance() : nullptr;
    StaticNPC* npc = talkManager ? talkManager->GetStaticNPC() : nullptr;
    if (!talk || !npc || RnRFlag)
        return;
    // The portrait comes from the billboard of the person being talked to, which need not be this
    // one.
    const AnimatedPeopleBillboard* other = npc->sceneObject().GetComponent<AnimatedPeopleBillboard>();
    if (!other || !other->HasCustomPortrait)
        return;
    FactionFile::FactionData faction;
    PlayerEntity* player = PlayerEntity::Current();
    const bool known = player && player->FactionData().GetFactionData(npc->Data().factionID, faction);
    Verbose(fmt::format("[QO-AP] Setting custom portrait: {0}", other->CustomPortraitRecord));
    // Only the face archive depends on the faction: type 4 with face 60 uses the special faces,
    // with face 61 the common ones. The record number is the replacement's own in both cases.
    const bool special = known && faction.type == 4 && faction.face < 61;
    talk->SetNPCPortrait(special ? KorvanmereTalkWindow::FacePortraitArchive::SpecialFaces
                                 : KorvanmereTalkWindow::FacePortraitArchive::CommonFaces,
                         other->CustomPortraitRecord);
}

} // namespace km
