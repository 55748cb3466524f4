#pragma once

#include "classic_data/files/BinaryReader.h"
#include "classic_data/files/BinaryWriter.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/images/KMBitmap.h"
#include "classic_data/images/KMPalette.h"
#include "classic_data/images/KMSize.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace km {

// Compression codes stored in classic image headers (16-bit values).
enum class CompressionFormats : int32_t
{
    Uncompressed = 0,
    RleCompressed = 0x0002,
    ImageRle = 0x0108,
    RecordRle = 0x1108,
};

// The 12-byte image header of IMG and CIF files, as read.
struct ImgFileHeader
{
    int64_t Position = 0;
    int16_t XOffset = 0;
    int16_t YOffset = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    CompressionFormats Compression = CompressionFormats::Uncompressed;
    uint16_t PixelDataLength = 0;
    int32_t FrameCount = 0;
    int64_t DataPosition = 0;
};

// Base of the classic picture readers: records of frames of indexed bitmaps,
// one shared palette, and the conversions of frames to 32-bit colour arrays
// (bottom row first).
class BaseImageFile
{
public:
    // The largest picture buffer a reader allocates (4096 x 4096); a header
    // asking for more is bad data (no classic picture comes near it).
    static constexpr int64_t MaxPixelCount = 16LL * 1024 * 1024;
    // The limit in force: MaxPixelCount, unless lowered (fuzz harnesses cap
    // what one input may make the readers allocate); 0 or less restores it.
    static int64_t PixelLimit();
    static void SetPixelLimit(int64_t limit);

    BaseImageFile();
    virtual ~BaseImageFile();
    BaseImageFile(const BaseImageFile&) = delete;
    BaseImageFile& operator=(const BaseImageFile&) = delete;

    virtual int32_t RecordCount() const = 0;
    virtual std::string Description() const = 0;
    // File name of the palette to load with LoadPalette; empty when the file
    // carries its own.
    virtual std::string PaletteName() const = 0;
    virtual bool Load(const std::string& filePath, FileUsage usage, bool readOnly) = 0;
    virtual int32_t GetFrameCount(int32_t record) = 0;
    virtual KMSize GetSize(int32_t record) = 0;
    // Never null: an empty bitmap when record or frame is out of range.
    virtual std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) = 0;

    const std::string& FilePath() const { return managedFile.FilePath(); }
    std::string FileName() const;

    const std::shared_ptr<KMPalette>& Palette() const { return myPalette; }
    // Shares the given palette (a null palette is replaced by a new red one).
    void SetPalette(std::shared_ptr<KMPalette> palette);
    bool LoadPalette(const std::string& filePath);

    // Full conversion: framed by a transparent border, bottom row first,
    // colours from this reader's palette. Alpha 255 for emissionIndex, else 0
    // for alphaIndex, else customAlphaValue.
    std::vector<Color32> GetColor32(const KMBitmap& srcBitmap, int32_t alphaIndex, int32_t border, KMSize& sizeOut,
                                    int32_t emissionIndex = -1, uint8_t customAlphaValue = 255) const;
    std::vector<Color32> GetColor32(int32_t record, int32_t frame, int32_t alphaIndex);
    std::vector<Color32> GetColor32(const KMBitmap& srcBitmap, int32_t alphaIndex) const;
    std::vector<Color32> GetColor32(int32_t record, int32_t frame, int32_t alphaIndex, int32_t border,
                                    KMSize& sizeOut);

    // Opaque white where the pixel is emissionIndex, transparent elsewhere.
    std::vector<Color32> GetWindowColors32(const KMBitmap& srcBitmap, int32_t emissionIndex) const;
    // Emission map of ghost-like textures (see the colour rules in the code).
    std::vector<Color32> GetSpectralEmissionColors32(const KMBitmap& srcBitmap,
                                                     const std::vector<Color32>& albedoColors, int32_t borderSize,
                                                     int32_t eyesEmissionIndex, const Color& eyeEmission,
                                                     const Color& otherEmission) const;
    // Blends each source colour toward a neutral colour; scale clamped to 0..1.
    static std::vector<Color32> GetFireWallColors32(const std::vector<Color32>& srcTexture, int32_t width,
                                                    int32_t height, const Color& neutralColor, float scale);

    // Reads the 12-byte image header at the reader's position.
    static void ReadImgFileHeader(BinaryReader& reader, ImgFileHeader& header);
    // Byte run-length code: control c >= 128 writes the next byte c - 127
    // times, c < 128 copies the next c + 1 bytes; until `length` bytes are
    // written. A writer over a buffer of the picture's size refuses a run
    // that overflows it.
    static void ReadRleData(BinaryReader& reader, int32_t length, BinaryWriter& writer);

    // Decodes the byte run-length code from `source` into `output` until
    // `length` bytes are produced; throws on overflow or on data ending early.
    // Returns the number of source bytes consumed.
    static size_t DecodeRle(std::span<const uint8_t> source, int32_t length, std::span<uint8_t> output);

protected:
    // The file's bytes: the memory buffer, or in disk mode a copy read once.
    std::span<const uint8_t> FileBytes();
    // Forgets the cached bytes (after loading another file).
    void ResetFileBytes() { bytesCache.reset(); }

    // Width x height x frames as a buffer size; throws for negative sizes or
    // a buffer beyond PixelLimit().
    static size_t CheckedPixelCount(int64_t width, int64_t height, int64_t frames = 1);

    // Runs a header-reading step; an error is logged (ReportLoadError) and
    // gives false.
    template <typename F>
    bool Guarded(F&& step) const;

    // The common load: forgets the cached bytes, loads the file through the
    // proxy and runs the reader's header step under the error guard.
    template <typename F>
    bool LoadAndRead(const std::string& filePath, FileUsage usage, bool readOnly, F&& read);

    // A reader at position 0 of the loaded file; throws when nothing is loaded.
    std::unique_ptr<BinaryReader> OpenReader() const;

    // Frame `frame` of record 0 from a reader's stored frames; an empty
    // bitmap for any other record or a frame out of range.
    static std::shared_ptr<KMBitmap> StoredFrame(const std::vector<std::shared_ptr<KMBitmap>>& frames,
                                                 int32_t record, int32_t frame);

    // True when the name is one of the listed names (exact comparison).
    template <typename Names>
    static bool IsListed(const Names& names, const std::string& name)
    {
        for (const auto& listed : names)
            if (listed == name)
                return true;
        return false;
    }

    // Logs the error's message, naming the file, as an error once for this
    // file and message, then counts it (LogOnce); returns false.
    bool ReportLoadError(const std::exception& error) const;

    // Throws a clear error when [position, position + length) is not inside
    // the data.
    static void CheckRange(std::span<const uint8_t> data, int64_t position, int64_t length, const char* what);

    // True when the path's file name ends with the extension (any case).
    static bool HasExtension(const std::string& path, std::string_view extension);
    // The last path component.
    static std::string NameOf(const std::string& path);

    std::shared_ptr<KMPalette> myPalette;
    FileProxy managedFile;

private:
    std::shared_ptr<std::vector<uint8_t>> bytesCache;
};

template <typename F>
bool BaseImageFile::Guarded(F&& step) const
{
    try
    {
        step();
        return true;
    }
    catch (const std::exception& error)
    {
        return ReportLoadError(error);
    }
}

template <typename F>
bool BaseImageFile::LoadAndRead(const std::string& filePath, FileUsage usage, bool readOnly, F&& read)
{
    ResetFileBytes();
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;
    return Guarded(std::forward<F>(read));
}

} // namespace km
