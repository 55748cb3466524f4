#pragma once

#include "engine/math/Color32.h"
#include "scene/retro/FastColorPalette.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace km {

class VolumeTexture;

// The 3D lookup texture of the palettized retro view: texel (x, y, z) holds
// the palette colour nearest to (x << shift, y << shift, z << shift), so the
// shader snaps a pixel to the palette with one texture read.
class PalettizationLut
{
public:
    // The palettization material's property that takes the texture.
    static constexpr std::string_view LutProperty = "_Lut";
    // Shifts above this would leave one texel per axis, or none.
    static constexpr int32_t MaxShift = 7;

    // The retro view's fixed palette, all opaque.
    static const std::array<Color32, 258> art_pal;

    // The shift clamped into 0..MaxShift, with a warning when it was outside.
    static int32_t ClampShift(int32_t lutShift);
    // Texels per axis for a shift in 0..MaxShift.
    static constexpr int32_t SizeForShift(int32_t shift) { return 256 >> shift; }

    // The size³ texels for a shift in 0..MaxShift (std::invalid_argument
    // otherwise), red fastest, then green, then blue, each blue slice a job
    // on the workers. Blocks until all are done; the result does not depend
    // on the number of workers.
    static std::vector<Color32> Fill(const FastColorPalette::IPalette& palette, int32_t shift);

    // Builds the palette tree over `colors` (std::invalid_argument when
    // empty), fills a point-filtered, clamped texture for the shift (clamped
    // as ClampShift does) and uploads it to the current graphics device,
    // logging the time each of the three steps took. Main thread only.
    static std::shared_ptr<VolumeTexture> Create(int32_t lutShift, std::span<const Color32> colors = art_pal);
};

} // namespace km
