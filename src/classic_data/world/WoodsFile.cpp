/*
 * Serves two levels of terrain height from one file. Load runs ReadFile, which checks the header,
 * the offset table and the height map before it stores them. The small heights then live in a
 * shared bitmap and need no further file access, whereas the large data is fetched through
 * managedFile on each request, at the place that dataOffsets gives for the pixel. The file
 * therefore stays open after a successful load and is closed when its contents are refused.
 */
#include "classic_data/world/WoodsFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/world/WorldText.h"

#include <algorithm>
#include <optional>
#include <span>
#include <iostream>
#include <stdexcept>

namespace km {

WoodsFile::WoodsFile()
    : dataOffsets(mapBufferLengthValue, 0), heightMap(std::make_shared<KMBitmap>(mapWidthValue, mapHeightValue))
{
}

WoodsFile::WoodsFile(const std::string& filePath, FileUsage usage, bool readOnly) : WoodsFile()
{
    Load(filePath, usage, readOnly);
}

bool WoodsFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    lastError.clear();
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename))
        return false;
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;
    try
    {
        ReadFile();
    }
    catch (const std::exception& e)
    {
        // A file that does not read is let go: the reader stays empty.
        lastError = e.what();
        std::cout << lastError << std::endl;
        managedFile.Close();
        return false;
    }
    return true;
}

// Works on local copies and assigns the members only at the end, so an exception on the way leaves
// header, dataOffsets and heightMap as they were.
void WoodsFile::ReadFile()
{
    const size_t tableLength = static_cast<size_t>(mapBufferLengthValue) * 4;
    // A file held in memory is read where it is; otherwise its head is read.
    std::optional<std::vector<uint8_t>> head;
    // This is only a view, into the file's buffer or into head, so head has to be declared out
    // here to outlive the branch that fills it.
    std::span<const uint8_t> bytes;
    const std::shared_ptr<std::vector<uint8_t>>& buffer = managedFile.Buffer();
    if (buffer && buffer->size() >= headerLength + tableLength)
        bytes = std::span<const uint8_t>(*buffer).first(headerLength + tableLength);
    else if ((head = managedFile.GetBytes(0, static_cast<int32_t>(headerLength + tableLength))))
        bytes = *head;
    else
        throw std::runtime_error("WOODS.WLD could not be read.");
    ByteCursor cursor(bytes);
    FileHeader read;
    // The fields are read in file order, each read moving the cursor on. Eight 4-byte values and
    // the 28 words of NullValue2 make 32 + 112 = 144 bytes, which is headerLength; Position is not
    // part of the file.
    read.OffsetSize = cursor.U32();
    read.Width = cursor.U32();
    read.Height = cursor.U32();
    read.NullValue1 = cursor.U32();
    read.DataSection1Offset = cursor.U32();
    read.Unknown1 = cursor.U32();
    read.Unknown2 = cursor.U32();
    read.HeightMapOffset = cursor.U32();
    cursor.Words(read.NullValue2);
    if (read.Width * read.Height != static_cast<uint32_t>(mapBufferLengthValue))
        throw std::runtime_error("Invalid WOODS.WLD Width*Height result from Header.");

    // The cursor now stands at byte 144, where the offset table begins.
    cursor.Need(tableLength);
    // The sum is made in 64 bits so that a large offset cannot wrap round and pass the test.
    if (static_cast<int64_t>(read.HeightMapOffset) + mapBufferLengthValue > managedFile.Length())
        throw std::runtime_error("WOODS.WLD ends before the end of its height map.");
    auto heights = managedFile.GetBytes(static_cast<int32_t>(read.HeightMapOffset), mapBufferLengthValue);
    if (!heights || heights->size() != static_cast<size_t>(mapBufferLengthValue))
        throw std::runtime_error("WOODS.WLD ends before the end of its height map.");

    // Every pixel's large height data must lie in the file: a table that
    // points outside it would fail on each request for the terrain.
    std::vector<uint32_t> offsets(static_cast<size_t>(mapBufferLengthValue));
    cursor.Words(offsets);
    // The last offset whose 25 bytes still fit: in a file of 3000000 bytes it is 2999953, since
    // 2999953 + 22 + 25 = 3000000. The value is signed, so a file that is too short gives a
    // negative limit and every offset counts as outside.
    const int64_t lastDataStart = managedFile.Length() - static_cast<int64_t>(largeDataOffset) - 25;
    const auto outside = std::count_if(offsets.begin(), offsets.end(),
                                       [&](uint32_t offset) { return static_cast<int64_t>(offset) > lastDataStart; });
    if (outside > 0)
        throw std::runtime_error("WOODS.WLD points " + std::to_string(outside) +
                                 " of its map pixels at height data past the end of the file.");

    // Everything checked: the table and the heights go into the reader's own
    // buffers (kept from the last load).
    header = read;
    dataOffsets = std::move(offsets);
    // Only Data is replaced, not the bitmap, so a bitmap handed out earlier shows the new heights.
    heightMap->Data = std::move(*heights);
}

void WoodsFile::SetBuffer(std::vector<uint8_t> buffer)
{
    buffer.resize(mapBufferLengthValue, 0);
    heightMap->Data = std::move(buffer);
}

// Each pixel is clamped on its own, so a range that crosses the map's edge repeats the border
// heights. A dim of zero or less gives an empty grid.
WoodsFile::ByteGrid WoodsFile::GetHeightMapValuesRange(int32_t mapPixelX, int32_t mapPixelY, int32_t dim) const
{
    const size_t size = dim > 0 ? static_cast<size_t>(dim) : 0;
    ByteGrid result(size, std::vector<uint8_t>(size));
    for (size_t dx = 0; dx < size; ++dx)
        for (size_t dy = 0; dy < size; ++dy)
            result[dx][dy] = GetHeightMapValue(mapPixelX + static_cast<int32_t>(dx), mapPixelY + static_cast<int32_t>(dy));
    return result;
}

// The same square as GetHeightMapValuesRange, but flat and row by row: with dim 4, the pixel at dx
// 1, dy 2 lands at 2 * 4 + 1 = 9.
std::vector<uint8_t> WoodsFile::GetHeightMapValuesRange1Dim(int32_t mapPixelX, int32_t mapPixelY, int32_t dim) const
{
    const size_t size = dim > 0 ? static_cast<size_t>(dim) : 0;
    std::vector<uint8_t> result(size * size);
    for (size_t dy = 0; dy < size; ++dy)
        for (size_t dx = 0; dx < size; ++dx)
            result[dy * size + dx] =
                GetHeightMapValue(mapPixelX + static_cast<int32_t>(dx), mapPixelY + static_cast<int32_t>(dy));
    return result;
}

WoodsFile::LargeMapData WoodsFile::GetLargeMapData(int32_t mapPixelX, int32_t mapPixelY)
{
    const int32_t x = std::clamp(mapPixelX, 0, mapWidthValue - 1);
    const int32_t y = std::clamp(mapPixelY, 0, mapHeightValue - 1);
    const uint32_t position =
        dataOffsets[static_cast<size_t>(x) + static_cast<size_t>(y) * mapWidthValue] + static_cast<uint32_t>(largeDataOffset);
    // A new reader's offsets are all zero and have not been checked against a file, so the range
    // is tested here as well.
    if (static_cast<int64_t>(position) + 25 > managedFile.Length())
        throw std::runtime_error("WOODS.WLD large height data of a map pixel lies outside the file.");
    const auto bytes = managedFile.GetBytes(static_cast<int32_t>(position), 25);
    if (!bytes || bytes->size() != 25)
        throw std::runtime_error("WOODS.WLD large height data of a map pixel lies outside the file.");
    LargeMapData result{};
    // The file stores the block row by row, while the result is indexed by column first: byte 7
    // goes to result[2][1].
    for (size_t k = 0; k < 25; ++k)
        result[k % 5][k / 5] = (*bytes)[k];
    return result;
}

WoodsFile::ByteGrid WoodsFile::GetLargeHeightMapValuesRange(int32_t mapPixelX, int32_t mapPixelY, int32_t dim)
{
    const size_t size = dim > 0 ? static_cast<size_t>(dim) : 0;
    ByteGrid result(size * 3, std::vector<uint8_t>(size * 3));
    for (size_t i = 0; i < size; ++i)
    {
        for (size_t j = 0; j < size; ++j)
        {
            // Columns run east with j and blocks run north with i, which is why i is subtracted
            // from the map's y.
            const LargeMapData d =
                GetLargeMapData(mapPixelX + static_cast<int32_t>(j), mapPixelY - static_cast<int32_t>(i));
            // The outer ring of the 5 x 5 block (indexes 0 and 4) is left out. 4 - k turns the
            // rows over, so that the second index grows northwards inside a block as it does
            // between blocks: for j = 1, i = 0, l = 2, k = 1, result[4][0] takes d[2][3].
            for (size_t k = 1; k <= 3; ++k)
                for (size_t l = 1; l <= 3; ++l)
                    result[3 * j + l - 1][3 * i + k - 1] = d[l][4 - k];
        }
    }
    return result;
}

} // namespace km
