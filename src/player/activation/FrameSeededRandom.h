#pragma once

#include "engine/Random.h"
#include "engine/time/Time.h"

namespace km {

// While it lives, the engine generator draws on the main thread what it
// would draw after being seeded with the frame number, so a click's rolls
// (and a restock in the same frame) depend on the frame alone; when it ends
// the generator has its own state back, as if nothing had been drawn.
class FrameSeededRandom
{
public:
    FrameSeededRandom() : saved(Random::State()) { Random::SetState(RandomSequence(Time::frameCount()).State()); }
    ~FrameSeededRandom() { Random::SetState(saved); }
    FrameSeededRandom(const FrameSeededRandom&) = delete;
    FrameSeededRandom& operator=(const FrameSeededRandom&) = delete;

private:
    RandomState saved;
};

} // namespace km
