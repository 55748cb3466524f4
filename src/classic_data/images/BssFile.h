/*
 * Declares a reader that keeps its header and its ready-made bitmaps together, both reset by a
 * load that gets past the path and extension tests.
 */
#pragma once

#include "classic_data/images/BaseImageFile.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

// Reads a ".BSS" animation: one record of raw frames.
class BssFile : public BaseImageFile
{
public:
    // Five 16-bit values in file order, 10 bytes in all; the pixels start right after them.
    struct BssHeader
    {
        int16_t XPos = 0;
        int16_t YPos = 0;
        int16_t Width = 0;
        int16_t Height = 0;
        int16_t FrameCount = 0;
    };

    BssFile() = default;
    BssFile(const std::string& filePath, FileUsage usage, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return FilePath().empty() ? 0 : 1; }
    std::string Description() const override { return "BSS File"; }
    std::string PaletteName() const override { return "ART_PAL.COL"; }
    // Any record but 0 gives -1, not 0.
    int32_t GetFrameCount(int32_t record) override { return record == 0 ? header.FrameCount : -1; }
    KMSize GetSize(int32_t record) override;
    // The stored bitmap object itself.
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;

private:
    void ReadFrames();

    BssHeader header;
    // Filled by ReadFrames in file order, so the index is the frame number.
    std::vector<std::shared_ptr<KMBitmap>> frames;
};

} // namespace km
