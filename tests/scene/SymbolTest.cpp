/*
 * Covers a symbol's two texts, the one it was written with and the inner name derived from it by
 * stripping marker characters. Equality goes by the first and hashing by the second, and setting a
 * new text derives the name again.
 */
#include "scene/Symbol.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace km {
namespace {

TEST(SymbolTest, TheInnerNameDropsEqualsThenHashesThenUnderscores)
{
    struct Case
    {
        const char* written;
        const char* name;
    };
    // "=#_x_" loses "=", then "#", then the underscores at both ends. Underscores inside stay, as
    // in "a_b".
    const Case cases[] = {
        {"_x_", "x"},   {"=x_", "x"},    {"#x", "x"},     {"__x__", "x"}, {"=#_x_", "x"},
        {"_=x=_", "=x="}, // underscores come off last, so inner "=" stay
        {"", ""},       {"___", ""},     {"_a_b_", "a_b"}, {"x", "x"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Symbol(c.written).Name(), c.name) << c.written;
        EXPECT_EQ(Symbol::GetInnerSymbolName(c.written), c.name) << c.written;
    }
    EXPECT_EQ(Symbol().Name(), "");
    EXPECT_EQ(Symbol().Original(), "");
}

TEST(SymbolTest, EqualityNeedsTheSameTextAsWrittenWhileTheHashFollowsTheInnerName)
{
    const Symbol underscores("_x_");
    const Symbol equals("=x_");
    EXPECT_EQ(underscores.Name(), equals.Name());
    EXPECT_FALSE(underscores == equals);
    EXPECT_TRUE(underscores == Symbol("_x_"));
    EXPECT_FALSE(Symbol("_X_") == underscores) << "ordinal, case-sensitive";
    // Unequal symbols may share a hash; the set below still keeps both, because equality decides,
    // and drops only the repeated "_x_".
    EXPECT_EQ(std::hash<Symbol>{}(underscores), std::hash<Symbol>{}(equals));

    std::unordered_set<Symbol> set{underscores, equals, Symbol("_x_")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SymbolTest, SettingTheTextRecomputesTheNameAndLeavesAnEarlierCloneAlone)
{
    Symbol symbol("_old_");
    // The clone is taken before the change and must keep both its text and its name.
    const Symbol clone = symbol.Clone();
    symbol.SetOriginal("=new_");
    EXPECT_EQ(symbol.Name(), "new");
    EXPECT_EQ(symbol.GetValue(), "=new_");
    symbol.SetValue("#other");
    EXPECT_EQ(symbol.Name(), "other");
    EXPECT_EQ(clone.Original(), "_old_");
    EXPECT_EQ(clone.Name(), "old");
}

} // namespace
} // namespace km
