/*
 * Converts the file's head between raw bytes and fields. Read keeps the 19 bytes and decodes them;
 * after a field is changed, Encode must run before RawData is written out.
 */
#include "classic_data/savetree/SaveTreeHeader.h"

#include "classic_data/files/ByteCursor.h"

#include <stdexcept>

namespace km {

namespace {

// Stores the lowest byte first: 294 in four bytes becomes 0x26, 0x01, 0, 0.
void Put(uint8_t* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

void SaveTreeHeader::Read(ByteCursor& cursor)
{
    StreamPosition = static_cast<int64_t>(cursor.Position());
    cursor.Bytes(RawData);

    ByteCursor fields(RawData.data(), RawData.size());
    Version = fields.I32();
    // Checked before the other fields are decoded, so on a throw they keep their earlier values.
    if (Version != VersionNumber)
        throw std::runtime_error("SaveTree file has an invalid version number, must be 0x126.");
    CharacterPosition.Position.WorldX = fields.I32();
    CharacterPosition.Position.WorldY = fields.I32();
    CharacterPosition.Position.WorldZ = fields.I32();
    MapID = fields.U16();
    Environment = static_cast<Environments>(fields.U8());
}

void SaveTreeHeader::Encode()
{
    // The offsets must mirror the order in Read: 4 + 12 + 2 + 1 bytes make up the 19.
    uint8_t* at = RawData.data();
    Put(at + 0, static_cast<uint32_t>(Version), 4);
    Put(at + 4, static_cast<uint32_t>(CharacterPosition.Position.WorldX), 4);
    Put(at + 8, static_cast<uint32_t>(CharacterPosition.Position.WorldY), 4);
    Put(at + 12, static_cast<uint32_t>(CharacterPosition.Position.WorldZ), 4);
    Put(at + 16, MapID, 2);
    Put(at + 18, static_cast<uint32_t>(Environment), 1);
}

} // namespace km
