/*
 * Turns an item record's bytes into named fields, reading strictly in sequence with one cursor
 * while the constructor's `Open` runs.
 */
#include "classic_data/savetree/records/ItemRecord.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/savetree/SaveText.h"

namespace km {

ItemRecord::ItemRecord(ByteCursor& reader, int32_t length)
{
    Open(reader, length);
}

bool ItemRecord::Parses() const
{
    return RecordType() == RecordTypes::Item;
}

ItemRecordData ItemRecord::Parse(std::span<const uint8_t> bytes) const
{
    ByteCursor cursor(bytes);
    ItemRecordData data;
    // The name takes a fixed 32 bytes of the record, so the group starts at byte 32 however short
    // the text is.
    data.name = SaveText::FieldToZero(cursor, 32);
    data.group = cursor.U16();
    data.index = cursor.U16();
    data.value = cursor.U32();
    data.unknown = cursor.U16();
    data.flags = cursor.U16();
    data.currentCondition = cursor.U16();
    data.maxCondition = cursor.U16();
    data.unknown2 = cursor.U8();
    data.typeDependentData = cursor.U8();
    data.image1 = cursor.U16();
    data.image2 = cursor.U16();
    data.material = cursor.U16();
    data.color = cursor.U8();
    data.weight = cursor.U32();
    data.enchantmentPoints = cursor.U16();
    data.message = cursor.U16();
    data.variants = cursor.U8();
    data.drawOrderOrEffect = cursor.U8();
    // The fields above end at byte 67; ten slots of two 16-bit values add 40 and reach 107.
    for (auto& enchantment : data.magic)
    {
        // Read as signed so that a stored 0xFFFF becomes -1, which is `EnchantmentTypes::None`; an
        // unsigned read would give 65535.
        enchantment.type = static_cast<EnchantmentTypes>(cursor.I16());
        enchantment.param = cursor.I16();
    }
    return data;
}

} // namespace km
