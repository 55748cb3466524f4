/*
 * Holds one record's raw bytes and decodes the type and root from them. Open fills this state, and
 * the data methods then work on the stored bytes past the root, so a change made through
 * SetRecordData stays in memory. A record too short for its root is flagged as failed, and the
 * data methods throw for it.
 */
#include "classic_data/savetree/SaveTreeBaseRecord.h"

#include "classic_data/files/ByteCursor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace km {

SaveTreeBaseRecord::SaveTreeBaseRecord(ByteCursor& reader, int32_t length)
{
    // The class is named because a virtual call in a constructor cannot reach a derived override;
    // a derived class has to call its own Open.
    SaveTreeBaseRecord::Open(reader, length);
}

void SaveTreeBaseRecord::Open(ByteCursor& reader, int32_t length)
{
    streamPosition = static_cast<int64_t>(reader.Position());
    streamLength = length;
    // Clears what an earlier Open left, except the parent and the children, which belong to the
    // linking.
    streamData.clear();
    recordType = RecordTypes::Null;
    recordRoot = {};
    isFailedRecord = false;
    // This leaves an empty record of type Null that is not marked as failed, so its data read as
    // empty instead of throwing.
    if (length <= 0)
        return;

    reader.Need(1);
    recordType = static_cast<RecordTypes>(reader.U8());
    // Steps back because the type byte is also the first byte of the stored data.
    reader.Seek(static_cast<size_t>(streamPosition));
    // In 64 bits: a Light length times 39 overflows 32.
    if (recordType == RecordTypes::Light)
        streamLength = static_cast<int64_t>(length) * LightDataLengthMultiplier;

    // A Light length of 10 states 390 bytes; with 200 left, 200 are stored while streamLength
    // stays 390.
    const size_t count = static_cast<size_t>(std::min<int64_t>(streamLength, static_cast<int64_t>(reader.Remaining())));
    const uint8_t* bytes = reader.Take(count);
    streamData.assign(bytes, bytes + count);

    if (streamData.size() >= static_cast<size_t>(RecordRootLength))
    {
        ByteCursor root(streamData.data(), streamData.size());
        recordRoot = RecordRoot::Read(root);
    }
    else
    {
        isFailedRecord = true;
    }
}

void SaveTreeBaseRecord::CopyTo(SaveTreeBaseRecord& other) const
{
    other.streamPosition = streamPosition;
    other.streamLength = streamLength;
    other.streamData = streamData;
    other.recordType = recordType;
    other.recordRoot = recordRoot;
    other.isFailedRecord = isFailedRecord;
    other.parent = parent;
    // The copied children still name their old parent; only the list in `other` grows.
    other.children.insert(other.children.end(), children.begin(), children.end());
}

int64_t SaveTreeBaseRecord::RecordLength() const
{
    // Based on the stated length, so a record cut short can report more than RecordData returns:
    // 390 stated gives 319.
    return std::max<int64_t>(streamLength - RecordRootLength, 0);
}

std::span<const uint8_t> SaveTreeBaseRecord::RecordDataView() const
{
    if (isFailedRecord)
        throw std::runtime_error(fmt::format(
            "The save-tree record at offset {0} has {1} bytes, fewer than its 71-byte head, and no data.",
            streamPosition, streamData.size()));
    if (streamData.size() < static_cast<size_t>(RecordRootLength))
        return {};
    return std::span<const uint8_t>(streamData).subspan(static_cast<size_t>(RecordRootLength));
}

std::vector<uint8_t> SaveTreeBaseRecord::RecordData() const
{
    const auto data = RecordDataView();
    return {data.begin(), data.end()};
}

void SaveTreeBaseRecord::SetRecordData(std::span<const uint8_t> data)
{
    const auto current = RecordDataView();
    if (data.size() != current.size())
        throw std::runtime_error("New record data length != original record data length.");
    // Skips the copy for empty data, where the pointers may be null.
    if (!data.empty())
        std::memcpy(streamData.data() + RecordRootLength, data.data(), data.size());
}

} // namespace km
