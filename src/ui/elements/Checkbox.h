#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>

namespace km {

class TextLabel;
class Texture2D;

// A two-state box with a caption beside it. The box is a built-in picture
// ("checkbox_unchecked" or "checkbox_checked") tinted with CheckBoxColor,
// as many native units as the unchecked picture has texels; the caption
// (Label, no shadow) sits TextHorzOffset units right of it, TextVertOffset
// units lower. A click flips IsChecked and raises OnToggleState. Each
// update sizes the check box to the picture and the caption side by side,
// as high as the taller of the two; a picture taller than the caption
// stays at the top with the caption centred beside it, otherwise the
// picture is centred in the box's height. Without its pictures it draws
// nothing past the panel. Main thread only.
class Checkbox : public Panel
{
public:
    static constexpr const char* uncheckedPictureName = "checkbox_unchecked";
    static constexpr const char* checkedPictureName = "checkbox_checked";

    Checkbox();
    ~Checkbox() override;

    bool IsChecked() const { return isChecked; }
    void SetIsChecked(bool value) { isChecked = value; }
    const Color& CheckBoxColor() const { return checkboxColor; }
    void SetCheckBoxColor(const Color& value) { checkboxColor = value; }
    TextLabel& Label() const { return *label; }
    int32_t TextHorzOffset() const { return checkTextHorzOffset; }
    void SetTextHorzOffset(int32_t value) { checkTextHorzOffset = value; }
    int32_t TextVertOffset() const { return checkTextVertOffset; }
    void SetTextVertOffset(int32_t value) { checkTextVertOffset = value; }
    // The box picture's size in native units ((0, 0) without the picture).
    Vector2 CheckTextureSize() const { return checkTextureSize; }

    // The panel; the caption laid out again when its font's scalable state
    // changed; then the size.
    void Update() override;
    // The panel, the box picture, then the caption.
    void Draw() override;

    Event<> OnToggleState;

private:
    std::shared_ptr<TextLabel> label;
    int32_t checkTextHorzOffset = 2;
    int32_t checkTextVertOffset = 1;
    bool isChecked = false;
    Color checkboxColor;
    std::shared_ptr<Texture2D> uncheckedTexture, checkedTexture;
    Vector2 checkTextureSize;
    bool previousSDFState = false;
};

} // namespace km
