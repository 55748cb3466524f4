#pragma once

#include "classic_data/images/BaseImageFile.h"

#include <memory>
#include <string>

namespace km {

// Reads "IMAGE.RAW", the thumbnail of a classic save: 80 x 50 palette
// indices with no header, coloured by "ART_PAL.COL" of the data folder.
class SaveImage : public BaseImageFile
{
public:
    static constexpr int32_t Width = 80;
    static constexpr int32_t Height = 50;

    SaveImage() = default;

    // False unless the file is named "IMAGE.RAW" (any case) and opens.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return 1; }
    std::string Description() const override { return "IMAGE.RAW"; }
    std::string PaletteName() const override { return "ART_PAL.COL"; }
    int32_t GetFrameCount(int32_t record) override { return record == 0 ? 1 : 0; }
    KMSize GetSize(int32_t record) override;
    // Record 0, frame 0 of a non-empty file: 80 x 50 indices, the file's
    // first 4000 bytes, a shorter file padded with index 0. Otherwise empty.
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;
    std::shared_ptr<KMBitmap> GetKMBitmap() { return GetKMBitmap(0, 0); }
};

} // namespace km
