#include "../TextFixture.h"

#include "ui/elements/PopupText.h"

#include <fmt/format.h>

namespace km {
namespace {

// Popup text inside a HUD-like panel; the notebook is a list the test keeps.
class PopupTextTest : public fixtures::TextFixture
{
protected:
    void SetUp() override
    {
        MakeUI();
        UIServices::AddNotebookMessage = [this](const std::string& message) { notebook.push_back(message); };
        hud->Components().Add(popup);
    }

    // Frames of `step` seconds for `seconds`, updating the popup text each frame.
    void Run(float seconds, float step = 0.25f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += step)
        {
            Frame(step);
            popup->Update();
        }
    }

    std::shared_ptr<Panel> hud = ScaledRoot(1);
    std::shared_ptr<PopupText> popup = std::make_shared<PopupText>();
    std::vector<std::string> notebook;
};

TEST_F(PopupTextTest, ALineStaysForItsDelayThenSlidesUpForASecondAndGoes)
{
    popup->AddText("Hello", 2);
    ASSERT_EQ(popup->TextRows().size(), 1u);
    const TextLabel& line = *popup->TextRows().front();
    // A label in the default font, centred in the popup text's parent.
    EXPECT_EQ(line.Font(), KorvanmereUI::DefaultFont());
    EXPECT_EQ(line.Text(), "Hello");
    EXPECT_EQ(line.Parent(), hud.get());
    EXPECT_EQ(line.HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(line.AutoSize(), AutoSizeModes::None);

    Run(2);
    EXPECT_FLOAT_EQ(popup->Timer(), 0);
    popup->Draw();
    EXPECT_EQ(line.Position(), Vector2(0, 4));
    Run(0.5f);
    popup->Draw();
    EXPECT_EQ(line.Position(), Vector2(0, 4 - 0.5f * (7 + 1))); // halfway up the slide
    Run(0.5f);
    EXPECT_EQ(popup->TextRows().size(), 1u); // at -1 exactly it is still there
    Run(0.25f);
    EXPECT_TRUE(popup->TextRows().empty());
    EXPECT_EQ(notebook, (std::vector<std::string>{"Hello"}));
}

TEST_F(PopupTextTest, ANewLineLengthensTheWaitOfTheOldestOrOfTheNextLine)
{
    popup->AddText("one", 1);
    popup->AddText("five", 5);
    EXPECT_FLOAT_EQ(popup->Timer(), 5); // the waiting line stays as long as the new one asks
    popup->AddText("short", 0.5f);
    EXPECT_FLOAT_EQ(popup->Timer(), 5);

    Run(5.5f); // the oldest slides out: a new line sets the next line's wait
    ASSERT_LT(popup->Timer(), 0);
    popup->AddText("three", 3);
    EXPECT_FLOAT_EQ(popup->NextPopDelay(), 3);
    Run(0.75f);
    EXPECT_EQ(popup->TextRows().size(), 3u);
    EXPECT_FLOAT_EQ(popup->Timer(), -1.25f + 3);
    EXPECT_FLOAT_EQ(popup->NextPopDelay(), 1);
}

TEST_F(PopupTextTest, ManyLinesDrainFasterAndOnlyEightAreDrawn)
{
    for (int i = 0; i < 12; ++i)
        popup->AddText(fmt::format("L{0}", i), 10);
    // Twelve waiting: (12 - 7) x 0.8 + 1 = 5 times real speed.
    Run(0.25f);
    EXPECT_FLOAT_EQ(popup->Timer(), 10 - 5 * 0.25f);

    for (int i = 12; i > 10; --i)
        popup->AddText("extra", 1);
    // 14 lines; the first 8 drawn, each one glyph pair, one line apart from y = 4.
    const std::vector<GuiQuad> quads = Quads(DrawnBatches([&] { popup->Draw(); }));
    EXPECT_EQ(quads.size(), 8u * 2u);
    const auto& rows = popup->TextRows();
    EXPECT_EQ(rows[0]->Position().y, 4);
    EXPECT_EQ(rows[7]->Position().y, 4 + 7 * 8);
    EXPECT_EQ(rows[8]->Position().y, 0); // never placed

    // Every line went to the notebook, drawn or not.
    EXPECT_EQ(notebook.size(), 14u);
    EXPECT_EQ(notebook[11], "L11");
}

TEST_F(PopupTextTest, ALongFrameRemovesSeveralLinesButNeverMoreThanWait)
{
    for (int i = 0; i < 3; ++i)
        popup->AddText("line", 1);
    Run(2.5f, 2.5f); // the timer at -1.5: one line goes, the next has waited half its second
    EXPECT_EQ(popup->TextRows().size(), 2u);
    EXPECT_FLOAT_EQ(popup->Timer(), -0.5f);
    Run(30, 30);
    EXPECT_TRUE(popup->TextRows().empty());
    popup->Draw(); // nothing to draw
    popup->AddText("again", 2);
    EXPECT_FLOAT_EQ(popup->Timer(), 2);
}

TEST_F(PopupTextTest, TokensAddTheirTextLinesAndWithoutANotebookLinesAreDropped)
{
    const std::vector<TextFile::Token> tokens = {TextFile::CreateTextToken("first"), TextFile::NewLineToken(),
                                                 TextFile::CreateTextToken("second")};
    popup->AddText(tokens, 2);
    ASSERT_EQ(popup->TextRows().size(), 2u);
    EXPECT_EQ(popup->TextRows()[1]->Text(), "second");
    EXPECT_EQ(notebook, (std::vector<std::string>{"first", "second"}));
    popup->AddText(std::vector<TextFile::Token>{TextFile::NewLineToken()}, 2);
    EXPECT_EQ(popup->TextRows().size(), 2u);

    UIServices::AddNotebookMessage = nullptr;
    popup->AddText("unrecorded", 1);
    EXPECT_EQ(popup->TextRows().size(), 3u);
    EXPECT_EQ(notebook.size(), 2u);
}

} // namespace
} // namespace km
