/*
 * Checks that a sound index turns into its enum member's name, or into its decimal digits when no
 * member has that value, negative numbers included.
 */
#include "sound/SoundClips.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(SoundClipsTest, AnIndexIsNamedByItsMemberElseByItsNumber)
{
    const struct
    {
        int32_t index;
        const char* name;
    } cases[] = {
        {-1, "None"},          {4, "ArrowHit"},   {99, "AnimalHorse"}, {108, "Hit1"},
        {112, "Hit5"},         {420, "Burning"},  {5, "5"},            {457, "457"},
        {-2, "-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundClipNameOrNumber(c.index), c.name) << c.index;
    EXPECT_EQ(static_cast<int32_t>(SoundClips::AmbientRaining), 389);
    // The optional form leaves the gap visible where the other falls back to "5".
    EXPECT_FALSE(SoundClipName(5).has_value());
}

} // namespace
} // namespace km
