/*
 * Decodes a fixed 74-byte career record, either from a class file on disk or from a reader already
 * standing inside other data. The file path checks the name, opens the file and then joins the
 * reader path. That path reads the whole record into a local buffer, picks fields by byte offset
 * and builds the career from them.
 */
#include "classic_data/tables/ClassFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

namespace km {

ClassFile::ClassFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool ClassFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    const std::string name = TableHelpers::FileNamePart(filePath);
    // Tested before the file is touched, so a wrong name leaves the previously loaded file and
    // career in place.
    if (!TextCase::StartsWithIgnoreCase(name, "CLASS") || !TextCase::EndsWithIgnoreCase(name, ".CFG"))
        return false;
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;
    std::unique_ptr<BinaryReader> reader = managedFile.GetReader(0);
    if (!reader)
        return false;
    reader->SetPosition(0);
    return Load(*reader);
}

bool ClassFile::Load(BinaryReader& reader)
{
    // The read throws before the assignment when data run out, which is what keeps the old career
    // intact.
    career = KMCareer(ReadCFGData(reader));
    return true;
}

KMCareer::CFGData ClassFile::ReadCFGData(BinaryReader& reader)
{
    uint8_t bytes[RecordLength];
    // Taking all 74 bytes at once leaves the reader just behind the record, whichever fields are
    // decoded below.
    reader.ReadExact(bytes, sizeof bytes);

    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    auto u16 = [&](int offset) { return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)); };

    KMCareer::CFGData cfg;
    cfg.ResistanceFlags = bytes[0];
    cfg.ImmunityFlags = bytes[1];
    cfg.LowToleranceFlags = bytes[2];
    cfg.CriticalWeaknessFlags = bytes[3];
    cfg.AbilityFlagsAndSpellPointsBitfield = u16(4);
    cfg.RapidHealing = bytes[6];
    cfg.Regeneration = bytes[7];
    cfg.Unknown1 = bytes[8];
    cfg.SpellAbsorptionFlags = bytes[9];
    cfg.AttackModifierFlags = bytes[10];
    cfg.ForbiddenMaterialsFlags = u16(11);
    // Stored out of order: bits 16-23, then bits 0-7, then bits 8-15.
    cfg.WeaponArmorShieldsBitfield =
        (static_cast<uint32_t>(bytes[13]) << 16) | (static_cast<uint32_t>(bytes[15]) << 8) | bytes[14];
    cfg.PrimarySkill1 = bytes[16];
    cfg.PrimarySkill2 = bytes[17];
    cfg.PrimarySkill3 = bytes[18];
    cfg.MajorSkill1 = bytes[19];
    cfg.MajorSkill2 = bytes[20];
    cfg.MajorSkill3 = bytes[21];
    cfg.MinorSkill1 = bytes[22];
    cfg.MinorSkill2 = bytes[23];
    cfg.MinorSkill3 = bytes[24];
    cfg.MinorSkill4 = bytes[25];
    cfg.MinorSkill5 = bytes[26];
    cfg.MinorSkill6 = bytes[27];
    cfg.Name = TableHelpers::FixedText(bytes + 28, 16);
    std::copy(bytes + 44, bytes + 52, cfg.Unknown2.begin());
    cfg.HitPointsPerLevel = u16(52);
    // Two 16-bit halves, low half first: halves 0x0000 and 0x0001 give 65536.
    cfg.AdvancementMultiplier = static_cast<uint32_t>(u16(54)) | (static_cast<uint32_t>(u16(56)) << 16);
    // Eight values from byte 58, the last at 72 and 73, which ends the record.
    for (int i = 0; i < 8; ++i)
        cfg.Attributes[i] = u16(58 + 2 * i);
    return cfg;
}

} // namespace km
