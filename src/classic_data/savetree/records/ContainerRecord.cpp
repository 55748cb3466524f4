/*
 * Keeps a container's data as a raw byte copy; the constructor's `Open` calls back into the type
 * test and copy below.
 */
#include "classic_data/savetree/records/ContainerRecord.h"

namespace km {

ContainerRecord::ContainerRecord(ByteCursor& reader, int32_t length)
{
    Open(reader, length);
}

bool ContainerRecord::Parses() const
{
    return RecordType() == RecordTypes::Container;
}

ContainerRecordData ContainerRecord::Parse(std::span<const uint8_t> bytes) const
{
    return {std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

} // namespace km
