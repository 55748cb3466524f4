#pragma once

#include <cstdint>

namespace km {

// One pulse of the near-death warning: an alpha that runs up and down
// between a lower and an upper bound at a speed, reversing at the bounds
// and now and then at random in between, until it has reversed a number
// of times (or for ever). The derived flickers set the numbers in Init.
// Main thread only.
class HUDFlickerBase
{
public:
    enum class AlphaDirection : int32_t
    {
        None = 0,
        Decreasing = 1,
        Increasing = 2,
    };

    virtual ~HUDFlickerBase() = default;

    float RedValue = 0.0f;
    float AlphaValue = 0.0f;
    bool IsTimedOut = false;

    virtual void Init() = 0;
    // Turns at the bounds; in between, now and then at random.
    virtual void CheckReverseAlphaDirection();
    // One frame: see the class comment. A timed-out flicker has alpha 0.
    virtual void Cycle();
    // Swaps Increasing and Decreasing and counts a reversal (unless the count is -1).
    void ReverseAlphaDirection();

    AlphaDirection Direction() const { return alphaDirection; }
    int32_t ReversalCount() const { return reversalCount; }

protected:
    AlphaDirection alphaDirection = AlphaDirection::None;
    float chanceReverseState = 0.0f;
    float alphaSpeed = 0.0f;
    float alphaUpper = 0.0f;
    float alphaLower = 0.0f;
    int32_t reversalCount = 0;
    // -1: no limit.
    int32_t reversalCountThreshold = -1;
};

} // namespace km
