/*
 * Registers the three court macros, which all read the sentence through SentenceValue at expansion
 * time and ignore the context.
 */
#include "text/macros/CourtMacros.h"

#include "classic_data/text/TextFile.h"

namespace km {

namespace {

using Value = std::optional<std::string>;
using Sentence = TextServices::CourtSentence;

// A value of the court window's sentence; none without one.
template <typename Read>
MacroHelper::MacroHandler SentenceValue(Read read)
{
    return [read](IMacroContextProvider*) -> Value {
        // An unregistered hook and a hook without a sentence both become nullopt, so one test
        // below covers them.
        const std::optional<Sentence> sentence =
            TextServices::GetCourtSentence ? TextServices::GetCourtSentence() : std::nullopt;
        if (!sentence)
            return std::nullopt;
        return read(*sentence);
    };
}

// The regular punishment text with its own macros expanded without context.
std::string RegularPunishment()
{
    // This expansion runs inside the handler for %pen, so a %pen in the localized text would lead
    // back here. With the null context, ContextValue symbols in it get no value, while %dip and
    // %gtp still read the sentence.
    MacroHelper::Tokens tokens = {
        TextFile::Token(TextFile::Formatting::Text, MacroSupport::Localized("Regular_Punishment_String"), 0, 0)};
    MacroHelper::ExpandMacros(tokens, nullptr);
    return tokens.front().text;
}

} // namespace

void CourtMacros::Add(MacroSupport::HandlerTable& handlers)
{
    handlers["%pen"] = SentenceValue([](const Sentence& sentence) -> std::string {
        switch (sentence.punishmentType)
        {
        case 1: return MacroSupport::Localized("Execution");
        case 2: return RegularPunishment();
        // Catches every type other than 1 and 2, including the default 0.
        default: return MacroSupport::Localized("Banishment");
        }
    });
    handlers["%gtp"] = SentenceValue([](const Sentence& sentence) { return std::to_string(sentence.fine); });
    handlers["%dip"] = SentenceValue([](const Sentence& sentence) { return std::to_string(sentence.daysInPrison); });
}

} // namespace km
