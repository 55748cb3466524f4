/*
 * Checks how a message turns its script lines into formatted tokens, splits them into variants and
 * writes them back as lines when saved. Each test builds a Message without a quest, reads its
 * tokens and compares them with the saved form, since the two must describe the same text.
 */
#include "QuestFixture.h"

#include "quests/Message.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using F = TextFile::Formatting;

// Tokens are turned into plain pairs so that whole lists can be compared in one expectation.
std::vector<std::pair<F, std::string>> Pairs(const Message::Tokens& tokens)
{
    std::vector<std::pair<F, std::string>> pairs;
    for (const TextFile::Token& token : tokens)
        pairs.emplace_back(token.formatting, token.text);
    return pairs;
}

TEST(QuestMessage, LinesBecomeTextTokensClosedByTheirJustification)
{
    // Three lines give six tokens, a text and its closing justification for each. Saving folds
    // each pair back into one line, so <ce> returns in front of the trimmed "Title".
    Message message(nullptr, 1011, {"A", "<ce> Title ", "C  "});
    ASSERT_EQ(message.VariantCount(), 1);
    using P = std::pair<F, std::string>;
    EXPECT_THAT(Pairs(message.GetTextTokens(0, false)),
                testing::ElementsAre(P{F::Text, "A"}, P{F::Nothing, ""}, P{F::Text, "Title"},
                                     P{F::JustifyCenter, ""}, P{F::Text, "C"}, P{F::Nothing, ""}));
    EXPECT_THAT(message.GetSaveData().lines, testing::ElementsAre("A", "<ce>Title", "C"));
}

TEST(QuestMessage, VariantsSplitAtTheSplitLineAndSaveBack)
{
    Message message(nullptr, 1011, {"A", "<--->", "B", "<--->"});
    // Two split lines make three variants, the last one empty. Saving has to write the final split
    // line again or the restored message would have two.
    EXPECT_EQ(message.VariantCount(), 3);
    // Any variant number other than -1 gives the first variant.
    EXPECT_EQ(Pairs(message.GetTextTokens(0, false)), Pairs(message.GetTextTokens(5, false)));
    EXPECT_EQ(message.GetTextTokens(5, false).front().text, "A");
    EXPECT_TRUE(message.GetTextTokensByVariant(2, false).empty()) << "a final split line gives an empty variant";

    const Message::MessageSaveData_v1 saved = message.GetSaveData();
    EXPECT_THAT(saved.lines, testing::ElementsAre("A", "<--->", "B", "<--->"));
    Message restored(nullptr);
    restored.RestoreSaveData(saved);
    EXPECT_EQ(restored.ID(), 1011);
    EXPECT_EQ(restored.VariantCount(), 3);
    EXPECT_EQ(Pairs(restored.GetTextTokensByVariant(1, false)), Pairs(message.GetTextTokensByVariant(1, false)));
}

TEST(QuestMessage, AnUnexpectedFormattingCannotBeSaved)
{
    Message message(nullptr, 7, {"A"});
    Message::Tokens tokens = message.GetTextTokens(0, false);
    tokens.emplace_back(F::NewLine);
    message.ReplaceMessage(7, {});
    // Variants() gives read-only access, so the cast is how the test plants a NewLine token that
    // saving does not handle.
    const_cast<Message::Tokens&>(message.Variants()[0].tokens) = tokens;
    // The inner catch checks the text and throws again, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try
            {
                message.GetSaveData();
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "Message.GetSaveData() encountered unexpected formatting token 0");
                throw;
            }
        },
        std::runtime_error);
}

} // namespace
} // namespace km
