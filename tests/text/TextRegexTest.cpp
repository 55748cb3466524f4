/*
 * Checks how TextRegex reports named groups, walks through the matches of a line and gives up on
 * subjects that are too long or too costly.
 */
#include "fixtures/LogCapture.h"
#include "text/TextRegex.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace km {
namespace {

TEST(TextRegex, AGroupThatMatchedNothingStillTookPart)
{
    const TextRegex regex("a(?<empty>x*)b|(?<other>c)");
    ASSERT_TRUE(regex.Search("ab"));
    // Here x* matched the empty string, which differs from a group on the branch not taken. An
    // unknown name gives false, not an exception.
    EXPECT_TRUE(regex.Participated("empty"));
    EXPECT_FALSE(regex.Participated("other"));
    EXPECT_FALSE(regex.Participated("missing"));
    EXPECT_EQ(regex.Group("ab", "empty"), "");
}

TEST(TextRegex, EveryMatchIsVisitedLeftToRight)
{
    const TextRegex regex(R"(n (?<num>\d+)|w (?<word>\w+))");
    const std::string line = "n 1 w two n 3";
    std::vector<std::string> seen;
    const size_t count = regex.ForEachMatch(line, [&] {
        seen.push_back(regex.Participated("num") ? std::string(regex.Group(line, "num"))
                                                 : "w:" + std::string(regex.Group(line, "word")));
    });
    EXPECT_EQ(count, 3u);
    EXPECT_THAT(seen, testing::ElementsAre("1", "w:two", "3"));
    // The matches lie before a, before b and at the end, which makes three. A null callback just
    // counts.
    EXPECT_EQ(TextRegex("x*").ForEachMatch("ab", nullptr), 3u) << "empty matches move on";
}

TEST(TextRegex, LongLinesAndRunawayBacktrackingAreNoMatch)
{
    fixtures::LogCapture log;
    const TextRegex simple("a");
    EXPECT_TRUE(simple.Search(std::string(TextRegex::maxSubjectLength, 'a')));
    EXPECT_FALSE(simple.Search(std::string(TextRegex::maxSubjectLength + 1, 'a')));
    EXPECT_TRUE(log.Contains("longer than 4096 bytes"));
    const TextRegex runaway("^(a+)+$");
    // The nested repeats can split 40 letters in 2^39 ways, and none of them gets past the final
    // "!".
    EXPECT_FALSE(runaway.Search(std::string(40, 'a') + "!"));
    EXPECT_TRUE(log.Contains("backtracking limit"));
}

} // namespace
} // namespace km
