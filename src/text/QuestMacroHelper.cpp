/*
 * Finds macros in quest text and swaps them for the text that the quest's resources or the macro
 * engine give. GetMacro is the shared recogniser: a regular expression finds the leftmost macro of
 * a string, and the symbol group that matched decides its type. Message expansion and resource
 * collection split a token at spaces and look at one macro per word, while ExpandQuestString hands
 * over its whole string as if it were one word. Expansion writes back into the caller's tokens or
 * string, and GetMessageResources leaves the message as it is.
 */
#include "text/QuestMacroHelper.h"

#include "classic_data/world/WorldText.h"
#include "text/IQuestMacroContext.h"
#include "text/TextRegex.h"
#include "text/TextServices.h"
#include "text/macros/MacroHelper.h"

#include <array>
#include <utility>

namespace km {

namespace {

using MacroTypes = QuestMacroHelper::MacroTypes;

// The forms in the order they are tried; a symbol group per form.
const TextRegex& MacroPattern()
{
    // The symbol class excludes "_", "=" and "#", so at a given position at most one of the first
    // seven forms can match. The leftmost match therefore takes the full prefix: "__city_" matches
    // from position 0 as NameMacro2 with symbol "city", not from position 1 as NameMacro1. A
    // context macro needs no closing underscore and runs through all word characters, underscores
    // included.
    static const TextRegex pattern(
        "(?<prefix>____)(?<NameMacro4_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>___)(?<NameMacro3_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>__)(?<NameMacro2_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>_)(?<NameMacro1_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>==)(?<FactionMacro_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>=#)(?<BindingMacro_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>=)(?<DetailsMacro_Symbol>[a-zA-Z0-9.]+)(?<suffix>_)|"
        "(?<prefix>%)(?<ContextMacro_Symbol>\\w+)");
    return pattern;
}

// The group names must match those in the pattern letter for letter; they are what ties a matched
// form to its type.
constexpr std::array<std::pair<const char*, MacroTypes>, 8> symbolGroups = {{
    {"NameMacro4_Symbol", MacroTypes::NameMacro4},
    {"NameMacro3_Symbol", MacroTypes::NameMacro3},
    {"NameMacro2_Symbol", MacroTypes::NameMacro2},
    {"NameMacro1_Symbol", MacroTypes::NameMacro1},
    {"FactionMacro_Symbol", MacroTypes::FactionMacro},
    {"BindingMacro_Symbol", MacroTypes::BindingMacro},
    {"DetailsMacro_Symbol", MacroTypes::DetailsMacro},
    {"ContextMacro_Symbol", MacroTypes::ContextMacro},
}};

// Replaces every occurrence of `from` in the text by `to`.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // The search resumes behind the inserted text, so a replacement that itself contains `from` is
    // not expanded again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The talk topic type of a resource kind; 0 for kinds not offered.
int32_t TalkTopicType(IQuestResource::Kinds kind)
{
    switch (kind)
    {
    case IQuestResource::Kinds::Place: return 1;
    case IQuestResource::Kinds::Person: return 2;
    case IQuestResource::Kinds::Item: return 3;
    default: return 0;
    }
}

} // namespace

QuestMacroHelper::Macro QuestMacroHelper::GetMacro(std::string_view word) const
{
    const TextRegex& pattern = MacroPattern();
    Macro macro;
    if (!pattern.Search(word))
        return macro;
    for (const auto& [group, type] : symbolGroups)
    {
        const std::string_view symbol = pattern.Group(word, group);
        // A symbol needs at least one character to match, so an empty group means that this form
        // took no part in the match.
        if (symbol.empty())
            continue;
        macro.type = type;
        macro.symbol = std::string(symbol);
        // For "(_city_)," the record is symbol "city", index 1, length 6 and token "_city_"; the
        // punctuation around the macro stays outside it.
        macro.index = static_cast<int32_t>(pattern.MatchStart());
        macro.length = static_cast<int32_t>(pattern.MatchEnd() - pattern.MatchStart());
        macro.token = std::string(word.substr(pattern.MatchStart(), pattern.MatchEnd() - pattern.MatchStart()));
        break;
    }
    return macro;
}

std::vector<std::string> QuestMacroHelper::GetWords(std::string_view text)
{
    const std::vector<std::string_view> parts = WorldText::Split(text, ' ');
    // The parts are views into `text`; copying them gives callers words they can edit while the
    // source text stays unchanged.
    return std::vector<std::string>(parts.begin(), parts.end());
}

void QuestMacroHelper::ExpandQuestMessage(IQuestMacroContext& parentQuest, Tokens& tokens,
                                          bool revealDialogLinks) const
{
    for (TextFile::Token& token : tokens)
    {
        std::vector<std::string> words = GetWords(token.text);
        bool changed = false;
        for (std::string& word : words)
        {
            const Macro macro = GetMacro(word);
            if (macro.type == MacroTypes::None)
                continue;
            if (macro.type == MacroTypes::ContextMacro)
            {
                ReplaceAll(word, macro.token, MacroHelper::GetValue(macro.token, &parentQuest, parentQuest.ExternalMCP()));
                changed = true;
                continue;
            }
            IQuestResource* resource = parentQuest.GetResource(macro.symbol);
            // An unknown symbol leaves the word exactly as written, macro included.
            if (!resource)
                continue;
            std::string text;
            if (resource->ExpandMacro(macro.type, text))
            {
                ReplaceAll(word, macro.token, text);
                changed = true;
            }
            // This does not depend on ExpandMacro having succeeded: a known resource named in the
            // one-underscore form is reported even if its text stayed unexpanded. The hook is
            // optional, and kinds that map to 0 are skipped.
            if (macro.type == MacroTypes::NameMacro1 && revealDialogLinks && TextServices::AddDialogForQuestInfoResource)
                if (const int32_t type = TalkTopicType(resource->Kind()))
                    TextServices::AddDialogForQuestInfoResource(parentQuest.UID(), macro.symbol, type, true);
        }
        if (!changed)
            continue;
        std::string joined;
        joined.reserve(token.text.size());
        for (size_t i = 0; i < words.size(); ++i)
        {
            // One space goes back between neighbouring words. As GetWords keeps empty parts, runs
            // of spaces come out at their old length.
            if (i)
                joined += ' ';
            joined += words[i];
        }
        token.text = std::move(joined);
    }
}

void QuestMacroHelper::ExpandQuestString(IQuestMacroContext& parentQuest, std::string& questString) const
{
    const Macro macro = GetMacro(questString);
    // The first macro decides for the whole string: if a resource form such as "_city_" stands
    // before a "%" macro, nothing is expanded.
    if (macro.type != MacroTypes::ContextMacro)
        return;
    ReplaceAll(questString, macro.token, MacroHelper::GetValue(macro.token, &parentQuest, nullptr));
}

std::vector<IQuestResource*> QuestMacroHelper::GetMessageResources(IQuestMacroContext& parentQuest,
                                                                   const Tokens* messageTokens) const
{
    std::vector<IQuestResource*> resources;
    if (!messageTokens)
        return resources;
    for (const TextFile::Token& token : *messageTokens)
        for (const std::string& word : GetWords(token.text))
        {
            const Macro macro = GetMacro(word);
            if (macro.symbol.empty())
                continue;
            // Symbols without a resource are dropped, so the result holds no null pointers.
            if (IQuestResource* resource = parentQuest.GetResource(macro.symbol))
                resources.push_back(resource);
        }
    return resources;
}

} // namespace km
