/*
 * Decodes guild memberships from a packed field sequence as soon as the constructor opens the
 * record.
 */
#include "classic_data/savetree/records/GuildMembershipRecord.h"

#include "classic_data/files/ByteCursor.h"

namespace km {

GuildMembershipRecord::GuildMembershipRecord(ByteCursor& reader, int32_t length)
{
    Open(reader, length);
}

bool GuildMembershipRecord::Parses() const
{
    // Both record types share one layout, so after parsing only `RecordType()` tells them apart.
    return RecordType() == RecordTypes::GuildMembership || RecordType() == RecordTypes::OldGuild;
}

GuildMembershipRecordData GuildMembershipRecord::Parse(std::span<const uint8_t> bytes) const
{
    ByteCursor cursor(bytes);
    GuildMembershipRecordData data;
    data.rank = cursor.U8();
    data.notedByGuild = cursor.U8();
    data.guildType = cursor.U8();
    // Starts at byte 3, directly after three single bytes; there is no padding, so the reads must
    // stay in this order.
    data.factionID = cursor.U16();
    data.timeOfLastRankChange = cursor.U32();
    data.unused = cursor.U8();
    data.blessingMagnitude = cursor.U8();
    data.unused2 = cursor.U16();
    return data;
}

} // namespace km
