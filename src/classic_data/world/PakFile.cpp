/*
 * Holds a map of 1001 x 500 bytes in a shared KMBitmap and fills it from run-length encoded data.
 * Load checks the name, brings the file into memory and passes the bytes to Decode, which writes
 * straight into the bitmap's Data, the same buffer that lookups read. Load turns a decoding error
 * into a log entry and false; a direct call of Decode lets the exception through.
 */
#include "classic_data/world/PakFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/FileProxy.h"
#include "classic_data/world/WorldText.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace km {

PakFile::PakFile() : bitmap(std::make_shared<KMBitmap>(pakWidthValue, pakHeightValue)) {}

PakFile::PakFile(const std::string& filePath) : PakFile()
{
    Load(filePath);
}

// While someone else still holds the bitmap, the map moves to a fresh one, so the other holder
// keeps its pixels.
void PakFile::Clear()
{
    if (bitmap.use_count() == 1 && bitmap->Data.size() == static_cast<size_t>(pakBufferLengthValue))
        std::fill(bitmap->Data.begin(), bitmap->Data.end(), uint8_t{0});
    else
        bitmap = std::make_shared<KMBitmap>(pakWidthValue, pakHeightValue);
}

bool PakFile::Load(const std::string& filePath)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, "CLIMATE.PAK") && !TextCase::EndsWithIgnoreCase(filePath, "POLITIC.PAK"))
        return false;

    FileProxy managedFile;
    if (!managedFile.Load(filePath, FileUsage::UseMemory, true))
        return false;
    try
    {
        Decode(*managedFile.Buffer());
    }
    catch (const std::exception& e)
    {
        const std::string message = "PakFile: '" + filePath + "' is damaged and is read as all zero: " + e.what();
        std::cout << message << std::endl;
        Log::Error(message);
        managedFile.Close();
        return false;
    }
    managedFile.Close();
    return true;
}

void PakFile::Decode(const std::vector<uint8_t>& data)
{
    auto& buffer = bitmap->Data;
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    const size_t size = data.size();
    const uint8_t* bytes = data.data();
    try
    {
        // The table holds one 4-byte start position per row, so 500 rows need 2000 bytes.
        if (size < static_cast<size_t>(pakHeightValue) * 4)
            throw std::runtime_error("the row table ends early");
        for (int32_t y = 0; y < pakHeightValue; ++y)
        {
            uint32_t position;
            std::memcpy(&position, bytes + static_cast<size_t>(y) * 4, 4);
            uint8_t* row = buffer.data() + static_cast<size_t>(y) * pakWidthValue;
            int32_t column = 0;
            while (column < pakWidthValue)
            {
                // Testing position > size first keeps the unsigned subtraction from wrapping. A
                // run takes 3 bytes, the count's low and high byte and then the value: 5, 1, 7
                // stands for 5 + 256 = 261 sevens.
                if (position > size || size - position < 3)
                    throw std::runtime_error("row " + std::to_string(y) + " ends early");
                const uint16_t count = static_cast<uint16_t>(bytes[position] | (bytes[position + 1] << 8));
                const uint8_t value = bytes[position + 2];
                position += 3;
                // Bytes that would fall beyond the row's last column are dropped.
                const int32_t written = std::min<int32_t>(count, pakWidthValue - column);
                std::memset(row + column, value, static_cast<size_t>(written));
                // The full count is added, not the clipped one, so a long run ends the row: at
                // column 900 a count of 200 writes 101 bytes and leaves column at 1100. A count of
                // 0 still moves position on, so the loop ends.
                column += count;
            }
        }
    }
    catch (...)
    {
        std::fill(buffer.begin(), buffer.end(), uint8_t{0});
        throw;
    }
}

void PakFile::SetBuffer(std::vector<uint8_t> buffer)
{
    buffer.resize(pakBufferLengthValue, 0);
    bitmap->Data = std::move(buffer);
}

bool PakFile::SetValue(int32_t x, int32_t y, uint8_t value)
{
    // The cast turns a negative y into a huge number, so one comparison covers both ends.
    if (x < 0 || x >= pakWidthValue || static_cast<uint32_t>(y) >= static_cast<uint32_t>(pakHeightValue))
        return false;
    bitmap->Data[static_cast<size_t>(y) * pakWidthValue + static_cast<size_t>(x)] = value;
    return true;
}

} // namespace km
