/*
 * Hands a spell record's bytes to the shared spell decoder while the record is being opened.
 */
#include "classic_data/savetree/records/SpellRecord.h"

#include "classic_data/tables/KorvanmereSpellReader.h"

namespace km {

SpellRecord::SpellRecord(ByteCursor& reader, int32_t length)
{
    Open(reader, length);
}

bool SpellRecord::Parses() const
{
    return RecordType() == RecordTypes::Spell;
}

SpellRecordData SpellRecord::Parse(std::span<const uint8_t> bytes) const
{
    SpellRecordData data;
    // With no bytes the decoder is not called and the default spell is returned.
    if (!bytes.empty())
        KorvanmereSpellReader::ReadSpellData(bytes, data);
    return data;
}

} // namespace km
