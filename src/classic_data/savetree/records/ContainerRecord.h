#pragma once

#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"

#include <cstdint>
#include <vector>

namespace km {

// The data of a container, kept as they are.
struct ContainerRecordData
{
    std::vector<uint8_t> unknown;

    bool operator==(const ContainerRecordData&) const = default;
};

// A container of items; the player's wagon is one.
class ContainerRecord : public ParsedSaveTreeRecord<ContainerRecordData>
{
public:
    using ContainerRecordData = km::ContainerRecordData;

    // The sprite index that marks the player's wagon.
    static constexpr uint16_t WagonSpriteIndex = 4;

    ContainerRecord() = default;
    ContainerRecord(ByteCursor& reader, int32_t length);

    bool IsWagon() const { return RecordRoot().SpriteIndex == WagonSpriteIndex; }

protected:
    bool Parses() const override;
    ContainerRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
