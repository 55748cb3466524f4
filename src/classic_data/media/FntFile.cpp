/*
 * Parses a whole font in one pass at load time and then answers glyph queries from memory. Load
 * fills the header and the glyph table, and the getters share one index check, so a bad index or
 * an unloaded font gets a "no glyph" answer. GetGlyphPixels unpacks the bits anew on each call and
 * caches nothing.
 */
#include "classic_data/media/FntFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

#include <iostream>

namespace km {

FntFile::FntFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool FntFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    const std::string name = TableHelpers::FileNamePart(filePath);
    if (!TextCase::StartsWithIgnoreCase(name, "FONT000") || !TextCase::EndsWithIgnoreCase(name, ".FNT"))
        return false;
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;

    // Drops the previous font's glyphs first, since the loop below appends.
    fileData = {};
    try
    {
        auto reader = managedFile.GetReader(0);
        if (!reader)
            return false;
        reader->SetPosition(0);
        fileData.Header.FixedWidth = reader->ReadUInt16();
        fileData.Header.FixedHeight = reader->ReadUInt16();
        fileData.Glyphs.reserve(MaxGlyphCount);
        for (int32_t i = 0; i < MaxGlyphCount; ++i)
        {
            GlyphTableEntry glyph;
            glyph.GlyphDataOffset = reader->ReadUInt16();
            glyph.GlyphWidth = reader->ReadUInt16();
            // Table entries are four bytes each and start at offset 4, while a bitmap lies
            // wherever its entry points. Going back to the saved position lets entry 1 be read at
            // offset 8, wherever entry 0's bitmap was.
            const int64_t position = reader->Position();
            reader->SetPosition(glyph.GlyphDataOffset);
            glyph.GlyphData.resize(GlyphDataLength);
            reader->ReadExact(glyph.GlyphData.data(), GlyphDataLength);
            reader->SetPosition(position);
            fileData.Glyphs.push_back(std::move(glyph));
        }
    }
    catch (const std::exception& error)
    {
        std::cout << "FntFile: " << filePath << ": " << error.what() << std::endl;
        return false;
    }
    return true;
}

// The bound is the number of glyphs parsed, not MaxGlyphCount, so a table read only in part is not
// indexed past its end.
bool FntFile::HasGlyph(int32_t index) const
{
    return IsLoaded() && index >= 0 && index < static_cast<int32_t>(fileData.Glyphs.size());
}

int32_t FntFile::GetGlyphWidth(int32_t index) const
{
    return HasGlyph(index) ? fileData.Glyphs[index].GlyphWidth : -1;
}

const std::vector<uint8_t>* FntFile::GetGlyphBytes(int32_t index) const
{
    return HasGlyph(index) ? &fileData.Glyphs[index].GlyphData : nullptr;
}

std::optional<std::vector<uint8_t>> FntFile::GetGlyphPixels(int32_t index, uint8_t colorIndex) const
{
    if (!HasGlyph(index))
        return std::nullopt;
    const auto& data = fileData.Glyphs[index].GlyphData;
    std::vector<uint8_t> pixels(GlyphFixedDimension * GlyphFixedDimension, 0);
    for (int32_t row = 0; row < GlyphFixedDimension; ++row)
    {
        // The left eight pixels are in the second byte of the row, highest bit first.
        const uint32_t bits = (static_cast<uint32_t>(data[2 * row + 1]) << 8) | data[2 * row];
        for (int32_t x = 0; x < GlyphFixedDimension; ++x)
        {
            // Bit 15 is column 0: row bytes 01 80 give bits 0x8001, which sets columns 0 and 15.
            if (bits & (0x8000u >> x))
                pixels[row * GlyphFixedDimension + x] = colorIndex;
        }
    }
    return pixels;
}

} // namespace km
