/*
 * Maps characters to glyphs of a distance-field font and places them along one line by moving a
 * pen. Resolve is the shared lookup, so Layout and Measure agree on the width of the same text,
 * and Draw is Layout followed by one GUI call per atlas page. Measuring can add characters to a
 * dynamic font just as drawing can.
 */
#include "engine/fonts/SdfText.h"

#include "engine/Unicode.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture2D.h"

namespace km {

namespace {

constexpr char32_t Replacement = U'?';

char32_t Printable(char32_t code) { return code == U'\t' ? U' ' : code; }

} // namespace

const SdfGlyph* SdfText::Resolve(SdfFontAsset& font, char32_t code)
{
    if (const SdfGlyph* glyph = font.FindGlyph(code))
        return glyph;
    if (font.isDynamic() && font.TryAddCharacter(code))
        return font.FindGlyph(code);
    if (const SdfGlyph* glyph = font.FindGlyph(Replacement))
        return glyph;
    return font.isDynamic() && font.TryAddCharacter(Replacement) ? font.FindGlyph(Replacement) : nullptr;
}

float SdfText::Layout(SdfFontAsset& font, std::u32string_view text, Vector2 position, float pixelSize,
                      const Color& color, std::vector<std::vector<GuiQuad>>& quadsPerPage)
{
    const float scale = pixelSize / font.pointSize();
    // Screen y runs down while glyph offsets run up from the baseline, hence the minus below. With
    // ascender 30, baseline 0 and scale 0.5 the baseline lies 15 pixels under position.y, and a
    // glyph with offset.y 24 starts at 15 - 12 = 3.
    const float baseline = position.y + (font.ascender() - font.baseline()) * scale;
    float pen = position.x;
    for (char32_t code : text)
    {
        const SdfGlyph* glyph = Resolve(font, Printable(code));
        if (!glyph)
            continue;
        // A glyph with an empty box queues no quad but still moves the pen.
        if (glyph->rect.width > 0.0f && glyph->rect.height > 0.0f)
        {
            // The lists grow and are not cleared, so a caller can gather several lines in them.
            if (quadsPerPage.size() <= static_cast<size_t>(glyph->page))
                quadsPerPage.resize(static_cast<size_t>(glyph->page) + 1);
            const Rect rect(pen + glyph->offset.x * scale, baseline - glyph->offset.y * scale, glyph->size.x * scale,
                            glyph->size.y * scale);
            quadsPerPage[static_cast<size_t>(glyph->page)].push_back({rect, font.TexCoords(*glyph), color});
        }
        pen += glyph->advance * scale;
    }
    return pen - position.x;
}

float SdfText::Draw(SdfFontAsset& font, const Material& material, std::string_view text, Vector2 position,
                    float pixelSize, const Color& color)
{
    std::vector<std::vector<GuiQuad>> quads;
    // Layout runs outside the repaint too, so the width is returned even when DrawQuads does
    // nothing.
    const float width = Layout(font, Unicode::CodePoints(text), position, pixelSize, color, quads);
    for (size_t page = 0; page < quads.size(); ++page)
        Gui::DrawQuads(&font.page(static_cast<int32_t>(page)), &material, quads[page]);
    return width;
}

float SdfText::Measure(SdfFontAsset& font, std::string_view text, float pixelSize)
{
    const float scale = pixelSize / font.pointSize();
    float width = 0.0f;
    for (char32_t code : Unicode::CodePoints(text))
        if (const SdfGlyph* glyph = Resolve(font, Printable(code)))
            width += glyph->advance * scale;
    return width;
}

} // namespace km
