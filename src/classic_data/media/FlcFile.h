#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/images/KMColor.h"
#include "classic_data/files/ByteCursor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Reader of FLIC animations (".FLC" and ".CEL"): parses the 128-byte header
// and the frame directory, then decodes one frame at a time into a 32-bit
// colour frame buffer (bottom row first) through the palette that the
// file's colour chunks set.
class FlcFile
{
public:
    static constexpr int32_t FRAMEHEADERSIZE = 16;
    static constexpr int32_t CHUNKHEADERSIZE = 6;

    enum class FLIC_Format : int32_t
    {
        FLI = -20719,  // 0xAF11
        FLIC = -20718, // 0xAF12
    };

    enum class ChunkType : int32_t
    {
        None = 0,
        CEL_DATA = 3,
        COLOR_256 = 4,
        DELTA_FLC = 7,
        COLOR_64 = 11,
        DELTA_FLI = 12,
        BLACK = 13,
        BYTE_RUN = 15,
        FLI_COPY = 16,
        PSTAMP = 18,
        DTA_BRUN = 25,
        DTA_COPY = 26,
        DTA_LC = 27,
        LABEL = 31,
        BMP_MASK = 32,
        MLEV_MASK = 33,
        SEGMENT = 34,
        KEY_IMAGE = 35,
        KEY_PAL = 36,
        REGION = 37,
        WAVE = 38,
        USERSTRING = 39,
        RGN_MASK = 40,
        LABELEX = 41,
        SHIFT = 42,
        PATHMAP = 43,
        PREFIX_TYPE = -3600, // 0xF100
        FRAME_TYPE = -3590,  // 0xF1FA
    };

    // The stored header values, each widened to 32 bits.
    struct FLICHeader
    {
        int32_t FileSize = 0;
        int32_t FileID = 0;
        int32_t NumOfFrames = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t PixelDepth = 0;
        int32_t Flags = 0;
        int32_t FrameDelay = 0;
        int32_t DateCreated = 0;
        int32_t CreatorSN = 0;
        int32_t LastUpdate = 0;
        int32_t UpdaterSN = 0;
        int32_t XAspect = 0;
        int32_t YAspect = 0;
        int32_t Ext_flags = 0;
        int32_t KeyFrames = 0;
        int32_t TotalFrames = 0;
        int32_t ReqMemory = 0;
        int32_t MaxRegions = 0;
        int32_t TranspLevels = 0;
        int32_t Frame1Offset = 0;
        int32_t Frame2Offset = 0;
    };

    struct FrameHeader
    {
        int32_t size = 0;
        ChunkType type = ChunkType::None;
        int32_t numSubChunks = 0;
        int64_t posInFile = 0;
    };

    struct ChunkHeader
    {
        int32_t size = 0;
        ChunkType type = ChunkType::None;
    };

    FlcFile() = default;
    explicit FlcFile(const std::string& filePath);

    // Opens a file and decodes its first frame. Loading the path already
    // loaded does nothing; a new file starts again at frame 0.
    bool Load(const std::string& filePath);

    // Decodes one frame (`frameNum` outside 0..NumOfFrames means
    // CurrentFrame) and moves CurrentFrame on, from the ring frame back to 1.
    // A frame that fails to decode logs an error and ends playback.
    bool BufferNextFrame(int32_t frameNum);

    const FLICHeader& Header() const { return header; }
    const std::vector<KMColor>& FrameBuffer() const { return frameBuffer; }
    const std::vector<KMColor>& Palette() const { return palette; }
    const std::vector<FrameHeader>& FrameHeaders() const { return frameHeaders; }
    int32_t CurrentFrame() const { return currentFrame; }
    void SetCurrentFrame(int32_t frame) { currentFrame = frame; }
    int32_t ColorCount() const { return colorCount; }
    float FrameDelay() const { return frameDelay; }
    bool FLC_HeaderSet() const { return flcHeaderSet; }
    bool ReadyToPlay() const { return readyToPlay; }
    FLIC_Format FlicType() const { return flicType; }

    // Set before Load: palette entries of this colour become transparent black.
    bool Transparency() const { return transparency; }
    void SetTransparency(bool value) { transparency = value; }
    uint8_t TransparentRed() const { return transparentRed; }
    void SetTransparentRed(uint8_t value) { transparentRed = value; }
    uint8_t TransparentGreen() const { return transparentGreen; }
    void SetTransparentGreen(uint8_t value) { transparentGreen = value; }
    uint8_t TransparentBlue() const { return transparentBlue; }
    void SetTransparentBlue(uint8_t value) { transparentBlue = value; }

    static bool IsValidChunkType(int32_t type);
    // The type's name, or its number when it has none.
    static std::string ChunkTypeName(int32_t type);

private:
    void ReadHeader(ByteCursor& reader);
    bool ReadFrameDirectory(ByteCursor& reader);
    bool DecodeFrame(const FrameHeader& frame);
    void DecodePalette(ByteCursor& reader, int32_t multiplier);
    void CopyIndices(KMColor* out, const uint8_t* indices, int32_t count) const;
    // Writes `count` pixels at x: literal indices, or one index repeated.
    void WriteRun(ByteCursor& reader, KMColor* line, int32_t x, int32_t count, bool literal, int32_t y);
    void DecodeByteRun(ByteCursor& reader);
    void DecodeDeltaFli(ByteCursor& reader);
    void DecodeDeltaFlc(ByteCursor& reader);
    KMColor* Line(int32_t y);
    const KMColor& Colour(uint8_t index) const;

    FLICHeader header;
    FileProxy managedFile;
    std::shared_ptr<std::vector<uint8_t>> fileBytes;
    std::string loadedPath;
    std::vector<KMColor> frameBuffer;
    std::vector<KMColor> palette;
    std::vector<FrameHeader> frameHeaders;
    int32_t currentFrame = 0;
    int32_t colorCount = 0;
    float frameDelay = 0.0f;
    bool flcHeaderSet = false;
    bool readyToPlay = false;
    FLIC_Format flicType = FLIC_Format::FLIC;
    bool transparency = false;
    uint8_t transparentRed = 0;
    uint8_t transparentGreen = 0;
    uint8_t transparentBlue = 0;
};

} // namespace km
