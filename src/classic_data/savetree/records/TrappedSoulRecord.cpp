/*
 * Stores a trapped soul's data as raw bytes, copied when the record is opened.
 */
#include "classic_data/savetree/records/TrappedSoulRecord.h"

namespace km {

TrappedSoulRecord::TrappedSoulRecord(ByteCursor& reader, int32_t length)
{
    Open(reader, length);
}

bool TrappedSoulRecord::Parses() const
{
    // Parsing a short record would throw, so the failed check must come before it.
    return RecordType() == RecordTypes::TrappedSoul && !IsFailedRecord();
}

TrappedSoulRecordData TrappedSoulRecord::Parse(std::span<const uint8_t> bytes) const
{
    return {std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

} // namespace km
