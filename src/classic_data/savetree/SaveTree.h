#pragma once

#include "classic_data/files/BinaryWriter.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/savetree/RecordDictionary.h"
#include "classic_data/savetree/RecordPosition.h"
#include "classic_data/savetree/RecordTypes.h"
#include "classic_data/savetree/SaveTreeBaseRecord.h"
#include "classic_data/savetree/SaveTreeBuildingRecords.h"
#include "classic_data/savetree/SaveTreeHeader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class ByteCursor;

// Reads "SAVETREE.DAT" of a classic save: the header, the building block and
// every record, the known kinds parsed into their typed records, linked into
// a tree by their parent ids under an empty root record.
class SaveTree
{
public:
    static constexpr std::string_view Filename = "SAVETREE.DAT";

    // A record that the file ends inside: the records stop there, so those
    // after it (items, spells, memberships ...) are missing from the tree.
    struct CutRecord
    {
        int64_t Position = 0;     // of the record's length field
        int64_t StatedLength = 0; // the bytes the record says it has
        int64_t BytesLeft = 0;    // the bytes the file holds after the length field
    };

    SaveTree();
    // Opens at once; the result is not reported.
    SaveTree(const std::string& saveTreePath, bool readOnly);
    ~SaveTree();
    SaveTree(const SaveTree&) = delete;
    SaveTree& operator=(const SaveTree&) = delete;

    // Opens the file on disk; false when it cannot be opened. Data that end
    // early or break the format throw.
    bool Open(const std::string& saveTreePath, bool readOnly);
    // Reads a whole file's bytes (what Open does once the file is open).
    void Read(std::span<const uint8_t> bytes);

    const SaveTreeHeader& Header() const { return header; }
    SaveTreeHeader& Header() { return header; }
    const SaveTreeBuildingRecords& BuildingRecords() const { return buildingRecords; }
    // The empty record of type Null at the top of the tree.
    SaveTreeBaseRecord& RootRecord() const { return *rootRecord; }
    const km::RecordDictionary& RecordDictionary() const { return recordDictionary; }
    // Records dropped because an earlier record had the same id.
    int32_t DuplicateRecordCount() const { return duplicateRecordCount; }
    // The record the file ends inside, where the last read stopped short of
    // the end; none when every record was read to the end of the file.
    const std::optional<CutRecord>& RecordCutShort() const { return recordCutShort; }

    // The walk visits `root` (the root record when null), then depth first
    // each child in order before the next sibling; every record is visited
    // once, even where parents form a cycle.
    SaveTreeBaseRecord* FindRecord(RecordTypes type, const SaveTreeBaseRecord* root = nullptr) const;
    std::vector<SaveTreeBaseRecord*> FindRecords(RecordTypes type, const SaveTreeBaseRecord* root = nullptr) const;
    // The records of `source`, in order, whose parent has the type.
    static std::vector<SaveTreeBaseRecord*> FilterRecordsByParentType(const std::vector<SaveTreeBaseRecord*>& source,
                                                                      RecordTypes parentType);

    // Writes the header back over the file's first 19 bytes. The whole file
    // is written to a temporary file that then replaces it, so a failed write
    // leaves the old file. Throws when the tree was not opened, or was opened
    // read-only.
    void Save();

    static RecordPosition ReadPosition(ByteCursor& reader);
    static void WritePosition(BinaryWriter& writer, const RecordPosition& position);
    // The next byte as a record type; the position stays.
    static RecordTypes PeekRecordType(const ByteCursor& reader);

private:
    template <typename Visit>
    void Walk(const SaveTreeBaseRecord* root, Visit&& visit) const;
    void ReadRecords(ByteCursor& cursor);
    void LinkRecords();

    FileProxy managedFile;
    SaveTreeHeader header;
    SaveTreeBuildingRecords buildingRecords;
    std::unique_ptr<SaveTreeBaseRecord> rootRecord;
    km::RecordDictionary recordDictionary;
    int32_t duplicateRecordCount = 0;
    std::optional<CutRecord> recordCutShort;
};

} // namespace km
