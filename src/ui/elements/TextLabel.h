#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/GuiQuad.h"
#include "ui/elements/BaseScreenComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class KorvanmereFont;

// One piece of text in one font: a single line, or lines wrapped at a
// maximum width by words or by characters, aligned left, centred, right or
// justified, scaled, coloured and (glyph by glyph) shadowed. Nearly every
// screen shows its text through labels; list boxes, spinners, popup text
// and the HUD build on them.
//
// Layout: the text is laid out once, whenever it or a layout setting
// changes, into a list of glyphs (GlyphLayout) in unscaled units from the
// label's top-left corner, and the label's Size becomes the laid-out size
// times the text scale. Classic fonts read the text as Latin-1 bytes,
// scalable (SDF) fonts as code points; what the font lacks becomes '?'.
//  - Single line (WrapText off): as wide as its text, cut to MaxWidth /
//    TextScale when that is at least 1 (a glyph may end up to
//    totalWidthPadding past the cut). The alignment does not move it.
//  - Wrapped: lines of at most MaxWidth / TextScale units. A glyph fits
//    while line width + its width + the spacing stay within the limit. By
//    words, a line breaks after the last space before the overflowing glyph
//    (that space is dropped); by characters, or when no space is found, at
//    the overflowing glyph (a space there is dropped). A line keeps at
//    least one glyph. The rest is the last line, even when empty. The
//    label is exactly the limit wide, so a wrapped label needs a MaxWidth:
//    with none it lays out nothing. Lines are placed left, centred or right
//    of the limit (offsets truncated), or justified by widening their spaces
//    (each takes the spare width / spaces left, rounded halves to even, the
//    last takes the rest).
//
// Drawing: each frame the stored glyphs, laid out again first when the
// local scale or the font's SDF capability changed since the last draw.
// The batched paths draw the whole label as one run of quads in the text
// colour (Gui::DrawQuads, pixel projection, corners rounded to whole
// pixels, halves to even) with the UI root's pixel-font material or the
// font's SDF material; when a batched path fails, the failure is logged and
// the label is drawn glyph by glyph through the font, with its shadow. A
// restricted render area becomes a scissor over that screen area. Main
// thread only.
class TextLabel : public BaseScreenComponent
{
public:
    enum class HorizontalTextAlignmentSetting : int32_t
    {
        None = 0, // as Left
        Left = 1,
        Center = 2,
        Right = 3,
        Justify = 4,
    };

    // One laid-out glyph: its position in unscaled units from the label's
    // top-left corner, the code drawn and its width without spacing.
    struct GlyphLayoutData
    {
        float x = 0.0f;
        float y = 0.0f;
        int32_t code = 0;
        float width = 0.0f;
        bool operator==(const GlyphLayoutData&) const = default;
    };

    // How far a glyph may run past the layout width and still be placed.
    static constexpr float totalWidthPadding = 1.0f;
    static constexpr int32_t limitMinTextureDim = 8;
    static constexpr float minTextScale = 0.1f;

    // With a font the (empty) text is laid out at once; without one the
    // label takes the UI root's default font at its first layout.
    explicit TextLabel(std::shared_ptr<KorvanmereFont> font = nullptr);

    // --- text and font (setting any of these lays the label out again) ---
    const std::string& Text() const { return text; }
    // Cut to MaxCharacters characters when that is not -1.
    virtual void SetText(std::string value);
    const std::shared_ptr<KorvanmereFont>& Font() const { return font; }
    void SetFont(std::shared_ptr<KorvanmereFont> value);
    HorizontalTextAlignmentSetting HorizontalTextAlignment() const { return horizontalTextAlignment; }
    void SetHorizontalTextAlignment(HorizontalTextAlignmentSetting value);
    // Units after the text scale; -1 none.
    int32_t MaxWidth() const { return maxWidth; }
    void SetMaxWidth(int32_t value);
    bool WrapText() const { return wrapText; }
    void SetWrapText(bool value);
    bool WrapWords() const { return wrapWords; }
    void SetWrapWords(bool value);
    // Never below 0.1.
    float TextScale() const { return textScale; }
    void SetTextScale(float value);
    // Never below 8; kept for callers, the layout does not use it.
    int32_t MinTextureDim() const { return minTextureDim; }
    void SetMinTextureDim(int32_t value);

    // --- settings that only apply later (no new layout) ---
    // -1: no limit; a new limit cuts the next text.
    int32_t MaxCharacters() const { return maxCharacters; }
    void SetMaxCharacters(int32_t value) { maxCharacters = value; }
    // The first character laid out (from the next layout on); never below 0.
    int32_t StartCharacterIndex() const { return startCharacterIndex; }
    void SetStartCharacterIndex(int32_t value);
    // The drop shadow of the glyph-by-glyph path; (0, 0) or a clear colour draws none.
    Vector2 ShadowPosition() const { return shadowPosition; }
    void SetShadowPosition(Vector2 value) { shadowPosition = value; }
    const Color& TextColor() const { return textColor; }
    void SetTextColor(const Color& value) { textColor = value; }
    const Color& ShadowColor() const { return shadowColor; }
    void SetShadowColor(const Color& value) { shadowColor = value; }
    // A horizontal shift in unscaled units (the classic and glyph-by-glyph paths).
    float HorzPixelScrollOffset() const { return horzPixelScrollOffset; }
    void SetHorzPixelScrollOffset(float value) { horzPixelScrollOffset = value; }

    // --- the layout ---
    // The laid-out size times the text scale, truncated.
    int32_t TextWidth() const { return static_cast<int32_t>(totalWidth * textScale); }
    int32_t TextHeight() const { return static_cast<int32_t>(totalHeight * textScale); }
    int32_t NumTextLines() const { return numTextLines; }
    const std::vector<GlyphLayoutData>& GlyphLayout() const { return glyphLayout; }
    // The text of each laid-out line: the whole text from the first shown
    // character on one line, or each wrapped line without the space its
    // break dropped.
    std::vector<std::string> LineTexts() const;
    // Lays the text out (taking the default font when none is set) and sets Size.
    virtual void RefreshLayout();

    // --- per frame ---
    // Mouse and hover only.
    void Update() override;
    // Background, then the text (see the class comment).
    void Draw() override;

protected:
    // The part of Draw after the background: false when there is nothing to
    // draw (no font, no text, no glyphs), after laying the label out again
    // when its scale or the font's SDF capability changed.
    bool PrepareGlyphs();
    // The batched path of the font's kind. A throw makes Draw log it and
    // draw the label glyph by glyph instead (derived labels may replace it).
    virtual void DrawBatched();
    // The glyph-by-glyph path through the font, shadows included.
    void DrawGlyphByGlyph();

private:
    // Popup text lays its lines out in its own parent.
    friend class PopupText;

    void LayoutSingleLine();
    void LayoutWrapped();
    // The codes laid out from the start index and their widths without spacing.
    void ReadCodes();
    void DrawClassicBatch(const Rect& rect);
    void DrawSDFBatch(const Rect& rect);
    // The screen area of a restricted render area (empty when it cannot be had).
    Rect ScissorArea();

    int32_t minTextureDim = limitMinTextureDim;
    int32_t maxCharacters = -1;
    int32_t startCharacterIndex = 0;
    std::shared_ptr<KorvanmereFont> font;
    std::string text;
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;
    int32_t numTextLines = 1;
    Vector2 shadowPosition;
    Color textColor;
    Color shadowColor;
    HorizontalTextAlignmentSetting horizontalTextAlignment = HorizontalTextAlignmentSetting::None;
    int32_t maxWidth = -1;
    bool wrapText = false;
    bool wrapWords = false;
    float textScale = 1.0f;
    std::vector<GlyphLayoutData> glyphLayout;
    bool previousSDFState = false;
    Vector2 previousLocalScale{0.0f, 0.0f};
    float horzPixelScrollOffset = 0.0f;

    // Layout scratch: codes and widths without spacing, the wrapped lines.
    struct Line
    {
        int32_t start;
        int32_t end; // exclusive
        float width;
    };
    std::vector<int32_t> codes;
    std::vector<float> widths;
    std::vector<size_t> codeBytes; // where each code starts in the text
    std::vector<Line> lines;
};

} // namespace km
