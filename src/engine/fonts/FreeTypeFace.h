#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Metrics of one glyph at a pixel size, in pixels, y up from the baseline.
struct GlyphMetrics
{
    float advance = 0.0f;
    float bearingX = 0.0f; // from the pen to the glyph's left edge
    float bearingY = 0.0f; // from the baseline to the glyph's top edge
    float width = 0.0f;
    float height = 0.0f;
};

// A glyph's signed distance field: 8-bit distances, 128 on the outline,
// higher inside, rows from the top. The field spans the glyph's pixel box
// widened by the spread on every side; `left` and `top` place its top-left
// corner relative to the pen on the baseline (x right, y up).
struct SdfBitmap
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    std::vector<uint8_t> pixels;
};

// Line metrics of the face at a pixel size.
struct FaceMetrics
{
    float ascender = 0.0f;
    float descender = 0.0f; // negative below the baseline
    float lineHeight = 0.0f;
};

// A TrueType or OpenType face read by FreeType from bytes in memory.
// Glyphs are loaded unhinted, so that metrics scale with the size.
// Main thread only.
class FreeTypeFace
{
public:
    // The face, or nullptr with FreeType's reason in `error`.
    static std::unique_ptr<FreeTypeFace> Load(std::vector<uint8_t> bytes, std::string& error);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    const std::string& familyName() const { return familyName_; }
    const std::string& styleName() const { return styleName_; }
    bool HasCharacter(char32_t code) const;
    FaceMetrics Metrics(int32_t pixelSize);
    // None when the face lacks the character or FreeType fails.
    std::optional<GlyphMetrics> Metrics(char32_t code, int32_t pixelSize);
    // The glyph's metrics and its distance field with `spread` pixels of
    // margin (FreeType's SDF renderer); a glyph without an outline (a space)
    // has an empty field.
    std::optional<GlyphMetrics> RenderSdf(char32_t code, int32_t pixelSize, int32_t spread, SdfBitmap& bitmap);

private:
    FreeTypeFace() = default;
    bool LoadGlyph(char32_t code, int32_t pixelSize);

    std::vector<uint8_t> bytes_; // FreeType reads the face from here for its whole life
    void* face_ = nullptr;       // FT_Face
    int32_t pixelSize_ = 0;
    std::string familyName_;
    std::string styleName_;
};

} // namespace km
