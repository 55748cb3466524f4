#pragma once

#include "classic_data/media/FntFile.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureFormat.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

class Material;
class SdfFontAsset;
class Texture2D;

// The font object of the whole interface: one of the five classic bitmap
// fonts ("FONT0000.FNT" to "FONT0004.FNT") with its glyphs (colours and
// widths) and a 256 x 256 glyph atlas, measured and drawn glyph by glyph in
// the drawing pass, in native units times a scale. It may carry a scalable
// distance-field (SDF) version: the built-in asset "Fonts/<font>-SDF", or a
// replacement OpenType or TrueType file "<font>-SDF.otf" / ".ttf" of an
// enabled mod or, failing that, "<font>-SDF.ttf" / ".otf" of the read-only
// Fonts folder, to which characters are added on demand (those
// it lacks are remembered and not tried again). While the setting
// SDFFontRendering is on and the SDF version exists (IsSDFCapable), all
// measuring and drawing goes through it.
//
// Classic text is read as ASCII (other characters become '?', characters
// the font lacks draw as spaces); SDF text is read as code points, drawn
// as '?' where the font lacks them. Main thread only.
class KorvanmereFont
{
public:
    enum class FontName : int32_t
    {
        FONT0000 = 0,
        FONT0001 = 1,
        FONT0002 = 2,
        FONT0003 = 3,
        FONT0004 = 4,
    };
    static constexpr int32_t FontCount = 5;

    static constexpr int32_t SpaceCode = 32;
    // '?': stands for characters a font lacks.
    static constexpr int32_t ErrorCode = 63;
    static constexpr int32_t defaultAsciiStart = 33;
    static constexpr const char* invalidCode = "Font does not contain glyph for code: ";

    // A classic glyph: width x glyph-height colours, bottom row first.
    struct GlyphInfo
    {
        std::vector<Color32> colors;
        int32_t width = 0;
    };

    // A glyph of the SDF version, in the font asset's units (its point size).
    struct SDFGlyphInfo
    {
        int32_t code = 0;
        // The glyph's box on its atlas page, in 0-1 texture coordinates.
        Rect rect;
        // Horizontal bearings: pen to the box's left edge, baseline to its top edge.
        Vector2 offset;
        Vector2 size;
        float advance = 0.0f;
        // The atlas page the glyph is on (a replacement font may grow pages).
        int32_t page = 0;
    };

    struct SDFFontInfo
    {
        float pointSize = 0.0f;
        float baseline = 0.0f;
        const Texture2D* atlasTexture = nullptr; // page 0
        std::map<int32_t, SDFGlyphInfo> glyphs;
    };

    // "FONT0003" for FONT0003; the file name is this plus ".FNT".
    static std::string FontFileStem(FontName font);

    // Loads the font from the UI root's fonts folder.
    explicit KorvanmereFont(FontName font);
    // Loads "<font>.FNT" from the folder; throws std::runtime_error
    // "KorvanmereFont failed to load font <file>" when it cannot.
    KorvanmereFont(const std::filesystem::path& folder, FontName font);
    ~KorvanmereFont();
    KorvanmereFont(const KorvanmereFont&) = delete;
    KorvanmereFont& operator=(const KorvanmereFont&) = delete;

    // --- properties ---
    FontName Font() const { return font; }
    int32_t AsciiStart() const { return asciiStart; }
    // Line height in native units.
    int32_t GlyphHeight() const { return glyphHeight; }
    void SetGlyphHeight(int32_t value) { glyphHeight = value; }
    // The gap after each glyph: the SDF one while IsSDFCapable, else the classic 1.
    float GlyphSpacing() const;
    km::FilterMode FilterMode() const { return filterMode; }
    void SetFilterMode(km::FilterMode value) { filterMode = value; }
    int32_t GlyphCount() const { return static_cast<int32_t>(glyphs.size()); }
    // The scalable-font setting is on and the SDF version exists.
    bool IsSDFCapable() const;
    // The SDF version; throws std::logic_error without one.
    const SDFFontInfo& SDFInfo() const;
    bool HasSDFVersion() const { return sdfFontInfo.has_value(); }
    const std::shared_ptr<Texture2D>& AtlasTexture() const { return atlasTexture; }
    // Atlas texture coordinates of glyph indices 0 to 239.
    const std::vector<Rect>& AtlasRects() const { return atlasRects; }
    // Code points the replacement font is known to lack.
    const std::map<int32_t, int32_t>& MissingCharacters() const { return missingCharacters; }

    // --- drawing (in the drawing pass; positions and sizes in screen pixels) ---
    // The text with its top-left corner at `position`, each native unit
    // `scale` pixels.
    void DrawText(std::string_view text, Vector2 position, Vector2 scale, const Color& color);
    // The same over a shadow: the whole text in the shadow colour moved by
    // the shadow position first (SDF text: glyph by glyph, moved by 0.4 of it).
    void DrawText(std::string_view text, Vector2 position, Vector2 scale, const Color& color,
                  const Color& shadowColor, Vector2 shadowPosition);
    // One classic glyph into a rectangle, over its shadow when the shadow
    // position is not (0, 0) and the shadow colour not clear. Nothing for
    // codes below AsciiStart.
    void DrawClassicGlyph(uint8_t code, const Rect& target, const Color& color, Vector2 shadowPosition,
                          const Color& shadowColor);
    // One SDF glyph with its pen at `position`; returns how far the pen
    // moves in native units. The code must pass HasSDFGlyph.
    float DrawSDFGlyph(int32_t code, Vector2 position, Vector2 scale, const Color& color);
    float DrawSDFGlyph(int32_t code, Vector2 position, Vector2 scale, const Color& color, Vector2 shadowPosition,
                       const Color& shadowColor);
    float DrawSDFGlyph(const SDFGlyphInfo& glyph, Vector2 position, Vector2 scale, const Color& color);

    // --- measuring (native units) ---
    // The width of `length` characters from `start` (length < 0: to the
    // end), the spacing counted after every character.
    float CalculateTextWidth(std::string_view text, Vector2 scale, int32_t start = 0, int32_t length = -1);
    float GetGlyphWidth(int32_t code, Vector2 scale, float spacing);
    float GetGlyphWidth(const SDFGlyphInfo& glyph, Vector2 scale, float spacing) const;
    // Glyph height / point size x the vertical scale.
    float GetSDFGlyphScalingRatio(float localYScale) const;

    // --- glyphs ---
    bool HasGlyph(int32_t code) const { return glyphs.contains(code); }
    // Throws std::out_of_range "Font does not contain glyph for code: <code>".
    const GlyphInfo& GetGlyph(int32_t code) const;
    void AddGlyph(int32_t code, GlyphInfo glyph);
    void RemoveGlyph(int32_t code);
    void ClearGlyphs() { glyphs.clear(); }
    // False unless IsSDFCapable. A code the replacement font lacks is added
    // to it on first request; one that failed is not tried again.
    bool HasSDFGlyph(int32_t code);
    const SDFGlyphInfo& GetSDFGlyph(int32_t code);
    // The atlas page an SDF glyph is on (page 0 for a page it does not have).
    const Texture2D& SDFPage(const SDFGlyphInfo& glyph) const;
    // The code points of the SDF version; none without one.
    std::optional<std::vector<int32_t>> GetUnicodes() const;

    // Loads the font again with a new ink colour for the glyph colours.
    bool ReloadFont(const Color& textColor);
    // The UI root's SDF font material while IsSDFCapable, else its pixel
    // font material; nullptr without a root (the plain GUI shader draws).
    const Material* GetMaterial() const;

    // The SDF version from a built-in asset path, a replacement file taking
    // its place when one is found; false when the asset does not exist.
    bool LoadSDFFontAsset(const std::string& resourcePath);
    // Keeps the asset as the SDF version and takes its face metrics, atlas
    // and character table.
    void UseSDFFontAsset(std::unique_ptr<SdfFontAsset> asset);

    // The Fonts folder replacement files are read from (the UI root's).
    static std::filesystem::path FontsFolder();

private:
    void LoadFont();
    void DrawSDFText(std::string_view text, Vector2 position, Vector2 scale, const Color& color,
                     const Color* shadowColor, Vector2 shadowPosition);
    void AddSDFGlyph(const SdfFontAsset& asset, int32_t code);

    float classicGlyphSpacing = 1.0f;
    float sdfGlyphSpacing = 0.0f;
    float sdfShadowPositionScale = 0.4f;
    int32_t glyphHeight = 0;
    km::FilterMode filterMode = km::FilterMode::Point;
    std::unordered_map<int32_t, GlyphInfo> glyphs;
    FontName font;
    std::filesystem::path folder;
    FntFile fntFile;
    Color backgroundColor = Color::clear();
    Color textColor = Color::white();
    std::shared_ptr<Texture2D> atlasTexture;
    std::vector<Rect> atlasRects;
    int32_t asciiStart = defaultAsciiStart;
    std::unique_ptr<SdfFontAsset> sdfAsset;       // the asset in use (built-in or replacement)
    bool runtimeFontAsset = false;                // the asset in use is a replacement
    std::map<int32_t, int32_t> missingCharacters;
    std::optional<SDFFontInfo> sdfFontInfo;
};

} // namespace km
