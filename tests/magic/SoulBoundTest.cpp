/*
 * Exercises the enchantment that binds a trapped soul into an item: which filled traps it offers,
 * which one a binding uses up, what a soul forces on the item and what comes out when the item
 * breaks. The tests put gems and stars into one player's items, drive the effect through its
 * payload callback or its queries, and read back the traps or the recorded spawner settings. Traps
 * stay in the player's items until a binding takes them, so each count includes whatever the same
 * test added before.
 */
#include "EnchantmentsFixture.h"

#include "magic/effects/SoulBound.h"
#include "scene/mobiles/ActorServices.h"

#include <gtest/gtest.h>

#include <map>

namespace km {
namespace {

using Flags = EnchantmentPayloadFlags;

class SoulBoundTest : public fixtures::EnchantmentsFixture
{
protected:
    SoulBoundTest()
    {
        player = MakeEntity();
        soulBound = broker->GetEffectTemplate(SoulBound::EffectKey);
        // This hook is static, not part of the fixture. It stores the settings instead of making a
        // spawner, so a test can read what would have been released.
        ActorServices::AddFoeSpawner = [this](SceneObject&, const FoeSpawnerSettings& settings) {
            spawners.push_back(settings);
        };
    }
    // The hook captures this fixture, so it has to go before the fixture does.
    ~SoulBoundTest() override { ActorServices::Reset(); }

    KorvanmereEntity& Player() const { return *player->Entity(); }

    ItemPtr Gem(MobileTypes soul)
    {
        ItemPtr gem = Enchanted(Player(), {}, ItemGroups::MiscItems, SoulBound::soulGemTemplate);
        gem->SetLegacyEnchantments(std::nullopt);
        gem->trappedSoulType = soul;
        return gem;
    }
    // With artifact false only the enchantment's parameter changes, while template and soul stay
    // the same. Such an item proves that the template alone does not make a star.
    ItemPtr Star(MobileTypes soul, bool artifact = true)
    {
        ItemPtr star = Enchanted(
            Player(), {{EnchantmentTypes::SpecialArtifactEffect, artifact ? SoulBound::derursStarParam : int16_t{7}}},
            ItemGroups::Jewellery, SoulBound::derursStarTemplate);
        star->trappedSoulType = soul;
        return star;
    }
    // The filled traps counted per creature kind, as the choice list counts them.
    std::map<int32_t, int32_t> Counted()
    {
        // A reference cast throws if the template is of another class, which fails the test at
        // once. The traps are enumerated anew on each call because the array describes the items
        // at that moment, and zero counts are dropped so that an empty map means no filled trap.
        auto& bound = dynamic_cast<SoulBound&>(*soulBound);
        bound.EnumerateFilledTraps();
        std::map<int32_t, int32_t> counts;
        for (int32_t soul = 0; soul < SoulBound::monsterIDCount; ++soul)
            if (const int32_t count = bound.EnumeratedTraps()[static_cast<size_t>(soul)])
                counts[soul] = count;
        return counts;
    }
    void Bind(MobileTypes soul)
    {
        // The three pointers are null, so the effect must find the player's traps without them.
        soulBound->EnchantmentPayloadCallback(Flags::Enchanted, EnchantmentParam{static_cast<int16_t>(soul), ""},
                                              nullptr, nullptr, nullptr, 0);
    }

    EntityEffectManager* player = nullptr;
    BaseEntityEffect* soulBound = nullptr;
    std::vector<FoeSpawnerSettings> spawners;
};

TEST_F(SoulBoundTest, ChoicesCountTheCreatureSoulsOfGemsAndDerursStarOnce)
{
    EXPECT_TRUE(Counted().empty()) << "no filled trap";
    EXPECT_TRUE(soulBound->GetEnchantmentSettings().empty());
    Gem(MobileTypes::None);
    Gem(MobileTypes::Mage);          // a class soul
    Star(MobileTypes::Ghost, false); // not the star: another artifact
    EXPECT_TRUE(Counted().empty());

    Gem(MobileTypes::Ghost);
    Star(MobileTypes::Ghost);
    Gem(MobileTypes::Rat);
    // The rat is soul 0, with one gem. The ghost is soul 18, with one gem and one real star;
    // counting the other artifact too would give 3.
    EXPECT_EQ(Counted(), (std::map<int32_t, int32_t>{{0, 1}, {18, 2}}));
}

// Binding uses one soul: a gem before any star, and of the stars only the
// first holding the kind.
TEST_F(SoulBoundTest, BindingUsesUpTheFirstGemElseOnlyTheFirstStar)
{
    // The star is made before the gem, so the gem's being used first cannot come from the order of
    // making.
    ItemPtr firstStar = Star(MobileTypes::Ghost);
    ItemPtr gem = Gem(MobileTypes::Ghost);
    ItemPtr secondStar = Star(MobileTypes::Ghost);
    ItemPtr other = Gem(MobileTypes::Rat);

    Bind(MobileTypes::Ghost);
    EXPECT_FALSE(Player().Items().Contains(gem.get()));
    EXPECT_EQ(firstStar->trappedSoulType, MobileTypes::Ghost);
    EXPECT_EQ(secondStar->trappedSoulType, MobileTypes::Ghost);

    // No ghost gem is left now, so the first star gives up its soul. The rat gem must survive,
    // since a gem of another kind is no substitute.
    Bind(MobileTypes::Ghost);
    EXPECT_EQ(firstStar->trappedSoulType, MobileTypes::None);
    EXPECT_EQ(secondStar->trappedSoulType, MobileTypes::Ghost);
    EXPECT_TRUE(Player().Items().Contains(other.get()));

    // A kind outside the creatures removes nothing.
    const int32_t count = Player().Items().Count();
    soulBound->EnchantmentPayloadCallback(Flags::Enchanted, EnchantmentParam{130, ""}, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Player().Items().Count(), count);
}

TEST_F(SoulBoundTest, ForcedSetsFollowTheSoulAndBreakingReleasesOneHostileFoe)
{
    const std::optional<ForcedEnchantmentSet> lord =
        soulBound->GetForcedEnchantments(EnchantmentParam{static_cast<int16_t>(MobileTypes::VoraiLord), ""});
    ASSERT_TRUE(lord);
    EXPECT_EQ(lord->forcedEffects,
              (std::vector<ForcedEnchantment>{{"PotentVs", 1}, {"UserTakesDamage", 1}, {"ExtraWeight", -1}}));
    EXPECT_EQ(soulBound->GetForcedEnchantments(EnchantmentParam{static_cast<int16_t>(MobileTypes::VoraiSeducer), ""})
                  ->forcedEffects.size(),
              5u);
    // Parameter 0 is a real soul, not a missing one; the missing parameter is the nullopt case
    // below.
    EXPECT_FALSE(soulBound->GetForcedEnchantments(EnchantmentParam{0, ""})) << "a rat forces nothing";
    EXPECT_FALSE(soulBound->GetForcedEnchantments(std::nullopt));

    soulBound->EnchantmentPayloadCallback(Flags::Breaks,
                                          EnchantmentParam{static_cast<int16_t>(MobileTypes::VoraiLord), ""}, nullptr,
                                          nullptr, nullptr, 0);
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0].FoeType, MobileTypes::VoraiLord);
    EXPECT_EQ(spawners[0].SpawnCount, 1);
    EXPECT_EQ(spawners[0].MinDistance, 4.0f);
    EXPECT_EQ(spawners[0].MaxDistance, 20.0f);
    EXPECT_FALSE(spawners[0].LineOfSightCheck);
    EXPECT_FALSE(spawners[0].AlliedToPlayer);
    EXPECT_EQ(spawners[0].Parent, nullptr);
}

} // namespace
} // namespace km
