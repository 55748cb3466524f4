#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// Corpses: every archive that the monster table names for a slain enemy's
// body (96, 305, 306, 380, 400, 401, 405 and 406), a body on the ground at
// each record it names: a person or creature lying in its figure's colour
// (DemoEnemies), a beast on its side, the bones of skeletons and liches, a
// heap of rags for ghosts, a kollos's rubble; the living lie in blood.
struct DemoCorpses
{
    static bool IsCorpseArchive(int archive);
    // Records 0 to the highest that the table names; a record it does not
    // name is a body of the archive's own colour.
    static std::vector<fixtures::TextureRecordLayout> Records(int archive);
    static fixtures::TextureRecordLayout Corpse(int archive, int record);
};

} // namespace km::demo
