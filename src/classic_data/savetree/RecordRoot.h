#pragma once

#include "classic_data/savetree/RecordPosition.h"
#include "classic_data/savetree/RecordTypes.h"

#include <cstdint>

namespace km {

class ByteCursor;

// The fixed 71-byte head of every save-tree record (after its type byte):
// orientation, position, sprite, ids and links.
struct RecordRoot
{
    static constexpr int32_t Length = 71;

    int16_t Pitch = 0;
    int16_t Yaw = 0;
    int16_t Roll = 0;
    RecordPosition Position;
    uint16_t SpriteIndex = 0;
    uint16_t Picture2 = 0;
    uint32_t RecordID = 0;
    uint8_t QuestID = 0;
    uint32_t ParentRecordID = 0;
    uint32_t Time = 0;
    uint32_t ItemObject = 0;
    uint32_t QuestObjectID = 0;
    uint32_t NextObject = 0;
    uint32_t ChildObject = 0;
    uint32_t SublistHead = 0;
    RecordTypes ParentRecordType = RecordTypes::Null;

    // Decodes the head from a record's first 71 bytes (the cursor stands on
    // the type byte); throws EndOfStreamError when fewer are there.
    static RecordRoot Read(ByteCursor& cursor);

    bool operator==(const RecordRoot&) const = default;
};

} // namespace km
