#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// The animated flat archives: street lights (210) and animals (201), four
// records of four frames each, as towns and the countryside show them.
// Record 3 of the lights is the candle that the light spell floats. The
// light archive also holds the pictures of two items lying about: a candle
// (4) and a parchment (5), which quests place as letters and parcels.
struct DemoFlats
{
    static constexpr int AnimalArchive = 201;
    static constexpr int LightArchive = 210;
    static constexpr int RecordCount = 4;
    static constexpr int FrameCount = 4;
    // The light archive's record that the light spell's candle shows.
    static constexpr int CandleRecord = 3;
    // The items' pictures of the light archive, one frame each.
    static constexpr int CandleItemRecord = 4;
    static constexpr int ParchmentItemRecord = 5;

    static bool IsAnimatedFlatArchive(int archive) { return archive == AnimalArchive || archive == LightArchive; }
    // The records of one of the two archives.
    static std::vector<fixtures::TextureRecordLayout> Records(int archive);
};

} // namespace km::demo
