/*
 * Wraps a string into lines, lays each out as glyph quads and queues those in the GUI pass, one
 * atlas page at a time. State() loads the font and material once and keeps them for later labels.
 * WrapLines and SdfText::Layout have to measure alike: both look glyphs up with Resolve and read a
 * tab as a space, so a line takes the width it was wrapped for.
 */
#include "engine/fonts/SdfLabel.h"

#include "engine/Log.h"
#include "engine/Unicode.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/fonts/SdfText.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

namespace {

constexpr const char* DefaultFontPath = "Fonts/FONT0003-SDF";
constexpr const char* FontShader = "Korvanmere/SDFFont";

struct LabelState
{
    bool loaded = false;
    std::unique_ptr<SdfFontAsset> font;
    std::unique_ptr<Material> material;
};

LabelState& State()
{
    static LabelState state;
    if (!state.loaded)
    {
        // Set before the loads, so a failed one is neither retried nor warned about again.
        state.loaded = true;
        state.font = SdfFontAsset::LoadResource(DefaultFontPath);
        if (std::shared_ptr<Shader> shader = Shader::Find(FontShader))
            state.material = std::make_unique<Material>(std::move(shader));
        if (!state.font || !state.material)
            Log::Warning(std::string("GUI labels are not drawn: ") +
                         (!state.font ? std::string("the font ") + DefaultFontPath : std::string("the shader ") + FontShader) +
                         " is missing");
    }
    return state;
}

// Splits the text into lines that fit `width` (words longer than a line stay whole).
std::vector<std::u32string> WrapLines(SdfFontAsset& font, std::u32string_view text, float width, float pixelSize)
{
    std::vector<std::u32string> lines;
    const float scale = pixelSize / font.pointSize();
    auto advance = [&](char32_t c) {
        const SdfGlyph* glyph = SdfText::Resolve(font, c == U'\t' ? U' ' : c);
        return glyph ? glyph->advance * scale : 0.0f;
    };
    std::u32string line;
    float lineWidth = 0.0f;
    size_t i = 0;
    while (i <= text.size())
    {
        // The end of the text closes a line just as a newline does, so empty text gives one empty
        // line. The ++i then steps past size() and ends the loop.
        if (i == text.size() || text[i] == U'\n')
        {
            lines.push_back(line);
            line.clear();
            lineWidth = 0.0f;
            ++i;
            continue;
        }
        // The next word with the spaces before it.
        size_t end = i;
        while (end < text.size() && text[end] == U' ')
            ++end;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n')
            ++end;
        float wordWidth = 0.0f;
        for (size_t k = i; k < end; ++k)
            wordWidth += advance(text[k]);
        // With a width of 100, a line at 80 and a word of 25 including its space, 105 is too much
        // and the word moves down. On an empty line an overlong word stays, so no blank line comes
        // before it.
        if (!line.empty() && lineWidth + wordWidth > width)
        {
            lines.push_back(line);
            line.clear();
            lineWidth = 0.0f;
            while (i < end && text[i] == U' ')
                ++i; // a wrapped line starts with its word
            // Measured again because the skipped spaces no longer count.
            wordWidth = 0.0f;
            for (size_t k = i; k < end; ++k)
                wordWidth += advance(text[k]);
        }
        line.append(text.substr(i, end - i));
        lineWidth += wordWidth;
        i = end;
    }
    return lines;
}

} // namespace

SdfFontAsset* SdfLabel::defaultFont() { return State().font.get(); }
const Material* SdfLabel::defaultMaterial() { return State().material.get(); }

void SdfLabel::Draw(const Rect& rect, std::string_view text, const Color& color, float pixelSize)
{
    if (!Gui::repainting())
        return;
    LabelState& state = State();
    if (!state.font || !state.material)
        return;
    SdfFontAsset& font = *state.font;
    const float lineStep = font.lineHeight() * pixelSize / font.pointSize();
    Gui::PushScissor(rect);
    float y = rect.y;
    // One list per atlas page, filled across the lines, so a page costs one DrawQuads call however
    // many lines there are.
    std::vector<std::vector<GuiQuad>> quads;
    for (const std::u32string& line : WrapLines(font, Unicode::CodePoints(text), rect.width, pixelSize))
    {
        SdfText::Layout(font, line, {rect.x, y}, pixelSize, color, quads);
        y += lineStep;
        // Lines starting at or below the bottom edge are not laid out; one that straddles it is
        // cut by the scissor.
        if (y >= rect.yMax())
            break;
    }
    // Has to come before PopScissor, since DrawQuads uses the clip in force when it is called.
    for (size_t page = 0; page < quads.size(); ++page)
        Gui::DrawQuads(&font.page(static_cast<int32_t>(page)), state.material.get(), quads[page]);
    Gui::PopScissor();
}

} // namespace km
