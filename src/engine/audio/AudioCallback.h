#pragma once

#include <cstdint>
#include <functional>

namespace km {

// A source's own sound, written on the audio thread: `interleaved` holds
// `frames` × `channels` floats, zeroed before the call; what the callback
// leaves there is mixed in at the source's volume and mixer group. It runs
// on the audio thread: no scene access, no allocation, no blocking on the
// main thread.
using AudioCallback = std::function<void(float* interleaved, int32_t frames, int32_t channels)>;

} // namespace km
