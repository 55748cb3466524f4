#pragma once

#include "classic_data/images/BaseImageFile.h"

#include <array>
#include <memory>
#include <string>

namespace km {

// Reads a "SKYnn.DAT" daytime sky: 32 palettes and two records (east and
// west) of 32 frames of 512 x 220; frame f is drawn with palette f. Palettes
// and pictures are read on first request.
class SkyFile : public BaseImageFile
{
public:
    static constexpr int32_t frameWidth = 512;
    static constexpr int32_t frameHeight = 220;
    static constexpr int32_t frameDataLength = frameWidth * frameHeight;
    static constexpr int64_t paletteDataPosition = 0;
    static constexpr int64_t imageDataPosition = 549120;

    SkyFile() = default;
    SkyFile(const std::string& filePath, FileUsage usage, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return IsLoaded() ? 2 : 0; }
    std::string Description() const override { return "SKY File"; }
    std::string PaletteName() const override { return {}; }
    int32_t GetFrameCount(int32_t record) override;
    KMSize GetSize(int32_t record) override;
    // The cached bitmap; its own Palette stays the default one, colours come
    // from the reader's Palette when converted.
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;
    // Palette `frame` (0..31), read on first request; null otherwise.
    std::shared_ptr<KMPalette> GetKMPalette(int32_t frame);

    static std::string IndexToFileName(int32_t skyIndex);

private:
    bool IsLoaded() const { return !FilePath().empty(); }
    bool InRange(int32_t record) const { return IsLoaded() && (record == 0 || record == 1); }

    std::array<std::shared_ptr<KMPalette>, 32> palettes;
    std::array<std::shared_ptr<KMBitmap>, 64> bitmaps;
};

} // namespace km
