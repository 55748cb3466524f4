#pragma once

#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"
#include "classic_data/tables/SpellRecordData.h"

namespace km {

// A spell of the classic character's spellbook: one classic 89-byte spell
// record in the record data.
class SpellRecord : public ParsedSaveTreeRecord<SpellRecordData>
{
public:
    using SpellRecordData = km::SpellRecordData;
    using EffectRecordData = km::EffectRecordData;

    SpellRecord() = default;
    SpellRecord(ByteCursor& reader, int32_t length);

protected:
    bool Parses() const override;
    // The spell decoder's reading; its defaults for 88 bytes or fewer.
    SpellRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
