#pragma once

#include "classic_data/savetree/RecordPosition.h"

#include <array>
#include <cstdint>

namespace km {

class ByteCursor;

// Where the character stood when the game was saved.
enum class Environments : int32_t
{
    Outside = 1,
    Building = 2,
    Dungeon = 3,
};

struct HeaderCharacterPositionRecord
{
    RecordPosition Position;
};

// The 19-byte head of "SAVETREE.DAT": version, the character's position, the
// map id and the kind of place.
struct SaveTreeHeader
{
    static constexpr int32_t HeaderLength = 19;
    static constexpr int32_t VersionNumber = 294;

    int64_t StreamPosition = 0;
    std::array<uint8_t, HeaderLength> RawData{};
    int32_t Version = 0;
    HeaderCharacterPositionRecord CharacterPosition;
    uint16_t MapID = 0;
    Environments Environment = static_cast<Environments>(0);

    // Reads and decodes the 19 bytes at the cursor; throws EndOfStreamError
    // when the data end first and a clear error for a version other than 294.
    void Read(ByteCursor& cursor);
    // Writes the decoded fields back into RawData.
    void Encode();
};

} // namespace km
