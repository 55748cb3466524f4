#pragma once

#include "classic_data/images/BaseImageFile.h"
#include "classic_data/images/KMPosition.h"

#include <array>
#include <memory>
#include <string>

namespace km {

// Reads a single ".IMG" picture: a 12-byte header and pixels, or headerless
// pixels whose size follows from the file length; six pictures carry their
// own palette after the pixels.
class ImgFile : public BaseImageFile
{
public:
    ImgFile();
    ImgFile(const std::string& filePath, FileUsage usage, bool readOnly);
    ImgFile(const std::string& filePath, FileUsage usage, std::shared_ptr<KMPalette> palette, bool readOnly);
    ImgFile(const std::string& filePath, FileUsage usage, const std::string& paletteFilePath, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return FilePath().empty() ? 0 : 1; }
    std::string Description() const override { return "IMG File"; }
    std::string PaletteName() const override;
    int32_t GetFrameCount(int32_t record) override;
    KMSize GetSize(int32_t record) override;
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;

    // The reader's own bitmap (the same object on every call), read on first use.
    std::shared_ptr<KMBitmap> GetKMBitmap();
    bool IsPalettized() const { return isPalettizedValue; }
    KMPosition ImageOffset() const { return KMPosition(header.XOffset, header.YOffset); }

    static const std::array<std::string, 3>& UnsupportedFilenames();
    static bool IsFilenameSupported(const std::string& filename);

    // The picture size of a headerless file of this length; (0, 0) when
    // files of that length have a header.
    static KMSize HeaderlessSize(int64_t fileLength);
    // True for the pictures that store their own palette after the pixels.
    static bool HasEmbeddedPalette(const std::string& fileName);

private:
    void ReadHeader();
    void ReadPixels();

    ImgFileHeader header;
    std::shared_ptr<KMBitmap> imgRecord;
    bool pixelsRead = false;
    bool isPalettizedValue = false;
    int64_t imageDataPosition = -1;
};

} // namespace km
