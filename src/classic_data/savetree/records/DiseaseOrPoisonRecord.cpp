/*
 * Decodes a disease or poison record as one id byte followed by 16-bit values, all during
 * construction, because `Open` calls the overrides below.
 */
#include "classic_data/savetree/records/DiseaseOrPoisonRecord.h"

#include "classic_data/files/ByteCursor.h"

namespace km {

DiseaseOrPoisonRecord::DiseaseOrPoisonRecord(ByteCursor& reader, int32_t length)
{
    Open(reader, length);
}

bool DiseaseOrPoisonRecord::Parses() const
{
    return RecordType() == RecordTypes::DiseaseOrPoison;
}

DiseaseOrPoisonRecordData DiseaseOrPoisonRecord::Parse(std::span<const uint8_t> bytes) const
{
    ByteCursor cursor(bytes);
    DiseaseOrPoisonRecordData data;
    data.ID = cursor.U8();
    // The list follows the stored order, not a grouping of convenience: each pass takes the next
    // two bytes, so moving an entry shifts every value after it. One id byte plus 23 fields of two
    // bytes gives the 47 of `Length`.
    for (uint16_t* field :
         {&data.damagesSTR, &data.damagesINT, &data.damagesWIL, &data.damagesAGI, &data.damagesEND,
          &data.damagesPER, &data.damagesSPD, &data.damagesLUC, &data.damagesHEA, &data.damagesFAT,
          &data.damagesSPL, &data.minDamage, &data.maxDamage, &data.daysOfSymptomsLeft, &data.incubationOver,
          &data.totaldamageSTR, &data.totaldamageINT, &data.totaldamageWIL, &data.totaldamageAGI,
          &data.totaldamageEND, &data.totaldamagePER, &data.totaldamageSPD, &data.totaldamageLUC})
        *field = cursor.U16();
    return data;
}

} // namespace km
