/*
 * Turns a UTF-8 string into placed glyphs and draws them as quads. Setters that affect the layout
 * store their value and call RefreshLayout, which has the text decoded by ReadCodes into parallel
 * arrays and then fills glyphLayout, either on one line or wrapped. Draw reuses that list from
 * frame to frame, and PrepareGlyphs rebuilds it when the local scale or the font's SDF state has
 * changed. Glyph positions stay in unscaled units until a draw path multiplies them by the local
 * scale and the text scale. An exception in the batched path leads to the slower path that draws
 * through the font.
 */
#include "ui/elements/TextLabel.h"

#include "engine/Log.h"
#include "engine/Unicode.h"
#include "engine/gui/Gui.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Panel.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace km {

namespace {

constexpr int32_t SpaceCode = KorvanmereFont::SpaceCode;

// Quads of one batched draw; the device copies them, so one buffer serves every label.
std::vector<GuiQuad>& QuadScratch()
{
    // Shared by both batched paths, so each clears it before use and must have handed its quads
    // over before another label draws. Clearing keeps the capacity, which saves an allocation per
    // draw.
    static std::vector<GuiQuad> quads;
    return quads;
}

// A scissor for the lifetime of a draw, popped even when the draw throws.
class ScissorScope
{
public:
    ScissorScope(bool active, const Rect& area) : active_(active)
    {
        if (active_)
            Gui::PushScissor(area);
    }
    ~ScissorScope()
    {
        if (active_)
            Gui::PopScissor();
    }
    // A copy would pop the same scissor a second time.
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    bool active_;
};

float Round(float value) { return RoundToEven(value); }

} // namespace

TextLabel::TextLabel(std::shared_ptr<KorvanmereFont> labelFont)
    : shadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos),
      textColor(KorvanmereUI::KorvanmereDefaultTextColor),
      shadowColor(KorvanmereUI::KorvanmereDefaultShadowColor)
{
    if (labelFont)
    {
        font = std::move(labelFont);
        // During construction this virtual call runs TextLabel's own version, even for a derived
        // label. Without a font the layout waits for the first setter that asks for one.
        RefreshLayout();
    }
}

// ------------------------------------------------------------ settings

void TextLabel::SetText(std::string value)
{
    // Only -1 means no limit; another negative value becomes a limit of 0 and empties the text.
    if (maxCharacters != -1)
    {
        // The first maxCharacters characters (whole code points).
        const int32_t limit = std::max(0, maxCharacters);
        size_t i = 0;
        char32_t code = 0;
        // The count is tested before decoding, so i stops at the byte after the last character
        // kept. With a limit of 2, "aéb" keeps 1 + 2 = 3 bytes and no character is split.
        for (int32_t count = 0; count < limit && Unicode::NextCodePoint(value, i, code); ++count)
        {
        }
        value.resize(i);
    }
    text = std::move(value);
    RefreshLayout();
}

void TextLabel::SetFont(std::shared_ptr<KorvanmereFont> value)
{
    font = std::move(value);
    RefreshLayout();
}

void TextLabel::SetHorizontalTextAlignment(HorizontalTextAlignmentSetting value)
{
    horizontalTextAlignment = value;
    RefreshLayout();
}

void TextLabel::SetMaxWidth(int32_t value)
{
    maxWidth = value;
    RefreshLayout();
}

void TextLabel::SetWrapText(bool value)
{
    wrapText = value;
    RefreshLayout();
}

void TextLabel::SetWrapWords(bool value)
{
    wrapWords = value;
    RefreshLayout();
}

void TextLabel::SetTextScale(float value)
{
    // The lower bound also protects the layouts, which divide maxWidth by this scale.
    textScale = std::max(minTextScale, value);
    RefreshLayout();
}

void TextLabel::SetMinTextureDim(int32_t value)
{
    minTextureDim = std::max(limitMinTextureDim, value);
    RefreshLayout();
}

void TextLabel::SetStartCharacterIndex(int32_t value) { startCharacterIndex = std::max(0, value); }

// -------------------------------------------------------------- layout

void TextLabel::RefreshLayout()
{
    if (!font)
        font = KorvanmereUI::DefaultFont();
    if (wrapText)
        LayoutWrapped();
    else
        LayoutSingleLine();
    // Size holds the text scale but not the local scale, which the draw paths apply themselves.
    SetSize(Vector2(totalWidth * textScale, totalHeight * textScale));
}

// Fills codes, widths and codeBytes in step: entry k of each describes the same glyph. Characters
// the font cannot show even as the error code get no entry, so an index here can be lower than the
// character's index in the text.
void TextLabel::ReadCodes()
{
    codes.clear();
    widths.clear();
    codeBytes.clear();
    const bool sdf = font->IsSDFCapable();
    const Vector2 scale = LocalScale();
    size_t i = 0;
    char32_t point = 0;
    int32_t index = 0;
    // The loop step copies i before the next decode moves it, so `at` is the byte where the
    // current character starts. The step also runs after each `continue`, which keeps it right for
    // skipped characters.
    for (size_t at = 0; Unicode::NextCodePoint(text, i, point); at = i)
    {
        // The start index counts characters of the text, including those the font would drop.
        if (index++ < startCharacterIndex)
            continue;
        int32_t code = 0;
        if (sdf)
        {
            code = static_cast<int32_t>(point);
            if (!font->HasSDFGlyph(code))
                code = KorvanmereFont::ErrorCode;
            if (!font->HasSDFGlyph(code))
                continue; // not even a '?' to show
        }
        else
        {
            // Latin-1: one byte per character, '?' for the rest.
            code = point < 256 ? static_cast<int32_t>(point) : KorvanmereFont::ErrorCode;
            if (!font->HasGlyph(code))
                code = KorvanmereFont::ErrorCode;
            if (!font->HasGlyph(code))
                continue;
        }
        codes.push_back(code);
        widths.push_back(font->GetGlyphWidth(code, scale, 0.0f));
        codeBytes.push_back(at);
    }
}

std::vector<std::string> TextLabel::LineTexts() const
{
    const size_t first = codeBytes.empty() ? text.size() : codeBytes.front();
    if (!wrapText)
        return {text.substr(first)};
    // A line runs from its first code to the code after its last (the
    // dropped space at a break stays out).
    const auto byteOf = [this](int32_t code) {
        // A line that runs to the end of the text has an end index one past the last code, which
        // stands for the end of the string.
        return code < static_cast<int32_t>(codeBytes.size()) ? codeBytes[static_cast<size_t>(code)] : text.size();
    };
    std::vector<std::string> texts;
    for (const Line& line : lines)
    {
        const size_t start = byteOf(line.start);
        texts.push_back(line.end > line.start ? text.substr(start, byteOf(line.end) - start) : std::string());
    }
    return texts;
}

void TextLabel::LayoutSingleLine()
{
    glyphLayout.clear();
    const float spacing = font->GlyphSpacing();
    ReadCodes();

    float width = 0.0f;
    for (float w : widths)
        width += w + spacing;
    // Brings the limit into unscaled units and truncates it: a MaxWidth of 100 at scale 1.5 gives
    // 66. The default of -1 gives a value below 1, which means no cut.
    const int32_t limit = static_cast<int32_t>(static_cast<float>(maxWidth) / textScale);
    if (limit >= 1 && width > static_cast<float>(limit))
        width = static_cast<float>(limit);
    totalWidth = width;
    numTextLines = 1;
    totalHeight = static_cast<float>(font->GlyphHeight());

    // From x = 0 whatever the alignment: the label is as wide as its text.
    float x = 0.0f;
    for (size_t i = 0; i < codes.size(); ++i)
    {
        const float w = widths[i];
        // With three glyphs 5 wide, spacing 1 and a limit of 10, the second ends at 6 + 5 = 11 and
        // is placed thanks to the padding of 1; the third would end at 17 and stops the loop.
        if (x + w > totalWidth + totalWidthPadding)
            break;
        glyphLayout.push_back({x, 0.0f, codes[i], w});
        x += w + spacing;
    }
}

void TextLabel::LayoutWrapped()
{
    // The parent's scale first: the glyph widths depend on it.
    if (Parent())
        Rectangle();
    glyphLayout.clear();
    const float spacing = font->GlyphSpacing();
    const int32_t limit = static_cast<int32_t>(static_cast<float>(maxWidth) / textScale);
    const float limitWidth = static_cast<float>(limit);
    ReadCodes();

    lines.clear();
    const int32_t n = static_cast<int32_t>(codes.size());
    const auto withSpacing = [&](int32_t k) { return widths[static_cast<size_t>(k)] + spacing; };
    const auto code = [&](int32_t k) { return codes[static_cast<size_t>(k)]; };

    int32_t s = 0;
    float lw = 0.0f;
    int32_t i = 0;
    // Finds the line breaks first and places the glyphs afterwards, because alignment needs each
    // line's final width. Every break moves s forward by at least one glyph, since the glyph at s
    // is accepted unconditionally, so the loop ends even when the limit is narrower than a glyph.
    while (i < n)
    {
        const float w = withSpacing(i);
        // A line always keeps its first glyph, however wide.
        if (limit < 1 || lw + w + spacing <= limitWidth || i == s)
        {
            lw += w;
            ++i;
            continue;
        }

        // The glyph at i does not fit: the line ends before it.
        int32_t space = -1;
        if (wrapWords)
            for (int32_t k = i - 1; k >= s + 1; --k)
                if (code(k) == SpaceCode)
                {
                    space = k;
                    break;
                }
        Line line{s, i, lw};
        int32_t next = i;
        if (space >= 0)
        {
            // After the last space that lets the line fit; the space goes.
            line.end = space;
            // Of two spaces before the break, the second is the break and the first is trimmed
            // here, so it does not count in the width used for alignment.
            if (line.end > s && code(line.end - 1) == SpaceCode)
                --line.end;
            line.width = 0.0f;
            for (int32_t k = s; k < line.end; ++k)
                line.width += withSpacing(k);
            next = space + 1;
        }
        else
        {
            // At the glyph that did not fit; a space there goes.
            if (code(next) == SpaceCode)
                ++next;
            if (line.end > s && code(line.end - 1) == SpaceCode)
                --line.end;
        }
        lines.push_back(line);
        s = next;
        // i can move backwards here: the glyphs after the chosen space are measured again as part
        // of the new line.
        i = next;
        lw = 0.0f;
    }
    // The rest, even when nothing is left (a trailing space stays on it).
    Line last{s, n, 0.0f};
    for (int32_t k = s; k < n; ++k)
        last.width += withSpacing(k);
    lines.push_back(last);

    const float glyphHeight = static_cast<float>(font->GlyphHeight());
    totalWidth = limitWidth;
    totalHeight = static_cast<float>(lines.size()) * glyphHeight;
    numTextLines = static_cast<int32_t>(lines.size());

    for (size_t k = 0; k < lines.size(); ++k)
    {
        const Line& line = lines[k];
        const float y = static_cast<float>(k) * glyphHeight;
        float offset = 0.0f;
        if (horizontalTextAlignment == HorizontalTextAlignmentSetting::Right)
            offset = totalWidth - line.width;
        else if (horizontalTextAlignment == HorizontalTextAlignmentSetting::Center)
            offset = (totalWidth - line.width) / 2.0f;
        // Whole units keep the lines of centred text from starting at fractions.
        float x = std::trunc(offset);

        int32_t spaces = 0;
        float extra = 0.0f;
        if (horizontalTextAlignment == HorizontalTextAlignmentSetting::Justify)
        {
            for (int32_t j = line.start; j < line.end; ++j)
                spaces += code(j) == SpaceCode ? 1 : 0;
            extra = limitWidth - line.width;
        }

        for (int32_t j = line.start; j < line.end; ++j)
        {
            const float w = widths[static_cast<size_t>(j)];
            if (x + w > totalWidth + totalWidthPadding)
                break;
            if (code(j) == SpaceCode && spaces >= 2)
            {
                // Dividing what is left by the spaces left keeps the rounding error from adding
                // up. With 10 spare units and 3 spaces, the steps are 3 (from 3.33), 4 (3.5 to
                // even) and the remaining 3, which makes 10 exactly.
                const float add = Round(extra / static_cast<float>(spaces));
                x += add;
                extra -= add;
                --spaces;
            }
            else if (code(j) == SpaceCode && spaces == 1)
            {
                x += extra;
            }
            glyphLayout.push_back({x, y, code(j), w});
            x += w + spacing;
        }
    }
}

// ------------------------------------------------------------ per frame

void TextLabel::Update() { BaseScreenComponent::Update(); }

void TextLabel::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    if (!PrepareGlyphs())
        return;
    try
    {
        DrawBatched();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("TextLabel \"{0}\": the batched text draw failed ({1}); drawing it glyph by glyph.",
                               text, error.what()));
        // The failed path's scissor was already popped while the exception unwound, so this path
        // sets up its own.
        DrawGlyphByGlyph();
    }
}

bool TextLabel::PrepareGlyphs()
{
    if (!font || text.empty())
        return false;
    // Rescaled, or the scalable fonts switched: lay out again at the new state.
    const bool sdf = font->IsSDFCapable();
    const Vector2 scale = LocalScale();
    // The codes and widths depend on both values: ReadCodes picks glyphs by the SDF state and
    // measures them at the local scale. previousLocalScale starts at (0, 0), so the first draw at
    // a normal scale lays the text out once more. The small tolerance keeps float noise from doing
    // so each frame.
    if (sdf != previousSDFState || (scale - previousLocalScale).sqrMagnitude() >= 1e-10f)
    {
        RefreshLayout();
        previousSDFState = sdf;
        previousLocalScale = scale;
    }
    return !glyphLayout.empty();
}

Rect TextLabel::ScissorArea()
{
    switch (RestrictedRenderAreaCoordinateType())
    {
    case RestrictedRenderArea_CoordinateType::ScreenCoordinates:
        return RectRestrictedRenderArea();
    case RestrictedRenderArea_CoordinateType::ParentCoordinates:
        if (BaseScreenComponent* parent = Parent())
            return parent->Rectangle();
        break;
    case RestrictedRenderArea_CoordinateType::CustomParent:
        if (BaseScreenComponent* custom = RestrictedRenderAreaCustomParent())
            return custom->Rectangle();
        break;
    case RestrictedRenderArea_CoordinateType::None:
        break;
    }
    // Reached when there is no area or the parent it refers to is missing. DrawBatched and
    // DrawGlyphByGlyph call this even for an unrestricted label, and ScissorScope then ignores the
    // result.
    return Rect();
}

void TextLabel::DrawBatched()
{
    const Rect rect = Rectangle();
    const ScissorScope scissor(UseRestrictedRenderArea(), ScissorArea());
    if (font->IsSDFCapable())
        DrawSDFBatch(rect);
    else
        DrawClassicBatch(rect);
}

void TextLabel::DrawClassicBatch(const Rect& rect)
{
    const std::shared_ptr<Texture2D>& atlas = font->AtlasTexture();
    // Draw catches this, logs it and falls back to drawing glyph by glyph.
    if (!atlas)
        throw std::runtime_error("the font has no glyph atlas");
    if (atlas->filterMode() != font->FilterMode())
        atlas->SetFilterMode(font->FilterMode());
    const std::vector<Rect>& atlasRects = font->AtlasRects();
    const Vector2 scale = LocalScale();
    const float sx = scale.x * textScale;
    const float sy = scale.y * textScale;
    const float height = Round(sy * static_cast<float>(font->GlyphHeight()));

    std::vector<GuiQuad>& quads = QuadScratch();
    quads.clear();
    for (const GlyphLayoutData& glyph : glyphLayout)
    {
        // A space needs no quad; its advance is already in the x of the glyphs after it.
        if (glyph.code == SpaceCode)
            continue;
        // The atlas list starts at the font's first code: with a start of 33, code 65 uses entry
        // 32. Codes outside the list are left out.
        const int32_t a = glyph.code - font->AsciiStart();
        if (a < 0 || a >= static_cast<int32_t>(atlasRects.size()))
            continue;
        const float width = Round(sx * glyph.width);
        const float left = Round(rect.x + sx * (horzPixelScrollOffset + glyph.x));
        const float top = Round(sy * glyph.y + rect.y);
        quads.push_back({Rect(left, top, width, height), atlasRects[static_cast<size_t>(a)], textColor});
    }
    Gui::DrawQuads(atlas.get(), font->GetMaterial(), quads);
}

void TextLabel::DrawSDFBatch(const Rect& rect)
{
    const KorvanmereFont::SDFFontInfo& info = font->SDFInfo();
    const Vector2 scale = LocalScale();
    const float sx = scale.x * textScale;
    const float sy = scale.y * textScale;
    const float lineBase = sy * static_cast<float>(font->GlyphHeight()) + info.baseline - 2.0f * sy;
    const float ratio = font->GetSDFGlyphScalingRatio(sy);
    const Material* material = font->GetMaterial();

    // One run per atlas page (a single run unless a replacement font grew pages).
    std::vector<GuiQuad>& quads = QuadScratch();
    quads.clear();
    const Texture2D* page = nullptr;
    for (const GlyphLayoutData& glyph : glyphLayout)
    {
        if (glyph.code == SpaceCode)
            continue;
        const KorvanmereFont::SDFGlyphInfo& record = font->GetSDFGlyph(glyph.code);
        if (record.size.x <= 0.0f || record.size.y <= 0.0f)
            continue;
        const Texture2D* glyphPage = &font->SDFPage(record);
        // Quads gathered so far belong to the previous page, so they are drawn before the buffer
        // is emptied for the new one. On the first glyph there is no previous page and nothing to
        // draw.
        if (glyphPage != page)
        {
            if (page)
                Gui::DrawQuads(page, material, quads);
            quads.clear();
            page = glyphPage;
        }
        const float left = Round(record.offset.x * ratio + sx * glyph.x + rect.x);
        const float top = Round(lineBase + sy * glyph.y - record.offset.y * ratio + rect.y);
        quads.push_back({Rect(left, top, record.size.x * ratio, record.size.y * ratio), record.rect, textColor});
    }
    // The loop draws a run only when the page changes, so the last run is still waiting here. If
    // no glyph had a visible size, page is null and nothing is drawn.
    if (page)
        Gui::DrawQuads(page, material, quads);
}

void TextLabel::DrawGlyphByGlyph()
{
    const Rect rect = Rectangle();
    const ScissorScope scissor(UseRestrictedRenderArea(), ScissorArea());
    const Vector2 scale = LocalScale();
    const float sx = textScale * scale.x;
    const float sy = textScale * scale.y;
    // The shadow's distance follows the local scale but not the text scale, so enlarging the text
    // alone does not move it further away.
    const Vector2 shadow(scale.x * shadowPosition.x, scale.y * shadowPosition.y);
    const bool sdf = font->IsSDFCapable();
    const float glyphHeight = static_cast<float>(font->GlyphHeight());
    for (const GlyphLayoutData& glyph : glyphLayout)
    {
        // Positions are truncated here, while the batched paths round them, so the same label can
        // sit a pixel apart between the two.
        const float x = std::trunc(rect.x + sx * glyph.x + sx * horzPixelScrollOffset);
        const float y = std::trunc(rect.y + sy * glyph.y);
        if (sdf)
            font->DrawSDFGlyph(glyph.code, Vector2(x, y), Vector2(sx, sy), textColor, shadow, shadowColor);
        else
            font->DrawClassicGlyph(static_cast<uint8_t>(glyph.code),
                                   Rect(x, y, std::trunc(glyph.width * sx), std::trunc(glyphHeight * sy)), textColor,
                                   shadow, shadowColor);
    }
}

} // namespace km
