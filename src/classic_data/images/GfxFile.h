#pragma once

#include "classic_data/images/BaseImageFile.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

// Reads a ".GFX" animation: one record of frames stored row by row, each row
// coded with the texture row code or raw.
class GfxFile : public BaseImageFile
{
public:
    struct GfxHeader
    {
        int16_t FrameCount = 0;
        int16_t Width = 0;
        int16_t Height = 0;
        int16_t PixelDataLength = 0;
        int16_t Unknown2 = 0;
        uint32_t Unknown3 = 0;
    };

    struct Row
    {
        uint16_t RowOffset = 0;
        uint16_t RowEncoding = 0;
    };

    static constexpr int32_t headerSize = 14;

    GfxFile() = default;
    GfxFile(const std::string& filePath, FileUsage usage, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return FilePath().empty() ? 0 : 1; }
    std::string Description() const override { return "GFX File"; }
    std::string PaletteName() const override { return "ART_PAL.COL"; }
    int32_t GetFrameCount(int32_t record) override { return record == 0 ? header.FrameCount : -1; }
    KMSize GetSize(int32_t record) override;
    // The stored bitmap object itself.
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;

private:
    void ReadFrames();

    GfxHeader header;
    std::vector<std::shared_ptr<KMBitmap>> frames;
};

} // namespace km
