#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace km {

// Whole-file decoding of WAV and OGG/Vorbis (any format libsndfile reads)
// into interleaved floats. Safe on worker threads.
struct DecodedSound
{
    bool ok = false;
    // Why it failed, for the log.
    std::string error;
    int32_t channels = 0;
    int32_t frequency = 0;
    int32_t frames = 0;
    std::vector<float> samples; // frames × channels
};

class AudioFileDecoder
{
public:
    // Fails on a missing or unreadable file, on more than two channels, and
    // on a file that ends before the length its header gives (truncated).
    static DecodedSound Decode(const std::filesystem::path& path);
};

} // namespace km
