#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <functional>
#include <string_view>

namespace km {

// One line of text in the 2D drawing pass, in the default label style:
// upper-left aligned in a screen rectangle (top-left pixels), in a colour.
// The game may set a drawer of its own; without one the labels are drawn in
// the built-in distance-field font (SdfLabel).
class GuiLabel
{
public:
    using Drawer = std::function<void(const Rect& rect, std::string_view text, const Color& color)>;

    // The text colour of the default style.
    static constexpr Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};

    static void Draw(const Rect& rect, std::string_view text, const Color& color);
    static void Draw(const Rect& rect, std::string_view text) { Draw(rect, text, defaultColor); }
    // The text in black 2 units down and right of the rectangle, then in the
    // default style in it: a debug line with a dark shadow.
    static void DrawWithShadow(const Rect& rect, std::string_view text);

    static void SetDrawer(Drawer drawer);
    static bool HasDrawer();
    // Forgets the drawer (used between tests).
    static void Reset();
};

} // namespace km
