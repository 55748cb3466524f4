/*
 * Builds the macro tables in two stages. Fill first gathers handlers in a local table, from the
 * context operations, the quest forms and the four topic groups, and then walks Symbols() to move
 * each one into the caller's table. Symbols() therefore decides what is registered: a handler
 * whose symbol is not listed there is dropped, and a listed symbol without a handler gets an empty
 * one. Context handlers keep only a pointer to a MacroDataSource method and find the source anew
 * at each expansion. The multiline table gets its single entry separately.
 */
#include "text/macros/MacroCatalogue.h"

#include "text/macros/ConversationMacros.h"
#include "text/macros/CourtMacros.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/PlaceAndTimeMacros.h"
#include "text/macros/PlayerMacros.h"

#include <stdexcept>
#include <utility>

namespace km {

namespace {

using Value = std::optional<std::string>;
using Operation = Value (MacroDataSource::*)();

// The symbols up to the quest forms, then after them.
constexpr std::string_view symbolsBeforeQuests[] = {
    "%1am", "%1bm", "%1com", "%1hn", "%2am", "%2bm", "%2hn", "%3hn", "%a", "%ach", "%adr", "%adj", "%agi", "%an",
    "%ark", "%arm", "%ba", "%bch", "%bdr", "%bn", "%bt", "%cbl", "%clc", "%cld", "%clm", "%cn", "%cn2", "%cpn",
    "%cri", "%crn", "%ct", "%dae", "%dam", "%dat", "%di", "%dip", "%dng", "%dts", "%dwr", "%ef", "%enc", "%end",
    "%fa", "%fae", "%fcn", "%fe", "%fea", "%fl1", "%fl2", "%fn", "%fn2", "%fnpc", "%fon", "%fpa", "%fpc", "%fx1",
    "%fx2", "%g", "%g1", "%g2", "%g2self", "%g3", "%g4", "%gii", "%gdd", "%god", "%gtp", "%hea", "%hmd", "%hnr",
    "%hnt", "%hnt2", "%hol", "%hpn", "%hpw", "%hrg", "%hs", "%htwn", "%imp", "%int", "%it", "%jok", "%key",
    "%key2", "%kg", "%kno", "%lev", "%lp", "%ln", "%loc", "%lt1", "%ltn", "%luc", "%mad", "%map", "%mat", "%mit",
    "%ml", "%mn", "%mn2", "%mod", "%n", "%nam", "%nrn", "%nt", "%ol1", "%olf", "%on", "%oth", "%pcf", "%pcn",
    "%pct", "%pdg", "%pen", "%per", "%plq", "%pnq", "%po", "%pp1", "%pp2", "%pqn", "%pqp", "%ptm",
};
// The list includes a bare "%", which has a handler of its own in Fill.
constexpr std::string_view symbolsAfterQuests[] = {
    "%qdt", "%qdat", "%qot", "%qua", "%r1", "%r2", "%r3", "%r4", "%r5", "%ra", "%reg", "%rn", "%rt", "%spc",
    "%ski", "%spd", "%spt", "%str", "%sub", "%t", "%tcn", "%thd", "%tim", "%vam", "%vcn", "%vn", "%wdm", "%wep",
    "%wil", "%wpn", "%wth", "%", "%pg", "%pg1", "%pg2", "%pg2self", "%pg3", "%hrn", "%pcl", "%day", "%dayn",
    "%days", "%mon", "%monn", "%year", "%min", "%hour", "%sign", "%sea", "%cbd",
};

// The quest data source's twelve answers in their three forms.
constexpr Operation questOperations[3][12] = {
    {&MacroDataSource::Q1, &MacroDataSource::Q2, &MacroDataSource::Q3, &MacroDataSource::Q4, &MacroDataSource::Q5,
     &MacroDataSource::Q6, &MacroDataSource::Q7, &MacroDataSource::Q8, &MacroDataSource::Q9, &MacroDataSource::Q10,
     &MacroDataSource::Q11, &MacroDataSource::Q12},
    {&MacroDataSource::Q1a, &MacroDataSource::Q2a, &MacroDataSource::Q3a, &MacroDataSource::Q4a,
     &MacroDataSource::Q5a, &MacroDataSource::Q6a, &MacroDataSource::Q7a, &MacroDataSource::Q8a,
     &MacroDataSource::Q9a, &MacroDataSource::Q10a, &MacroDataSource::Q11a, &MacroDataSource::Q12a},
    {&MacroDataSource::Q1b, &MacroDataSource::Q2b, &MacroDataSource::Q3b, &MacroDataSource::Q4b,
     &MacroDataSource::Q5b, &MacroDataSource::Q6b, &MacroDataSource::Q7b, &MacroDataSource::Q8b,
     &MacroDataSource::Q9b, &MacroDataSource::Q10b, &MacroDataSource::Q11b, &MacroDataSource::Q12b},
};
// The order must match the rows of questOperations, since Fill uses one index for both: row 1 goes
// with "a", row 2 with "b".
constexpr const char* questSuffixes[3] = {"", "a", "b"};

// The symbols the context's data source answers, by operation.
const std::pair<std::string_view, Operation> contextSymbols[] = {
    {"%1am", &MacroDataSource::MagnitudePlusMin},  {"%1bm", &MacroDataSource::MagnitudeBaseMin},
    {"%2am", &MacroDataSource::MagnitudePlusMax},  {"%2bm", &MacroDataSource::MagnitudeBaseMax},
    {"%a", &MacroDataSource::Amount},              {"%ach", &MacroDataSource::ChancePlus},
    {"%adr", &MacroDataSource::DurationPlus},      {"%adj", &MacroDataSource::PaintingAdjective},
    {"%agi", &MacroDataSource::Agi},               {"%an", &MacroDataSource::ArtistName},
    {"%ark", &MacroDataSource::AttributeRating},   {"%arm", &MacroDataSource::ItemName},
    {"%ba", &MacroDataSource::BookAuthor},         {"%bch", &MacroDataSource::ChanceBase},
    {"%bdr", &MacroDataSource::DurationBase},      {"%bn", &MacroDataSource::Name},
    {"%bt", &MacroDataSource::ItemName},           {"%clc", &MacroDataSource::ChancePerLevel},
    {"%cld", &MacroDataSource::DurationPerLevel},  {"%clm", &MacroDataSource::MagnitudePerLevel},
    {"%cpn", &MacroDataSource::ShopName},          {"%dae", &MacroDataSource::Vorai},
    {"%di", &MacroDataSource::Direction},          {"%dng", &MacroDataSource::Dungeon},
    {"%dwr", &MacroDataSource::RoomHoursLeft},     {"%end", &MacroDataSource::End},
    {"%fn", &MacroDataSource::FemaleName},         {"%fn2", &MacroDataSource::FemaleName},
    {"%fon", &MacroDataSource::FactionOrderName},  {"%kno", &MacroDataSource::FactionOrderName},
    {"%g", &MacroDataSource::Pronoun},             {"%g1", &MacroDataSource::Pronoun},
    {"%g2", &MacroDataSource::Pronoun2},           {"%g2self", &MacroDataSource::Pronoun2self},
    {"%g3", &MacroDataSource::Pronoun3},           {"%g4", &MacroDataSource::Pronoun4},
    {"%gdd", &MacroDataSource::GodDesc},           {"%god", &MacroDataSource::God},
    {"%hnt", &MacroDataSource::DialogHint},        {"%hnt2", &MacroDataSource::DialogHint2},
    {"%hpn", &MacroDataSource::HomeProvinceName},  {"%hpw", &MacroDataSource::GeographicalFeature},
    {"%hrn", &MacroDataSource::HomeRegion},        {"%hs", &MacroDataSource::HeldSoul},
    {"%imp", &MacroDataSource::ImperialName},      {"%int", &MacroDataSource::Int},
    {"%it", &MacroDataSource::ItemName},           {"%kg", &MacroDataSource::Weight},
    {"%luc", &MacroDataSource::Luck},              {"%mat", &MacroDataSource::Material},
    {"%ml", &MacroDataSource::MaxLoan},            {"%mn", &MacroDataSource::MaleName},
    {"%mn2", &MacroDataSource::MaleName},          {"%mod", &MacroDataSource::ArmourMod},
    {"%n", &MacroDataSource::Name},                {"%nam", &MacroDataSource::Name},
    {"%oth", &MacroDataSource::Oath},              {"%per", &MacroDataSource::Per},
    {"%po", &MacroDataSource::Potion},             {"%pp1", &MacroDataSource::PaintingPrefix1},
    {"%pp2", &MacroDataSource::PaintingPrefix2},   {"%pqn", &MacroDataSource::PotentialQuestorName},
    {"%pqp", &MacroDataSource::PotentialQuestorLocation}, {"%qdt", &MacroDataSource::QuestDate},
    {"%qdat", &MacroDataSource::QuestDate},        {"%qua", &MacroDataSource::Condition},
    {"%r1", &MacroDataSource::CommonersRep},       {"%r2", &MacroDataSource::MerchantsRep},
    {"%r3", &MacroDataSource::ScholarsRep},        {"%r4", &MacroDataSource::NobilityRep},
    {"%r5", &MacroDataSource::UnderworldRep},      {"%spd", &MacroDataSource::Spd},
    {"%str", &MacroDataSource::Str},               {"%sub", &MacroDataSource::PaintingSubject},
    {"%vcn", &MacroDataSource::VampireNpcClan},    {"%wdm", &MacroDataSource::WeaponDamage},
    {"%wep", &MacroDataSource::ItemName},          {"%wil", &MacroDataSource::Wil},
    {"%wth", &MacroDataSource::Worth},
};

// Asks the context's data source; none without a context.
MacroHelper::MacroHandler ContextValue(Operation operation)
{
    // Only the method pointer is captured, so one handler serves every context it is later called
    // with.
    return [operation](IMacroContextProvider* mcp) -> Value {
        if (!mcp)
            return std::nullopt;
        MacroDataSource* source = mcp->GetMacroDataSource();
        // A provider may return no source; that counts as having no context.
        if (!source)
            return std::nullopt;
        // An exception from the method, such as the NotImplementedException thrown in
        // MacroDataSource.cpp, is not caught here and leaves the handler.
        return (source->*operation)();
    };
}

// The context's guild title, else the player's name.
Value GuildTitleOrPlayerName(IMacroContextProvider* mcp)
{
    // Once a source exists its answer is final: if GuildTitle returns no value, the player's name
    // is not tried. The fallback is for a null context or a provider without a source.
    if (mcp)
        if (MacroDataSource* source = mcp->GetMacroDataSource())
            return source->GuildTitle();
    const std::optional<TextServices::PlayerRecords> player = MacroSupport::Player();
    return player ? Value(player->name) : std::nullopt;
}

} // namespace

const std::vector<std::string>& MacroCatalogue::Symbols()
{
    // The list is built once, on the first call, and the language makes that initialisation
    // thread-safe. Later calls return the same vector, so references and iterators to it stay
    // valid until the program ends.
    static const std::vector<std::string> symbols = [] {
        std::vector<std::string> list(std::begin(symbolsBeforeQuests), std::end(symbolsBeforeQuests));
        // Adds 36 symbols, suffix by suffix: %q1 to %q12, then %q1a to %q12a, then %q1b to %q12b.
        // Numbers run from 1 here, while the columns of questOperations run from 0.
        for (const char* suffix : questSuffixes)
            for (int32_t n = 1; n <= 12; ++n)
                list.push_back("%q" + std::to_string(n) + suffix);
        list.insert(list.end(), std::begin(symbolsAfterQuests), std::end(symbolsAfterQuests));
        return list;
    }();
    return symbols;
}

// This list is kept by hand and Fill does not read it. When one of these symbols gains a handler,
// its entry has to be taken out here too.
const std::vector<std::string_view>& MacroCatalogue::UnhandledSymbols()
{
    // The views point at string literals, which last for the whole program, so returning them by
    // reference is sound.
    static const std::vector<std::string_view> symbols = {
        "%1hn", "%2hn", "%3hn", "%cbl", "%dts", "%ef",  "%hol", "%hrg", "%htwn", "%key2",
        "%mit", "%on",  "%pdg", "%plq", "%pnq", "%ptm", "%qot", "%tcn", "%vn",  "%wpn",
    };
    return symbols;
}

void MacroCatalogue::Fill(std::unordered_map<std::string, MacroHelper::MacroHandler>& single,
                          std::unordered_map<std::string, MacroHelper::MultilineMacroHandler>& multiline)
{
    // A scratch table, discarded at the end of Fill; that is why its handlers can be moved out
    // below.
    MacroSupport::HandlerTable answers;
    // emplace keeps an existing entry, so if a symbol appeared twice in contextSymbols the first
    // operation would win.
    for (const auto& [symbol, operation] : contextSymbols)
        answers.emplace(symbol, ContextValue(operation));
    // Pairs each name with its method by position: form 1 and n 11 give "%q12a" and
    // questOperations[1][11], which is Q12a. Changing the order of a row would silently bind
    // symbols to the wrong quest answers.
    for (int32_t form = 0; form < 3; ++form)
        for (int32_t n = 0; n < 12; ++n)
            answers.emplace("%q" + std::to_string(n + 1) + questSuffixes[form], ContextValue(questOperations[form][n]));
    // Both symbols share one function. Unlike the emplace calls above, these assignments replace
    // any entry already present.
    answers["%lev"] = &GuildTitleOrPlayerName;
    answers["%pct"] = &GuildTitleOrPlayerName;
    // Lets a text show a percent sign: the symbol "%" expands to itself.
    answers["%"] = [](IMacroContextProvider*) -> Value { return "%"; };
    // The groups run after the context symbols and write to the same table. ConversationMacros and
    // CourtMacros assign with operator[], so on a shared symbol the later writer wins, and the
    // order of these calls matters.
    PlaceAndTimeMacros::Add(answers);
    PlayerMacros::Add(answers);
    ConversationMacros::Add(answers);
    CourtMacros::Add(answers);

    // Makes room for all symbols up front, so a table that starts empty does not rehash during the
    // loop.
    single.reserve(Symbols().size());
    for (const std::string& symbol : Symbols())
    {
        // Looks up by the listed symbol, so new macros need an entry in the symbol lists as well
        // as a handler.
        auto answer = answers.find(symbol);
        // Symbols must be listed only once: a second visit would find a handler that has already
        // been moved from and overwrite the good one. The empty handler marks a symbol as known
        // but unanswered, so callers must test it before calling. insert_or_assign also means that
        // filling a table again replaces its entries.
        single.insert_or_assign(symbol, answer != answers.end() ? std::move(answer->second) : MacroHelper::MacroHandler());
    }
    // The magic powers of an item, one line each; the engine checks the context.
    multiline["%mpw"] = [](IMacroContextProvider* mcp, TextFile::Formatting format) {
        // Needs both the context and its source to be non-null; ContextValue tests for these, this
        // lambda does not.
        return mcp->GetMacroDataSource()->MagicPowers(format);
    };
}

} // namespace km
