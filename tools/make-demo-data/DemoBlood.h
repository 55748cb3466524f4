#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// The blood archive (380): record 0 the splash of a struck creature, 1 a
// slain person's body (DemoCorpses), 2 the dust that flies from the
// undead, 3 the sparkles of a spell taking hold. The game plays the
// splashes and the sparkles once.
struct DemoBlood
{
    static constexpr int Archive = 380;
    static constexpr int SplashFrames = 5;

    static std::vector<fixtures::TextureRecordLayout> Records();
};

} // namespace km::demo
