#pragma once

#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"

#include <cstdint>
#include <vector>

namespace km {

// The data of a trapped soul, kept as they are.
struct TrappedSoulRecordData
{
    std::vector<uint8_t> unknown;

    bool operator==(const TrappedSoulRecordData&) const = default;
};

// A soul held in a soul gem. A record too short for its head stays unparsed
// instead of failing the tree.
class TrappedSoulRecord : public ParsedSaveTreeRecord<TrappedSoulRecordData>
{
public:
    using TrappedSoulRecordData = km::TrappedSoulRecordData;

    TrappedSoulRecord() = default;
    TrappedSoulRecord(ByteCursor& reader, int32_t length);

protected:
    bool Parses() const override;
    TrappedSoulRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
