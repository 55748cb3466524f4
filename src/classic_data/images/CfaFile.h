/*
 * Declares a reader that holds the decoded pixels of its frames in a single buffer, with a flag
 * telling whether decoding finished.
 */
#pragma once

#include "classic_data/images/BaseImageFile.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

// Reads a ".CFA" animation: one record whose frames are run-length coded.
class CfaFile : public BaseImageFile
{
public:
    struct CfaHeader
    {
        // Width of the bitmaps given out; it also sizes the buffer and the step from frame to
        // frame.
        int16_t WidthUncompressed = 0;
        int16_t Height = 0;
        // Used to work out how many bytes the decoder must produce: this width x height x frames.
        int16_t WidthCompressed = 0;
        int16_t Unknown1 = 0;
        int16_t Unknown2 = 0;
        uint8_t BitsPerPixel = 0;
        uint8_t FrameCount = 0;
        // Offset from the start of the file to the coded data.
        int16_t HeaderSize = 0;
    };

    CfaFile() = default;
    CfaFile(const std::string& filePath, FileUsage usage, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return FilePath().empty() ? 0 : 1; }
    std::string Description() const override { return "CFA File"; }
    std::string PaletteName() const override { return "ART_PAL.COL"; }
    int32_t GetFrameCount(int32_t record) override { return record == 0 ? header.FrameCount : -1; }
    KMSize GetSize(int32_t record) override;
    // A new bitmap on every call.
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;

private:
    void ReadImage();

    CfaHeader header;
    // One byte per pixel, a palette index.
    std::vector<uint8_t> imageData;
    bool dataRead = false;
};

} // namespace km
