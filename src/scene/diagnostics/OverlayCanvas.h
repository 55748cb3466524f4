#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Texture2D;

// Where the developer overlays draw: Dear ImGui's foreground, over the game
// and its interface, in screen pixels from the top-left. Each draw of the
// frame is also recorded, so that what an overlay shows can be checked
// without a device; headless (Dear ImGui not drawing) nothing else happens.
// Call from the repaint of the drawing pass.
class OverlayCanvas
{
public:
    // The font size of text drawn in the default style.
    static constexpr int32_t DefaultFontSize = 13;

    enum class Kind
    {
        Label,
        Box,
    };
    struct Draw
    {
        Kind kind = Kind::Label;
        Rect rect;
        std::string text; // labels
        Color color;      // text colour, or the box's fill
        int32_t fontSize = 0;
    };

    // Starts Dear ImGui for the overlays when it is not running; a failure
    // is logged once as a warning and the overlays only record.
    static void StartImGui();

    // Text from the rect's upper-left corner, clipped to the rect; each '\n'
    // starts a line.
    static void Label(const Rect& rect, std::string_view text, const Color& color, int32_t fontSize);
    // The rect filled with the colour of a one-colour texture (MakeTex's).
    static void Box(const Rect& rect, const Texture2D& fill);
    // Height of the text at the font size: one font size per line, as Dear
    // ImGui lays text out (an empty text is one line; a final '\n' adds none).
    static float TextHeight(std::string_view text, int32_t fontSize);

    // The draws of this frame (or of the frame just run), in order.
    static const std::vector<Draw>& Recorded();
    // Forgets the record (used between tests).
    static void Reset();
};

} // namespace km
