/*
 * Pins down two random sources: KMRandom's fixed classic sequence and the percentile rolls of
 * Dice100. Both keep static state, so the fixtures put it back around the tests and a test seeds
 * the generator again whenever it wants to replay a sequence. Dice100 draws from the engine's
 * Random unless a test sets a source of its own, which is how the edge values are forced.
 */
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace km {
namespace {

class KMRandomTest : public ::testing::Test
{
protected:
    // Reset on both sides keeps a seed left by one test from reaching the next, or tests elsewhere
    // in the same process.
    void SetUp() override { KMRandom::Reset(); }
    void TearDown() override { KMRandom::Reset(); }

    static std::vector<uint32_t> Draws(int count)
    {
        std::vector<uint32_t> values;
        for (int i = 0; i < count; ++i)
            values.push_back(KMRandom::rand());
        return values;
    }
};

TEST_F(KMRandomTest, ClassicSequencesAfterKnownSeeds)
{
    KMRandom::srand(0);
    EXPECT_EQ(KMRandom::rand(), 0u);
    // Seed() gives the state as the last draw left it, not the number passed to srand: here 0 went
    // in and 12345 is read after one draw.
    EXPECT_EQ(KMRandom::Seed(), 12345u);

    KMRandom::srand(1);
    EXPECT_EQ(Draws(5), (std::vector<uint32_t>{16838, 5758, 10113, 17515, 31051}));

    // The state starts at 1, as if seeded with 1.
    KMRandom::Reset();
    EXPECT_EQ(KMRandom::rand(), 16838u);
}

TEST_F(KMRandomTest, SignedAndUnsignedSeedsTakeThe32Bits)
{
    // As 32 bits, -1 and 4294967295 are the same pattern, so each way of seeding must give the
    // same draws.
    KMRandom::srand(-1);
    const auto a = Draws(8);
    KMRandom::srand(4294967295u);
    EXPECT_EQ(Draws(8), a);
    KMRandom::SetSeed(4294967295u);
    EXPECT_EQ(Draws(8), a);
    KMRandom::srand(-1);
    EXPECT_EQ(KMRandom::Seed(), 4294967295u);
}

TEST_F(KMRandomTest, StateWrapsAndStaysInRange)
{
    // Many draws wrap the 64-bit state; only its low 32 bits matter, so the
    // sequence repeats what a fresh 32-bit state gives.
    KMRandom::srand(1);
    for (int i = 0; i < 100000; ++i)
        ASSERT_LE(KMRandom::rand(), 32767u);
    const uint32_t low = KMRandom::Seed();
    const auto continued = Draws(4);
    KMRandom::SetSeed(low);
    EXPECT_EQ(Draws(4), continued);
}

TEST_F(KMRandomTest, RangesTakeOneDrawEach)
{
    struct Case
    {
        const char* label;
        // A plain function pointer, so that filling the table draws nothing; the draw happens in
        // the loop, after the seed is set.
        int32_t (*draw)();
        // Worked values for the draw 16838: 16838 % 6 = 2 gives 3, 16838 % 10 = 8 gives 18, and
        // 16838 % -3 = 2 gives 7, as the remainder takes the sign of the dividend. INT_MAX -
        // INT_MIN wraps to -1 in 32 bits, whose remainder is 0, so INT_MIN comes back.
        int32_t expected;
    };
    // After srand(1) the first draw is 16838.
    const Case cases[] = {
        {"inclusive 1..6", [] { return KMRandom::random_range_inclusive(1, 6); }, 1 + 16838 % 6},
        {"half-open 10..20", [] { return KMRandom::random_range(10, 20); }, 10 + 16838 % 10},
        {"max 7", [] { return KMRandom::random_range(7); }, 16838 % 7},
        {"negative width", [] { return KMRandom::random_range(5, 2); }, 5 + 16838 % -3},
        {"width -1", [] { return KMRandom::random_range(5, 4); }, 5},
        {"width 0", [] { return KMRandom::random_range(5, 5); }, 5},
        {"inclusive width 0", [] { return KMRandom::random_range_inclusive(5, 4); }, 5},
        {"max 0", [] { return KMRandom::random_range(0); }, 0},
        {"wrapping width", [] { return KMRandom::random_range(INT_MIN, INT_MAX); }, INT_MIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        KMRandom::srand(1);
        EXPECT_EQ(c.draw(), c.expected);
        // 5758 is the second value after srand(1). Even the ranges of width 0 must use up a draw,
        // or later values would shift.
        EXPECT_EQ(KMRandom::rand(), 5758u); // exactly one draw was taken
    }
}

TEST_F(KMRandomTest, NegativeWidthStaysAtOrAboveMin)
{
    KMRandom::srand(123);
    for (int i = 0; i < 1000; ++i)
    {
        // The width is 2 - 5 = -3 and draws are not negative, so the remainder is 0, 1 or 2 and
        // the result 5 to 7.
        const int32_t v = KMRandom::random_range(5, 2);
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 7);
    }
}

TEST_F(KMRandomTest, SaveAndRestoreSeed)
{
    KMRandom::srand(99);
    // Saved before the three draws, so restoring goes back to where they began, whatever was
    // seeded in between.
    KMRandom::SaveSeed();
    const auto first = Draws(3);
    KMRandom::srand(5);
    KMRandom::rand();
    KMRandom::RestoreSeed();
    EXPECT_EQ(Draws(3), first);
}

class Dice100Test : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // An empty source brings back the default one.
        Dice100::SetSource({});
        Random::Reset();
    }

    // A source that returns the lowest or highest value of each range.
    static void Fixed(bool highest)
    {
        // The flag is captured by value because the source is called after Fixed has returned. The
        // upper bound is exclusive, so the highest value is one below it.
        Dice100::SetSource([highest](int32_t min, int32_t maxExclusive) { return highest ? maxExclusive - 1 : min; });
    }
};

TEST_F(Dice100Test, ChancesAtTheEdges)
{
    for (bool highest : {false, true})
    {
        SCOPED_TRACE(highest);
        Fixed(highest);
        EXPECT_EQ(Dice100::Roll(), highest ? 100 : 1);
        EXPECT_FALSE(Dice100::SuccessRoll(0));
        EXPECT_FALSE(Dice100::SuccessRoll(-5));
        EXPECT_TRUE(Dice100::SuccessRoll(100));
        EXPECT_FALSE(Dice100::FailedRoll(100));
        EXPECT_TRUE(Dice100::FailedRoll(0));
    }
    // A chance succeeds when the draw is below it: 99 is not below 99 but is below 100, so only a
    // chance of 100 is certain.
    Fixed(true); // draw 99
    EXPECT_FALSE(Dice100::SuccessRoll(99));
    EXPECT_TRUE(Dice100::FailedRoll(99));
}

TEST_F(Dice100Test, SeededEngineGeneratorRepeatsTheDice)
{
    // Packs three results into one number, so a roll of 37 with a success and no failure gives
    // 37010.
    const auto rolls = [] {
        std::vector<int32_t> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(Dice100::Roll() * 1000 + Dice100::SuccessRoll(50) * 10 + Dice100::FailedRoll(50));
        return out;
    };
    Random::InitState(1234);
    const auto first = rolls();
    Random::InitState(1234);
    EXPECT_EQ(rolls(), first);
    // The dice draw from the engine generator itself: the same seed, the
    // same first draw as asking it directly.
    Random::InitState(99);
    const int32_t direct = Random::Range(1, 101);
    Random::InitState(99);
    EXPECT_EQ(Dice100::Roll(), direct);
}

TEST_F(Dice100Test, DefaultSourceCoversOneToHundred)
{
    bool seen1 = false, seen100 = false;
    for (int i = 0; i < 20000; ++i)
    {
        const int32_t roll = Dice100::Roll();
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 100);
        seen1 |= roll == 1;
        seen100 |= roll == 100;
    }
    EXPECT_TRUE(seen1 && seen100);
}

} // namespace
} // namespace km
