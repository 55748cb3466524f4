/*
 * Decodes a record's fixed head in stored order, leaving the caller's cursor just past it.
 */
#include "classic_data/savetree/RecordRoot.h"

#include "classic_data/files/ByteCursor.h"

namespace km {

RecordRoot RecordRoot::Read(ByteCursor& cursor)
{
    // Asks for all 71 bytes up front, so no field is decoded from a short record.
    cursor.Need(Length);
    const size_t start = cursor.Position();
    RecordRoot root;
    cursor.Skip(1); // the type byte
    root.Pitch = cursor.I16();
    root.Yaw = cursor.I16();
    root.Roll = cursor.I16();
    root.Position.WorldX = cursor.I32();
    root.Position.WorldY = cursor.I32();
    root.Position.WorldZ = cursor.I32();
    cursor.Skip(8);
    root.SpriteIndex = cursor.U16();
    root.Picture2 = cursor.U16();
    root.RecordID = cursor.U32();
    cursor.Skip(3);
    root.QuestID = cursor.U8();
    root.ParentRecordID = cursor.U32();
    root.Time = cursor.U32();
    root.ItemObject = cursor.U32();
    root.QuestObjectID = cursor.U32();
    root.NextObject = cursor.U32();
    root.ChildObject = cursor.U32();
    root.SublistHead = cursor.U32();
    root.ParentRecordType = static_cast<RecordTypes>(cursor.I32());
    // The reads and skips above end here too: 1 + 6 + 12 + 8 + 8 + 3 + 1 + 32 = 71.
    cursor.Seek(start + Length);
    return root;
}

} // namespace km
