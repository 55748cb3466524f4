#pragma once

#include "classic_data/savetree/RecordRoot.h"
#include "classic_data/savetree/RecordTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace km {

class ByteCursor;

// One record of the classic save tree: its bytes (type byte, 71-byte root,
// then the record data), the decoded root, and its place in the tree. The
// tree owns its records; Parent and Children only point at them.
class SaveTreeBaseRecord
{
public:
    // Light records state their length in units of 39 bytes.
    static constexpr int64_t LightDataLengthMultiplier = 39;
    static constexpr int32_t RecordRootLength = km::RecordRoot::Length;

    // An empty record of type Null.
    SaveTreeBaseRecord() = default;
    SaveTreeBaseRecord(ByteCursor& reader, int32_t length);
    virtual ~SaveTreeBaseRecord() = default;
    SaveTreeBaseRecord(const SaveTreeBaseRecord&) = delete;
    SaveTreeBaseRecord& operator=(const SaveTreeBaseRecord&) = delete;

    // Reads the record at the cursor (which stands on its type byte): for a
    // length above 0, that many bytes (times 39 for a Light record; fewer
    // when the data end first), then the root when there are at least 71.
    virtual void Open(ByteCursor& reader, int32_t length);
    // Copies position, length, bytes, type, root and parent into `other` and
    // appends this record's children to other's children.
    virtual void CopyTo(SaveTreeBaseRecord& other) const;

    int64_t StreamPosition() const { return streamPosition; }
    int64_t StreamLength() const { return streamLength; }
    const std::vector<uint8_t>& StreamData() const { return streamData; }
    RecordTypes RecordType() const { return recordType; }
    const km::RecordRoot& RecordRoot() const { return recordRoot; }
    // Fewer than 71 bytes: the root stays all zero and there are no data.
    bool IsFailedRecord() const { return isFailedRecord; }

    // None for a top-level record.
    SaveTreeBaseRecord* Parent() const { return parent; }
    void SetParent(SaveTreeBaseRecord* record) { parent = record; }
    // In file order.
    const std::vector<SaveTreeBaseRecord*>& Children() const { return children; }
    std::vector<SaveTreeBaseRecord*>& Children() { return children; }

    // The stated length less the root (0 for a record shorter than its root).
    int64_t RecordLength() const;
    // A copy of the bytes after the root; throws for a failed record.
    std::vector<uint8_t> RecordData() const;
    // Copies the bytes over the data after the root; throws when the length
    // differs or the record failed.
    void SetRecordData(std::span<const uint8_t> data);

protected:
    // The bytes after the root, in place; throws for a failed record.
    std::span<const uint8_t> RecordDataView() const;

private:
    int64_t streamPosition = 0;
    int64_t streamLength = 0;
    std::vector<uint8_t> streamData;
    RecordTypes recordType = RecordTypes::Null;
    km::RecordRoot recordRoot;
    bool isFailedRecord = false;
    SaveTreeBaseRecord* parent = nullptr;
    std::vector<SaveTreeBaseRecord*> children;
};

} // namespace km
