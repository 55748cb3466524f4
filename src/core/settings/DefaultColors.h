#pragma once

#include "engine/math/Color32.h"

namespace km {

// The interface's built-in colours that the settings fall back to when a
// colour value in the file cannot be read (and that reset buttons restore).
// The interface holds them as four floats (byte / 255); as bytes they come
// back unchanged from that form.
struct DefaultColors
{
    static constexpr Color32 KorvanmereCoreDefaultToolTipBackgroundColor{64, 64, 64, 210};
    static constexpr Color32 KorvanmereCoreDefaultToolTipTextColor{230, 230, 200, 255};
    static constexpr Color32 KorvanmereDefaultTempleAutomapColor{69, 125, 195, 255};
    static constexpr Color32 KorvanmereDefaultShopAutomapColor{190, 85, 24, 255};
    static constexpr Color32 KorvanmereDefaultTavernAutomapColor{85, 117, 48, 255};
    static constexpr Color32 KorvanmereDefaultHouseAutomapColor{69, 60, 40, 255};
    static constexpr Color32 KorvanmereDefaultMicMapInnerQoLColor{212, 135, 208, 255};
    static constexpr Color32 KorvanmereDefaultMicMapBorderQoLColor{250, 180, 3, 255};
};

} // namespace km
