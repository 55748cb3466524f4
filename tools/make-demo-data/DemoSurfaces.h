#pragma once

#include <cstdint>
#include <vector>

namespace km::demo {

// The demo's building and ground materials, 64 x 64 palette indices (row 0
// on top), drawn procedurally and seeded by archive and record so every
// build draws the same pixels. Each archive has a shade of its own, so a
// rendered scene still tells archives apart.

// A wall record: 0 stone courses, 1 timber and plaster, 2 planks (doors),
// 3 stone with its window row, 4 dressed dungeon blocks, 5 a studded door;
// higher records repeat the cycle. The roof archives (x69, and x70 under
// snow) hold slate on their even records and thatch on their odd ones.
std::vector<uint8_t> WallSurface(int archive, int record);

// A ground tile: grass, dirt, cobbled road or grass worn to dirt, by record.
std::vector<uint8_t> GroundSurface(int archive, int record);

} // namespace km::demo
