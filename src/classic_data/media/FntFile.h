#pragma once

#include "classic_data/files/FileProxy.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Reader of a classic one-bit bitmap font ("FONT000?.FNT"): a fixed cell
// width and height and 240 glyphs, each a 16 x 16 grid with its own width.
class FntFile
{
public:
    static constexpr int32_t MaxGlyphCount = 240;
    static constexpr int32_t GlyphDataLength = 32;
    static constexpr int32_t GlyphFixedDimension = 16;

    struct FileHeader
    {
        uint16_t FixedWidth = 0;
        uint16_t FixedHeight = 0;
    };

    struct GlyphTableEntry
    {
        uint16_t GlyphDataOffset = 0;
        uint16_t GlyphWidth = 0;
        // Sixteen rows of two bytes, top row first.
        std::vector<uint8_t> GlyphData;
    };

    struct FntFileData
    {
        FileHeader Header;
        std::vector<GlyphTableEntry> Glyphs;
    };

    FntFile() = default;
    FntFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // The name must start with "FONT000" and end with ".FNT" (any case).
    // Bad data write a message to standard output and give false.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    bool IsLoaded() const { return managedFile.Length() > 0; }
    const FntFileData& FileData() const { return fileData; }
    uint16_t FixedWidth() const { return fileData.Header.FixedWidth; }
    uint16_t FixedHeight() const { return fileData.Header.FixedHeight; }

    // -1 for an index outside 0..239 or when no font is loaded.
    int32_t GetGlyphWidth(int32_t index) const;
    // The glyph's 32 stored bytes; none when out of range or not loaded.
    const std::vector<uint8_t>* GetGlyphBytes(int32_t index) const;
    // The 16 x 16 grid, top row first: colorIndex where set, 0 elsewhere.
    std::optional<std::vector<uint8_t>> GetGlyphPixels(int32_t index, uint8_t colorIndex) const;

private:
    bool HasGlyph(int32_t index) const;

    FileProxy managedFile;
    FntFileData fileData;
};

} // namespace km
