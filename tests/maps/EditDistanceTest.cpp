/*
 * Tests the fuzzy matching of location names, from the cost of a single comparison up to the
 * ranked list of matches. Distances are turned into relevances, where 1 is an exact match and
 * larger distances fall towards 0. Ranking then depends on a priority queue and on one shared name
 * order for ties, and the last two tests pin these separately because an error in either would
 * show up only as a wrongly ordered list.
 */
#include "maps/travel/EditDistance.h"
#include "maps/travel/KorvanmereDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace km {
namespace {

// Both strings are canonized first, which is why case and stray spaces cost nothing in the table.
// The infinite bound switches off the early cut, so the full cost is returned.
float Distance(const std::string& needle, const std::string& entry)
{
    auto measure = KorvanmereDistance::GetDistance();
    return measure->GetDistance(KorvanmereDistance::Canonize(needle), KorvanmereDistance::Canonize(entry),
                                std::numeric_limits<float>::infinity());
}

// Skipping or trimming a whole word costs only its separator: "cairn" pays 0.8, not a charge for
// each of the ten letters before it. Leaving part of a word is charged by the letter, so "moor"
// pays 0.8 x 6 + 0.4 = 5.2. A real edit such as a missing letter costs 12 and outweighs both.
TEST(EditDistanceTest, LocationNameCostsFavourWholeWords)
{
    struct Case
    {
        const char* needle;
        const char* entry;
        float distance;
    };
    const Case cases[] = {
        {"  wraithmoor CAIRN ", "Wraithmoor Cairn", 0.0f},
        {"cairn", "Wraithmoor Cairn", 0.8f},           // seek over one separator
        {"wraithmoor", "Wraithmoor Cairn", 0.4f},      // trim of one separator
        {"moor", "Wraithmoor Cairn", 0.8f * 6 + 0.4f}, // seek six letters into a word, trim a separator
        {"wraith", "Wraithmoor Cairn", 0.4f * 4 + 0.4f}, // trim four letters and a separator
        {"wraithmor cairn", "Wraithmoor Cairn", 12.0f}, // one letter inserted
        {"wraithmoor-cairn", "Wraithmoor Cairn", 3.0f},  // separators swap cheaply
        {"wraithmoorcairn", "Wraithmoor Cairn", 3.0f},   // a separator inserted
        {"", "Wraithmoor Cairn", 0.8f + 0.4f * 5},     // the cheapest seek and trim: before "cairn"
        {"ab", "", 24.0f},                               // an empty entry costs the needle's deletes
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Distance(c.needle, c.entry), c.distance, 1e-4f) << c.needle << " / " << c.entry;
}

TEST(EditDistanceTest, ABoundCutsARowThatCannotStayWithinIt)
{
    auto measure = KorvanmereDistance::GetDistance();
    // These strings are passed in canonical form already. One inserted or deleted letter costs 12
    // in the table above, so "zzzz" cannot stay within 10 and the result is infinity.
    EXPECT_TRUE(std::isinf(measure->GetDistance("zzzz", "cairn", 10.0f)));
    // The bound is inclusive: a distance equal to it, here 0, is still returned.
    EXPECT_NEAR(measure->GetDistance("cairn", "cairn", 0.0f), 0.0f, 1e-6f);
}

TEST(EditDistanceTest, BestMatchesComeBestFirstAndTiesInNameOrder)
{
    auto measure = KorvanmereDistance::GetDistance();
    measure->SetDictionary({"Millbrook", "Blackfen Barrow", "Wraithmoor Cairn", "Ashvale Cemetery", "blackfen barrow",
                            "Harrowgate", "Millbrook"});
    // Exact, up to case: relevance 1 for both spellings, in name order.
    const std::vector<DistanceMatch> exact = measure->FindBestMatches("BLACKFEN BARROW", 2);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_EQ(exact[0], (DistanceMatch{"Blackfen Barrow", 1.0f}));
    EXPECT_EQ(exact[1], (DistanceMatch{"blackfen barrow", 1.0f}));

    const std::vector<DistanceMatch> all = measure->FindBestMatches("barrow", 1000);
    // Seven entries with one exact repeat give six. The two spellings of "blackfen barrow" differ
    // in case and stay separate, and asking for more matches than exist is allowed.
    ASSERT_EQ(all.size(), 6u) << "a repeated entry counts once";
    EXPECT_EQ(all[0].text, "Blackfen Barrow");
    EXPECT_EQ(all[1].text, "blackfen barrow");
    // The distance is 0.8 for stepping over one separator, and exp(-0.8 / 10) = exp(-0.08), about
    // 0.923.
    EXPECT_NEAR(all[0].relevance, std::exp(-0.08f), 1e-6f);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1].relevance, all[i].relevance);

    const std::vector<DistanceMatch> top = measure->FindBestMatches("harow", 1);
    ASSERT_EQ(top.size(), 1u);
    // "harow" needs only one inserted letter to begin "Harrowgate", while "barrow" would need a
    // changed first letter as well.
    EXPECT_EQ(top[0].text, "Harrowgate");
}

TEST(EditDistanceTest, ThePriorityQueueIsAMinHeapAndRefusesWhenEmpty)
{
    EditDistance::PriorityQueue<int> queue;
    for (int value : {5, 1, 4, 1, 9, 2, 6})
        queue.Enqueue(value);
    EXPECT_EQ(queue.Count(), 7);
    EXPECT_EQ(queue.Peek(), 1);
    std::vector<int> order;
    while (queue.Count() > 0)
        order.push_back(queue.Dequeue());
    // Both ones come out, so equal values are kept, and the Peek above removed nothing.
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2, 4, 5, 6, 9}));
    try
    {
        queue.Dequeue();
        // Reached only when Dequeue did not throw; the catch then checks the message, which
        // EXPECT_THROW cannot do.
        FAIL() << "an empty queue dequeued";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "PriorityQueue is empty");
    }
    EXPECT_THROW(queue.Peek(), std::logic_error);
}

TEST(EditDistanceTest, EqualRelevanceOrdersTheLaterTextFirstInTheQueue)
{
    using R = EditDistance::InternalMatchResult;
    // A smaller result is a weaker match, so a min-heap gives up the weakest first. At equal
    // relevance "b" leaves before "a", which keeps the earlier name longer. The middle field takes
    // no part in the comparison.
    EXPECT_LT((R{"b", 0, 0.5f}).CompareTo(R{"a", 0, 0.5f}), 0);
    EXPECT_LT((R{"a", 0, 0.4f}).CompareTo(R{"b", 0, 0.5f}), 0);
    EXPECT_EQ((R{"a", 0, 0.5f}).CompareTo(R{"a", 3, 0.5f}), 0);
    // One string order everywhere: case-folded, then by bytes.
    EXPECT_TRUE(NameOrder{}("apple", "Banana"));
    // Folded, the two are equal, so the bytes decide: 'A' is 65 and 'a' is 97. Without this second
    // step the spellings would count as equivalent in a sorted container.
    EXPECT_TRUE(NameOrder{}("Apple", "apple"));
    EXPECT_FALSE(NameOrder{}("apple", "Apple"));
}

} // namespace
} // namespace km
