#pragma once

#include "engine/math/Color32.h"
#include "ui/elements/BaseScreenComponent.h"

#include <memory>

namespace km {

class Texture;
class Texture2D;

// A gauge that fills its rectangle from the bottom up by Amount (0 to 1):
// the HUD's health, fatigue, magicka and breath bars. The filled part is
// the rectangle's height times the amount, rounded to whole pixels (halves
// to even), and shows the lower part of ProgressTexture in proportion, or
// without a texture a solid block of Color. Neither is alpha blended.
// Main thread only.
class VerticalProgress : public BaseScreenComponent
{
public:
    // Amount 1, no picture.
    VerticalProgress() = default;
    explicit VerticalProgress(std::shared_ptr<Texture> texture) : ProgressTexture(std::move(texture)) {}

    // The picture of the bar; none draws the bar in Color.
    std::shared_ptr<Texture> ProgressTexture;

    // Clamped to 0..1 when set.
    float Amount() const { return amount; }
    void SetAmount(float value);
    // The bar's colour without a picture; all zero until set.
    Color32 Color() const { return color; }
    void SetColor(Color32 value) { color = value; }

    // While enabled: the background, then the bar.
    void Draw() override;

private:
    // A white block, made at the first draw without a picture.
    std::shared_ptr<Texture2D> colorTexture;
    Color32 color;
    float amount = 1.0f;
};

} // namespace km
