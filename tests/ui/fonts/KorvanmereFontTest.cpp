/*
 * Checks a font that has a classic bitmap form and a distance field form, the second in use only
 * while the setting is on. SetUp writes the font files and switches the setting off, Font builds
 * FONT0003, and Drawn paints for one frame and returns the recorded quads. A registered asset, a
 * replacement file or a mod's file must be in place before Font is called, while UseSDFFontAsset
 * hands an asset to a font already built. The expected positions are worked out from glyph widths,
 * scale and spacing.
 */
#include "../UIFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/Resources.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "fixtures/LogCapture.h"
#include "ui/root/UIServices.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

namespace km {
namespace {

const char* const DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Returns an empty vector when the file cannot be opened, because the stream iterator is then at
// its end from the start. Callers have to check for that.
std::vector<uint8_t> ReadBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `draw` in the repaint of every frame.
struct Painter : Component
{
    // Set it before the first repaint: calling an empty std::function throws.
    std::function<void()> draw;
    void OnDrawGui() override { draw(); }
};

class KorvanmereFontTest : public fixtures::UIFixture
{
protected:
    void SetUp() override
    {
        WriteFonts(Assets() / "Fonts");
        // The setting lives outside the font, so tests of the distance field form switch it on
        // themselves.
        KorvanmereCore::Settings().SetSDFFontRendering(false);
    }

    static std::unique_ptr<KorvanmereFont> Font()
    {
        return std::make_unique<KorvanmereFont>(KorvanmereUI::FontsFolder(), KorvanmereFont::FontName::FONT0003);
    }

    // The glyph quads a draw puts on the screen in one frame.
    std::vector<GuiQuad> Drawn(const std::function<void()>& draw)
    {
        auto* painter = SceneObject::Create("Painter")->AddComponent<Painter>();
        painter->draw = draw;
        Frame();
        // The callback refers to locals of the calling test, so the painter must not live on into
        // later frames, where it would also add its quads to theirs.
        SceneObject::Destroy(&painter->sceneObject());
        std::vector<GuiQuad> quads;
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
        return quads;
    }
};

TEST_F(KorvanmereFontTest, AClassicFontHoldsTheSpaceAnd240GlyphsAndCannotLoadWithoutItsFile)
{
    const auto font = Font();
    EXPECT_EQ(font->GlyphCount(), 241);
    // Codes 32 to 272 are 241 glyphs: the space and the 240 from 33 on.
    EXPECT_TRUE(font->HasGlyph(32) && font->HasGlyph(33) && font->HasGlyph(272));
    EXPECT_FALSE(font->HasGlyph(273));
    EXPECT_EQ(font->GetGlyph(32).width, 4); // the fixed width less one
    // One colour for each pixel, 4 wide and 7 high.
    EXPECT_EQ(font->GetGlyph(32).colors.size(), 4u * 7u);
    EXPECT_EQ(font->GlyphHeight(), 7);
    EXPECT_EQ(font->AtlasTexture()->width(), 256);
    EXPECT_FALSE(font->HasSDFVersion());
    try
    {
        font->GetGlyph(500);
        ADD_FAILURE() << "a glyph the font lacks was found";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Font does not contain glyph for code: 500");
    }

    std::filesystem::remove(Assets() / "Fonts" / "FONT0002.FNT");
    try
    {
        // FONT0003's file is still there, so the message has to name the one that was removed.
        KorvanmereFont missing(KorvanmereUI::FontsFolder(), KorvanmereFont::FontName::FONT0002);
        ADD_FAILURE() << "a font without its file loaded";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "KorvanmereFont failed to load font FONT0002.FNT");
    }
}

TEST_F(KorvanmereFontTest, TheClassicPenMovesByScaledWidthsAndSpacingButNotAfterASpace)
{
    // 'A' is glyph 32 (2 wide), 'B' glyph 33 (3 wide), '?' glyph 30 (4 wide); the space is 4.
    const auto font = Font();
    const std::vector<GuiQuad> quads = Drawn([&] { font->DrawText("A B", Vector2(10, 20), Vector2(2, 2), Color::red()); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].rect, Rect(10, 20, 4, 14));
    // The pen starts at 10, moves 2 x 2 for the 'A', 1 x 2 for the spacing and 4 x 2 for the
    // space, with no spacing after that, and reaches 24.
    EXPECT_EQ(quads[1].rect, Rect(10 + 4 + 2 + 8, 20, 6, 14));
    EXPECT_EQ(quads[0].tint, Color::red());
    // The atlas has no entry for the space, so the index is the code less 33: 'A' is 65 and gives
    // 32.
    EXPECT_EQ(quads[0].uv, font->AtlasRects()[32]);

    const struct
    {
        const char* text;
        // A length of -1 measures to the end. Start 1 and length 2 in "AB B" cover the 'B' and the
        // space.
        int32_t start, length;
        // Measuring adds the spacing after a space too, which drawing does not: the space counts 4
        // + 1 = 5 here. The width is in unscaled units, so both scales below must give the same
        // number.
        float width;
    } widths[] = {
        {"A B", 0, -1, 3 + 5 + 4}, // the spacing after every character
        {"AB B", 2, -1, 5 + 4},    // from the third character to the end
        {"AB B", 1, 2, 4 + 5},
        {"", 0, -1, 0},
        {"\xc3\xa9", 0, -1, 5}, // an accented letter measures as '?'
    };
    for (const auto& w : widths)
        for (Vector2 scale : {Vector2(1, 1), Vector2(3, 2)})
            EXPECT_FLOAT_EQ(font->CalculateTextWidth(w.text, scale, w.start, w.length), w.width) << w.text;

    // Outside ASCII the classic font draws '?'; a tab is a space.
    const std::vector<GuiQuad> odd = Drawn([&] { font->DrawText("\xc3\xa9\tA", Vector2(0, 0), Vector2(1, 1), Color::white()); });
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].uv, font->AtlasRects()[30]);
    // The '?' takes 4 and its spacing 1, then the tab moves the pen by 4 without a quad, so the
    // 'A' stands at 9.
    EXPECT_EQ(odd[1].rect.x, 4 + 1 + 4);
}

TEST_F(KorvanmereFontTest, TheDistanceFieldVersionDrawsOnlyWhileTheSettingIsOn)
{
    RegisterBuiltInSdf(U"AB?");
    const auto font = Font();
    ASSERT_TRUE(font->HasSDFVersion());
    // Having a distance field version is not the same as using it. While the setting is off, the
    // glyph query says no and the width is the classic 2 + 1.
    EXPECT_FALSE(font->IsSDFCapable());
    EXPECT_FLOAT_EQ(font->GlyphSpacing(), 1.0f);
    EXPECT_FALSE(font->HasSDFGlyph('A'));
    EXPECT_FLOAT_EQ(font->CalculateTextWidth("A", Vector2(1, 1)), 3.0f);

    // The font built above follows the setting without being loaded again.
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    ASSERT_TRUE(font->IsSDFCapable());
    EXPECT_FLOAT_EQ(font->GlyphSpacing(), 0.0f);
    const KorvanmereFont::SDFFontInfo& info = font->SDFInfo();
    const KorvanmereFont::SDFGlyphInfo& a = font->GetSDFGlyph('A');
    const Vector2 scale(2, 2);
    const float r = font->GetSDFGlyphScalingRatio(scale.y);
    // The ratio brings the asset's point size to the classic height of 7 units, then applies the
    // vertical scale.
    EXPECT_FLOAT_EQ(r, 7.0f / info.pointSize * 2.0f);
    float advance = 0;
    const std::vector<GuiQuad> quads =
        Drawn([&] { advance = font->DrawSDFGlyph('A', Vector2(10, 20), scale, Color::white()); });
    ASSERT_EQ(quads.size(), 1u);
    // The pen's baseline 2 native units above the bottom of the classic line.
    EXPECT_FLOAT_EQ(quads[0].rect.x, 10 + r * a.offset.x);
    // The top of the line less 4 pixels plus its height of 14 gives 30; the asset's baseline and
    // the glyph's offset are applied from there.
    EXPECT_FLOAT_EQ(quads[0].rect.y, 20 - 2 * 2 + 2 * 7 + info.baseline - r * a.offset.y);
    EXPECT_FLOAT_EQ(quads[0].rect.width, r * a.size.x);
    // The ratio already holds the vertical scale, so dividing by the horizontal one returns the
    // advance to native units, as the classic widths are.
    EXPECT_FLOAT_EQ(advance, a.advance * r / scale.x);
    // Just the two advances, as the spacing is 0 in this form.
    EXPECT_FLOAT_EQ(font->CalculateTextWidth("AB", scale), (a.advance + font->GetSDFGlyph('B').advance) * r / 2);
    // Without a replacement font, a character the asset lacks measures as '?'.
    EXPECT_FALSE(font->HasSDFGlyph(0x416));
    EXPECT_FLOAT_EQ(font->CalculateTextWidth("\xd0\x96", scale), font->GetSDFGlyph('?').advance * r / 2);
}

TEST_F(KorvanmereFontTest, AReplacementFontFileTakesTheAssetsCharactersThenTheListAndMoreOnDemand)
{
    RegisterBuiltInSdf(U"AB?");
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    const std::vector<uint8_t> ttf = ReadBytes(DejaVuSans);
    ASSERT_FALSE(ttf.empty());
    fixtures::WriteFile(Assets() / "Fonts" / "FONT0003-SDF.ttf", ttf);
    // Read as code points: an e with acute, a private-use character DejaVu
    // lacks, and a tab and a line feed that are skipped.
    AppFolderFixture::WriteFile(Assets() / "Fonts" / "FONT0003-SDF.txt", "\xc3\xa9\xee\x80\x80\t\n");
    fixtures::LogCapture logs;
    const auto font = Font();
    // 57344 is 0xE000 in decimal. The tab and the line feed are not named, which shows they were
    // never requested.
    EXPECT_TRUE(logs.Contains(LogType::Warning, "Some requested characters could not be found in font "
                                                "FONT0003-SDF.ttf: 'DejaVu Sans': \xee\x80\x80[57344] "));
    EXPECT_TRUE(font->HasSDFGlyph('A'));
    EXPECT_TRUE(font->HasSDFGlyph(0xE9));
    EXPECT_TRUE(font->MissingCharacters().contains(0xE000));

    // More characters as they are asked for; one that failed is remembered.
    EXPECT_TRUE(font->HasSDFGlyph(0x416));
    // The query does more than look up: it tries to add the character. 0x416 was in neither list
    // and is found, while this one fails and joins the missing characters.
    EXPECT_FALSE(font->HasSDFGlyph(0xF0000));
    EXPECT_TRUE(font->MissingCharacters().contains(0xF0000));
    const std::vector<GuiQuad> quads =
        Drawn([&] { font->DrawText("\xc3\xa9", Vector2(0, 0), Vector2(1, 1), Color::white()); });
    ASSERT_EQ(quads.size(), 1u);
    // The accented letter has a glyph of its own here, where the classic font would draw '?'.
    EXPECT_EQ(quads[0].uv, font->GetSDFGlyph(0xE9).rect);
}

TEST_F(KorvanmereFontTest, AModsOpenTypeThenTrueTypeFontWinsOverTheFontsFolder)
{
    RegisterBuiltInSdf(U"AW?");
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
    const std::vector<uint8_t> sans = ReadBytes(DejaVuSans);
    const std::vector<uint8_t> serif = ReadBytes((dejaVu + "DejaVuSerif.ttf").c_str());
    const std::vector<uint8_t> mono = ReadBytes((dejaVu + "DejaVuSansMono.ttf").c_str());
    ASSERT_FALSE(sans.empty() || serif.empty() || mono.empty());
    // Not a font, so this file must be reported and the search must go on to the next one.
    const std::vector<uint8_t> broken = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    // Each face has a W of its own width.
    const auto advanceOfW = [](const std::vector<uint8_t>& bytes) {
        std::string error;
        std::unique_ptr<SdfFontAsset> asset = SdfFontAsset::CreateDynamic(bytes, SdfFontSettings(), error);
        // A failed load or a missing W gives 0, and the order of the tests keeps a null asset from
        // being dereferenced.
        return asset && asset->TryAddCharacter('W') ? asset->FindGlyph('W')->advance : 0.0f;
    };

    using Files = std::map<std::string, std::vector<uint8_t>>;
    const struct
    {
        const char* name;
        Files mods;
        // Points at one of the vectors above, and tells by the width of its W which file was used.
        const std::vector<uint8_t>* expected;
    } cases[] = {
        {"a mod's OpenType first", {{"FONT0003-SDF.otf", serif}, {"FONT0003-SDF.ttf", mono}}, &serif},
        {"then a mod's TrueType", {{"FONT0003-SDF.ttf", mono}}, &mono},
        {"past a broken one", {{"FONT0003-SDF.otf", broken}, {"FONT0003-SDF.ttf", mono}}, &mono},
        {"then the Fonts folder", {}, &sans},
    };
    // Present in every case, so the first three show a mod's file winning over it and the last
    // shows it being used.
    fixtures::WriteFile(Assets() / "Fonts" / "FONT0003-SDF.ttf", sans);
    for (const auto& c : cases)
    {
        std::vector<std::string> asked;
        // Refers to locals of this pass of the loop, so each pass must set it anew before building
        // its font.
        UIServices::TryImportFont = [&](const std::string& file, std::vector<uint8_t>& bytes) {
            asked.push_back(file);
            const auto found = c.mods.find(file);
            if (found == c.mods.end())
                return false;
            bytes = found->second;
            return true;
        };
        fixtures::LogCapture logs;
        const auto font = Font();
        ASSERT_TRUE(font->HasSDFGlyph('W')) << c.name;
        EXPECT_FLOAT_EQ(font->GetSDFGlyph('W').advance, advanceOfW(*c.expected)) << c.name;
        ASSERT_FALSE(asked.empty()) << c.name << ": the mods are asked";
        // The OpenType name is asked for first even when the mods do not have it.
        EXPECT_EQ(asked.front(), "FONT0003-SDF.otf") << c.name;
        // Both sides must agree: the error is logged in the case with the broken file and in no
        // other.
        EXPECT_EQ(c.mods.contains("FONT0003-SDF.otf") && c.mods.at("FONT0003-SDF.otf") == broken,
                  logs.Contains(LogType::Error, "cannot use the font file FONT0003-SDF.otf"))
            << c.name;
    }
    // The hook outlasts the loop, but the locals it refers to do not. Left in place, a font built
    // later would call into dead objects.
    UIServices::TryImportFont = nullptr;
}

TEST_F(KorvanmereFontTest, AnAssetHandedToTheFontIsKeptAndDrawsItsGlyphOverTheShadow)
{
    const std::vector<uint8_t> ttf = ReadBytes(DejaVuSans);
    ASSERT_FALSE(ttf.empty());
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 256;
    std::string error;
    std::unique_ptr<SdfFontAsset> asset = SdfFontAsset::CreateDynamic(ttf, settings, error);
    ASSERT_NE(asset, nullptr) << error;
    std::vector<char32_t> missing;
    asset->TryAddCharacters(std::vector<char32_t>{U'A'}, missing);

    const auto font = Font();
    // Ownership moves to the font while the setting is still off; the asset has to be there once
    // the setting is switched on.
    font->UseSDFFontAsset(std::move(asset));
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    ASSERT_TRUE(font->HasSDFGlyph('A'));
    const KorvanmereFont::SDFGlyphInfo& a = font->GetSDFGlyph('A');
    const Vector2 scale(2, 2);
    const float r = font->GetSDFGlyphScalingRatio(scale.y);
    float advance = 0;
    const std::vector<GuiQuad> quads = Drawn([&] {
        advance = font->DrawSDFGlyph('A', Vector2(100, 50), scale, Color::white(), Vector2(1, 1), Color::black());
    });
    // The shadow is recorded first, so the glyph covers it.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].tint, Color::black());
    EXPECT_EQ(quads[1].tint, Color::white());
    // The shadow offset of 1 at scale 2 moves the shadow by 0.4 pixels to the right, not by 2.
    EXPECT_NEAR(quads[0].rect.x - quads[1].rect.x, 0.4f, 1e-4f);
    EXPECT_EQ(quads[1].uv, a.rect);
    // The shadow adds nothing to the advance.
    EXPECT_FLOAT_EQ(advance, a.advance * r / scale.x);
}

} // namespace
} // namespace km
