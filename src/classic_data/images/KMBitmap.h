#pragma once

#include "classic_data/images/KMPalette.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

// An indexed picture: Width x Height palette indices, top row first, and the
// palette that gives them their colours (shared, not owned alone).
class KMBitmap
{
public:
    int32_t Width = 0;
    int32_t Height = 0;
    // Empty for an empty bitmap; otherwise Width x Height bytes.
    std::vector<uint8_t> Data;
    std::shared_ptr<KMPalette> Palette;

    // Size 0 x 0, no data, a new (all red) palette.
    KMBitmap();
    KMBitmap(int32_t width, int32_t height);
    // An empty bitmap that shares the given palette (readers use this, so no
    // palette is made only to be replaced).
    explicit KMBitmap(std::shared_ptr<KMPalette> palette);

    // Sets the size and allocates zeroed data (negative sizes count as 0).
    void Initialise(int32_t width, int32_t height);

    // Sets the size and copies as many of the given bytes as fit; missing
    // pixels are index 0, so the data always hold Width x Height bytes.
    void Assign(int32_t width, int32_t height, const uint8_t* data, size_t available);

    std::vector<Color32> GetColor32(int32_t alphaIndex) const;
    // Bottom row first. Pixels equal to maskIndex get maskColor; with
    // excludeNonMasked every other pixel is transparent black; otherwise the
    // palette colour, transparent (RGB kept) where the index is alphaIndex.
    std::vector<Color32> GetColor32(int32_t alphaIndex, int32_t maskIndex, const Color& maskColor,
                                    bool excludeNonMasked) const;

    // Same size and palette object; data copied or zero. An empty bitmap for
    // a null source or one without data.
    static std::shared_ptr<KMBitmap> CloneKMBitmap(const std::shared_ptr<KMBitmap>& bitmap, bool cloneData);

    bool IsEmpty() const { return Data.empty(); }
};

} // namespace km
