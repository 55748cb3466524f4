/*
 * Checks how the effect broker stores and finds effect templates and spell offers, and how it
 * turns passing game minutes into magic rounds. The registry tests fill a fresh broker with small
 * test effects, whose static fields set the key, group and stations, then look the templates up by
 * text key, classic key, recipe or group. The clock tests build on the same fixture: they set the
 * broker's minute by hand, run one update as a frame, and count the rounds it raises through the
 * broker's static events. A start event has to come first, as the clock raises nothing before it.
 */
#include "MagicTestEffects.h"

#include "core/game/GameServices.h"
#include "core/game/StartGameBehaviour.h"
#include "fixtures/LogCapture.h"
#include "magic/EntityEffectBundle.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::PlainTestEffect;
using fixtures::TimedTestEffect;
using fixtures::VariantTestEffect;

class EntityEffectBrokerTest : public fixtures::MagicFixture
{
protected:
    // Gives the effect as a shared base pointer, so a test can keep its own reference and compare
    // its address with the template the broker returns.
    template <class T>
    static std::shared_ptr<BaseEntityEffect> Make()
    {
        return BaseEntityEffect::Create<T>();
    }

    // Captures messages, so that refusals which only return false or pass quietly can be told
    // apart by their text.
    fixtures::LogCapture log;
};

TEST_F(EntityEffectBrokerTest, RegistersTemplatesByKeyAndClassicKey)
{
    SteppedBroker* broker = MakeBroker();
    ASSERT_TRUE(broker->RegisterEffectTemplate(Make<TimedTestEffect>()));
    EXPECT_TRUE(broker->HasEffectTemplate("Heal-Health"));
    EXPECT_TRUE(broker->HasEffectTemplate(BaseEntityEffect::MakeClassicKey(10, 8)));
    EXPECT_EQ(broker->GetEffectTemplate(BaseEntityEffect::MakeClassicKey(10, 8)),
              broker->GetEffectTemplate("Heal-Health"));
    // An unknown text key or number gives a null pointer here, whereas an unknown offer key
    // throws.
    EXPECT_EQ(broker->GetEffectTemplate("Nothing"), nullptr);
    EXPECT_EQ(broker->GetEffectTemplate(12345), nullptr);
    // Its recipe is indexed by its key.
    ASSERT_EQ(broker->GetPotionRecipeKeys(), std::vector<int32_t>{4975678});
    ASSERT_NE(broker->GetPotionRecipe(4975678), nullptr);
    EXPECT_EQ(broker->GetPotionRecipe(4975678)->TextureRecord, 15);
    std::vector<int32_t> cauldron{42, 65, 16, 62};
    // The recipe is built afresh from its ingredients, so the lookup goes by content and not by
    // the address of the registered recipe.
    EXPECT_EQ(broker->GetPotionRecipeEffect(PotionRecipe(cauldron)), broker->GetEffectTemplate("Heal-Health"));
    std::vector<int32_t> unknown{1, 2};
    EXPECT_EQ(broker->GetPotionRecipeEffect(PotionRecipe(unknown)), nullptr);
    EXPECT_EQ(broker->GetPotionRecipe(17), nullptr);
}

TEST_F(EntityEffectBrokerTest, DuplicatesAreRefusedUnlessReplacementIsAsked)
{
    SteppedBroker* broker = MakeBroker();
    // A null template and an empty key are both refused with false, not with an exception.
    EXPECT_FALSE(broker->RegisterEffectTemplate(nullptr));
    PlainTestEffect<1>::key = "";
    EXPECT_FALSE(broker->RegisterEffectTemplate(Make<PlainTestEffect<1>>()));
    EXPECT_TRUE(log.Contains("RegisterEffect: Either template is null or has a null or empty key value."));

    std::shared_ptr<BaseEntityEffect> first = Make<TimedTestEffect>();
    ASSERT_TRUE(broker->RegisterEffectTemplate(first));
    // A second class under the same key, with another classic key.
    PlainTestEffect<2>::key = "Heal-Health";
    // The classic key differs from the first effect's (10, 8), so the refusal below can only come
    // from the shared text key.
    PlainTestEffect<2>::classicKey = BaseEntityEffect::MakeClassicKey(10, 9);
    std::shared_ptr<BaseEntityEffect> second = Make<PlainTestEffect<2>>();
    EXPECT_FALSE(broker->RegisterEffectTemplate(second));
    EXPECT_TRUE(log.Contains("RegisterEffect: Template key 'Heal-Health' already exists."));
    EXPECT_EQ(broker->GetEffectTemplate("Heal-Health"), first.get());

    EXPECT_TRUE(broker->RegisterEffectTemplate(second, true));
    EXPECT_EQ(broker->GetEffectTemplate("Heal-Health"), second.get());
    // A replacing template's recipe takes the recipe key over.
    std::shared_ptr<BaseEntityEffect> third = Make<TimedTestEffect>();
    EXPECT_TRUE(broker->RegisterEffectTemplate(third, true));
    // Comparing addresses shows that the broker points into the template's own recipe list and
    // keeps no copy, so a recipe pointer depends on its template staying alive.
    EXPECT_EQ(broker->GetPotionRecipe(4975678), &third->PotionProperties().Recipes[0]);
    EXPECT_EQ(broker->GetPotionRecipeKeys().size(), 1u);
    EXPECT_TRUE(broker->RegisterEffectTemplate(second, true));
    EXPECT_EQ(broker->GetEffectTemplate(BaseEntityEffect::MakeClassicKey(10, 9)), second.get());
    // Four registrations were accepted under this key (first, second, third and second again), yet
    // each replaced the one before, so one template is left.
    EXPECT_EQ(broker->EffectTemplateCount(), 1);

    // A classic key another key already holds stays with the first; a
    // power's key is never mapped.
    PlainTestEffect<3>::key = "Other";
    PlainTestEffect<3>::classicKey = BaseEntityEffect::MakeClassicKey(10, 9);
    // The clash of classic keys is only logged: the registration itself still succeeds under the
    // text key.
    EXPECT_TRUE(broker->RegisterEffectTemplate(Make<PlainTestEffect<3>>()));
    EXPECT_TRUE(log.Contains("EntityEffectBroker: Detected duplicate classic effect key for Other (10, 9)"));
    EXPECT_EQ(broker->GetEffectTemplate(BaseEntityEffect::MakeClassicKey(10, 9)), second.get());
    PlainTestEffect<4>::key = "Power";
    PlainTestEffect<4>::classicKey =
        BaseEntityEffect::MakeClassicKey(1, 2, BaseEntityEffect::ClassicEffectFamily::PowersAndSideEffects);
    EXPECT_TRUE(broker->RegisterEffectTemplate(Make<PlainTestEffect<4>>()));
    EXPECT_FALSE(broker->HasEffectTemplate(PlainTestEffect<4>::classicKey));
}

TEST_F(EntityEffectBrokerTest, VariantsRegisterOneTemplateEach)
{
    SteppedBroker* broker = MakeBroker();
    ASSERT_TRUE(broker->RegisterEffectTemplate(Make<VariantTestEffect>()));
    // A single registration call yields five templates, Resist-0 to Resist-4, each with its own
    // text key, classic key and recipe.
    EXPECT_EQ(broker->EffectTemplateCount(), 5);
    EXPECT_EQ(broker->GetPotionRecipeKeys().size(), 5u);
    for (int32_t i = 0; i < 5; ++i)
    {
        const std::string key = "Resist-" + std::to_string(i);
        // The first number follows the variant and the others all differ, so settings mixed up on
        // their way into the effect would not compare equal on every pass.
        const EffectSettings settings{i, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // The caller owns the new effect; the template stays with the broker and passes its
        // variant number on.
        const std::unique_ptr<BaseEntityEffect> effect = broker->InstantiateEffect(EffectEntry{key, settings, {}});
        ASSERT_NE(effect, nullptr) << key;
        EXPECT_EQ(effect->CurrentVariant(), i);
        EXPECT_EQ(effect->Key(), key);
        EXPECT_EQ(effect->Settings(), settings);
        EXPECT_EQ(broker->GetEffectTemplate(BaseEntityEffect::MakeClassicKey(8, static_cast<uint8_t>(i))),
                  broker->GetEffectTemplate(key));
    }
    EXPECT_EQ(broker->InstantiateEffect("Resist-9", {}), nullptr);
}

TEST_F(EntityEffectBrokerTest, GroupListsFilterByStation)
{
    SteppedBroker* broker = MakeBroker();
    // A and B share group and sub group to show how repeats are listed. They set no stations, and
    // the spell maker query below still finds them, while C and D are limited to the item maker.
    PlainTestEffect<1>::key = "A";
    PlainTestEffect<1>::group = "Fortify";
    PlainTestEffect<1>::subGroup = "Strength";
    PlainTestEffect<2>::key = "B";
    PlainTestEffect<2>::group = "Fortify";
    PlainTestEffect<2>::subGroup = "Strength";
    PlainTestEffect<3>::key = "C";
    PlainTestEffect<3>::group = "Cure";
    PlainTestEffect<3>::subGroup = "Poison";
    PlainTestEffect<3>::stations = MagicCraftingStations::ItemMaker;
    PlainTestEffect<4>::key = "D";
    PlainTestEffect<4>::group = "Absorb";
    PlainTestEffect<4>::stations = MagicCraftingStations::ItemMaker;
    broker->RegisterEffectTemplate(Make<PlainTestEffect<1>>());
    broker->RegisterEffectTemplate(Make<PlainTestEffect<2>>());
    broker->RegisterEffectTemplate(Make<PlainTestEffect<3>>());
    broker->RegisterEffectTemplate(Make<PlainTestEffect<4>>());
    using V = std::vector<std::string>;
    // Unsorted names come in order of first registration, and Fortify is listed once though two
    // effects carry it.
    EXPECT_EQ(broker->GetGroupNames(), (V{"Fortify", "Cure", "Absorb"}));
    EXPECT_EQ(broker->GetGroupNames(true), (V{"Absorb", "Cure", "Fortify"}));
    EXPECT_EQ(broker->GetGroupNames(false, MagicCraftingStations::SpellMaker), (V{"Fortify"}));
    // Sub group names, unlike group names, are not made unique: there is one entry for each
    // matching effect.
    EXPECT_EQ(broker->GetSubGroupNames("Fortify"), (V{"Strength", "Strength"}));
    EXPECT_TRUE(broker->GetSubGroupNames("Cure", false, MagicCraftingStations::PotionMaker).empty());
    EXPECT_EQ(broker->GetEffectTemplates("Fortify").size(), 2u);
    const std::vector<BaseEntityEffect*> enchantments = broker->GetEnchantmentEffectTemplates(true);
    ASSERT_EQ(enchantments.size(), 2u);
    // D was registered last and its key sorts after C, so neither of these sets the order; it
    // agrees with the group names, Absorb before Cure.
    EXPECT_EQ(enchantments[0]->Key(), "D");
    EXPECT_EQ(broker->GetEnchantmentEffectTemplates(false)[0]->Key(), "C");
}

TEST_F(EntityEffectBrokerTest, OffersAreListedByEveryAskedBit)
{
    using Usage = EntityEffectBroker::CustomSpellBundleOfferUsage;
    SteppedBroker* broker = MakeBroker();
    broker->RegisterCustomSpellBundleOffer({"Sale", Usage::SpellsForSale, {}, 0});
    broker->RegisterCustomSpellBundleOffer({"Both", Usage::SpellsForSale | Usage::CastWhenUsedEnchantment, {}, 5});
    // Reuses the key with other values, so the checks below would notice if it replaced the first
    // offer or was added beside it.
    broker->RegisterCustomSpellBundleOffer({"Sale", Usage::All, {}, 9});
    EXPECT_TRUE(log.Contains("RegisterCustomSpellBundleOffer: Duplicate bundle key 'Sale'"));
    EXPECT_EQ(broker->GetCustomSpellBundleOffer("Sale").Usage, Usage::SpellsForSale);
    EXPECT_EQ(broker->GetCustomSpellBundleOffers(Usage::SpellsForSale).size(), 2u);
    // An offer must hold all the asked bits, not just one of them: Sale has only the first, so
    // Both alone is returned.
    const auto both = broker->GetCustomSpellBundleOffers(Usage::SpellsForSale | Usage::CastWhenUsedEnchantment);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].Key, "Both");
    EXPECT_EQ(broker->GetCustomSpellBundles(Usage::CastWhenUsedEnchantment).size(), 1u);
    // EXPECT_THROW looks only at the type, so the inner handler compares the message and then
    // throws again for the outer check.
    EXPECT_THROW(
        {
            try
            {
                broker->GetCustomSpellBundleOffer("Missing");
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "GetCustomSpellBundleOffers: Bundle key 'Missing' not found");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(EntityEffectBrokerTest, BundlesMatchClassicEffectsOfTheirTemplates)
{
    SteppedBroker* broker = MakeBroker();
    PlainTestEffect<1>::key = "Levitate";
    PlainTestEffect<1>::classicKey = BaseEntityEffect::MakeClassicKey(14, 255);
    broker->RegisterEffectTemplate(Make<PlainTestEffect<1>>());
    EntityEffectBundle bundle;
    // An entry whose key has no template is passed over.
    bundle.Settings.Effects = {EffectEntry{"Unregistered", {}, {}}, EffectEntry{"Levitate", {}, {}}};
    EffectRecordData levitate;
    levitate.type = 14;
    // A classic record marks a missing sub type with -1, which as an unsigned byte is 255 and so
    // meets the key (14, 255) above. With 0 the key is (14, 0) and nothing matches.
    levitate.subType = -1;
    EXPECT_TRUE(bundle.HasMatchForClassicEffect(levitate, *broker));
    levitate.subType = 0;
    EXPECT_FALSE(bundle.HasMatchForClassicEffect(levitate, *broker));
    EXPECT_FALSE(EntityEffectBundle().HasMatchForClassicEffect(levitate, *broker));

    bundle.AddRuntimeFlags(BundleRuntimeFlags::ItemRecastEnabled);
    EXPECT_EQ(bundle.Settings.RuntimeFlags, BundleRuntimeFlags::ItemRecastEnabled);
    bundle.RemoveRuntimeFlags(BundleRuntimeFlags::ItemRecastEnabled);
    EXPECT_EQ(bundle.Settings.RuntimeFlags, BundleRuntimeFlags::None);
}

// --- the magic round clock ---

class MagicRoundClockTest : public EntityEffectBrokerTest
{
protected:
    MagicRoundClockTest()
    {
        broker = MakeBroker();
        rounds = EntityEffectBroker::OnNewMagicRound().Add([this] { ++roundCount; });
        // Notes how many rounds had been raised when the end event came, which lets a test see the
        // order of the two events.
        ends = EntityEffectBroker::OnEndSyntheticTimeIncrease().Add([this] { endOrder.push_back(roundCount); });
    }

    // Sets the clock to an absolute minute, runs one update and returns the rounds raised by that
    // update alone.
    int32_t Frame(uint32_t minute)
    {
        const int32_t before = roundCount;
        broker->minute = minute;
        broker->UpdateMagicRoundClock();
        return roundCount - before;
    }

    SteppedBroker* broker = nullptr;
    int32_t roundCount = 0;
    std::vector<int32_t> endOrder;
    // The events are static and their handlers write to this object. Declared last, the
    // connections are destroyed before the counters above.
    Connection rounds, ends;
};

TEST_F(MagicRoundClockTest, RaisesOneRoundPerMinuteOnceStarted)
{
    EXPECT_EQ(Frame(1005), 0) << "not started";
    // The start event takes the current minute as its base, so it must be set first: from 1000 to
    // 1005 makes 5 rounds.
    broker->minute = 1000;
    StartGameBehaviour::OnNewGame().Raise();
    ASSERT_TRUE(broker->ClockStarted());
    EXPECT_EQ(Frame(1005), 5);
    EXPECT_EQ(Frame(1005), 0);
    // 3000 minutes pass but only 2 * 1440 = 2880 rounds are raised. The other 120 are dropped, not
    // carried over, as the next frame shows.
    EXPECT_EQ(Frame(1005 + 3000), 2880) << "at most two days in a frame";
    EXPECT_EQ(Frame(1005 + 3000), 0);
    EXPECT_EQ(broker->MagicRoundsSinceStartup(), 2885);
    EXPECT_EQ(Frame(500), 0) << "time set back";
    // The clock still stands at 4005, so 4006 is one minute on. Had it followed the step back to
    // 500, this frame would hit the two-day limit instead.
    EXPECT_EQ(Frame(4006), 1) << "the last minute is kept when time goes back";
}

TEST_F(MagicRoundClockTest, StartsOnEachStartEventAndPausesWhileLoading)
{
    const struct
    {
        const char* name;
        std::function<void()> raise;
    } starts[] = {{"new game", [] { StartGameBehaviour::OnNewGame().Raise(); }},
                  {"start of game", [] { StartGameBehaviour::OnStartGame().Raise(nullptr); }},
                  {"load", [] { GameServices::OnLoad().Raise(); }}};
    uint32_t minute = 2000;
    for (const auto& start : starts)
    {
        broker->minute = minute;
        start.raise();
        // From the second start on, three rounds have already been counted, so zero here means
        // that each start event resets the count.
        EXPECT_EQ(broker->MagicRoundsSinceStartup(), 0) << start.name;
        EXPECT_EQ(Frame(minute + 3), 3) << start.name << ": time before the start is not caught up";
        minute += 100;
    }
    bool loading = true;
    GameServices::LoadInProgress = [&loading] { return loading; };
    // The last counted minute is 2203 and this frame is at 2300, so only the loading flag holds
    // the rounds back.
    EXPECT_EQ(Frame(minute), 0);
    loading = false;
    // The same minute now gives rounds, so the paused frame did not move the clock's last minute
    // forward.
    EXPECT_GT(Frame(minute), 0);
    // The hook refers to a local variable and must not outlive the test. The checks before this
    // use EXPECT, so a failure there still reaches the reset.
    GameServices::Reset();
}

TEST_F(MagicRoundClockTest, SyntheticTimeEndsAfterTheFramesRounds)
{
    StartGameBehaviour::OnNewGame().Raise();
    broker->SetSyntheticTimeIncrease(true);
    // Relies on the broker's initial minute being 1000: no time passes here, and the next frame at
    // 1060 makes exactly 60 rounds.
    EXPECT_EQ(Frame(1000), 0);
    EXPECT_EQ(endOrder, std::vector<int32_t>{0}) << "raised with no minute passed";
    // The frame that raises the end event also clears the flag, so it has to be set again for each
    // time jump.
    EXPECT_FALSE(broker->SyntheticTimeIncrease());
    broker->SetSyntheticTimeIncrease(true);
    Frame(1060);
    EXPECT_EQ(endOrder, (std::vector<int32_t>{0, 60})) << "after the frame's rounds";
    // Ten more minutes pass with the flag off: rounds may come, but no further end event.
    Frame(1070);
    EXPECT_EQ(endOrder.size(), 2u);
}

} // namespace
} // namespace km
