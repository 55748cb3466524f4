/*
 * Replaces "%" symbols in text tokens by looking them up in one process-wide table of handlers.
 * ExpandMacros finds the symbols and passes them to GetValue or GetMultilineValue, which run the
 * handler and turn a failed lookup into a visible marker instead of an error. The table is built
 * from the catalogue on first use, and registration and Reset change that same table. The rest are
 * helpers for handlers, which take names and titles from the player's location, the faction
 * records and the name banks. Several of them reseed or draw from the shared KMRandom generator,
 * so the order of calls affects later draws.
 */
#include "text/macros/MacroHelper.h"

#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WorldText.h"
#include "core/content/KorvanmereCore.h"
#include "engine/NotImplementedException.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroCatalogue.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroSupport.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <array>
#include <random>
#include <unordered_map>

namespace km {

using Formatting = TextFile::Formatting;

// These ids are shared by the whole program and keep their values until the next
// SetFactionIdsAndRegionID or Reset, so they must be set before a text that relies on them is
// expanded.
int32_t MacroHelper::idFaction1 = -1;
int32_t MacroHelper::idFaction2 = -1;
int32_t MacroHelper::idRegion = -1;

namespace {

struct Handlers
{
    // The two maps are independent, so one symbol may be in both. ExpandMacros looks in the
    // multiline map first, and there the symbol has to fill the whole token.
    std::unordered_map<std::string, MacroHelper::MacroHandler> single;
    std::unordered_map<std::string, MacroHelper::MultilineMacroHandler> multiline;
};

// Takes the table as a parameter because it runs while Table() is still initialising its static.
// Code called from here must not go back through Table(), for example by RegisterMacro, since
// re-entering that initialisation is undefined behaviour.
void AddBuiltIn(Handlers& handlers)
{
    MacroCatalogue::Fill(handlers.single, handlers.multiline);
}

// The generator whose draws seed the random name banks.
std::minstd_rand& NameSeeds()
{
    // Seeded once per run, so the sequence of name banks differs from run to run.
    static std::minstd_rand generator{std::random_device{}()};
    return generator;
}

// The first faction of type Province of the current region.
std::optional<FactionFile::FactionData> ProvinceFaction()
{
    constexpr int32_t provinceType = 7;
    // The lookup is a hook that may be unset, and calling an empty std::function would throw.
    if (!StreamingWorldServices::FindFactions)
        return std::nullopt;
    const std::vector<FactionFile::FactionData> found =
        StreamingWorldServices::FindFactions(provinceType, -1, -1, MacroSupport::CurrentRegionIndex());
    // front() on an empty vector is undefined, so no match has to leave here.
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// The name of a faction's first child when that child is an individual.
std::optional<std::string> IndividualChildName(const FactionFile::FactionData& faction, bool firstOnly)
{
    constexpr int32_t individualType = 4;
    if (!faction.children)
        return std::nullopt;
    for (int32_t child : *faction.children)
    {
        const std::optional<FactionFile::FactionData> record = MacroSupport::Faction(child);
        if (record && record->type == individualType)
            return record->name;
        // Stops after the first child even if its record was missing or of another type. With
        // children 12 and 30, where just 30 is an individual, firstOnly gives none and a full scan
        // gives the name of 30.
        if (firstOnly)
            break;
    }
    return std::nullopt;
}

Handlers& Table()
{
    // Built on first call, which lets other code register macros during static initialisation
    // without depending on the order of source files.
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
        // The cast to uint8_t here and at the lookup keeps bytes above 127 from becoming negative
        // indexes where char is signed.
        for (char c : MacroHelper::MACRO_TERMINATORS)
            t[static_cast<uint8_t>(c)] = true;
        return t;
    }();
    return table;
}

} // namespace

// Single-value macros are rewritten within their token during the loop. The multiline result is
// held back and spliced in afterwards, so token indexes and the reference to the current text stay
// valid while looping.
void MacroHelper::ExpandMacros(Tokens& tokens, IMacroContextProvider* mcp)
{
    const std::array<bool, 256>& terminators = Terminators();
    // Lives for one call and runs a handler once per symbol. Without it a random value, such as
    // the fallback of RegentName, could change between two uses in the same text.
    std::unordered_map<std::string, std::string> cache;
    std::optional<size_t> multilineIndex;
    Tokens multilineValue;

    for (size_t t = 0; t < tokens.size(); ++t)
    {
        std::string& text = tokens[t].text;
        if (text.find('%') == std::string::npos)
            continue;

        // A multiline macro is recognised when it is the whole token apart from surrounding
        // blanks. Inside a longer text the same symbol is looked up as a single-value macro.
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
            // Starts after the "%", which is itself a terminator. In "Hi %pcn, go" position is 3
            // and end stops at 7, so the symbol is "%pcn", "Hi " is copied before the value, and
            // the search resumes at the comma.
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
            // Skipping the bar lets letters follow a value directly: "%pcn|s" gives the value and
            // then "s".
            copied = end;
            position = text.find('%', end);
        }
        rebuilt.append(text, copied, std::string::npos);
        // The search ran over the old text, so a "%" inside an inserted value is not expanded
        // again.
        text = std::move(rebuilt);
    }

    if (multilineIndex && !multilineValue.empty())
    {
        const size_t index = *multilineIndex;
        Tokens expanded;
        // One token goes out and the new lines come in. Three tokens with the macro at index 1 and
        // four lines make six: the old token 0, the four lines, the old token 2.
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
    // The handler runs by reference from the table, so it must not call Reset or replace its own
    // symbol while running.
    const MacroHandler& handler = it->second;
    if (!handler)
        return symbolStr + "[unhandled]";
    try
    {
        std::optional<std::string> value = handler(mcp);
        // None from the first context is final. The second is asked just when the first throws
        // NotImplementedException; other exceptions pass on to the caller.
        return value ? std::move(*value) : symbolStr + "[nullMCP]";
    }
    catch (const NotImplementedException&)
    {
        // The first context does not know this macro: ask the second.
    }
    try
    {
        // None from the second context falls through to the same marker as an exception.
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
    // Wraps a marker as a single Text token, so ExpandMacros splices it in like an ordinary line.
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
        // Lines separated by a Text token would have no break between them, hence the switch to
        // NewLine.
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
    // The maps are keyed by std::string without transparent lookup, so the view has to be copied.
    // Symbols with an empty handler count as present.
    const std::string key(symbol);
    return Table().single.contains(key) || Table().multiline.contains(key);
}

void MacroHelper::SetFactionIdsAndRegionID(int32_t faction1, int32_t faction2, int32_t region)
{
    idFaction1 = faction1;
    idFaction2 = faction2;
    idRegion = region;
}

std::string MacroHelper::LocationTypeName()
{
    using Types = KMRegion::LocationTypes;
    const PlayerGPS* gps = MacroSupport::Gps();
    // Without a GPS the result is the word "None", not an empty string.
    const Types type = gps ? gps->CurrentLocationType() : Types::None;
    switch (type)
    {
    case Types::TownCity: return MacroSupport::Localized("city");
    case Types::TownHamlet: return MacroSupport::Localized("hamlet");
    case Types::TownVillage: return MacroSupport::Localized("village");
    case Types::HomeFarms: return MacroSupport::Localized("farm");
    case Types::ReligionTemple: return MacroSupport::Localized("temple");
    case Types::Tavern: return MacroSupport::Localized("community");
    case Types::HomeWealthy: return MacroSupport::Localized("manor");
    case Types::ReligionCult: return MacroSupport::Localized("shrine");
    case Types::HomePoor: return MacroSupport::Localized("shack");
    case Types::DungeonLabyrinth: return "DungeonLabyrinth";
    case Types::DungeonKeep: return "DungeonKeep";
    case Types::DungeonRuin: return "DungeonRuin";
    case Types::Graveyard: return "Graveyard";
    case Types::Coven: return "Coven";
    case Types::HomeYourShips: return "HomeYourShips";
    case Types::None: return "None";
    }
    // Reached for a value outside the listed cases, which is shown as its number.
    return std::to_string(static_cast<int32_t>(type));
}

std::string MacroHelper::GetFirstname(const std::string& name)
{
    // Without a space find returns npos, and substr then takes the whole name.
    return name.substr(0, name.find(' '));
}

std::string MacroHelper::GetLastname(const std::string& name)
{
    const size_t space = name.find(' ');
    if (space == std::string::npos)
        return name;
    // Middle parts count: "Anna van Bell" has spaces at 4 and 8, so the result is "van".
    const size_t end = name.find(' ', space + 1);
    return name.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
}

NameHelper::BankTypes MacroHelper::GetNameBank(Races race)
{
    const int32_t value = static_cast<int32_t>(race);
    // The range check comes before the cast, so race 2 gives bank 1, race 8 gives bank 7, and
    // Races::None or other values cannot form a bank number of their own.
    return value >= 2 && value <= 8 ? static_cast<NameHelper::BankTypes>(value - 1) : NameHelper::BankTypes::Zizaru;
}

NameHelper::BankTypes MacroHelper::GetRandomNameBank()
{
    // minstd_rand yields 1 to 2147483646, which fits int32_t. The reseeding also changes what
    // later KMRandom callers draw.
    KMRandom::srand(static_cast<int32_t>(NameSeeds()()));
    const int32_t draw = KMRandom::random_range_inclusive(1, 8);
    return draw >= 2 && draw <= 8 ? static_cast<NameHelper::BankTypes>(draw - 1) : NameHelper::BankTypes::Zizaru;
}

std::string MacroHelper::GetRandomFullName()
{
    const int32_t region = MacroSupport::CurrentRegionIndex();
    const auto& races = MapsFile::RegionRaces();
    // The region may be negative or beyond the table, so both ends are checked before indexing.
    const NameHelper::BankTypes bank = region >= 0 && static_cast<size_t>(region) < races.size()
                                           ? static_cast<NameHelper::BankTypes>(races[static_cast<size_t>(region)])
                                           : NameHelper::BankTypes::Zizaru;
    const Genders gender = static_cast<Genders>(KMRandom::random_range_inclusive(0, 1));
    // The empty string counts as a value, so a macro answered by it disappears instead of showing
    // a marker.
    if (!KorvanmereCore::HasInstance())
        return std::string();
    return KorvanmereCore::Instance()->NameHelper().FullName(bank, gender);
}

std::string MacroHelper::GetLordNameForFaction(int32_t factionId, bool oldRuler)
{
    const std::optional<FactionFile::FactionData> faction = MacroSupport::Faction(factionId);
    if (!faction || !KorvanmereCore::HasInstance())
        return std::string();
    if (std::optional<std::string> child = IndividualChildName(*faction, true))
        return *child;
    // The two halves of the seed name two rulers: 0x12345678 gives 0x1234 for the former one and
    // 0x5678 for the present one.
    const uint32_t seed = oldRuler ? faction->rulerNameSeed >> 16 : faction->rulerNameSeed & 0xffffu;
    // Must come before FullName, so that the name depends on the faction's seed and not on earlier
    // draws.
    KMRandom::srand(seed);
    const Races race =
        TextServices::GetRaceFromFactionRace ? TextServices::GetRaceFromFactionRace(faction->race) : Races::None;
    // Ruler 1 (King) gives 0 and ruler 2 (Queen) gives 1, so the name's gender follows the title.
    const Genders gender = static_cast<Genders>((faction->ruler + 1) % 2);
    return KorvanmereCore::Instance()->NameHelper().FullName(GetNameBank(race), gender);
}

std::string MacroHelper::GetRulerTitle(int32_t factionRuler)
{
    static constexpr std::array<const char*, 13> titles = {
        "Lord",     "King",   "Queen",     "Duke",  "Duchess",  "Marquis", "Marquise",
        "Count",    "Countess", "Baron", "Baroness", "Lord",   "Lady",
    };
    // The position in the table is the ruler value, so entries must not be reordered: 5 is
    // "Marquis". The English word is also the key for localisation.
    const bool known = factionRuler >= 0 && factionRuler < static_cast<int32_t>(titles.size());
    return MacroSupport::Localized(known ? titles[static_cast<size_t>(factionRuler)] : "Lord");
}

std::optional<std::string> MacroHelper::RegentTitle(IMacroContextProvider*)
{
    const std::optional<FactionFile::FactionData> province = ProvinceFaction();
    return province ? GetRulerTitle(province->ruler) : MacroSupport::Localized("Lord");
}

std::optional<std::string> MacroHelper::RegentName(IMacroContextProvider*)
{
    // Searches beyond the first child, unlike GetLordNameForFaction, and falls back to a random
    // name that may differ on the next call.
    if (const std::optional<FactionFile::FactionData> province = ProvinceFaction())
        if (std::optional<std::string> name = IndividualChildName(*province, false))
            return name;
    return GetRandomFullName();
}

std::optional<std::string> MacroHelper::CityName(IMacroContextProvider*)
{
    const PlayerGPS* gps = MacroSupport::Gps();
    if (!gps)
        return std::nullopt;
    // Outside a location the region's name stands in for the city.
    return gps->HasCurrentLocation() ? gps->CurrentLocalizedLocationName() : gps->CurrentLocalizedRegionName();
}

size_t MacroHelper::SymbolCount()
{
    return Table().single.size();
}

size_t MacroHelper::UnhandledCount()
{
    size_t count = 0;
    // Walks the whole single-value table on each call; multiline macros are not counted.
    for (const auto& [symbol, handler] : Table().single)
        if (!handler)
            ++count;
    return count;
}

void MacroHelper::Reset()
{
    Handlers& handlers = Table();
    // Clearing before the refill drops symbols added by registration, which the catalogue would
    // not overwrite. The name seed generator is left as it is.
    handlers.single.clear();
    handlers.multiline.clear();
    AddBuiltIn(handlers);
    idFaction1 = idFaction2 = idRegion = -1;
}

} // namespace km
