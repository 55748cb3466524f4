#pragma once

#include "classic_data/images/KMBitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Reads the run-length encoded one-byte-per-map-pixel maps "CLIMATE.PAK"
// and "POLITIC.PAK" into 500 rows of 1001 bytes.
class PakFile
{
public:
    static constexpr int32_t pakWidthValue = 1001;
    static constexpr int32_t pakHeightValue = 500;
    static constexpr int32_t pakBufferLengthValue = pakWidthValue * pakHeightValue;

    PakFile();
    explicit PakFile(const std::string& filePath);

    // Decodes the file. A wrong name or a missing file fails with the map all
    // zero; a truncated or damaged file is reported and also leaves the map
    // all zero, so a bad map never stops start-up.
    bool Load(const std::string& filePath);
    // Back to the all-zero map of a new reader, reusing the buffer unless
    // a bitmap handed out (GetKMBitmap) still shares it.
    void Clear();

    // Decodes an encoded map held in memory; throws std::runtime_error when
    // the row table or a run runs past the end (the map is then all zero).
    void Decode(const std::vector<uint8_t>& data);

    // The decoded buffer itself (row y at y * 1001).
    std::vector<uint8_t>& Buffer() { return bitmap->Data; }
    const std::vector<uint8_t>& Buffer() const { return bitmap->Data; }
    // Replaces the buffer; a buffer of another length is cut or zero-padded
    // to 500500 bytes so that lookups stay inside it.
    void SetBuffer(std::vector<uint8_t> buffer);

    int32_t PakRowCount() const { return pakHeightValue; }
    int32_t PakRowLength() const { return pakWidthValue; }

    // The byte at column x, row y; -1 outside the map.
    int32_t GetValue(int32_t x, int32_t y) const
    {
        if (x < 0 || x >= pakWidthValue || static_cast<uint32_t>(y) >= static_cast<uint32_t>(pakHeightValue))
            return -1;
        return bitmap->Data[static_cast<size_t>(y) * pakWidthValue + static_cast<size_t>(x)];
    }
    bool SetValue(int32_t x, int32_t y, uint8_t value);

    // A 1001 x 500 bitmap whose data is this map's buffer (shared).
    std::shared_ptr<KMBitmap> GetKMBitmap() const { return bitmap; }

private:
    std::shared_ptr<KMBitmap> bitmap;
};

} // namespace km
