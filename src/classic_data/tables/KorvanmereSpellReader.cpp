/*
 * Reads fixed-size spell records from a file, an open reader or a byte block, and converts spells
 * to and from JSON. File and block reading both end in the same reader-based function, which
 * consumes one record in strict field order. The file loop relies on it to advance exactly one
 * record on success and repositions the reader itself after a failure. Exceptions during reading
 * and JSON parsing are caught and logged, and callers see false, an empty optional or a shorter
 * list. The one piece of shared state is the data folder provider, which must be installed before
 * an empty path can be resolved.
 */
#include "classic_data/tables/KorvanmereSpellReader.h"

#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/tables/SpellRecordJson.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"

#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// A function-local static is constructed on first use, so the setter works even during the
// start-up of other static objects. Returning a reference lets the setter replace the stored
// function, which is empty until then.
std::function<std::string()>& DataFolderProvider()
{
    static std::function<std::string()> provider;
    return provider;
}

// The content root's tagged message log line.
void LogMessage(const std::string& message)
{
    Log::Message(fmt::format("KMKIT {0}: {1}", "1.9.2", message));
}

// Reads three unsigned bytes for each effect in turn. The record stores all durations first and
// then all chances, so the member pointers let one loop serve both groups.
void ReadEffectBytes(BinaryReader& reader, SpellRecordData& spell, int32_t EffectRecordData::*first,
                     int32_t EffectRecordData::*second, int32_t EffectRecordData::*third)
{
    for (EffectRecordData& effect : spell.effects)
    {
        effect.*first = reader.ReadByte();
        effect.*second = reader.ReadByte();
        effect.*third = reader.ReadByte();
    }
}

// Yields no value for empty text, JSON null, or anything that throws while parsing or converting.
// Null is the one case that returns without logging here.
template <typename T>
std::optional<T> Deserialize(const std::string& data)
{
    if (data.empty())
    {
        Log::Error("nothing to deserialize");
        return std::nullopt;
    }
    try
    {
        const Json json = JsonText::ParseValue<Json>(data);
        if (json.is_null())
            return std::nullopt;
        return json.get<T>();
    }
    catch (const std::exception& e)
    {
        Log::Error(e.what());
        return std::nullopt;
    }
}

} // namespace

void KorvanmereSpellReader::SetDataFolderProvider(std::function<std::string()> provider)
{
    DataFolderProvider() = std::move(provider);
}

std::optional<std::vector<SpellRecordData>> KorvanmereSpellReader::ReadSpellsFile(const std::string& filePath)
{
    std::string path = filePath;
    // The provider is tested before the call because calling an empty std::function throws. An
    // empty folder leaves the path empty, which the next check reports as not found.
    if (path.empty())
    {
        // The standard spells of the classic data folder. Without a folder
        // there is none to read (the working folder is not the data folder).
        const std::string folder = DataFolderProvider() ? DataFolderProvider()() : std::string();
        if (!folder.empty())
            path = (std::filesystem::path(folder) / DEFAULT_FILENAME).string();
    }

    // With an error_code, is_regular_file reports a file system error as false instead of
    // throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(CaseFreeNames::Resolve(path), ec))
    {
        Log::Error(fmt::format("{0} file not found", DEFAULT_FILENAME));
        return std::nullopt;
    }

    FileProxy file;
    if (!file.Load(path, FileUsage::UseMemory, true))
    {
        Log::Error(fmt::format("Failed to load {0} file\n{1}", DEFAULT_FILENAME, file.LastExceptionMessage()));
        return std::nullopt;
    }

    std::vector<SpellRecordData> spells;
    spells.reserve(100);
    try
    {
        std::unique_ptr<BinaryReader> reader = file.GetReader();
        // A tail shorter than one record ends the loop and is ignored.
        while (reader->Length() - reader->Position() >= SPELLRECORDSIZE)
        {
            const int64_t start = reader->Position();
            SpellRecordData spell;
            if (ReadSpellData(reader.get(), spell))
            {
                spells.push_back(std::move(spell));
            }
            else
            {
                Log::Error(fmt::format("Failed to read spell at: {0}", reader->Position()));
                // A failed read can stop inside the record: one without effects is left after 6
                // bytes. Jumping to start + 89 keeps later records aligned and guarantees that the
                // loop moves on.
                reader->SetPosition(start + SPELLRECORDSIZE);
            }
        }
    }
    catch (const std::exception& e)
    {
        // The records read before the exception are still returned, so a value in the result does
        // not prove that the whole file was read.
        Log::Error(fmt::format("error while reading {0} : {1}", path, e.what()));
    }
    file.Close();
    return spells;
}

// The reads and skips add up to the record size: 6 bytes of effect types, 8 of general data, 9 of
// durations, 9 of chances, 15 of magnitudes, 25 of name, 2 for icon and index, and 15 skipped.
// Changing one width shifts every later field.
bool KorvanmereSpellReader::ReadSpellData(BinaryReader* reader, SpellRecordData& spellRecord)
{
    spellRecord = SpellRecordData{};
    if (reader == nullptr)
    {
        LogMessage("Spell Chunk Array was null");
        return false;
    }
    try
    {
        if (reader->Length() - reader->Position() < SPELLRECORDSIZE)
            return false;

        bool anyEffect = false;
        for (EffectRecordData& effect : spellRecord.effects)
        {
            // Read as signed, so a stored 0xFF becomes -1 and counts as an unused slot, while type
            // 0 is a real effect.
            effect.type = reader->ReadSByte();
            effect.subType = reader->ReadSByte();
            anyEffect = anyEffect || effect.type >= 0;
        }
        if (!anyEffect)
            return false;

        spellRecord.element = reader->ReadByte();
        spellRecord.rangeType = reader->ReadByte();
        spellRecord.cost = reader->ReadUInt16();
        reader->Skip(4);
        ReadEffectBytes(*reader, spellRecord, &EffectRecordData::durationBase, &EffectRecordData::durationMod,
                        &EffectRecordData::durationPerLevel);
        ReadEffectBytes(*reader, spellRecord, &EffectRecordData::chanceBase, &EffectRecordData::chanceMod,
                        &EffectRecordData::chancePerLevel);
        for (EffectRecordData& effect : spellRecord.effects)
        {
            effect.magnitudeBaseLow = reader->ReadByte();
            effect.magnitudeBaseHigh = reader->ReadByte();
            effect.magnitudeLevelBase = reader->ReadByte();
            effect.magnitudeLevelHigh = reader->ReadByte();
            effect.magnitudePerLevel = reader->ReadByte();
        }
        spellRecord.spellName = FileProxy::ReadCStringSkip(*reader, 0, 25);
        spellRecord.icon = reader->ReadByte();
        spellRecord.index = reader->ReadByte();
        // Moves past the rest of the record, so that the next read starts on a record boundary.
        reader->Skip(15);
        return true;
    }
    catch (const std::exception& e)
    {
        LogMessage(e.what());
        return false;
    }
}

// Works on its own copy of the bytes, and anything beyond the first record is ignored. The output
// is reset before the size check, so a false result leaves no values from an earlier spell.
bool KorvanmereSpellReader::ReadSpellData(std::span<const uint8_t> chunk, SpellRecordData& spellRecord)
{
    spellRecord = SpellRecordData{};
    if (chunk.size() < static_cast<size_t>(SPELLRECORDSIZE))
        return false;
    try
    {
        FileProxy proxy(std::vector<uint8_t>(chunk.begin(), chunk.end()), DEFAULT_FILENAME);
        std::unique_ptr<BinaryReader> reader = proxy.GetReader();
        return ReadSpellData(reader.get(), spellRecord);
    }
    catch (const std::exception& e)
    {
        Log::Error(e.what());
        return false;
    }
}

// The replace handler writes U+FFFD for invalid UTF-8 where the default would throw; such a name
// does not come back unchanged.
std::string KorvanmereSpellReader::SerializeSpell(const SpellRecordData& spell)
{
    return Json(spell).dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string KorvanmereSpellReader::SerializeSpells(const std::vector<SpellRecordData>& spells)
{
    return Json(spells).dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<SpellRecordData> KorvanmereSpellReader::DeserializeSpell(const std::string& data)
{
    return Deserialize<SpellRecordData>(data);
}

// All or nothing: one element whose conversion throws loses the whole list. An empty JSON array
// gives an empty list, not a missing value.
std::optional<std::vector<SpellRecordData>> KorvanmereSpellReader::DeserializeSpells(const std::string& data)
{
    return Deserialize<std::vector<SpellRecordData>>(data);
}

} // namespace km
