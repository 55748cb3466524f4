#pragma once

#include "engine/math/Color.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/Sides.h"

#include <cstdint>
#include <memory>

namespace km {

class Texture2D;

// A rectangular frame of one colour and thickness on chosen sides of the
// element's rectangle. The top and left lines lie inside the rectangle,
// the right and bottom lines just outside it; the bottom line runs on past
// the right edge by its thickness and so closes the lower right corner.
// Edges and thickness are snapped to whole pixels (halves to even). Panels
// carry one as their focus outline; windows add free-standing ones.
class Outline : public BaseScreenComponent
{
public:
    static constexpr int32_t minThickness = 1;
    static constexpr int32_t maxThickness = 16;

    // Thickness 1, opaque white, all sides.
    Outline();

    // Line thickness in native units, clamped to 1 to 16.
    int32_t Thickness() const { return outlineThickness; }
    void SetThickness(int32_t value);
    const km::Color& Color() const { return outlineColor; }
    void SetColor(const km::Color& value) { outlineColor = value; }
    km::Sides Sides() const { return outlineSides; }
    void SetSides(km::Sides value) { outlineSides = value; }

    // The element's own background, then the chosen sides.
    void Draw() override;

private:
    void DrawSides(km::Sides sides);

    std::shared_ptr<Texture2D> outlineTexture;
    int32_t outlineThickness = 1;
    km::Color outlineColor = km::Color::white();
    km::Sides outlineSides = km::Sides::All;
};

} // namespace km
