#pragma once

#include <cstdint>
#include <vector>

namespace km {

// One view direction of an animation: the texture record it shows, its
// frame count (filled from the archive), its rate and its mirroring.
struct MobileAnimation
{
    int32_t Record = 0;
    int32_t NumFrames = 0;
    int32_t FramePerSecond = 0;
    bool FlipLeftRight = false;
    bool BounceAnim = false;

    bool operator==(const MobileAnimation&) const = default;
};

// An animation set: eight entries, one per view direction (0 front, 4 back).
using MobileAnimationSet = std::vector<MobileAnimation>;

} // namespace km
