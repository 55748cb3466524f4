#pragma once

#include "android/canvas/CanvasSprite.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The built-in pictures of the touch canvases. A sheet named N is the
// resource N + ".png" with N + ".json", an object "sprites" of named
// rectangles {"x", "y", "width", "height"} in pixels from the picture's
// top-left corner. A single image is the resource N + ".png" alone. Textures
// are kept once per name for the run. Throws std::runtime_error for a
// missing or damaged resource. Main thread only.
class SpriteSheets
{
public:
    static std::span<const CanvasSprite> LoadAll(std::string_view sheetName);
    static CanvasSprite LoadSingle(std::string_view imageName);
    // Forgets the kept sheets (used between tests).
    static void Reset();
};

} // namespace km
