#pragma once

#include "classic_data/character/Races.h"
#include "classic_data/text/TextFile.h"
#include "core/content/NameHelper.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class IMacroContextProvider;

// Expands the "%" macros of texts (such as "%pcn" for the player's name)
// with values of the game state or of the text's context. A macro without
// a value shows its symbol followed by "[undefined]" (no such macro),
// "[unhandled]" (known but not answered), "[nullMCP]" (no value, or no
// context) or "[srcDataUnknown]" (the context does not know it). Main
// thread only.
class MacroHelper
{
public:
    using Tokens = std::vector<TextFile::Token>;
    // The value of a macro for a context (possibly none); none for no value.
    using MacroHandler = std::function<std::optional<std::string>(IMacroContextProvider* mcp)>;
    // The lines of a multiline macro, each followed by a `format` token.
    using MultilineMacroHandler = std::function<Tokens(IMacroContextProvider* mcp, TextFile::Formatting format)>;

    // The characters that end a symbol.
    static constexpr std::string_view MACRO_TERMINATORS = " %.,'?!/(){}[]\";:|";

    // Expands every macro of the tokens in place; a multiline macro may
    // replace its token by several.
    static void ExpandMacros(Tokens& tokens, IMacroContextProvider* mcp);
    // The value of one symbol from the first context, then the second.
    static std::string GetValue(const std::string& symbolStr, IMacroContextProvider* mcp,
                                IMacroContextProvider* mcp2);
    static Tokens GetMultilineValue(const std::string& symbolStr, IMacroContextProvider* mcp,
                                    TextFile::Formatting format);

    // The catalogue of symbols is registered before first use. Registers a
    // symbol (with its "%"), replacing an earlier one; an empty
    // handler registers the symbol as known but not answered.
    static void RegisterMacro(const std::string& symbol, MacroHandler handler);
    static void RegisterMultilineMacro(const std::string& symbol, MultilineMacroHandler handler);
    static bool HasMacro(std::string_view symbol);

    // The factions and region that news and rumour texts speak of.
    static int32_t idFaction1;
    static int32_t idFaction2;
    static int32_t idRegion;
    static void SetFactionIdsAndRegionID(int32_t faction1, int32_t faction2, int32_t region);

    // --- names, titles and words the handlers use ---

    // The type word of the current location ("city", "hamlet" ... localized;
    // other types their member name, as "DungeonRuin").
    static std::string LocationTypeName();
    // The first part of a name split at spaces (the whole name without one).
    static std::string GetFirstname(const std::string& name);
    // The second part of a name split at spaces (the whole name without one).
    static std::string GetLastname(const std::string& name);
    // Race - 1 for the races 2 to 8, else Zizaru.
    static NameHelper::BankTypes GetNameBank(Races race);
    // A bank from a classic draw of 1 to 8 seeded by the macro generator.
    static NameHelper::BankTypes GetRandomNameBank();
    // A full name of the current region's bank and a random gender.
    static std::string GetRandomFullName();
    // The ruler's name of a faction: its first child when that is an
    // individual, else a name generated from the faction's ruler name seed
    // (its upper half for the former ruler), the same on every call.
    static std::string GetLordNameForFaction(int32_t factionId, bool oldRuler);
    // The ruler title of a faction's ruler value: 1 "King" ... 12 "Lady",
    // any other "Lord" (localized).
    static std::string GetRulerTitle(int32_t factionRuler);
    // The %rt, %rn and %cn values.
    static std::optional<std::string> RegentTitle(IMacroContextProvider* mcp);
    static std::optional<std::string> RegentName(IMacroContextProvider* mcp);
    static std::optional<std::string> CityName(IMacroContextProvider* mcp);

    // How many single-value symbols are registered, and how many of them
    // have no handler.
    static size_t SymbolCount();
    static size_t UnhandledCount();

    // Back to the catalogue only and ids of -1 (used between tests).
    static void Reset();
};

} // namespace km
