#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// The spell missiles' archives, one per element: fire (375), cold (376),
// poison (377), shock (378) and magic (379). Record 0 is the bolt in
// flight, a looping animation; record 1 its burst on impact, played once.
struct DemoMissiles
{
    static constexpr int FirstArchive = 375;
    static constexpr int LastArchive = 379;
    static constexpr int FlightFrames = 4;
    static constexpr int ImpactFrames = 6;

    static bool IsMissileArchive(int archive) { return archive >= FirstArchive && archive <= LastArchive; }
    static std::vector<fixtures::TextureRecordLayout> Records(int archive);
};

} // namespace km::demo
