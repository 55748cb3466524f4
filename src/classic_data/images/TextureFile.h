/*
 * Holds the parsed headers of one archive together with the frames decoded from it. Load has to
 * come first: with no file open InRange rejects each record, so the size, scale and offset queries
 * return default values and GetFrameCount returns -1. Decoded frames live inside their Record and
 * are shared with callers, so a bitmap already handed out outlives the loading of another archive.
 */
#pragma once

#include "classic_data/images/BaseImageFile.h"
#include "classic_data/images/KMPosition.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Reads a "TEXTURE.nnn" archive: records of one or more frames, decoded into
// bitmaps on first request. "TEXTURE.000" and "TEXTURE.001" hold one solid
// colour per record instead of pictures.
class TextureFile : public BaseImageFile
{
public:
    // Tells Decode whether to fill the picture with one colour, and whether the colour index is
    // the record number (A) or the record number plus 128 (B).
    enum class SolidTypes
    {
        None = 0,
        SolidColoursA = 1,
        SolidColoursB = 2,
    };

    // Second half of a row table entry. Only the exact value 0x8000 leads to DecodeRow; with any
    // other value the row is copied as raw pixels.
    enum class RowEncoding : uint16_t
    {
        NotRleEncoded = 0,
        IsRleEncoded = 0x8000,
    };

    // The first 26 bytes of the file; the name is cut at its first NUL and trimmed.
    struct FileHeader
    {
        int64_t Position = 0;
        int16_t RecordCount = 0;
        std::string Name;
    };

    // One 20-byte directory entry. Position is where the entry itself was read, RecordPosition
    // where its record lies.
    struct RecordHeader
    {
        int64_t Position = 0;
        int16_t Type1 = 0;
        // Counted from the start of the file. ReadHeaders throws if a whole record header does not
        // fit there.
        int32_t RecordPosition = 0;
        int16_t Type2 = 0;
        int32_t Unknown1 = 0;
        int64_t NullValue1 = 0;
    };

    struct Record
    {
        // Offset of the record in the file, and the base to which DataOffset and the row offsets
        // are added.
        int64_t Position = 0;
        int16_t OffsetX = 0;
        int16_t OffsetY = 0;
        // Signed, as stored; the row decoders treat a negative side as 0.
        int16_t Width = 0;
        int16_t Height = 0;
        CompressionFormats Compression = CompressionFormats::Uncompressed;
        uint32_t RecordSize = 0;
        // Counted from Position, so it includes the record header.
        uint32_t DataOffset = 0;
        bool IsNormal = false;
        // Not used for solid-colour archives, where GetFrameCount returns 1.
        uint16_t FrameCount = 0;
        int16_t Unknown1 = 0;
        int16_t ScaleX = 0;
        int16_t ScaleY = 0;
        // One slot per frame; null until decoded.
        std::vector<std::shared_ptr<KMBitmap>> Frames;
    };

    struct SpecialRowHeader
    {
        int16_t RowOffset = 0;
        RowEncoding Encoding = RowEncoding::NotRleEncoded;
    };

    static constexpr int32_t solidSize = 32;

    TextureFile() = default;
    TextureFile(const std::string& filePath, FileUsage usage, bool readOnly);
    TextureFile(const std::string& filePath, FileUsage usage, std::shared_ptr<KMPalette> palette, bool readOnly);
    TextureFile(const std::string& filePath, FileUsage usage, const std::string& paletteFilePath, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return header.RecordCount; }
    std::string Description() const override { return header.Name; }
    std::string PaletteName() const override { return "ART_PAL.COL"; }
    int32_t GetFrameCount(int32_t record) override;
    KMSize GetSize(int32_t record) override;
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;

    int32_t GetWidth(int32_t record) { return GetSize(record).Width; }
    int32_t GetHeight(int32_t record) { return GetSize(record).Height; }
    KMSize GetScale(int32_t record) const;
    KMPosition GetOffset(int32_t record) const;
    SolidTypes SolidType() const { return solidType; }

    static const std::array<std::string, 3>& UnsupportedFilenames();
    static bool IsFilenameSupported(const std::string& filename);
    static std::string IndexToFileName(int32_t archiveIndex);
    static bool IsSpectralArchive(int32_t archive);

    // Decodes the row run-length code (uint16 total, then int16 counts) from
    // `source` into `output`, returning the pixels written; throws when the
    // row overflows the output or the data end early.
    static size_t DecodeRow(std::span<const uint8_t> source, std::span<uint8_t> output);

private:
    bool IsLoaded() const { return !managedFile.FilePath().empty(); }
    // Must hold before records is indexed.
    bool InRange(int32_t record) const { return IsLoaded() && record >= 0 && record < static_cast<int32_t>(records.size()); }
    void ReadHeaders();
    // Does not check its arguments; GetKMBitmap has tested both before it calls.
    std::shared_ptr<KMBitmap> Decode(int32_t record, int32_t frame);
    void DecodeRowEncoded(const Record& r, int32_t frame, std::span<uint8_t> pixels);
    void DecodeRawRows(const Record& r, std::span<uint8_t> pixels);
    void DecodeSparseFrame(const Record& r, int32_t frame, std::span<uint8_t> pixels);

    // Load sets this before the headers are read, because ReadHeaders takes the picture size from
    // it.
    SolidTypes solidType = SolidTypes::None;
    FileHeader header;
    // Runs parallel to records: entry j holds the offset from which records[j] was read.
    std::vector<RecordHeader> recordHeaders;
    std::vector<Record> records;
};

} // namespace km
