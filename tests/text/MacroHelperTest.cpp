/*
 * Checks how macros are found in text tokens and replaced, using a small set of handlers
 * registered by the fixture. ExpandMacros edits the token list in place: a plain macro changes the
 * text inside its token, while a multiline macro replaces its whole token with several. Failures
 * appear as marks behind the symbol, except for unexpected exceptions, which reach the caller. The
 * macro table is shared static state, so it is reset before and after each test.
 */
#include "text/TokenHelpers.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroHelper.h"
#include "engine/NotImplementedException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using F = TextFile::Formatting;
using Token = TextFile::Token;
using fixtures::Tokens;

using fixtures::Text;

// An item that knows its name and its two magic powers.
class ItemSource : public MacroDataSource
{
public:
    std::optional<std::string> ItemName() override { return "Sword"; }
    // Ends each line with the format it was given and remembers that format, so a test can see
    // what ExpandMacros asked for.
    Tokens MagicPowers(F format) override
    {
        lastFormat = format;
        return {Text("Casts light"), Token(format), Text("Strikes fire"), Token(format)};
    }
    // Stays at Nothing as long as MagicPowers has not been called.
    F lastFormat = F::Nothing;
};

// Owns its source by value, so the pointer it hands out lives as long as the context. With the
// plain MacroDataSource it acts as a context that knows no answers, since the default operations
// throw NotImplementedException.
template <typename Source>
class Context : public IMacroContextProvider
{
public:
    MacroDataSource* GetMacroDataSource() override { return &source; }
    Source source;
};

class MacroHelperTest : public ::testing::Test
{
protected:
    MacroHelperTest()
    {
        // Starts from the helper's own state before adding the handlers below. The multiline
        // "%mpw" is not registered in this file, yet it works after a reset.
        MacroHelper::Reset();
        MacroHelper::RegisterMacro("%pcn", [](IMacroContextProvider*) -> std::optional<std::string> { return "Hero"; });
        // A null handler makes the symbol known but unanswered, which gives "[unhandled]" rather
        // than "[undefined]".
        MacroHelper::RegisterMacro("%hol", nullptr);
        MacroHelper::RegisterMacro("%it", [](IMacroContextProvider* mcp) -> std::optional<std::string> {
            // Returning nullopt is how a handler reports a missing context, and it becomes
            // "[nullMCP]".
            if (!mcp)
                return std::nullopt;
            return mcp->GetMacroDataSource()->ItemName();
        });
        // Each call gives a new value, so the number in the text counts how often the handler ran.
        MacroHelper::RegisterMacro("%rnd", [this](IMacroContextProvider*) -> std::optional<std::string> {
            return "v" + std::to_string(++draws);
        });
    }
    // The "%rnd" handler holds a pointer to this fixture, so it has to be removed before the
    // fixture goes away.
    ~MacroHelperTest() override { MacroHelper::Reset(); }

    static std::string Expand(const std::string& text, IMacroContextProvider* mcp = nullptr)
    {
        Tokens tokens = {Text(text)};
        MacroHelper::ExpandMacros(tokens, mcp);
        return tokens.front().text;
    }

    int draws = 0;
    Context<ItemSource> item;
    Context<MacroDataSource> stranger;
};

TEST_F(MacroHelperTest, SymbolsEndAtTheirTerminators)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string expanded;
    };
    // Full stops, commas, apostrophes and "|" end a symbol, and "|" is swallowed, so "%pcn|s"
    // becomes "Heros". Letters, hyphens and line breaks are taken into the symbol, which then is
    // no longer a known one.
    const std::vector<Case> cases = {
        {"before a full stop", "Hello %pcn.", "Hello Hero."},
        {"\"|\" only ends the symbol", "%pcn|s", "Heros"},
        {"a letter makes a longer symbol", "%pcns", "%pcns[undefined]"},
        {"a hyphen does not end a symbol", "%pcn-x", "%pcn-x[undefined]"},
        {"nor does a line break", "%pcn\nx", "%pcn\nx[undefined]"},
        {"a bare % at the end", "50%", "50%"},
        {"a bare % before a space", "50% off", "50% off"},
        {"%% is two bare symbols", "%%", "%%"},
        {"registered without a handler", "%hol", "%hol[unhandled]"},
        {"a context macro without context", "%it", "%it[nullMCP]"},
        {"values are not expanded again", "%pcn, %pcn's", "Hero, Hero's"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Expand(c.text), c.expanded);
    }
}

TEST_F(MacroHelperTest, ContextMacrosAskTheContextsDataSource)
{
    EXPECT_EQ(Expand("A %it!", &item), "A Sword!");
    // The source throws NotImplementedException, which is turned into this mark instead of
    // reaching the caller.
    EXPECT_EQ(Expand("%it", &stranger), "%it[srcDataUnknown]");
    // The second context answers what the first does not know.
    EXPECT_EQ(MacroHelper::GetValue("%it", &stranger, &item), "Sword");
    // When the second context is just as ignorant, or null, the mark from the first one stands.
    EXPECT_EQ(MacroHelper::GetValue("%it", &stranger, &stranger), "%it[srcDataUnknown]");
    EXPECT_EQ(MacroHelper::GetValue("%it", &stranger, nullptr), "%it[srcDataUnknown]");
}

TEST_F(MacroHelperTest, ARandomMacroHasOneValuePerText)
{
    // The value is kept for the length of one ExpandMacros call, so the handler runs once for both
    // places.
    EXPECT_EQ(Expand("%rnd and %rnd"), "v1 and v1");
    // A new call forgets "v1" and draws "v2", which then serves both text tokens, although a
    // format token lies between them.
    Tokens tokens = {Text("%rnd"), Token(F::NewLine), Text("%rnd.")};
    MacroHelper::ExpandMacros(tokens, nullptr);
    EXPECT_EQ(tokens[0].text, "v2");
    EXPECT_EQ(tokens[2].text, "v2.");
}

TEST_F(MacroHelperTest, OtherFailuresOfAHandlerReachTheCaller)
{
    // Just the not-implemented exception is translated into a mark. Any swallowing of this one
    // would hide real errors in handlers.
    MacroHelper::RegisterMacro("%bad", [](IMacroContextProvider*) -> std::optional<std::string> {
        throw std::runtime_error("broken");
    });
    EXPECT_THROW(Expand("%bad"), std::runtime_error);
}

TEST_F(MacroHelperTest, AMultilineMacroBecomesItsLinesInTheNextTokensFormat)
{
    Tokens tokens = {Text("Powers:"), Token(F::JustifyCenter), Text(" %mpw "), Token(F::JustifyCenter), Text("end")};
    MacroHelper::ExpandMacros(tokens, &item);
    // The one macro token gives way to four, so five tokens become eight. The spaces around "%mpw"
    // vanish with its token, and the original JustifyCenter stays behind the inserted lines, which
    // is why two stand in a row.
    const Tokens expected = {Text("Powers:"),       Token(F::JustifyCenter), Text("Casts light"),
                             Token(F::JustifyCenter), Text("Strikes fire"), Token(F::JustifyCenter),
                             Token(F::JustifyCenter), Text("end")};
    EXPECT_EQ(tokens, expected);
}

TEST_F(MacroHelperTest, MultilineMacroEdgeCases)
{
    struct Case
    {
        const char* what;
        IMacroContextProvider* mcp;
        Tokens tokens;
        Tokens expected;
        F format; // the format the data source was given (Nothing: not asked)
    };
    // The format handed to the source comes from the token after the macro. If there is none, or
    // it is a Text token, NewLine is used.
    const std::vector<Case> cases = {
        {"in the last token lines end with a line break", &item, {Text("%mpw")},
         {Text("Casts light"), Token(F::NewLine), Text("Strikes fire"), Token(F::NewLine)}, F::NewLine},
        {"a Text token next is taken as a line break", &item, {Text("%mpw"), Text("x")},
         {Text("Casts light"), Token(F::NewLine), Text("Strikes fire"), Token(F::NewLine), Text("x")}, F::NewLine},
        {"without context", nullptr, {Text("%mpw"), Token(F::JustifyCenter)},
         {Text("%mpw[nullMCP]"), Token(F::JustifyCenter)}, F::Nothing},
        {"a context that does not know it", &stranger, {Text("%mpw")}, {Text("%mpw[srcDataUnknown]")}, F::Nothing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The item is shared by all cases, so a format left from an earlier one would look like a
        // call in the cases that expect none.
        item.source.lastFormat = F::Nothing;
        // Expansion changes the list in place, and the case itself is const, so it works on a
        // copy.
        Tokens tokens = c.tokens;
        MacroHelper::ExpandMacros(tokens, c.mcp);
        EXPECT_EQ(tokens, c.expected);
        EXPECT_EQ(item.source.lastFormat, c.format);
    }
}

TEST_F(MacroHelperTest, OnlyTheLastMultilineMacroIsExpandedAndAnEmptyOneStays)
{
    MacroHelper::RegisterMultilineMacro("%two", [](IMacroContextProvider*, F) { return Tokens{Text("2")}; });
    MacroHelper::RegisterMultilineMacro("%none", [](IMacroContextProvider*, F) { return Tokens{}; });
    Tokens tokens = {Text("%mpw"), Text("%two")};
    MacroHelper::ExpandMacros(tokens, &item);
    // The earlier "%mpw" stays as plain text without any mark, even though the context could
    // answer it.
    EXPECT_EQ(tokens, (Tokens{Text("%mpw"), Text("2")}));

    tokens = {Text("%none"), Text("%pcn")};
    MacroHelper::ExpandMacros(tokens, &item);
    // An empty result does not remove the token, and plain macros elsewhere in the list are still
    // expanded.
    EXPECT_EQ(tokens, (Tokens{Text("%none"), Text("Hero")}));

    // As with plain macros, a null handler is allowed. The value is then a single text token
    // carrying the mark.
    MacroHelper::RegisterMultilineMacro("%open", nullptr);
    EXPECT_EQ(MacroHelper::GetMultilineValue("%open", &item, F::NewLine), (Tokens{Text("%open[unhandled]")}));
}

TEST_F(MacroHelperTest, EveryDataSourceOperationIsUnknownByDefault)
{
    // The plain base class is used directly, so these calls reach the defaults, including one that
    // takes a format and returns tokens.
    MacroDataSource source;
    EXPECT_THROW(source.Name(), NotImplementedException);
    EXPECT_THROW(source.MaleName(), NotImplementedException);
    EXPECT_THROW(source.PotionRecipeIngredients(F::NewLine), NotImplementedException);
}

} // namespace
} // namespace km
