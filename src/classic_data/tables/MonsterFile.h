#pragma once

#include "classic_data/files/BsaFile.h"
#include "classic_data/tables/KMCareer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Reads the monster careers of "MONSTER.BSA": name records "ENEMYnnn.CFG",
// each starting with a 74-byte career record.
class MonsterFile
{
public:
    static constexpr const char* Filename() { return "MONSTER.BSA"; }

    MonsterFile() = default;
    MonsterFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // False unless the path ends with "MONSTER.BSA" (any case) and the
    // archive opens.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    int32_t Count() const { return bsaFile.Count(); }
    std::string GetRecordName(int32_t record) const { return bsaFile.GetRecordName(record); }
    std::optional<std::vector<uint8_t>> GetRecordBytes(int32_t record) const { return bsaFile.GetRecordBytes(record); }

    // The career of monster number `monster`; none when its record is missing.
    std::optional<KMCareer> GetMonsterClass(int32_t monster) const;
    // Sets `career` to an empty career, then to the monster's career when its
    // record "ENEMYnnn.CFG" exists; returns whether it was found. A record
    // shorter than a career throws EndOfStreamError.
    bool LoadMonster(int32_t monster, KMCareer& career) const;

    // "ENEMY005.CFG" for monster 5.
    static std::string RecordNameOf(int32_t monster);

private:
    BsaFile bsaFile;
};

} // namespace km
