#include "text/macros/MacroHelper.h"

#include "classic_data/world/WorldText.h"
#include "engine/NotImplementedException.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"

#include <array>
#include <unordered_map>

namespace km {

using Formatting = TextFile::Formatting;

int32_t MacroHelper::idFaction1 = -1;
int32_t MacroHelper::idFaction2 = -1;
int32_t MacroHelper::idRegion = -1;

namespace {

struct Handlers
{
    std::unordered_map<std::string, MacroHelper::MacroHandler> single;
    std::unordered_map<std::string, MacroHelper::MultilineMacroHandler> multiline;
};

void AddBuiltIn(Handlers& handlers)
{
    // A lone "%" (as in "50%") stands for itself.
    handlers.single["%"] = [](IMacroContextProvider*) -> std::optional<std::string> { return "%"; };
    // The magic powers of an item, one line each.
    handlers.multiline["%mpw"] = [](IMacroContextProvider* mcp, Formatting format) {
        return mcp->GetMacroDataSource()->MagicPowers(format);
    };
}

Handlers& Table()
{
    static Handlers handlers = [] {
        Handlers built;
        AddBuiltIn(built);
        return built;
    }();
    return handlers;
}

const std::array<bool, 256>& Terminators()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (char c : MacroHelper::MACRO_TERMINATORS)
            t[static_cast<uint8_t>(c)] = true;
        return t;
    }();
    return table;
}

} // namespace

void MacroHelper::ExpandMacros(Tokens& tokens, IMacroContextProvider* mcp)
{
    const std::array<bool, 256>& terminators = Terminators();
    std::unordered_map<std::string, std::string> cache;
    std::optional<size_t> multilineIndex;
    Tokens multilineValue;

    for (size_t t = 0; t < tokens.size(); ++t)
    {
        std::string& text = tokens[t].text;
        if (text.find('%') == std::string::npos)
            continue;

        const std::string trimmed(WorldText::Trim(text));
        if (Table().multiline.contains(trimmed))
        {
            // The line format is the next token's; a macro in the last token
            // has none and puts line breaks after its lines.
            const Formatting format = t + 1 < tokens.size() ? tokens[t + 1].formatting : Formatting::NewLine;
            multilineValue = GetMultilineValue(trimmed, mcp, format);
            multilineIndex = t;
            continue;
        }

        std::string rebuilt;
        rebuilt.reserve(text.size());
        size_t copied = 0;
        size_t position = text.find('%');
        while (position != std::string::npos)
        {
            size_t end = position + 1;
            while (end < text.size() && !terminators[static_cast<uint8_t>(text[end])])
                ++end;
            const std::string symbol = text.substr(position, end - position);
            auto cached = cache.find(symbol);
            if (cached == cache.end())
                cached = cache.emplace(symbol, GetValue(symbol, mcp, nullptr)).first;
            rebuilt.append(text, copied, position - copied);
            rebuilt += cached->second;
            // "|" only ends the symbol.
            if (end < text.size() && text[end] == '|')
                ++end;
            copied = end;
            position = text.find('%', end);
        }
        rebuilt.append(text, copied, std::string::npos);
        text = std::move(rebuilt);
    }

    if (multilineIndex && !multilineValue.empty())
    {
        const size_t index = *multilineIndex;
        Tokens expanded;
        expanded.reserve(tokens.size() + multilineValue.size() - 1);
        expanded.insert(expanded.end(), std::make_move_iterator(tokens.begin()),
                        std::make_move_iterator(tokens.begin() + static_cast<std::ptrdiff_t>(index)));
        expanded.insert(expanded.end(), std::make_move_iterator(multilineValue.begin()),
                        std::make_move_iterator(multilineValue.end()));
        expanded.insert(expanded.end(), std::make_move_iterator(tokens.begin() + static_cast<std::ptrdiff_t>(index) + 1),
                        std::make_move_iterator(tokens.end()));
        tokens = std::move(expanded);
    }
}

std::string MacroHelper::GetValue(const std::string& symbolStr, IMacroContextProvider* mcp,
                                  IMacroContextProvider* mcp2)
{
    const auto it = Table().single.find(symbolStr);
    if (it == Table().single.end())
        return symbolStr + "[undefined]";
    const MacroHandler& handler = it->second;
    if (!handler)
        return symbolStr + "[unhandled]";
    try
    {
        std::optional<std::string> value = handler(mcp);
        return value ? std::move(*value) : symbolStr + "[nullMCP]";
    }
    catch (const NotImplementedException&)
    {
        // The first context does not know this macro: ask the second.
    }
    try
    {
        if (std::optional<std::string> value = handler(mcp2))
            return std::move(*value);
    }
    catch (const NotImplementedException&)
    {
    }
    return symbolStr + "[srcDataUnknown]";
}

MacroHelper::Tokens MacroHelper::GetMultilineValue(const std::string& symbolStr, IMacroContextProvider* mcp,
                                                   Formatting format)
{
    const auto marker = [&](const char* suffix) {
        return Tokens{TextFile::Token(Formatting::Text, symbolStr + suffix, 0, 0)};
    };
    const auto it = Table().multiline.find(symbolStr);
    if (it == Table().multiline.end())
        return marker("[undefined]");
    if (!it->second)
        return marker("[unhandled]");
    // Without a context there is no data source to ask.
    if (!mcp || !mcp->GetMacroDataSource())
        return marker("[nullMCP]");
    try
    {
        return it->second(mcp, format == Formatting::Text ? Formatting::NewLine : format);
    }
    catch (const NotImplementedException&)
    {
        return marker("[srcDataUnknown]");
    }
}

void MacroHelper::RegisterMacro(const std::string& symbol, MacroHandler handler)
{
    Table().single.insert_or_assign(symbol, std::move(handler));
}

void MacroHelper::RegisterMultilineMacro(const std::string& symbol, MultilineMacroHandler handler)
{
    Table().multiline.insert_or_assign(symbol, std::move(handler));
}

bool MacroHelper::HasMacro(std::string_view symbol)
{
    const std::string key(symbol);
    return Table().single.contains(key) || Table().multiline.contains(key);
}

void MacroHelper::SetFactionIdsAndRegionID(int32_t faction1, int32_t faction2, int32_t region)
{
    idFaction1 = faction1;
    idFaction2 = faction2;
    idRegion = region;
}

void MacroHelper::Reset()
{
    Handlers& handlers = Table();
    handlers.single.clear();
    handlers.multiline.clear();
    AddBuiltIn(handlers);
    idFaction1 = idFaction2 = idRegion = -1;
}

} // namespace km
