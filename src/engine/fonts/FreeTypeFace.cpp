/*
 * Opens a font held in memory with FreeType and answers questions about its line metrics, glyph
 * metrics and glyph distance fields at a chosen pixel size. Both glyph queries go through
 * LoadGlyph, which leaves the outline in the face's single glyph slot, so results are copied out
 * before another load replaces them. The size last set on the face is remembered in pixelSize_ and
 * shared by line metrics and glyph loading.
 */
#include "engine/fonts/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstring>

namespace km {

namespace {

// One FreeType library for the program, made on first use.
FT_Library Library(std::string& error)
{
    static FT_Library library = nullptr;
    // The initializer runs once and fills `library` as a side effect. A failed start is remembered
    // too, so later calls report the same error without trying again.
    static FT_Error failure = [] { return FT_Init_FreeType(&library); }();
    if (failure)
        error = "FreeType cannot start (error " + std::to_string(failure) + ")";
    return failure ? nullptr : library;
}

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

// FreeType gives these lengths in 1/64 pixel: 736 becomes 11.5.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

GlyphMetrics MetricsOf(const FT_Glyph_Metrics& m)
{
    return {FromFixed(m.horiAdvance), FromFixed(m.horiBearingX), FromFixed(m.horiBearingY), FromFixed(m.width),
            FromFixed(m.height)};
}

} // namespace

std::unique_ptr<FreeTypeFace> FreeTypeFace::Load(std::vector<uint8_t> bytes, std::string& error)
{
    FT_Library library = Library(error);
    if (!library)
        return nullptr;
    std::unique_ptr<FreeTypeFace> face(new FreeTypeFace());
    // The bytes move to their final owner before the face is opened, because FreeType keeps the
    // pointer it is given.
    face->bytes_ = std::move(bytes);
    FT_Face ft = nullptr;
    const FT_Error result = FT_New_Memory_Face(library, face->bytes_.data(), static_cast<FT_Long>(face->bytes_.size()), 0, &ft);
    if (result)
    {
        error = "the bytes are no font FreeType can read (error " + std::to_string(result) + ")";
        return nullptr;
    }
    // Stored before the outline check, so that the destructor closes the face when the font is
    // turned down below.
    face->face_ = ft;
    if (!FT_IS_SCALABLE(ft))
    {
        error = "the font has no outlines (only bitmap sizes)";
        return nullptr;
    }
    face->familyName_ = ft->family_name ? ft->family_name : "";
    face->styleName_ = ft->style_name ? ft->style_name : "";
    return face;
}

FreeTypeFace::~FreeTypeFace()
{
    // The destructor body runs before the members are destroyed, so the face is closed while
    // bytes_ still exists.
    if (face_)
        FT_Done_Face(Face(face_));
}

// Index 0 is FreeType's answer for a character the font does not map.
bool FreeTypeFace::HasCharacter(char32_t code) const { return FT_Get_Char_Index(Face(face_), code) != 0; }

FaceMetrics FreeTypeFace::Metrics(int32_t pixelSize)
{
    FT_Face face = Face(face_);
    if (pixelSize_ != pixelSize && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0)
        pixelSize_ = pixelSize;
    const FT_Size_Metrics& m = face->size->metrics;
    return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

bool FreeTypeFace::LoadGlyph(char32_t code, int32_t pixelSize)
{
    FT_Face face = Face(face_);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0)
        return false;
    if (pixelSize_ != pixelSize)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)))
            return false;
        pixelSize_ = pixelSize;
    }
    // Embedded bitmaps are refused because RenderSdf needs the slot to hold an outline.
    return FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

std::optional<GlyphMetrics> FreeTypeFace::Metrics(char32_t code, int32_t pixelSize)
{
    if (!LoadGlyph(code, pixelSize))
        return std::nullopt;
    return MetricsOf(Face(face_)->glyph->metrics);
}

std::optional<GlyphMetrics> FreeTypeFace::RenderSdf(char32_t code, int32_t pixelSize, int32_t spread,
                                                    SdfBitmap& bitmap)
{
    std::string error;
    FT_Library library = Library(error);
    if (!library || !LoadGlyph(code, pixelSize))
        return std::nullopt;
    FT_GlyphSlot slot = Face(face_)->glyph;
    const GlyphMetrics metrics = MetricsOf(slot->metrics);
    // Cleared first, so a reused bitmap does not keep the previous glyph's field when this one has
    // no outline.
    bitmap = {};
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0)
        return metrics; // nothing to draw
    FT_Int value = spread;
    // The spread belongs to the library's renderer, not to this face, so it is set again before
    // each render.
    FT_Property_Set(library, "sdf", "spread", &value);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF))
        return std::nullopt;
    const FT_Bitmap& b = slot->bitmap;
    bitmap.width = static_cast<int32_t>(b.width);
    bitmap.height = static_cast<int32_t>(b.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    for (int32_t y = 0; y < bitmap.height; ++y)
    {
        // Rows are copied one by one because the pitch may be wider than the row. A negative pitch
        // means the bottom row comes first in memory: with 10 rows, y = 0 then reads the row at
        // offset 9 * -pitch.
        const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(y) * b.pitch
                                                : b.buffer + static_cast<ptrdiff_t>(bitmap.height - 1 - y) * -b.pitch;
        std::memcpy(bitmap.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.width), row,
                    static_cast<size_t>(bitmap.width));
    }
    return metrics;
}

} // namespace km
