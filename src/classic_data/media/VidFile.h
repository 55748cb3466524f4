#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/images/KMColor.h"
#include "classic_data/files/ByteCursor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Reader of classic ".VID" movies: a header, a 6-bit palette and a stream of
// typed blocks of video (run-length coded palette indices, full or partial)
// and 8-bit audio, decoded one block per request into a 32-bit colour frame
// buffer (top row first) and an audio buffer.
class VidFile
{
public:
    static constexpr std::string_view VID = "VID";
    static constexpr int32_t sampleRate = 11025;
    static constexpr int32_t paletteDataLength = 768;
    static constexpr int32_t paletteColorCount = 256;
    static constexpr int32_t paletteMultiplier = 4;
    static constexpr float minFrameDelay = 740.0f / 11025.0f;

    enum class VidBlockTypes : uint8_t
    {
        Null = 0,
        Video_IncrementalFrame = 1,
        Palette = 2,
        Video_StartFrame = 3,
        Video_IncrementalRowOffsetFrame = 4,
        EndOfFile = 20,
        Audio_StartFrame = 124,
        Audio_IncrementalFrame = 125,
    };

    struct VidHeader
    {
        std::string VID;
        uint16_t Unknown1 = 0;
        uint16_t FrameCount = 0;
        uint16_t FrameWidth = 0;
        uint16_t FrameHeight = 0;
        uint16_t GlobalDelay = 0;
        uint16_t Unknown2 = 0;
    };

    struct VidAudioStartFrame
    {
        uint16_t Unknown1 = 0;
        uint8_t PlaybackRate = 0;
        uint16_t DataLength = 0;
    };

    struct VidAudioIncrementalFrame
    {
        uint16_t DataLength = 0;
    };

    VidFile() = default;
    explicit VidFile(const std::string& filename);

    // Opens a movie: false (and EndOfFile) when the file cannot be loaded;
    // a bad header or missing palette block throws std::runtime_error.
    bool Open(const std::string& filename);

    // Reads and applies the next block. A block that cannot be decoded logs
    // an error and ends the movie.
    void ReadNextBlock();

    uint16_t FrameCount() const { return header.FrameCount; }
    uint16_t FrameWidth() const { return header.FrameWidth; }
    uint16_t FrameHeight() const { return header.FrameHeight; }
    int32_t SampleRate() const { return sampleRate; }
    const std::vector<uint8_t>& AudioBuffer() const { return audioBuffer; }
    const std::vector<KMColor>& FrameBuffer() const { return frameBuffer; }
    double FrameDelay() const { return frameDelay; }
    int32_t CurrentBlock() const { return currentBlock; }
    VidBlockTypes LastBlockType() const { return lastBlockType; }
    bool EndOfFile() const { return endOfFileReached; }
    int32_t LastDelay() const { return lastDelay; }
    const std::vector<KMColor>& Palette() const { return palette; }

private:
    void DecodeBlock(ByteCursor& reader);
    void DecodeFrameData(ByteCursor& reader, size_t start, bool full);

    FileProxy vidFile;
    std::shared_ptr<std::vector<uint8_t>> fileBytes;
    VidHeader header;
    std::vector<KMColor> palette = std::vector<KMColor>(paletteColorCount);
    std::vector<KMColor> frameBuffer;
    std::vector<uint8_t> audioBuffer;
    VidBlockTypes lastBlockType = VidBlockTypes::Null;
    int32_t currentBlock = 0;
    int32_t lastDelay = 0;
    double frameDelay = 0.0;
    int64_t streamPosition = 0;
    bool endOfFileReached = true;
};

} // namespace km
