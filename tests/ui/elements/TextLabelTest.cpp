#include "../TextFixture.h"

#include "engine/math/Mathf.h"
#include "fixtures/LogCapture.h"
#include "ui/fonts/KorvanmereFont.h"

#include <stdexcept>

namespace km {
namespace {

using Align = TextLabel::HorizontalTextAlignmentSetting;

// Every character of the uniform font is 3 units wide plus the classic
// spacing of 1; lines are 7 high. A wrapped line of limit L takes glyph k
// (0-based) while 4k + 5 <= L: nine glyphs at a limit of 40.
class TextLabelTest : public fixtures::TextFixture
{
protected:
    static std::shared_ptr<KorvanmereFont> Font() { return KorvanmereUI::DefaultFont(); }

    static std::shared_ptr<TextLabel> Wrapped(const std::string& text, int32_t maxWidth, bool words,
                                              Align align = Align::Left)
    {
        auto label = std::make_shared<TextLabel>(Font());
        label->SetWrapText(true);
        label->SetWrapWords(words);
        label->SetMaxWidth(maxWidth);
        label->SetHorizontalTextAlignment(align);
        label->SetText(text);
        return label;
    }

    static std::vector<int32_t> Codes(const TextLabel& label)
    {
        std::vector<int32_t> codes;
        for (const TextLabel::GlyphLayoutData& glyph : label.GlyphLayout())
            codes.push_back(glyph.code);
        return codes;
    }
};

// A label whose batched path always fails.
class FailingBatchLabel : public TextLabel
{
public:
    using TextLabel::TextLabel;

protected:
    void DrawBatched() override { throw std::runtime_error("no quads today"); }
};

TEST_F(TextLabelTest, SettersClampTheScaleCutTheTextAndOnlyLayoutSettingsLayOutAgain)
{
    TextLabel label(Font());
    EXPECT_EQ(label.TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_EQ(label.ShadowColor(), KorvanmereUI::KorvanmereDefaultShadowColor);
    EXPECT_EQ(label.ShadowPosition(), Vector2(1, 1));
    EXPECT_EQ(label.NumTextLines(), 1);
    EXPECT_EQ(label.Size(), Vector2(0, 7)); // the empty text was laid out at once

    label.SetTextScale(0);
    EXPECT_FLOAT_EQ(label.TextScale(), 0.1f);
    label.SetMinTextureDim(3);
    EXPECT_EQ(label.MinTextureDim(), 8);

    const std::string forty(40, 'A');
    label.SetTextScale(2);
    label.SetMaxCharacters(31);
    label.SetText(forty);
    EXPECT_EQ(label.Text(), std::string(31, 'A'));
    EXPECT_EQ(label.TextWidth(), 31 * 4 * 2);
    EXPECT_EQ(label.TextHeight(), 14);
    EXPECT_EQ(label.Size(), Vector2(31 * 4 * 2, 14));
    // Characters, not bytes: an accented letter counts once and stays whole.
    label.SetMaxCharacters(2);
    label.SetText("\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(label.Text(), "\xc3\xa9t");
    // A new maximum cuts the next text, not the current one.
    label.SetMaxCharacters(-1);
    label.SetText("ABCDEF");
    label.SetMaxCharacters(1);
    EXPECT_EQ(label.Text(), "ABCDEF");

    // The start index and the colours wait for the next layout.
    label.SetStartCharacterIndex(3);
    label.SetTextColor(Color::red());
    EXPECT_EQ(Lines(label), (std::vector<std::string>{"ABCDEF"}));
    label.RefreshLayout();
    EXPECT_EQ(Lines(label), (std::vector<std::string>{"DEF"}));
    label.SetStartCharacterIndex(-4);
    EXPECT_EQ(label.StartCharacterIndex(), 0);
}

TEST_F(TextLabelTest, ASingleLineIsCutAtItsMaximumWidthAndIgnoresItsAlignment)
{
    // 20 characters, 80 units; at most 50 wide, and only glyphs ending within 51 are placed.
    for (Align align : {Align::None, Align::Left, Align::Center, Align::Right})
    {
        TextLabel label(Font());
        label.SetHorizontalTextAlignment(align);
        label.SetText(std::string(20, 'W'));
        EXPECT_EQ(label.TextWidth(), 80);
        label.SetMaxWidth(50);
        EXPECT_EQ(label.TextWidth(), 50) << static_cast<int>(align);
        ASSERT_EQ(label.GlyphLayout().size(), 13u) << static_cast<int>(align);
        EXPECT_EQ(label.GlyphLayout()[0], (TextLabel::GlyphLayoutData{0, 0, 'W', 3}));
        EXPECT_EQ(label.GlyphLayout()[12].x, 48);
        // The limit counts after the text scale: 50 units at scale 2 are 25 laid out.
        label.SetTextScale(2);
        EXPECT_EQ(label.TextWidth(), 50);
        EXPECT_EQ(label.GlyphLayout().size(), 6u);
    }
}

TEST_F(TextLabelTest, WrappedLinesBreakByWordsOrCharactersAndKeepAnEmptyLastLine)
{
    const struct
    {
        const char* text;
        bool words;
        int32_t maxWidth;
        std::vector<std::string> lines; // lines holding glyphs
        int32_t numLines;
    } cases[] = {
        // The last space that lets the line fit goes; the next word starts the next line.
        {"ONE TWO THREE", true, 40, {"ONE TWO", "THREE"}, 2},
        // The tenth glyph, a space, overflows: the break is at the space before.
        {"AB CDEFGH IJ", true, 40, {"AB", "CDEFGH IJ"}, 2},
        // By characters every character stays: the one that did not fit starts the next line.
        {"ABCDEFGHIJK", false, 40, {"ABCDEFGHI", "JK"}, 2},
        // A word longer than the line is broken by characters.
        {"ABCDEFGHIJK", true, 40, {"ABCDEFGHI", "JK"}, 2},
        // A line that would end in a space loses it; so does the next line's first space.
        {"ABCDEFGH JK", false, 40, {"ABCDEFGH", "JK"}, 2},
        {"ABCDEFGHI JK", false, 40, {"ABCDEFGHI", "JK"}, 2},
        // The text ends where the line breaks: an empty last line.
        {"ABCDEFGHI ", false, 40, {"ABCDEFGHI"}, 2},
        {"ABCDEFGHI ", true, 40, {"ABCDEFGHI"}, 2},
        // A glyph wider than the limit stands alone on its line.
        {"AB", false, 4, {"A", "B"}, 2},
        // No maximum width: one line that lies wholly past the limit, so nothing shows.
        {"ONE TWO", true, -1, {}, 1},
    };
    for (const auto& c : cases)
    {
        const auto label = Wrapped(c.text, c.maxWidth, c.words);
        EXPECT_EQ(Lines(*label), c.lines) << c.text << " words " << c.words;
        EXPECT_EQ(label->NumTextLines(), c.numLines) << c.text;
        EXPECT_EQ(label->TextHeight(), 7 * c.numLines) << c.text;
        EXPECT_EQ(label->TextWidth(), c.maxWidth) << c.text; // the limit, not the widest line
    }

    // At text scale 2 a width of 80 is a limit of 40: the same lines, twice the size.
    const auto scaled = Wrapped("ONE TWO THREE", 80, true);
    scaled->SetTextScale(2);
    EXPECT_EQ(Lines(*scaled), (std::vector<std::string>{"ONE TWO", "THREE"}));
    EXPECT_EQ(scaled->Size(), Vector2(80, 28));
}

TEST_F(TextLabelTest, WrappedLinesAreCentredRightAlignedOrJustifiedInTheLimit)
{
    // At 41 the lines are 28 ("ONE TWO") and 20 ("THREE") wide; offsets are truncated.
    const struct
    {
        Align align;
        float first, second;
    } starts[] = {{Align::None, 0, 0}, {Align::Left, 0, 0}, {Align::Center, 6, 10}, {Align::Right, 13, 21}};
    for (const auto& s : starts)
    {
        const auto label = Wrapped("ONE TWO THREE", 41, true, s.align);
        const std::vector<TextLabel::GlyphLayoutData>& glyphs = label->GlyphLayout();
        ASSERT_EQ(glyphs.size(), 12u);
        EXPECT_EQ(glyphs[0].x, s.first) << static_cast<int>(s.align);
        EXPECT_EQ(glyphs[6].x, s.first + 24) << static_cast<int>(s.align);
        EXPECT_EQ(glyphs[7], (TextLabel::GlyphLayoutData{s.second, 7, 'T', 3})) << static_cast<int>(s.align);
    }

    // Three spaces and 7 units to spare: the spaces widen by 2 (7 / 3), 2 (5 / 2, half to even) and 3.
    const auto justified = Wrapped("A B C D", 35, true, Align::Justify);
    EXPECT_EQ(Xs(*justified), (std::vector<float>{0, 6, 10, 16, 20, 27, 31}));
    // The last line is justified too: its one space takes all 28 units spare.
    const auto lastLine = Wrapped("ABCDEFGHI A B", 40, true, Align::Justify);
    EXPECT_EQ(Lines(*lastLine), (std::vector<std::string>{"ABCDEFGHI", "A B"}));
    const std::vector<float> xs = Xs(*lastLine);
    EXPECT_EQ(std::vector<float>(xs.begin() + 9, xs.end()), (std::vector<float>{0, 32, 36}));
}

TEST_F(TextLabelTest, ClassicFontsReadLatinOneBytesAndScalableFontsCodePoints)
{
    TextLabel label(Font());
    // é is Latin-1 233; the euro sign and a tab have no classic glyph.
    label.SetText("A\xc3\xa9\xe2\x82\xac\t");
    EXPECT_EQ(Codes(label), (std::vector<int32_t>{'A', 233, '?', '?'}));

    RegisterBuiltInSdf(U"AB?\u20ac");
    auto sdf = std::make_shared<KorvanmereFont>(KorvanmereUI::FontsFolder(), KorvanmereFont::FontName::FONT0003);
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    ASSERT_TRUE(sdf->IsSDFCapable());
    label.SetFont(sdf);
    EXPECT_EQ(Codes(label), (std::vector<int32_t>{'A', '?', 0x20ac, '?'}));
    EXPECT_FLOAT_EQ(label.GlyphLayout()[1].x, sdf->GetGlyphWidth('A', Vector2(1, 1), sdf->GlyphSpacing()));
}

TEST_F(TextLabelTest, DrawingLaysTheLabelOutAgainAtANewScaleOrScalableFontState)
{
    RegisterBuiltInSdf(U"AB?\u20ac");
    MakeUI();
    auto root = ScaledRoot(2);
    auto label = std::make_shared<TextLabel>(Font());
    label->SetText("AB\xe2\x82\xac");
    root->Components().Add(label);
    // A start index shows when the label was laid out again.
    label->SetStartCharacterIndex(1);

    DrawnBatches([&] { label->Draw(); });
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"B?"})) << "the first draw lays out at the real scale";
    label->SetStartCharacterIndex(0);
    DrawnBatches([&] { label->Draw(); });
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"B?"})) << "same scale, same layout";

    root->SetScale(Vector2(3, 3));
    DrawnBatches([&] { label->Draw(); });
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"AB?"})) << "a new scale";

    // Switching the scalable fonts on: the same label now shows the euro sign's code point.
    label->SetFont(std::make_shared<KorvanmereFont>(KorvanmereUI::FontsFolder(), KorvanmereFont::FontName::FONT0003));
    label->SetStartCharacterIndex(2);
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    DrawnBatches([&] { label->Draw(); });
    ASSERT_EQ(Codes(*label).size(), 1u);
    EXPECT_EQ(Codes(*label)[0], 0x20ac);
}

TEST_F(TextLabelTest, TheClassicBatchIsOneRunOfQuadsRoundedHalvesToEven)
{
    MakeUI();
    Frame(); // the root's materials
    // 2.5 pixels a unit; the label at (1, 0.2) units is at (2.5, 0.5) pixels.
    auto root = ScaledRoot(2.5f);
    auto label = std::make_shared<TextLabel>(Font());
    label->SetPosition(Vector2(1, 0.2f));
    label->SetText("AB C");
    label->SetTextColor(Color::green());
    root->Components().Add(label);

    const std::vector<GuiBatchCommand> batches = DrawnBatches([&] { label->Draw(); });
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].shader, "Korvanmere/PixelFont");
    EXPECT_EQ(batches[0].textureName, "FONT0003.FNT atlas");
    EXPECT_EQ(batches[0].scissor, std::nullopt);
    const std::vector<GuiQuad>& quads = batches[0].quads;
    ASSERT_EQ(quads.size(), 3u); // the space draws nothing
    // Width 3 x 2.5 = 7.5 -> 8, height 7 x 2.5 = 17.5 -> 18, top 0.5 -> 0; lefts 2.5, 12.5, 32.5.
    EXPECT_EQ(quads[0].rect, Rect(2, 0, 8, 18));
    EXPECT_EQ(quads[1].rect, Rect(12, 0, 8, 18));
    EXPECT_EQ(quads[2].rect, Rect(32, 0, 8, 18));
    EXPECT_EQ(quads[1].uv, Font()->AtlasRects()['B' - 33]);
    EXPECT_EQ(quads[2].tint, Color::green());

    // The scroll offset moves the classic glyphs (in unscaled units).
    label->SetHorzPixelScrollOffset(2);
    EXPECT_EQ(Quads(DrawnBatches([&] { label->Draw(); }))[0].rect.x, 8); // 2.5 + 5 = 7.5 -> 8

    // An empty text draws only the background.
    label->SetText("");
    label->SetBackgroundColor(Color::blue());
    const std::vector<GuiQuad> empty = Quads(DrawnBatches([&] { label->Draw(); }));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].tint, Color::blue());
}

TEST_F(TextLabelTest, ARestrictedRenderAreaBecomesAScissorOverThatScreenArea)
{
    using Area = BaseScreenComponent::RestrictedRenderArea_CoordinateType;
    MakeUI();
    auto root = ScaledRoot(2);
    auto parent = std::make_shared<Panel>();
    parent->SetPosition(Vector2(10, 20));
    parent->SetSize(Vector2(30, 10));
    root->Components().Add(parent);
    auto custom = std::make_shared<Panel>();
    custom->SetPosition(Vector2(100, 100));
    custom->SetSize(Vector2(5, 5));
    root->Components().Add(custom);

    const struct
    {
        Area type;
        bool withParent;
        std::optional<Rect> scissor;
    } cases[] = {
        {Area::None, true, std::nullopt},
        {Area::ScreenCoordinates, true, Rect(3, 4, 50, 60)},
        {Area::ParentCoordinates, true, Rect(20, 40, 60, 20)},
        {Area::CustomParent, true, Rect(200, 200, 10, 10)},
        // Without the panel it refers to the area is empty: nothing may show.
        {Area::ParentCoordinates, false, Rect()},
    };
    for (const auto& c : cases)
    {
        auto label = std::make_shared<TextLabel>(Font());
        label->SetText("AB");
        label->SetRestrictedRenderAreaCoordinateType(c.type);
        label->SetRectRestrictedRenderArea(Rect(3, 4, 50, 60));
        label->SetRestrictedRenderAreaCustomParent(custom.get());
        if (c.withParent)
            parent->Components().Add(label);
        std::optional<Rect> after = Rect();
        const std::vector<GuiBatchCommand> batches = DrawnBatches([&] {
            label->Draw();
            after = Gui::scissor();
        });
        ASSERT_EQ(batches.size(), 1u) << static_cast<int>(c.type);
        EXPECT_EQ(batches[0].scissor, c.scissor) << static_cast<int>(c.type);
        EXPECT_EQ(after, std::nullopt) << "popped again";
    }
}

TEST_F(TextLabelTest, AFailedBatchIsLoggedAndTheLabelDrawnGlyphByGlyphWithItsShadow)
{
    fixtures::LogCapture log;
    MakeUI();
    auto root = ScaledRoot(2.5f);
    auto label = std::make_shared<FailingBatchLabel>(Font());
    label->SetPosition(Vector2(1, 0.2f));
    label->SetText("AB");
    label->SetTextColor(Color::white());
    label->SetShadowColor(Color::black());
    root->Components().Add(label);

    const std::vector<GuiQuad> quads = Quads(DrawnBatches([&] { label->Draw(); }));
    EXPECT_TRUE(log.Contains(LogType::Error, "no quads today"));
    // Positions and sizes truncated; each glyph over its shadow, moved by (2.5, 2.5) pixels.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].rect, Rect(4.5f, 2.5f, 7, 17));
    EXPECT_EQ(quads[0].tint, Color::black());
    EXPECT_EQ(quads[1].rect, Rect(2, 0, 7, 17));
    EXPECT_EQ(quads[1].tint, Color::white());
    EXPECT_EQ(quads[3].rect, Rect(12, 0, 7, 17));

    // No shadow offset, no shadow.
    label->SetShadowPosition(Vector2(0, 0));
    EXPECT_EQ(Quads(DrawnBatches([&] { label->Draw(); })).size(), 2u);
}

TEST_F(TextLabelTest, TheScalableBatchDrawsEachGlyphFromItsRecordOnTheBaseline)
{
    RegisterBuiltInSdf(U"AB? ");
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    MakeUI();
    Frame();
    auto font = std::make_shared<KorvanmereFont>(KorvanmereUI::FontsFolder(), KorvanmereFont::FontName::FONT0003);
    auto root = ScaledRoot(4);
    auto label = std::make_shared<TextLabel>(font);
    label->SetPosition(Vector2(10, 10));
    label->SetText("A B");
    root->Components().Add(label);

    const std::vector<GuiBatchCommand> batches = DrawnBatches([&] { label->Draw(); });
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].shader, "Korvanmere/SDFFont");
    ASSERT_EQ(batches[0].quads.size(), 2u);
    const KorvanmereFont::SDFGlyphInfo& b = font->GetSDFGlyph('B');
    const float ratio = font->GetSDFGlyphScalingRatio(4);
    const float base = 4 * 7 + font->SDFInfo().baseline - 2 * 4;
    const float x = label->GlyphLayout()[2].x;
    const GuiQuad& quad = batches[0].quads[1];
    EXPECT_EQ(quad.rect.x, RoundToEven(b.offset.x * ratio + 4 * x + 40));
    EXPECT_EQ(quad.rect.y, RoundToEven(base - b.offset.y * ratio + 40));
    EXPECT_FLOAT_EQ(quad.rect.width, b.size.x * ratio);
    EXPECT_EQ(quad.uv, b.rect);
}

} // namespace
} // namespace km
