#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/BaseScreenComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class KorvanmereFont;

// The small box of text shown beside the mouse pointer once it has rested
// on an element for ToolTipDelay seconds. A window owns one (the base
// window's default tooltip) and many elements point to it with a text each
// (BaseScreenComponent::ToolTip and ToolTipText). Showing it takes two
// calls in one drawing pass: the hovered element arms it with its text
// while it is drawn (Draw(text)), and the owning window paints it after
// everything else (Draw()), so that it lies on top; a tooltip no element
// armed in a pass is not painted.
//
// The box sits at the parent's mouse position (native units) plus the
// mouse offset, which keeps it below the pointer image: (0, CursorHeight x
// 200 / reference height), the reference being the display mode's height in
// full screen and the drawable height otherwise. A box that would cross the
// right or bottom screen edge is moved back inside. The text's rows are
// separated by carriage returns or by the two characters backslash and
// "r". The parent is set with SetParent and is not the tooltip's owner:
// the tooltip is nobody's child, so panels never draw it. Main thread only.
class ToolTip : public BaseScreenComponent
{
public:
    // All four margins, in native units.
    static constexpr int32_t defaultMarginSize = 2;

    // The UI root's default font (none, logged once, when it cannot be
    // loaded: the tooltip then never shows), margins 2, the default tooltip
    // colours.
    ToolTip();

    // The element whose mouse position places the box (usually the window's
    // native panel).
    using BaseScreenComponent::SetParent;

    const std::shared_ptr<KorvanmereFont>& Font() const { return font; }
    void SetFont(std::shared_ptr<KorvanmereFont> value) { font = std::move(value); }
    // Seconds of hovering before an element arms the tooltip.
    float ToolTipDelay() const { return toolTipDelay; }
    void SetToolTipDelay(float value) { toolTipDelay = value; }
    Vector2 MouseOffset() const { return mouseOffset; }
    void SetMouseOffset(Vector2 value) { mouseOffset = value; }
    const Color& TextColor() const { return textColor; }
    void SetTextColor(const Color& value) { textColor = value; }

    // The base update, then a new mouse offset when the cursor height, the
    // display or drawable height or the full-screen setting changed. A
    // reference height of 0 (a minimised window) keeps the offset it had.
    void Update() override;
    // Arms the tooltip with a text for this drawing pass (see the class
    // comment); an empty text, no font or no parent disarms it, and so does
    // a parent mouse outside the parent's rectangle.
    void Draw(const std::string& text);
    // Paints the armed tooltip (background, then each row) and disarms it.
    void Draw() override;

    // The font, delay, mouse offset, colours and parent of another tooltip.
    void CloneSettings(const ToolTip& from);

    // --- state, for owners and tests ---
    bool IsArmed() const { return drawToolTip; }
    const std::vector<std::string>& TextRows() const { return textRows; }
    // The widest row in unscaled units.
    float WidestRow() const { return widestRow; }

private:
    void UpdateMouseOffset();
    void MakeRows(const std::string& text);

    std::shared_ptr<KorvanmereFont> font;
    float toolTipDelay = 0.0f;
    Vector2 mouseOffset{0.0f, 4.0f};
    int32_t currentCursorHeight = -1;
    int32_t currentSystemHeight = 0;
    int32_t currentRenderingHeight = 0;
    bool currentFullScreen = false;
    bool drawToolTip = false;
    Color textColor;
    std::vector<std::string> textRows;
    float widestRow = 0.0f;
    std::string lastText;
    bool previousSDFState = false;
};

} // namespace km
