#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/images/KMBitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Reads the terrain heights of "WOODS.WLD": a small height map with one byte
// per map pixel and, per map pixel, a 5 x 5 block of finer heights that is
// read from the file on request.
class WoodsFile
{
public:
    struct FileHeader
    {
        int64_t Position = 0;
        uint32_t OffsetSize = 0;
        uint32_t Width = 0;
        uint32_t Height = 0;
        uint32_t NullValue1 = 0;
        uint32_t DataSection1Offset = 0;
        uint32_t Unknown1 = 0;
        uint32_t Unknown2 = 0;
        uint32_t HeightMapOffset = 0;
        std::array<uint32_t, 28> NullValue2{};
    };

    static constexpr int32_t mapWidthValue = 1000;
    static constexpr int32_t mapHeightValue = 500;
    static constexpr int32_t mapBufferLengthValue = mapWidthValue * mapHeightValue;
    static constexpr size_t headerLength = 144;
    static constexpr size_t largeDataOffset = 22;

    // A 2-D byte array indexed [column][row].
    using ByteGrid = std::vector<std::vector<uint8_t>>;
    // The 5 x 5 large height data of one map pixel, indexed [column][row].
    using LargeMapData = std::array<std::array<uint8_t, 5>, 5>;

    WoodsFile();
    WoodsFile(const std::string& filePath, FileUsage usage, bool readOnly);

    static constexpr std::string_view Filename = "WOODS.WLD";
    static constexpr int32_t MapWidth = mapWidthValue;
    static constexpr int32_t MapHeight = mapHeightValue;

    // Reads the header, the table of data offsets and the height map; a
    // file whose header, table or heights do not fit it, or whose table
    // points outside it, is refused (false).
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);
    // Why the last load refused the file's contents; empty after a load that
    // read them (or that failed before, on the name or the file).
    const std::string& LastError() const { return lastError; }

    const FileHeader& Header() const { return header; }
    std::vector<uint8_t>& Buffer() { return heightMap->Data; }
    const std::vector<uint8_t>& Buffer() const { return heightMap->Data; }
    // Replaces the height map; another length is cut or zero-padded.
    void SetBuffer(std::vector<uint8_t> buffer);
    // A 1000 x 500 bitmap whose data is the height map itself (shared).
    std::shared_ptr<KMBitmap> GetHeightMapKMBitmap() const { return heightMap; }

    // The height byte of a map pixel; coordinates are clamped to the map.
    uint8_t GetHeightMapValue(int32_t mapPixelX, int32_t mapPixelY) const
    {
        const int32_t x = mapPixelX < 0 ? 0 : (mapPixelX >= mapWidthValue ? mapWidthValue - 1 : mapPixelX);
        const int32_t y = mapPixelY < 0 ? 0 : (mapPixelY >= mapHeightValue ? mapHeightValue - 1 : mapPixelY);
        return heightMap->Data[static_cast<size_t>(x) + static_cast<size_t>(y) * mapWidthValue];
    }
    ByteGrid GetHeightMapValuesRange(int32_t mapPixelX, int32_t mapPixelY, int32_t dim) const;
    std::vector<uint8_t> GetHeightMapValuesRange1Dim(int32_t mapPixelX, int32_t mapPixelY, int32_t dim) const;
    // Reads the pixel's 25 large height bytes from the file; throws
    // std::runtime_error when the file is not loaded or the record lies
    // outside it.
    LargeMapData GetLargeMapData(int32_t mapPixelX, int32_t mapPixelY);
    // The inner 3 x 3 of each pixel's large data, dim pixels east by dim
    // pixels north, as a [3 * dim][3 * dim] grid.
    ByteGrid GetLargeHeightMapValuesRange(int32_t mapPixelX, int32_t mapPixelY, int32_t dim);

private:
    void ReadFile();

    FileProxy managedFile;
    FileHeader header;
    std::vector<uint32_t> dataOffsets;
    std::shared_ptr<KMBitmap> heightMap;
    std::string lastError;
};

} // namespace km
