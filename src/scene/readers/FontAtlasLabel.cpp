/*
 * Turns a classic font into a glyph atlas and draws text from it one textured rectangle at a time.
 * The constructor copies the metrics that Draw needs, so a label does not depend on the font
 * object afterwards. Register installs a drawer that builds the label on demand and replaces it
 * when the data folder changes.
 */
#include "scene/readers/FontAtlasLabel.h"

#include "classic_data/media/FntFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/GuiLabel.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageProcessing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace km {

namespace {

// Glyph 0 of a classic font is '!'; a space is a gap of the font's fixed width.
constexpr int32_t firstGlyphCode = 33;

} // namespace

FontAtlasLabel::FontAtlasLabel(const FntFile& font)
{
    // White ink on transparent ground, so the draw tint gives the colour.
    ready = ImageProcessing::CreateFontAtlas(font, Color::clear(), Color::white(), atlas, glyphRects);
    atlas->SetFilterMode(FilterMode::Point);
    spaceWidth = font.FixedWidth();
    height = font.FixedHeight();
    glyphWidths.resize(FntFile::MaxGlyphCount);
    // Keeps each width within the fixed glyph cell, and never negative, so Draw cannot move
    // backwards.
    for (int32_t i = 0; i < FntFile::MaxGlyphCount; ++i)
        glyphWidths[i] = std::clamp(font.GetGlyphWidth(i), 0, int32_t{FntFile::GlyphFixedDimension});
}

void FontAtlasLabel::Draw(const Rect& rect, std::string_view text, const Color& color) const
{
    if (!ready || height <= 0)
        return;
    // Whole steps keep the pixels even: a font 7 high in a rectangle 20 high is drawn at scale 2.
    // The minimum of 1 means that a lower rectangle does not shrink the text.
    const float scale = std::max(1.0f, std::floor(rect.height / static_cast<float>(height)));
    Renderer& renderer = Engine::renderer();
    float x = rect.x;
    for (const char c : text)
    {
        // The cast keeps bytes from 128 up from turning negative. 'A' is 65 and gives glyph 32; a
        // space gives -1 and takes the gap below, as does any code past the last glyph.
        const int32_t index = static_cast<uint8_t>(c) - firstGlyphCode;
        if (index < 0 || index >= FntFile::MaxGlyphCount)
        {
            x += static_cast<float>(spaceWidth) * scale;
            continue;
        }
        const float width = static_cast<float>(glyphWidths[index]) * scale;
        // A glyph that would cross the edge is left out whole, and the text ends there.
        if (x + width > rect.xMax())
            break;
        renderer.DrawTexture(Rect(x, rect.y, width, static_cast<float>(height) * scale), *atlas, glyphRects[index],
                             color);
        x += width + scale;
    }
}

void FontAtlasLabel::Register()
{
    // The font of the data folder in use, loaded once per folder.
    struct Loaded
    {
        std::string folder;
        std::unique_ptr<FontAtlasLabel> label;
    };
    // Shared with the drawer, so the cache outlives this call.
    auto loaded = std::make_shared<Loaded>();
    GuiLabel::SetDrawer([loaded](const Rect& rect, std::string_view text, const Color& color) {
        if (!KorvanmereCore::HasInstance())
            return;
        const std::string& folder = KorvanmereCore::Instance()->Vessa2Path();
        if (folder.empty())
            return;
        if (folder != loaded->folder)
        {
            // Stored before loading, so a font that fails to load is tried, and warned about, once
            // and not on every label.
            loaded->folder = folder;
            FntFile font;
            const std::string path = (std::filesystem::path(folder) / defaultFontName).string();
            // Dropped first, so a failed load does not leave the previous folder's font in use.
            loaded->label.reset();
            if (font.Load(path, FileUsage::UseMemory, true))
                loaded->label = std::make_unique<FontAtlasLabel>(font);
            else
                Log::Warning(fmt::format("FontAtlasLabel: could not load {0}; labels are not drawn.", path));
        }
        if (loaded->label)
            loaded->label->Draw(rect, text, color);
    });
}

} // namespace km
