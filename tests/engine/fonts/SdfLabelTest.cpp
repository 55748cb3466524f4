/*
 * Draws labels inside and outside a GUI event and checks the batch that reaches the recording
 * device. Expected positions come from the default font's own metrics, scaled by 14 / pointSize,
 * the label's text size.
 */
#include "../EngineTestBase.h"

#include "engine/fonts/SdfLabel.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"

namespace km {
namespace {

using SdfLabelTest = EngineTest;

TEST_F(SdfLabelTest, LabelWrapsWordsIntoTheRectAndClipsToIt)
{
    SdfFontAsset* font = SdfLabel::defaultFont();
    ASSERT_NE(font, nullptr);
    ASSERT_NE(SdfLabel::defaultMaterial(), nullptr);
    Graphics::recorder().BeginFrame(320, 200);
    const float space = font->FindGlyph(U' ')->advance * 14.0f / font->pointSize();
    const float word = (font->FindGlyph(U'a')->advance * 14.0f / font->pointSize()) * 4;
    // Two words and half a space: "aaaa aaaa" needs a whole space, so its second word wraps.
    const Rect rect(10, 30, word * 2 + space * 0.5f, 100); // room for one word a line
    Gui::BeginEvent(GuiEvent{});
    SdfLabel::Draw(rect, "aaaa aaaa\naa", Color::red());
    Gui::EndEvent();
    const auto batches = Graphics::recorder().CommandsOf<GuiBatchCommand>();
    ASSERT_EQ(batches.size(), 1u);
    const GuiBatchCommand& batch = batches[0];
    EXPECT_EQ(batch.shader, "Korvanmere/SDFFont");
    EXPECT_EQ(batch.scissor, rect);
    // 4 + 4 + 2 letters; neither the space nor the line break makes a quad, so quads 4 and 8 begin
    // the second and third lines.
    ASSERT_EQ(batch.quads.size(), 10u);
    const float line = font->lineHeight() * 14.0f / font->pointSize();
    EXPECT_NEAR(batch.quads[4].rect.y - batch.quads[0].rect.y, line, 1e-3f); // wrapped
    EXPECT_NEAR(batch.quads[4].rect.x, batch.quads[0].rect.x, 1e-3f);
    EXPECT_NEAR(batch.quads[8].rect.y - batch.quads[0].rect.y, 2 * line, 1e-3f); // the line break
    EXPECT_EQ(batch.quads[0].tint, Color::red());

    // Outside the repaint it draws nothing.
    Graphics::recorder().BeginFrame(320, 200);
    SdfLabel::Draw(rect, "aaaa");
    // Flushed so that a wrongly queued quad would show up.
    Graphics::device().FlushGui();
    EXPECT_TRUE(Graphics::recorder().CommandsOf<GuiBatchCommand>().empty());
}

} // namespace
} // namespace km
