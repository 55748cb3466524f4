/*
 * Draws labels through one drawer shared by the whole program when one is set, and through
 * SdfLabel otherwise.
 */
#include "engine/render/GuiLabel.h"

#include "engine/fonts/SdfLabel.h"

#include <utility>

namespace km {

namespace {

// Being local to the function, the drawer is built on first use, so even code run during static
// initialisation can set it.
GuiLabel::Drawer& CurrentDrawer()
{
    static GuiLabel::Drawer drawer;
    return drawer;
}

} // namespace

void GuiLabel::Draw(const Rect& rect, std::string_view text, const Color& color)
{
    if (const Drawer& drawer = CurrentDrawer())
        drawer(rect, text, color);
    else
        SdfLabel::Draw(rect, text, color);
}

void GuiLabel::DrawWithShadow(const Rect& rect, std::string_view text)
{
    // The shadow goes first so that the text lands over it: a rectangle at (10, 20) puts it at
    // (12, 22).
    Draw(Rect(rect.x + 2.0f, rect.y + 2.0f, rect.width, rect.height), text, Color::black());
    Draw(rect, text);
}

void GuiLabel::SetDrawer(Drawer drawer) { CurrentDrawer() = std::move(drawer); }

bool GuiLabel::HasDrawer() { return static_cast<bool>(CurrentDrawer()); }

void GuiLabel::Reset() { CurrentDrawer() = nullptr; }

} // namespace km
