#pragma once

#include "classic_data/files/BinaryReader.h"
#include "classic_data/tables/SpellRecordData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace km {

// Reads the classic 89-byte spell records ("SPELLS.STD" and the spell records
// of classic saves) and writes spell records to JSON text and back.
class KorvanmereSpellReader
{
public:
    static constexpr int32_t SPELLRECORDSIZE = 89;
    static constexpr const char* DEFAULT_FILENAME = "SPELLS.STD";

    // Where an empty path to ReadSpellsFile looks: the classic data folder.
    // The content root installs this; while it gives no folder, an empty path
    // finds no file.
    static void SetDataFolderProvider(std::function<std::string()> provider);

    // Every record of a spell file, or none when the file is missing or
    // unreadable. An empty path means "SPELLS.STD" in the classic data folder.
    static std::optional<std::vector<SpellRecordData>> ReadSpellsFile(const std::string& filePath = {});

    // One record at the reader's position. The out record is reset to the
    // defaults first and filled as far as reading got. False for a missing
    // reader, fewer than 89 bytes left, a record with no effect (all three
    // types negative) or a read error.
    static bool ReadSpellData(BinaryReader* reader, SpellRecordData& spellRecord);
    // One record from a byte array (88 bytes or fewer: false).
    static bool ReadSpellData(std::span<const uint8_t> chunk, SpellRecordData& spellRecord);

    // Pretty-printed JSON of one record or of a list of records.
    static std::string SerializeSpell(const SpellRecordData& spell);
    static std::string SerializeSpells(const std::vector<SpellRecordData>& spells);
    // Records back from JSON text; none (with an error logged) for empty or bad text.
    static std::optional<SpellRecordData> DeserializeSpell(const std::string& data);
    static std::optional<std::vector<SpellRecordData>> DeserializeSpells(const std::string& data);
};

} // namespace km
