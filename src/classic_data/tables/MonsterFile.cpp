/*
 * Finds a monster's career by building its record name, looking that name up in the BSA archive
 * and handing the record's reader to ClassFile for parsing. LoadMonster does the lookup, and
 * GetMonsterClass only turns its bool result into an optional.
 */
#include "classic_data/tables/MonsterFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/ClassFile.h"
#include "classic_data/tables/TableHelpers.h"

#include <fmt/format.h>

namespace km {

MonsterFile::MonsterFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool MonsterFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename()))
        return false;
    return bsaFile.Load(filePath, usage, readOnly, nullptr);
}

// Negating in 64 bits keeps the lowest int32_t from overflowing. Monster -5 gives "ENEMY-005.CFG",
// and 1000 gives "ENEMY1000.CFG".
std::string MonsterFile::RecordNameOf(int32_t monster)
{
    // Three digits at least, with the sign in front of them.
    if (monster < 0)
        return fmt::format("ENEMY-{:03}.CFG", -static_cast<int64_t>(monster));
    return fmt::format("ENEMY{:03}.CFG", monster);
}

std::optional<KMCareer> MonsterFile::GetMonsterClass(int32_t monster) const
{
    KMCareer career;
    if (!LoadMonster(monster, career))
        return std::nullopt;
    return career;
}

bool MonsterFile::LoadMonster(int32_t monster, KMCareer& career) const
{
    career = KMCareer();
    const int32_t record = bsaFile.GetRecordIndex(RecordNameOf(monster));
    if (record < 0)
        return false;
    std::unique_ptr<FileProxy> proxy = bsaFile.GetRecordProxy(record);
    if (!proxy)
        return false;
    std::unique_ptr<BinaryReader> reader = proxy->GetReader();
    if (!reader)
        return false;
    ClassFile classFile;
    classFile.Load(*reader);
    // Assigned only after the parse has finished, so an exception from Load leaves the caller with
    // the empty career set at the top.
    career = classFile.Career();
    return true;
}

} // namespace km
