/*
 * Takes a player from the bite through infection, dream and curse to the cure, and checks what the
 * curse does to him on the way. Time moves by hand: the tests set the broker's minute and run a
 * round at it, so day limits can be hit to the minute. The order matters, as the dream must have
 * played and been closed before the curse can come. Movies, screen texts and message boxes collect
 * in lists that the tests clear before counting. The moon is a flag of the fixture, read whenever
 * the curse asks for it.
 */
#include "CursesTestFixture.h"

#include "classic_data/tables/KorvanmereEnchantment.h"
#include "engine/time/Time.h"
#include "magic/effects/LycanthropyEffect.h"
#include "magic/effects/LycanthropyInfection.h"
#include "magic/effects/MorphSelf.h"
#include "magic/effects/VampirismEffect.h"
#include "player/weapons/FPSWeapon.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class LycanthropyTest : public fixtures::CursesFixture
{
protected:
    LycanthropyTest()
    {
        // Reads the flag at each call, so a test can change the moon halfway through. The lambda
        // holds this, so it is valid as long as the fixture lives.
        CurseSupport::Current().IsFullMoon = [this] { return fullMoon; };
    }

    // Moves the clock first, so that the infection starts at the given minute. Skipping the saving
    // throws keeps chance out of the tests.
    void Bite(EntityEffectManager& manager, LycanthropyTypes type, uint32_t minute)
    {
        broker->minute = minute;
        manager.AssignBundle(manager.CreateLycanthropyDisease(type),
                             AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::SpecialInfection);
    }

    // A player bitten on day 10 who is a lycanthrope of the kind from day 14.
    EntityEffectManager* Lycanthrope(LycanthropyTypes type = LycanthropyTypes::Werewolf)
    {
        EntityEffectManager* manager = MakePlayer();
        // Bitten at noon on day 10: the round at midnight of day 11 brings the dream, and the one
        // on day 14, four days after the bite, brings the curse. Leaving out CloseMovie would
        // leave him merely infected.
        Bite(*manager, type, Minute(10, 12));
        RoundAt(*manager, Minute(11, 0));
        CloseMovie();
        RoundAt(*manager, Minute(14, 0));
        return manager;
    }

    // Gives null when there is no racial override or when it is of another kind, so callers check
    // the result before using it.
    static LycanthropyEffect* Curse(EntityEffectManager& manager)
    {
        return dynamic_cast<LycanthropyEffect*>(manager.GetRacialOverrideEffect());
    }

    // Starts false so that Lycanthrope() hands back a player in human form.
    bool fullMoon = false;
};

TEST_F(LycanthropyTest, TheDreamComesAfterTheFirstMidnightAndTheCurseOfItsKindFromTheFourthDay)
{
    for (const LycanthropyTypes type : {LycanthropyTypes::Werewolf, LycanthropyTypes::Wereboar})
    {
        // The list carries over from the first kind, and the checks below expect exactly one
        // movie.
        movies.clear();
        EntityEffectManager* manager = MakePlayer();
        Bite(*manager, type, Minute(100, 23));
        ASSERT_EQ(manager->DiseaseCount(), 1);
        // The last minute of the day of the bite. The dream comes one minute later, barely an hour
        // after the bite, so the change of date counts and not a full day.
        RoundAt(*manager, Minute(100, 23, 59));
        EXPECT_TRUE(movies.empty());
        RoundAt(*manager, Minute(101, 0));
        ASSERT_EQ(movies.size(), 1u);
        EXPECT_EQ(movies[0].name, "ANIM0002.VID");
        // Without the dream closed, day 104 brings nothing.
        RoundAt(*manager, Minute(104, 0));
        EXPECT_FALSE(manager->HasLycanthropy());
        CloseMovie();
        // One minute after the round that brought nothing: with the movie closed, the delayed
        // curse comes at the next round.
        RoundAt(*manager, Minute(104, 1));
        ASSERT_TRUE(manager->HasLycanthropy());
        EXPECT_EQ(manager->LycanthropyType(), type);
        EXPECT_FALSE(manager->IsTransformedLycanthrope());
        EXPECT_TRUE(movies.empty()) << "the change comes without a movie";
        // The curse's start cured the infection, which is gone after the round.
        EXPECT_EQ(manager->DiseaseCount(), 0);
        EXPECT_EQ(manager->FindIncumbentEffect<LycanthropyInfection>(), nullptr);
    }
}

TEST_F(LycanthropyTest, TheFirstInfectionWinsAndNoCurseComesOverACurse)
{
    EntityEffectManager* manager = MakePlayer();
    Bite(*manager, LycanthropyTypes::Wereboar, Minute(10, 1));
    // The two kinds are separate effect types, so the second bite has to be turned away across
    // types and not merely merged with its like.
    Bite(*manager, LycanthropyTypes::Werewolf, Minute(10, 2));
    RoundAt(*manager, Minute(10, 3));
    ASSERT_EQ(manager->DiseaseCount(), 1);
    ASSERT_NE(manager->FindIncumbentEffect<WereboarInfection>(), nullptr);
    EXPECT_EQ(manager->FindIncumbentEffect<WerewolfInfection>(), nullptr);

    // A lycanthrope catches neither lycanthropy nor vampirism again.
    EntityEffectManager* lycanthrope = Lycanthrope();
    ASSERT_TRUE(lycanthrope->HasLycanthropy());
    // Both infections are given with saving throws bypassed, so it is the curse that keeps them
    // off and not a lucky roll.
    Bite(*lycanthrope, LycanthropyTypes::Wereboar, Minute(20, 1));
    lycanthrope->AssignBundle(lycanthrope->CreateVampirismDisease(),
                              AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::SpecialInfection);
    RoundAt(*lycanthrope, Minute(20, 2));
    EXPECT_EQ(lycanthrope->DiseaseCount(), 0);
    // A vampire's curse given anyway merges into the lycanthropy.
    lycanthrope->AssignBundle(lycanthrope->CreateVampirismCurse(), AssignBundleFlags::BypassSavingThrows);
    EXPECT_TRUE(lycanthrope->HasLycanthropy());
    EXPECT_EQ(lycanthrope->FindIncumbentEffect<VampirismEffect>(), nullptr);
}

TEST_F(LycanthropyTest, TheFullMoonForcesTheBeastAndTheSpellChangesOnceADay)
{
    EntityEffectManager* manager = Lycanthrope();
    LycanthropyEffect* curse = Curse(*manager);
    ASSERT_NE(curse, nullptr);
    KorvanmereEntity& entity = *manager->Entity();

    // Human form: hurt by iron; the +40 holds in either form.
    manager->DoConstantEffects();
    EXPECT_EQ(entity.MinMetalToHit(), WeaponMaterialTypes::Iron);
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Speed), 40);

    fullMoon = true;
    // The round forces the change; nobody calls MorphSelf here.
    RoundAt(*manager, Minute(20, 1));
    EXPECT_TRUE(curse->IsTransformed());
    EXPECT_NE(std::find(hudTexts.begin(), hudTexts.end(), "youDreamOfTheMoon"), hudTexts.end());
    // The metal needed to hit him is set by the constant effects, so they run again before the
    // beast's value is read.
    manager->DoConstantEffects();
    EXPECT_EQ(entity.MinMetalToHit(), WeaponMaterialTypes::Silver);
    EXPECT_TRUE(PlayerOf(*manager).IsInBeastForm);
    // Changing back is always allowed; the moon changes him again next round.
    curse->MorphSelf(false);
    EXPECT_FALSE(curse->IsTransformed());
    RoundAt(*manager, Minute(20, 2));
    EXPECT_TRUE(curse->IsTransformed());

    // The moon is switched off first, so that no later round could force the beast while the daily
    // limit is tested.
    fullMoon = false;
    curse->MorphSelf(false);
    boxes.clear();
    struct Case
    {
        uint32_t sinceLastChange;
        bool changes;
    };
    // Counted from the last change at Minute(20, 2). Exactly one day, 1440 minutes, is still
    // refused; 1441 is allowed. Both cases share one curse, and the refusal must leave him human
    // for the second.
    for (const Case& c : {Case{1440, false}, Case{1441, true}})
    {
        broker->minute = Minute(20, 2) + c.sinceLastChange;
        curse->MorphSelf(false);
        EXPECT_EQ(curse->IsTransformed(), c.changes) << c.sinceLastChange;
    }
    // One box from the refused case and none from the allowed one.
    EXPECT_EQ(boxes.size(), 1u) << "canOnlyCastOncePerDay";
}

TEST_F(LycanthropyTest, TheUrgeLimitsHealthByTheHoursPastThirtyDaysRoundedHalfToEvenUntilAnInnocentDies)
{
    struct Case
    {
        uint32_t minutesPast; // beyond the 30 days since the last innocent killed
        // Points taken off the raw maximum, one for each hour past the period: 90 minutes give
        // 1.5, rounded to 2, and 600 give 10.
        int32_t limitBelowRaw;
    };
    // The loss is worked in single precision: 30 and 270 minutes give
    // exact halves (0.5, 4.5), which go to the even neighbour; 150 gives a
    // little more than 2.5.
    for (const Case& c : {Case{0, 0}, Case{30, 0}, Case{90, 2}, Case{150, 3}, Case{270, 4}, Case{600, 10}})
    {
        // A new lycanthrope for each case, so no limit or reminder from the case before is left on
        // him.
        EntityEffectManager* manager = Lycanthrope();
        LycanthropyEffect* curse = Curse(*manager);
        ASSERT_NE(curse, nullptr);
        KorvanmereEntity& entity = *manager->Entity();
        // With 0 minutes past, the clock stands exactly at the end of the period, and the urge has
        // not begun yet.
        broker->minute = curse->LastKilledInnocent() + LycanthropyEffect::needToKillPeriod + c.minutesPast;
        hudTexts.clear();
        // A frame of a tenth of a second: the first reminder comes at once.
        Time::BeginFrame(0.1);
        manager->DoConstantEffects();
        // The second pass shows that the loss is not taken off twice and the reminder is not
        // repeated at once.
        manager->DoConstantEffects();
        EXPECT_EQ(curse->NeedToKill(), c.minutesPast > 0) << c.minutesPast;
        EXPECT_EQ(entity.MaxHealth(), entity.RawMaxHealth() - c.limitBelowRaw) << c.minutesPast;
        EXPECT_EQ(hudTexts.size(), c.minutesPast > 0 ? 1u : 0u) << c.minutesPast;
    }

    // Never below 4; a townsperson killed by his weapon lifts the limit.
    EntityEffectManager* manager = Lycanthrope();
    LycanthropyEffect* curse = Curse(*manager);
    KorvanmereEntity& entity = *manager->Entity();
    // 60 * 2000 minutes are 2000 hours past the period, a loss of 2000 points, which leaves the
    // floor to decide the result.
    broker->minute = curse->LastKilledInnocent() + LycanthropyEffect::needToKillPeriod + 60 * 2000;
    manager->DoConstantEffects();
    EXPECT_EQ(entity.MaxHealth(), 4);
    KorvanmereEntityBehaviour* townsperson = MakeCaster(1, EntityTypes::CivilianNPC);
    // He must be dead before the hit is reported, because it is a kill and not a blow that stills
    // the urge.
    townsperson->Entity()->SetHealth(0);
    curse->OnWeaponHitEntity(PlayerOf(*manager), *townsperson->Entity());
    EXPECT_FALSE(curse->NeedToKill());
    // Drops the limit that the earlier pass put on the entity, so the next pass shows the curse
    // setting none.
    entity.ClearConstantEffects();
    manager->DoConstantEffects();
    EXPECT_EQ(entity.MaxHealth(), entity.RawMaxHealth());
}

TEST_F(LycanthropyTest, TheBeastHasNoInventoryNoSpeechNoCrimesAndAClawedWeapon)
{
    EntityEffectManager* manager = Lycanthrope();
    LycanthropyEffect* curse = Curse(*manager);
    ASSERT_NE(curse, nullptr);
    // Filled beforehand to show that the call empties it when the inventory is not suppressed.
    std::string message = "x";
    EXPECT_FALSE(curse->GetSuppressInventory(message));
    EXPECT_TRUE(message.empty());
    FPSWeapon* weapon = SceneObject::Create("Weapon")->AddComponent<FPSWeapon>();
    // In human form the curse declines to set the weapon, and the same object is offered again
    // once he has changed.
    EXPECT_FALSE(curse->SetFPSWeapon(*weapon));

    fullMoon = true;
    RoundAt(*manager, Minute(20, 1));
    ASSERT_TRUE(curse->IsTransformed());
    EXPECT_TRUE(curse->GetSuppressInventory(message));
    EXPECT_TRUE(curse->GetSuppressTalk(message));
    EXPECT_TRUE(curse->SuppressCrime());
    EXPECT_TRUE(curse->SuppressPopulationSpawns());
    EXPECT_TRUE(curse->SuppressPaperDollBodyAndItems());
    ASSERT_TRUE(curse->SetFPSWeapon(*weapon));
    EXPECT_EQ(weapon->WeaponType, WeaponTypes::Werecreature);
    EXPECT_FLOAT_EQ(weapon->Reach, 2.25f);
    EXPECT_EQ(weapon->SwingWeaponSound, static_cast<int32_t>(SoundClips::SwingHighPitch));
    EXPECT_TRUE(manager->IsTransformedLycanthrope());
}

TEST_F(LycanthropyTest, TheShapeChangeSpellChangesOnlyALycanthrope)
{
    EntityEffectManager* human = MakePlayer();
    human->AssignBundle(human->CreateSpellBundle(MorphSelf::EffectKey), AssignBundleFlags::BypassSavingThrows);
    // A human gets no lasting effect from the spell: its bundle is gone after one round.
    RoundAt(*human, broker->minute + 1);
    EXPECT_EQ(human->EffectCount(), 0);

    EntityEffectManager* manager = Lycanthrope();
    // Day 30 lies well past the day he became a lycanthrope, so the once-a-day limit does not
    // stand in the way.
    broker->minute = Minute(30, 0);
    manager->AssignBundle(manager->CreateSpellBundle(MorphSelf::EffectKey), AssignBundleFlags::BypassSavingThrows);
    // He has changed as soon as the bundle is assigned, before any round runs.
    EXPECT_TRUE(manager->IsTransformedLycanthrope());
    RoundAt(*manager, Minute(30, 0, 1));
    // The spell's bundle leaves; the curse stays.
    EXPECT_EQ(manager->FindIncumbentEffect<MorphSelf>(), nullptr);
    EXPECT_TRUE(manager->HasLycanthropy());
}

TEST_F(LycanthropyTest, TheCureChangesBackHealsToTheRawMaximumAndTakesTheSpell)
{
    EntityEffectManager* manager = Lycanthrope();
    PlayerEntity& player = PlayerOf(*manager);
    EffectBundleSettings spell;
    // The tag alone marks the spell as the curse's own, and the cure is expected to find it by
    // that.
    spell.Tag = PlayerEntity::lycanthropySpellTag;
    player.AddSpell(spell);
    fullMoon = true;
    RoundAt(*manager, Minute(20, 1));
    // The moon goes down before the cure, so that it cannot force him back into the beast.
    fullMoon = false;
    ASSERT_TRUE(manager->IsTransformedLycanthrope());
    // Lowered so that the healing shows; at full health the check below would prove nothing.
    player.SetHealth(10);
    manager->EndLycanthropy();
    EXPECT_FALSE(manager->IsTransformedLycanthrope());
    EXPECT_EQ(player.CurrentHealth(), player.RawMaxHealth());
    EXPECT_EQ(player.SpellbookCount(), 0);
    // Form, health and spellbook are put right at once by the call above, while the curse's
    // absence is checked after a round.
    manager->DoMagicRound();
    EXPECT_FALSE(manager->HasLycanthropy());
    EXPECT_EQ(manager->LycanthropyType(), LycanthropyTypes::None);
}

TEST_F(LycanthropyTest, OnlyAnArtifactCarryingTheRingsPowerIsZevivirsRing)
{
    struct Case
    {
        const char* name;
        bool artifact;
        int16_t param;
        bool ring;
    };
    // The second case fails on the power and the third on the missing artifact flag, so both
    // conditions are needed. The names are labels for failure messages and are not given to the
    // item.
    for (const Case& c : {Case{"Zevivir's Ring", true, 3, true}, Case{"another artifact", true, 2, false},
                          Case{"a plain copy", false, 3, false}})
    {
        KorvanmereCoreItem item;
        if (c.artifact)
            item.flags |= KorvanmereCoreItem::artifactMask;
        item.SetLegacyEnchantments(
            std::vector<KorvanmereEnchantment>{{EnchantmentTypes::SpecialArtifactEffect, c.param}});
        EXPECT_EQ(LycanthropyEffect::IsZevivirRingItem(&item), c.ring) << c.name;
    }
    // No item at all counts as not the ring, so an empty slot can be passed straight in.
    EXPECT_FALSE(LycanthropyEffect::IsZevivirRingItem(nullptr));
}

} // namespace
} // namespace km
