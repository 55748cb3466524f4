#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

class Quest;

// One numbered text of a quest's message section, as one or more variants
// of classic text tokens: a Text token per line followed by a closing token
// (JustifyCenter for a "<ce>" line, Nothing otherwise). "<--->" lines
// separate variants. Main thread only.
class Message
{
public:
    using Tokens = std::vector<TextFile::Token>;

    static constexpr const char* centerToken = "<ce>";
    static constexpr const char* splitToken = "<--->";

    struct MessageVariant
    {
        Tokens tokens;
    };

    // The save record: the text in script form.
    struct MessageSaveData_v1
    {
        int32_t id = 0;
        std::vector<std::string> lines;
    };

    explicit Message(Quest* parentQuest);
    Message(Quest* parentQuest, int32_t id, const std::vector<std::string>& source);

    int32_t ID() const { return id; }
    Quest* ParentQuest() const { return parentQuest; }
    const std::vector<MessageVariant>& Variants() const { return variants; }
    int32_t VariantCount() const { return static_cast<int32_t>(variants.size()); }

    void LoadMessage(int32_t messageId, const std::vector<std::string>& source);
    // Drops every variant and loads the lines again.
    void ReplaceMessage(int32_t messageId, const std::vector<std::string>& source);

    static Tokens CreateVariant() { return {}; }
    static void AddToken(TextFile::Formatting formatting, std::string text, Tokens& tokenList);
    static void AddToken(TextFile::Formatting formatting, Tokens& tokenList);

    // Variant -1 picks one at random (the engine's generator); any other
    // value gives the first. With `expandMacros` the quest macros are
    // expanded with dialogue links revealed.
    Tokens GetTextTokens(int32_t variant = -1, bool expandMacros = true);
    // That variant's tokens (an empty list for one that does not exist);
    // macros expanded without revealing dialogue links.
    Tokens GetTextTokensByVariant(int32_t variant, bool expandMacros);

    // Throws std::runtime_error on a formatting other than Text, Nothing
    // and JustifyCenter.
    MessageSaveData_v1 GetSaveData() const;
    void RestoreSaveData(const MessageSaveData_v1& data) { LoadMessage(data.id, data.lines); }

private:
    void ExpandMacros(Tokens& tokens, bool revealDialogLinks);

    int32_t id = 0;
    Quest* parentQuest = nullptr;
    std::vector<MessageVariant> variants;
};

} // namespace km
