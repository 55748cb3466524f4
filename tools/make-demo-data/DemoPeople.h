#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// Townspeople and loot icons: the people archives (381-399, 451-456) with
// records 0-5 of four frames, people of DemoFigure's size (the guards' 399
// up to record 19), the random-treasure archive 216 with records 0-47, and
// the drop-icon archives 204, 205, 207, 209 and 211 up to their last icon.
struct DemoPeople
{
    static constexpr int FrameCount = 4;

    static bool IsPeopleArchive(int archive);
    static bool IsLootIconArchive(int archive);
    static std::vector<fixtures::TextureRecordLayout> Records(int archive);
};

} // namespace km::demo
