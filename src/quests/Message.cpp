/*
 * Turns the script lines of a quest message into variants of text tokens, hands out copies of them
 * with macros expanded, and writes them back as script lines for a save. LoadMessage and
 * GetSaveData mirror each other, so a change to the token layout in one needs the same change in
 * the other. The stored tokens keep their macros unexpanded, because expansion works on the copy
 * being returned.
 */
#include "quests/Message.h"

#include "engine/Random.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "text/QuestMacroHelper.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

using F = TextFile::Formatting;

// The search resumes where the last match was cut out. The text to remove must not be empty, since
// an empty match would be found forever.
std::string RemoveAll(std::string text, const std::string& what)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

// Leading blanks stay, so an uncentred line keeps its indentation.
std::string TrimEnd(const std::string& text)
{
    const size_t last = text.find_last_not_of(" \t\r\n\f\v");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

} // namespace

Message::Message(Quest* parentQuest) : parentQuest(parentQuest) {}

Message::Message(Quest* parentQuest, int32_t id, const std::vector<std::string>& source) : parentQuest(parentQuest)
{
    LoadMessage(id, source);
}

void Message::AddToken(TextFile::Formatting formatting, std::string text, Tokens& tokenList)
{
    tokenList.emplace_back(formatting, std::move(text), 0, 0);
}

void Message::AddToken(TextFile::Formatting formatting, Tokens& tokenList)
{
    tokenList.emplace_back(formatting, std::string(), 0, 0);
}

// Appends to the variants already held; ReplaceMessage clears them first.
void Message::LoadMessage(int32_t messageId, const std::vector<std::string>& source)
{
    id = messageId;
    Tokens current = CreateVariant();
    for (const std::string& line : source)
    {
        // The marker counts only at the very start of the line. "<ce>  Hello " becomes a Text
        // token "Hello" followed by JustifyCenter.
        const bool centred = line.rfind(centerToken, 0) == 0;
        const std::string text = centred ? Parser::Trim(RemoveAll(line, centerToken)) : TrimEnd(line);
        // The whole line acts as the separator, and other text on it is dropped.
        if (text.find(splitToken) != std::string::npos)
        {
            variants.push_back({std::move(current)});
            current = CreateVariant();
            continue;
        }
        AddToken(F::Text, text, current);
        AddToken(centred ? F::JustifyCenter : F::Nothing, current);
    }
    // The last variant has no separator after it, so it is stored here. An empty source therefore
    // still gives one variant, without tokens.
    variants.push_back({std::move(current)});
}

void Message::ReplaceMessage(int32_t messageId, const std::vector<std::string>& source)
{
    variants.clear();
    LoadMessage(messageId, source);
}

Message::Tokens Message::GetTextTokens(int32_t variant, bool expandMacros)
{
    if (variants.empty())
        return {};
    const size_t index = variant == -1 ? static_cast<size_t>(Random::Range(0, VariantCount())) : 0;
    Tokens tokens = variants[index].tokens;
    if (expandMacros && parentQuest)
    {
        // The quest knows which message is being expanded only during this call; -1 afterwards
        // means none.
        parentQuest->SetCurrentLogMessageId(id);
        ExpandMacros(tokens, true);
        parentQuest->SetCurrentLogMessageId(-1);
    }
    return tokens;
}

Message::Tokens Message::GetTextTokensByVariant(int32_t variant, bool expandMacros)
{
    if (variant < 0 || variant >= VariantCount())
        return {};
    Tokens tokens = variants[static_cast<size_t>(variant)].tokens;
    if (expandMacros && parentQuest)
        ExpandMacros(tokens, false);
    return tokens;
}

void Message::ExpandMacros(Tokens& tokens, bool revealDialogLinks)
{
    QuestMacroHelper().ExpandQuestMessage(*parentQuest, tokens, revealDialogLinks);
}

Message::MessageSaveData_v1 Message::GetSaveData() const
{
    MessageSaveData_v1 data;
    data.id = id;
    for (size_t v = 0; v < variants.size(); ++v)
    {
        // Separators go between variants only: two variants give one "<--->" line, which loads
        // back as two.
        if (v > 0)
            data.lines.emplace_back(splitToken);
        // Text is held back until its closing token tells whether the line needs the "<ce>"
        // prefix.
        std::string pending;
        for (const TextFile::Token& token : variants[v].tokens)
        {
            switch (token.formatting)
            {
            case F::Text:
                pending += token.text;
                break;
            case F::Nothing:
                data.lines.push_back(pending);
                pending.clear();
                break;
            case F::JustifyCenter:
                data.lines.push_back(centerToken + pending);
                pending.clear();
                break;
            default:
                throw std::runtime_error(fmt::format("Message.GetSaveData() encountered unexpected formatting token {0}",
                                                     static_cast<int32_t>(token.formatting)));
            }
        }
    }
    return data;
}

} // namespace km
