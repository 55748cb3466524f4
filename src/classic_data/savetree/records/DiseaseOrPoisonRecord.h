#pragma once

#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"

#include <cstdint>

namespace km {

// The 47 bytes of a disease's or poison's data: its id, the attributes and
// vitals it damages, the damage range, its time course and the damage done.
struct DiseaseOrPoisonRecordData
{
    static constexpr size_t Length = 47;

    uint8_t ID = 0;
    uint16_t damagesSTR = 0;
    uint16_t damagesINT = 0;
    uint16_t damagesWIL = 0;
    uint16_t damagesAGI = 0;
    uint16_t damagesEND = 0;
    uint16_t damagesPER = 0;
    uint16_t damagesSPD = 0;
    uint16_t damagesLUC = 0;
    uint16_t damagesHEA = 0;
    uint16_t damagesFAT = 0;
    uint16_t damagesSPL = 0;
    uint16_t minDamage = 0;
    uint16_t maxDamage = 0;
    uint16_t daysOfSymptomsLeft = 0;
    uint16_t incubationOver = 0;
    uint16_t totaldamageSTR = 0;
    uint16_t totaldamageINT = 0;
    uint16_t totaldamageWIL = 0;
    uint16_t totaldamageAGI = 0;
    uint16_t totaldamageEND = 0;
    uint16_t totaldamagePER = 0;
    uint16_t totaldamageSPD = 0;
    uint16_t totaldamageLUC = 0;

    bool operator==(const DiseaseOrPoisonRecordData&) const = default;
};

// A disease or poison the classic character carries.
class DiseaseOrPoisonRecord : public ParsedSaveTreeRecord<DiseaseOrPoisonRecordData>
{
public:
    using DiseaseOrPoisonRecordData = km::DiseaseOrPoisonRecordData;

    DiseaseOrPoisonRecord() = default;
    DiseaseOrPoisonRecord(ByteCursor& reader, int32_t length);

protected:
    bool Parses() const override;
    DiseaseOrPoisonRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
