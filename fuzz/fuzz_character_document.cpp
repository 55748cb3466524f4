// Arbitrary bytes as the data of a classic character record, converted to a
// character document; the first byte picks the lycanthropy to strip. The
// conversion leaves the parsed record unchanged.
#include "classic_data/files/ByteCursor.h"
#include "classic_data/savetree/records/CharacterRecord.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    if (size == 0)
        return 0;
    const auto strip = static_cast<km::LycanthropyTypes>(data[0] % 3);
    // Type byte, a zero root, then the fuzzed data.
    std::vector<uint8_t> record(km::RecordRoot::Length, 0);
    record[0] = static_cast<uint8_t>(km::RecordTypes::Character);
    record.insert(record.end(), data + 1, data + size);
    km::ByteCursor cursor(record.data(), record.size());
    try
    {
        km::CharacterRecord character(cursor, static_cast<int32_t>(record.size()));
        const auto before = character.ParsedData().currentStats;
        const km::ClassicCharacterDocument first = character.ToCharacterDocument(strip);
        const km::ClassicCharacterDocument second = character.ToCharacterDocument(strip);
        if (character.ParsedData().currentStats != before || first.workingStats != second.workingStats ||
            first.workingSkills != second.workingSkills)
            __builtin_trap();
    }
    catch (const std::runtime_error&)
    {
        if (size - 1 >= km::CharacterRecordData::Length)
            __builtin_trap();
    }
    return 0;
}
