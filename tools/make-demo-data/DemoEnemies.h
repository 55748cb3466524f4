#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <cstdint>
#include <vector>

namespace km::demo {

// Enemy sprites: the archive of every monster-table row (255-297 and the
// class enemies' 475-490) with records 0-19 (move, attack, hurt, idle in
// five view directions), 20-29 for the archives of ranged sets and 20-23
// for the vorai seducer's transformed forms; each record has the frames
// its sequences reach. Our own figures: a body of the archive's colour,
// its height by kind (DemoEnemies::HeightOf).
struct DemoEnemies
{
    static bool IsEnemyArchive(int archive);
    // The sprite height in pixels (40 pixels are one unit).
    static int HeightOf(int archive);
    // The palette index of the body of the figure in the archive's record.
    static uint8_t BodyColour(int archive, int record);
    // The records of the archive; the frames of each.
    static std::vector<fixtures::TextureRecordLayout> Records(int archive);
    static int RecordCount(int archive);
    static int FrameCount(int archive, int record);
};

} // namespace km::demo
