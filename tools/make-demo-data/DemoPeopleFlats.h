#pragma once

#include "DemoFigure.h"

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// The people's flat archives 175 and 182 to 185: every record is a person
// standing still, drawn as a DemoFigure in the clothes of their calling.
// The game draws placed people (the blocks' and FLATS.CFG's), quest people
// and the factions' people (FACTION.TXT's flats) from them, so whatever
// record a faction names shows a person. Record 0 of 182 is the innkeeper
// wiping the counter in six frames; every other record has one frame.
struct DemoPeopleFlats
{
    static constexpr int RecordCount = 40; // the factions name records up to 39
    static constexpr int InnkeeperArchive = 182;
    static constexpr int InnkeeperFrames = 6;

    static bool IsPeopleFlatArchive(int archive);
    // Who record `record` of the archive shows.
    static DemoFigure FigureOf(int archive, int record);
    // Records 0 to RecordCount - 1 of the archive.
    static std::vector<fixtures::TextureRecordLayout> Records(int archive);
};

} // namespace km::demo
