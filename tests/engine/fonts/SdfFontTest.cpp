/*
 * Builds distance-field fonts from a real TrueType file and checks the pixels, metrics, paging,
 * fallback and saved form of the result. A dynamic asset rasterizes a character into an atlas page
 * when it is added; an asset loaded from JSON and PNG pages has a fixed set. The tests therefore
 * add characters first and look glyphs up afterwards. The fixture reads the font bytes once per
 * test and hands them to the assets, and in one test to FreeType directly as the reference.
 */
#include "../EngineTestBase.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/fonts/SdfText.h"
#include "engine/render/Texture2D.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>

namespace km {
namespace {

const char* const DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that can't be opened gives an empty vector rather than an error, because the iterator of
// a failed stream equals the end iterator. The caller has to check for that.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SdfFontTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        fontBytes = ReadFile(DejaVuSans);
        // A fatal failure here keeps the test body from running without font data.
        ASSERT_FALSE(fontBytes.empty()) << DejaVuSans << " is missing: install fonts-dejavu-core";
    }

    // Creates an asset from the fixture's font; on failure the asset's own error text goes into
    // the test report.
    std::unique_ptr<SdfFontAsset> Dynamic(SdfFontSettings settings = {})
    {
        std::string error;
        auto asset = SdfFontAsset::CreateDynamic(fontBytes, settings, error);
        EXPECT_NE(asset, nullptr) << error;
        return asset;
    }

    // The field at a point of the glyph's metric box, (0, 0) its bottom-left
    // and (1, 1) its top-right, 0..1.
    static float FieldAt(const SdfFontAsset& font, const SdfGlyph& glyph, float fx, float fy)
    {
        const Texture2D& page = font.page(glyph.page);
        // The fraction is scaled to the box and cut down to a whole pixel, without blending
        // neighbours: a box at x = 10 with width 30 and fx = 0.5 reads column 25. The distance is
        // in the alpha channel, and 0.5 marks the outline, with higher values inside the shape.
        const auto x = static_cast<int32_t>(glyph.rect.x + fx * glyph.rect.width);
        const auto y = static_cast<int32_t>(glyph.rect.y + fy * glyph.rect.height);
        return static_cast<float>(page.GetPixel32(x, y).a) / 255.0f;
    }

    std::vector<uint8_t> fontBytes;
};

TEST_F(SdfFontTest, FieldOfAIsInsideInTheStrokesAndOutsideInTheCorners)
{
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 256;
    auto font = Dynamic(settings);
    // Must succeed before the lookup, whose result is dereferenced unchecked.
    ASSERT_TRUE(font->TryAddCharacter(U'A'));
    const SdfGlyph& a = *font->FindGlyph(U'A');
    EXPECT_EQ(font->pointSize(), 45.0f);
    EXPECT_EQ(font->padding(), 6);
    // Left and right feet, the crossbar, the apex: inside.
    EXPECT_GT(FieldAt(*font, a, 0.06f, 0.03f), 0.5f);
    EXPECT_GT(FieldAt(*font, a, 0.94f, 0.03f), 0.5f);
    // The crossbar lies about a third of the way up; (0.5, 0.5) further down is the hole above it
    // and (0.5, 0.05) the gap below it.
    EXPECT_GT(FieldAt(*font, a, 0.5f, 0.31f), 0.5f);
    EXPECT_GT(FieldAt(*font, a, 0.5f, 0.96f), 0.5f);
    // The top corners, between the feet, inside the counter: outside.
    EXPECT_LT(FieldAt(*font, a, 0.03f, 0.97f), 0.5f);
    EXPECT_LT(FieldAt(*font, a, 0.97f, 0.97f), 0.5f);
    EXPECT_LT(FieldAt(*font, a, 0.5f, 0.05f), 0.5f);
    EXPECT_LT(FieldAt(*font, a, 0.5f, 0.5f), 0.5f);
    // The margin around the box falls off to nothing.
    const Texture2D& page = font->page(0);
    // Six pixels out on both axes is the far corner of the padding checked above. Less than 40 of
    // 255 is under 0.16, well below the 0.5 of the outline.
    EXPECT_LT(page.GetPixel32(static_cast<int32_t>(a.rect.x) - 6, static_cast<int32_t>(a.rect.y) - 6).a, 40);
}

TEST_F(SdfFontTest, MetricsAreFreeTypesAtTheSamplingSize)
{
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 256;
    auto font = Dynamic(settings);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    // FreeType doesn't copy the bytes, so fontBytes has to outlive the face.
    ASSERT_EQ(FT_New_Memory_Face(library, fontBytes.data(), static_cast<FT_Long>(fontBytes.size()), 0, &face), 0);
    // Width 0 means the same as the height. 45 is the default point size of the asset, and the
    // comparison holds only while the two agree.
    FT_Set_Pixel_Sizes(face, 0, 45);
    // Takes in a descender, a space with no outline, and a letter beyond ASCII.
    for (char32_t code : std::u32string(U"AgW. \u00e9"))
    {
        ASSERT_TRUE(font->TryAddCharacter(code));
        const SdfGlyph& glyph = *font->FindGlyph(code);
        // Hinting would round metrics to the pixel grid, and they would no longer match the
        // asset's unhinted ones.
        ASSERT_EQ(FT_Load_Char(face, code, FT_LOAD_NO_HINTING), 0);
        // Points into the face's single glyph slot, which the next FT_Load_Char overwrites.
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        // FreeType gives these values in 1/64 pixel, so 1984 would be 31 pixels. The cast in the
        // message is needed because a char32_t can't be streamed as a character.
        EXPECT_FLOAT_EQ(glyph.advance, static_cast<float>(m.horiAdvance) / 64.0f) << static_cast<uint32_t>(code);
        EXPECT_FLOAT_EQ(glyph.offset.x, static_cast<float>(m.horiBearingX) / 64.0f) << static_cast<uint32_t>(code);
        EXPECT_FLOAT_EQ(glyph.offset.y, static_cast<float>(m.horiBearingY) / 64.0f) << static_cast<uint32_t>(code);
        EXPECT_FLOAT_EQ(glyph.size.x, static_cast<float>(m.width) / 64.0f) << static_cast<uint32_t>(code);
        EXPECT_FLOAT_EQ(glyph.size.y, static_cast<float>(m.height) / 64.0f) << static_cast<uint32_t>(code);
    }
    EXPECT_FLOAT_EQ(font->ascender(), static_cast<float>(face->size->metrics.ascender) / 64.0f);
    EXPECT_FLOAT_EQ(font->lineHeight(), static_cast<float>(face->size->metrics.height) / 64.0f);
    EXPECT_EQ(font->familyName(), "DejaVu Sans");
    // The face goes before the library that owns it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(SdfFontTest, AMissingCodePointIsListedOnceAndDrawnAsAQuestionMark)
{
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 256;
    auto font = Dynamic(settings);
    const char32_t absent = 0xF0000; // a private-use plane DejaVu leaves empty
    std::vector<char32_t> missing;
    const char32_t codes[] = {U'A', absent, U'?'};
    // False because one code point failed, yet the other two are in the atlas, as CodePoints
    // shows.
    EXPECT_FALSE(font->TryAddCharacters(codes, missing));
    EXPECT_EQ(missing, std::vector<char32_t>{absent});
    EXPECT_EQ(font->MissingCharacters(), std::vector<char32_t>{absent});
    // In code point order, '?' (0x3F) before 'A' (0x41), not in the order of adding.
    EXPECT_EQ(font->CodePoints(), (std::vector<char32_t>{U'?', U'A'}));

    std::vector<std::vector<GuiQuad>> quads;
    // Laid out at 45, the sampling size, so the scale is 1 and the width is the plain sum of the
    // advances.
    const float width = SdfText::Layout(*font, std::u32string{U'A', absent}, {0, 0}, 45.0f, Color::white(), quads);
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_EQ(quads[0].size(), 2u);
    const SdfGlyph& question = *font->FindGlyph(U'?');
    // The second quad shows the question mark's part of the atlas in place of the absent
    // character.
    EXPECT_EQ(quads[0][1].uv, font->TexCoords(question));
    EXPECT_FLOAT_EQ(width, font->FindGlyph(U'A')->advance + question.advance);
    // The four escaped bytes are U+F0000 in UTF-8. At 90, twice the sampling size, the same text
    // is twice as wide.
    EXPECT_FLOAT_EQ(SdfText::Measure(*font, "A\xf3\xb0\x80\x80", 90.0f), 2.0f * width);
}

TEST_F(SdfFontTest, AGlyphThatFindsTheLastPageFullOpensAnother)
{
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 128;
    auto font = Dynamic(settings);
    char32_t code = U'A';
    // The small page fills up within the alphabet; the bound at 'Z' ends the loop if no second
    // page ever opens.
    while (font->pageCount() < 2 && code <= U'Z')
        ASSERT_TRUE(font->TryAddCharacter(code++));
    ASSERT_EQ(font->pageCount(), 2);
    // The loop has already stepped past the letter that opened the page.
    const char32_t opener = code - 1;
    EXPECT_EQ(font->FindGlyph(opener)->page, 1);
    EXPECT_EQ(font->FindGlyph(U'A')->page, 0);
    EXPECT_EQ(font->page(1).width(), 128);
    // The threshold is below 0.5 because which letter opens the page isn't fixed here, so a point
    // merely close to a stroke is enough.
    EXPECT_GT(FieldAt(*font, *font->FindGlyph(opener), 0.5f, 0.97f), 0.3f); // drawn on the new page

    settings.multiAtlas = false;
    auto single = Dynamic(settings);
    // Adds the same letters in the same order, so the single page is as full as the first one was
    // when the opener arrived.
    for (char32_t c = U'A'; c < opener; ++c)
        ASSERT_TRUE(single->TryAddCharacter(c));
    EXPECT_FALSE(single->TryAddCharacter(opener));
    EXPECT_EQ(single->pageCount(), 1);
    // A character that finds no room is listed as missing too, although the font has it.
    EXPECT_EQ(single->MissingCharacters(), std::vector<char32_t>{opener});
}

TEST_F(SdfFontTest, DescriptionAndPagesRoundTripAndBadOnesAreRefused)
{
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 256;
    auto font = Dynamic(settings);
    const char32_t codes[] = {U'K', U' ', U'?', U'm', U'g'};
    std::vector<char32_t> missing;
    ASSERT_TRUE(font->TryAddCharacters(codes, missing));
    font->SetName("Test-SDF");
    const std::string json = font->ToJson("Test-SDF");
    // The saved form is the description plus one PNG for each page, here just page 0.
    const std::vector<std::vector<uint8_t>> pages = {font->EncodePagePng(0)};
    auto loaded = SdfFontAsset::FromJson(json, pages);
    EXPECT_EQ(loaded->name(), "Test-SDF");
    EXPECT_FALSE(loaded->isDynamic());
    EXPECT_EQ(loaded->lineHeight(), font->lineHeight());
    // Fatal, since the loop below dereferences a glyph in both fonts for each code.
    ASSERT_EQ(loaded->CodePoints(), font->CodePoints());
    for (char32_t code : codes)
    {
        const SdfGlyph& a = *font->FindGlyph(code);
        const SdfGlyph& b = *loaded->FindGlyph(code);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.offset, b.offset);
        EXPECT_EQ(a.advance, b.advance);
    }
    // PNG is lossless, so the pixels must match exactly.
    EXPECT_EQ(loaded->page(0).GetPixels32(), font->page(0).GetPixels32());
    // A loaded asset has no face to add characters from.
    EXPECT_FALSE(loaded->TryAddCharacter(U'x'));

    struct Bad
    {
        std::string json;
        std::vector<std::vector<uint8_t>> pages;
        const char* says;
    };
    // Each case gets past the checks before its own: the second gives the one page the description
    // names, but its three bytes can't be decoded, and the last names no pages and gives none, so
    // the zero point size is what gets refused.
    const Bad bad[] = {
        {json, {}, "names 1 pages, 0 were given"},
        {json, {{1, 2, 3}}, "page 0 is no picture"},
        {"{\"name\": \"x\", \"pointSize\": 45", pages, "bad description"},
        {R"({"name": "x", "pointSize": 0, "atlasWidth": 1, "atlasHeight": 1, "pages": [], "glyphs": []})", {},
         "must be positive"},
    };
    for (const Bad& b : bad)
    {
        try
        {
            SdfFontAsset::FromJson(b.json, b.pages);
            ADD_FAILURE() << "accepted, expected: " << b.says;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(SdfFontTest, BuiltInFontsCarryTheQuestionMarkAndPagesStayInTheirFolder)
{
    for (const char* name : {"FONT0000-SDF", "FONT0001-SDF", "FONT0002-SDF", "FONT0003-SDF", "FONT0004-SDF"})
    {
        auto font = SdfFontAsset::LoadResource(std::string("Fonts/") + name);
        ASSERT_NE(font, nullptr) << name << " is not in " << Paths::ResourcesPath();
        EXPECT_EQ(font->name(), name);
        EXPECT_NE(font->FindGlyph(U'?'), nullptr) << name;
        // Accented letters must be in the baked set, as a loaded asset can't add them later.
        EXPECT_NE(font->FindGlyph(U'\u00e9'), nullptr) << name;
        EXPECT_EQ(font->pageCount(), 1);
    }
    EXPECT_EQ(SdfFontAsset::LoadResource("Fonts/NoSuchFont-SDF"), nullptr);

    // The page path climbs out of the font's folder, which must be refused with one logged error
    // and no asset.
    Resources::RegisterText("Fonts/Escape-SDF",
                            R"({"name": "Escape", "pointSize": 45, "atlasWidth": 8, "atlasHeight": 8,
                                "pages": ["../Secret.png"], "glyphs": []})");
    std::vector<std::string> errors;
    Log::SetHandler([&](LogType type, const std::string& message, const std::string&) {
        if (type == LogType::Error)
            errors.push_back(message);
    });
    EXPECT_EQ(SdfFontAsset::LoadResource("Fonts/Escape-SDF"), nullptr);
    // Done before the fatal check below, which could return early while the handler still referred
    // to the local vector.
    Log::ResetHandler();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("leaves the font's folder"), std::string::npos) << errors[0];
}

TEST_F(SdfFontTest, BytesThatAreNoFontAreRefused)
{
    std::string error;
    EXPECT_EQ(SdfFontAsset::CreateDynamic({1, 2, 3, 4}, {}, error), nullptr);
    EXPECT_NE(error.find("no font"), std::string::npos) << error;
}

} // namespace
} // namespace km
