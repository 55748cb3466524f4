#pragma once

#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"

#include <cstdint>

namespace km {

// The 13 bytes of a guild membership's data.
struct GuildMembershipRecordData
{
    static constexpr size_t Length = 13;

    uint8_t rank = 0;
    uint8_t notedByGuild = 0;
    uint8_t guildType = 0;
    uint16_t factionID = 0;
    uint32_t timeOfLastRankChange = 0;
    uint8_t unused = 0;
    uint8_t blessingMagnitude = 0;
    uint16_t unused2 = 0;

    bool operator==(const GuildMembershipRecordData&) const = default;
};

// A guild membership of the classic character (current or old guilds).
class GuildMembershipRecord : public ParsedSaveTreeRecord<GuildMembershipRecordData>
{
public:
    using GuildMembershipRecordData = km::GuildMembershipRecordData;

    GuildMembershipRecord() = default;
    GuildMembershipRecord(ByteCursor& reader, int32_t length);

protected:
    bool Parses() const override;
    GuildMembershipRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
