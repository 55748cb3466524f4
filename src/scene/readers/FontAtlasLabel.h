#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace km {

class FntFile;
class Texture2D;

// Draws lines of text with a classic bitmap font through its glyph atlas in
// the 2D drawing pass: each glyph scaled by the whole number of times the
// font's height fits the rectangle, one scaled pixel apart, clipped at the
// rectangle's right edge. It serves as the default label style until the
// interface brings its own fonts.
class FontAtlasLabel
{
public:
    // The font of the default label style.
    static constexpr const char* defaultFontName = "FONT0003.FNT";

    explicit FontAtlasLabel(const FntFile& font);

    // False for a font that was not loaded (nothing is drawn).
    bool IsReady() const { return ready; }
    void Draw(const Rect& rect, std::string_view text, const Color& color) const;

    // Makes the GUI label draw with the default font of the content root's
    // data folder, loaded on the first label drawn once the folder is known.
    static void Register();

private:
    bool ready = false;
    int32_t spaceWidth = 0;
    int32_t height = 0;
    std::shared_ptr<Texture2D> atlas;
    std::vector<Rect> glyphRects;
    std::vector<int32_t> glyphWidths;
};

} // namespace km
