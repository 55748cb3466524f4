#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class IQuestMacroContext;
class IQuestResource;

// Expands the macros of quest messages: the forms that name the quest's
// resources by symbol ("_sym_" the name, "__sym_" ... "____sym_" the other
// name forms, "=sym_" details, "==sym_" the faction, "=#sym_" the binding)
// through the quest's resources, and the ordinary "%" macros through the
// macro engine with the quest as context. Only the first macro of a word is
// expanded. Holds no state; main thread only.
class QuestMacroHelper
{
public:
    enum class MacroTypes : int32_t
    {
        None = 0,
        NameMacro1 = 1,
        NameMacro2 = 2,
        NameMacro3 = 3,
        NameMacro4 = 4,
        DetailsMacro = 5,
        FactionMacro = 6,
        ContextMacro = 7,
        BindingMacro = 8,
    };

    // One macro found in a word; the empty record (type None) for none.
    struct Macro
    {
        // The macro as written, from its first prefix character through the
        // closing underscore ("%" and the word characters for a context macro).
        std::string token;
        MacroTypes type = MacroTypes::None;
        // The resource symbol (the word after "%" for a context macro).
        std::string symbol;
        int32_t index = 0;
        int32_t length = 0;
    };

    using Tokens = std::vector<TextFile::Token>;

    QuestMacroHelper() = default;

    // The leftmost macro of the word.
    Macro GetMacro(std::string_view word) const;
    // The text split at every space (empty parts kept).
    static std::vector<std::string> GetWords(std::string_view text);
    // Expands the tokens' texts in place; with `revealDialogLinks` a
    // person, place or item named in the one-underscore form becomes a talk
    // topic.
    void ExpandQuestMessage(IQuestMacroContext& parentQuest, Tokens& tokens, bool revealDialogLinks) const;
    // Expands the first macro of the string, everywhere in it, when that is
    // a context macro.
    void ExpandQuestString(IQuestMacroContext& parentQuest, std::string& questString) const;
    // The resources the message's words name, in order of mention (repeats
    // kept); empty without a message.
    std::vector<IQuestResource*> GetMessageResources(IQuestMacroContext& parentQuest, const Tokens* messageTokens) const;
};

} // namespace km
