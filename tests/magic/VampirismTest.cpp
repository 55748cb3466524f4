/*
 * Follows vampirism from the bite to the cure: infection, dream, death movie, deployment in a
 * cemetery, the curse with its powers and limits, its quests, and saving. The tests set the
 * broker's minute clock, run rounds and close the movies that the effects ask for, because the
 * infection moves on only when both the day and the closed movie allow it. Closing the death movie
 * brings the curse and jumps the clock, so any time used after that has to lie beyond the jump.
 * The random generator is shared state, which one test seeds to steer the quest rolls.
 */
#include "CursesTestFixture.h"

#include "magic/effects/VampirismEffect.h"
#include "magic/effects/VampirismInfection.h"
#include "magic/MagicServices.h"
#include "save/EffectBundleSaveData_v1.h"
#include "engine/json/JsonRecord.h"
#include "utility/KMRandom.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class VampirismTest : public fixtures::CursesFixture
{
protected:
    // Seeds set by a test are global, so they are cleared before the next one.
    ~VampirismTest() override { KMRandom::Reset(); }

    // The clock is set before the infection is made, because the infection remembers the day it
    // started. Bypassing the saving throws keeps the bite from depending on luck.
    void Bite(EntityEffectManager& manager, uint32_t minute)
    {
        broker->minute = minute;
        manager.AssignBundle(manager.CreateVampirismDisease(),
                             AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::SpecialInfection);
    }

    // A player bitten on day 10 at noon who is now a vampire.
    EntityEffectManager* Vampire()
    {
        // The round at day 11, 0:00 shows the dream and the one at day 14, 0:00 the death movie;
        // each must be closed before the next step can come. Closing the second moves the clock to
        // day 28, 19:00, which is why tests that use this player bite or feed on day 30 and later.
        EntityEffectManager* manager = MakePlayer();
        Bite(*manager, Minute(10, 12));
        RoundAt(*manager, Minute(11, 0));
        CloseMovie();
        RoundAt(*manager, Minute(14, 0));
        CloseMovie();
        return manager;
    }

    // Gives null when the player has no racial override or one of another class, so a caller
    // checks it before use.
    static VampirismEffect* Curse(EntityEffectManager& manager)
    {
        return dynamic_cast<VampirismEffect*>(manager.GetRacialOverrideEffect());
    }
};

TEST_F(VampirismTest, TheDreamComesAfterTheFirstMidnightAndTheCurseFromTheFourthDayOnceItIsClosed)
{
    struct Case
    {
        const char* name;
        uint32_t dreamClosedAt; // minute the dream movie is closed
        uint32_t deathMovieAt;  // first round that shows the death movie
    };
    // In the second case the dream is still open when day 104 comes. The death movie then waits
    // for the closing at 6:00 on day 105 and shows in the next minute's round.
    for (const Case& c : {Case{"dream watched at once", Minute(101, 0), Minute(104, 0)},
                          Case{"dream closed on day 105", Minute(105, 6), Minute(105, 6, 1)}})
    {
        // Both cases share the fixture, so what the first one left is removed.
        movies.clear();
        closed.clear();
        EntityEffectManager* manager = MakePlayer();
        Bite(*manager, Minute(100, 23));
        ASSERT_EQ(manager->DiseaseCount(), 1) << c.name;
        // The wait runs to the change of date, not for 24 hours: bitten at 23:00, the player sees
        // nothing at 23:59 and dreams at 0:00, an hour after the bite.
        RoundAt(*manager, Minute(100, 23, 59));
        EXPECT_TRUE(movies.empty()) << c.name;
        RoundAt(*manager, Minute(101, 0));
        ASSERT_EQ(movies.size(), 1u) << c.name;
        EXPECT_EQ(movies[0].name, "ANIM0004.VID") << c.name;
        // A dream still on screen is not shown again, and holds the curse back.
        for (uint32_t minute = Minute(101, 1); minute < c.dreamClosedAt; minute += 360)
            RoundAt(*manager, minute);
        // The second case has run 17 rounds by now, six hours apart, the last at 1:00 on day 105.
        // The first case runs none, as its dream is closed before the loop would start.
        EXPECT_EQ(movies.size(), 1u) << c.name;
        broker->minute = c.dreamClosedAt;
        CloseMovie();
        // Checks the last minute before day 104. The second case skips it, because its clock is
        // already past that and would have to run backwards.
        if (c.dreamClosedAt < Minute(103, 23, 59))
        {
            RoundAt(*manager, Minute(103, 23, 59));
            EXPECT_TRUE(movies.empty()) << c.name;
        }
        RoundAt(*manager, c.deathMovieAt);
        ASSERT_EQ(movies.size(), 1u) << c.name;
        EXPECT_EQ(movies[0].name, "ANIM0012.VID") << c.name;
        // The movie alone does not make a vampire; the curse starts when it is closed.
        EXPECT_FALSE(manager->HasVampirism()) << c.name;
        CloseMovie();
        EXPECT_TRUE(manager->HasVampirism()) << c.name;
        // The curse's start cured the infection: no disease is left.
        EXPECT_EQ(manager->DiseaseCount(), 0) << c.name;
    }
}

TEST_F(VampirismTest, OnlyALevelTwoPlayerWithoutACurseCatchesIt)
{
    // A level 1 player: the bite skips the saving throws and still leaves no disease.
    EntityEffectManager* novice = MakePlayer(1);
    Bite(*novice, Minute(10, 12));
    EXPECT_EQ(novice->DiseaseCount(), 0);

    // A second bite adds nothing: one infection, one dream.
    EntityEffectManager* bitten = MakePlayer();
    Bite(*bitten, Minute(10, 12));
    Bite(*bitten, Minute(10, 13));
    EXPECT_EQ(bitten->DiseaseCount(), 1);
    RoundAt(*bitten, Minute(11, 0));
    EXPECT_EQ(movies.size(), 1u);

    // A vampire's new infection ends at once and never dreams.
    movies.clear();
    EntityEffectManager* vampire = Vampire();
    ASSERT_TRUE(vampire->HasVampirism());
    Bite(*vampire, Minute(30, 12));
    // One round right after the bite, then one past the next two midnights, where a live infection
    // would have shown its dream.
    RoundAt(*vampire, Minute(30, 12, 1));
    RoundAt(*vampire, Minute(32, 0));
    EXPECT_EQ(vampire->DiseaseCount(), 0);
    EXPECT_TRUE(movies.empty());
    // A second curse merges into the first.
    vampire->AssignBundle(vampire->CreateVampirismCurse(), AssignBundleFlags::BypassSavingThrows);
    EXPECT_EQ(vampire->FindIncumbentEffects<VampirismEffect>().size(), 1u);
}

TEST_F(VampirismTest, DeploymentMovesTheClockToSevenInTheEveningFourteenDaysOnInACemeteryOfTheRegionNow)
{
    struct Case
    {
        const char* name;
        int32_t regionAtDeployment;
        bool respawned;
    };
    for (const Case& c : {Case{"a region with cemeteries", 5, true}, Case{"a region without one", 6, false}})
    {
        movies.clear();
        respawns.clear();
        boxes.clear();
        region = 2; // bitten in region 2, whose clan is Montaver
        clanRegion = 2;
        clanOfRegion = 154;
        EntityEffectManager* manager = MakePlayer();
        PlayerEntity& player = PlayerOf(*manager);
        Bite(*manager, Minute(1, 9));
        RoundAt(*manager, Minute(2, 0));
        CloseMovie();
        // The region changes between bite and deployment, so the test can tell which of the two
        // each step uses.
        region = c.regionAtDeployment;
        RoundAt(*manager, Minute(5, 10, 30));
        ASSERT_EQ(movies.size(), 1u) << c.name;
        CloseMovie();
        // Day 5, 10:30 becomes day 19, 19:30: fourteen days on, the hour set to 19 and the minutes
        // kept. The jump is the same whether or not a cemetery is found.
        EXPECT_EQ(broker->minute, Minute(19, 19, 30)) << c.name;
        EXPECT_TRUE(broker->SyntheticTimeIncrease()) << c.name;
        EXPECT_TRUE(player.PreventEnemySpawns()) << c.name;
        if (c.respawned)
            EXPECT_EQ(respawns, (std::vector<std::pair<int32_t, int32_t>>{{300, 400}})) << c.name;
        else
        {
            EXPECT_TRUE(respawns.empty()) << c.name;
            EXPECT_TRUE(log.Contains("could not find a cemetery in this region")) << c.name;
        }
        // The curse comes either way, with the clan of the bite's region.
        VampirismEffect* curse = Curse(*manager);
        ASSERT_NE(curse, nullptr) << c.name;
        EXPECT_EQ(curse->VampireClan(), VampireClans::Montaver) << c.name;
        EXPECT_EQ(boxes, std::vector<std::string>{"record 401"}) << c.name;
    }
}

TEST_F(VampirismTest, AVampireIsStrongHurtOnlyBySilverAndRacedAsAVampire)
{
    EntityEffectManager* manager = Vampire();
    KorvanmereEntity& entity = *manager->Entity();
    // Constant effects are what put the curse's immunities and the silver rule on the entity, so
    // they must run before the entity is asked.
    manager->DoConstantEffects();
    EXPECT_EQ(entity.MinMetalToHit(), WeaponMaterialTypes::Silver);
    EXPECT_TRUE(entity.IsImmuneToDisease());
    EXPECT_TRUE(entity.IsImmuneToParalysis());
    VampirismEffect* curse = Curse(*manager);
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Strength), 20);
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Intelligence), 0);
    const RaceTemplate& race = curse->CustomRace();
    // The flags are scoped enums, so they are cast to integers to test a single bit; other bits
    // may be set as well.
    EXPECT_TRUE(static_cast<int32_t>(race.ImmunityFlags) & static_cast<int32_t>(KMCareer::EffectFlags::Disease));
    EXPECT_TRUE(static_cast<int32_t>(race.SpecialAbilities) &
                static_cast<int32_t>(KMCareer::SpecialAbilityFlags::SunDamage));
    EXPECT_TRUE(curse->IsIncumbent());
    // Just one round remains on paper, yet after a jump of 40 days, 57600 minutes, the curse is
    // still there.
    EXPECT_EQ(curse->RoundsRemaining(), 1);
    RoundAt(*manager, broker->minute + 60 * 24 * 40);
    EXPECT_TRUE(manager->HasVampirism()) << "the curse never counts down";

    // The Anthelis clan also gains Intelligence.
    curse->SetVampireClan(VampireClans::Anthelis);
    RoundAt(*manager, broker->minute + 1);
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Intelligence), 20);
}

TEST_F(VampirismTest, AHungryVampireCannotRestAndNoVampireTravelsByDay)
{
    EntityEffectManager* manager = Vampire();
    PlayerEntity& player = PlayerOf(*manager);
    VampirismEffect* curse = Curse(*manager);
    ASSERT_NE(curse, nullptr);
    broker->minute = Minute(40, 2);
    // A weapon hit counts as feeding and notes the current minute. The player stands in for both
    // sides, since only the time matters to this test.
    curse->OnWeaponHitEntity(player, player);
    struct RestCase
    {
        uint32_t sinceFed;
        bool rests;
    };
    // The limit is one day and includes its last minute: 1440 minutes after feeding rest is
    // allowed, at 1441 it is refused with one message.
    for (const RestCase& c : {RestCase{1440, true}, RestCase{1441, false}})
    {
        boxes.clear();
        broker->minute = Minute(40, 2) + c.sinceFed;
        EXPECT_EQ(curse->CheckStartRest(player), c.rests) << c.sinceFed;
        EXPECT_EQ(boxes.size(), c.rests ? 0u : 1u) << c.sinceFed;
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"record 36"});
    struct TravelCase
    {
        uint32_t hour;
        bool travels;
    };
    // Travel is closed from 6:00 until 18:00. At half past the hour, 5:30 and 18:30 pass while
    // 6:30 and 17:30 are refused, so the four cases sit on both sides of each limit.
    for (const TravelCase& c : {TravelCase{5, true}, TravelCase{6, false}, TravelCase{17, false}, TravelCase{18, true}})
    {
        broker->minute = Minute(50, c.hour, 30);
        EXPECT_EQ(curse->CheckFastTravel(player), c.travels) << c.hour;
    }
}

TEST_F(VampirismTest, TheVampiresAttackSoundFollowsGender)
{
    EntityEffectManager* manager = Vampire();
    PlayerEntity& player = PlayerOf(*manager);
    VampirismEffect* curse = Curse(*manager);
    ASSERT_NE(curse, nullptr);
    // Starts as None, so a call that returned true without choosing a sound would fail the
    // comparison.
    SoundClips clip = SoundClips::None;
    EXPECT_TRUE(curse->GetCustomRaceGenderAttackSoundData(player, clip));
    EXPECT_EQ(clip, player.Gender() == Genders::Female ? SoundClips::EnemyFemaleVampireAttack
                                                       : SoundClips::EnemyVampireAttack);
}

TEST_F(VampirismTest, QuestsComeByRollAndTheCureEndsTheVampiresQuestsSpellsAndCurse)
{
    std::vector<std::string> started;
    std::vector<std::string> tombstoned;
    std::vector<int32_t> guildAsks;
    MagicServices::StartQuest = [&](const std::string& name, int32_t) { started.push_back(name); };
    MagicServices::StartGuildQuest = [&](int32_t group, int32_t faction, int32_t, int32_t) {
        // Packs both numbers into one for comparing: group 23 and faction 150 give 23150.
        guildAsks.push_back(group * 1000 + faction);
        return true;
    };
    MagicServices::TombstoneActiveQuestsStartingWith = [&](const std::string& prefix) {
        tombstoned.push_back(prefix);
    };
    EntityEffectManager* manager = Vampire();
    VampirismEffect* curse = Curse(*manager);
    ASSERT_NE(curse, nullptr);

    // Seeds whose first roll in [1, 100] (and [10, 100] for the cure) is
    // within the quests' 49 (29) and beyond them.
    const auto seedWhere = [](int32_t low, auto wanted) {
        // Tries seeds until the first roll fits. The search uses up that roll, so the seed must be
        // set again before each StartQuest. Seeds start at 1, which leaves 0 free to mean that
        // none was found.
        for (uint32_t seed = 1; seed < 1000; ++seed)
        {
            KMRandom::SetSeed(seed);
            if (wanted(KMRandom::random_range_inclusive(low, 100)))
                return seed;
        }
        return 0u;
    };
    const uint32_t questRoll = seedWhere(1, [](int32_t r) { return r <= 49; });
    const uint32_t noQuestRoll = seedWhere(1, [](int32_t r) { return r > 49; });
    const uint32_t cureRoll = seedWhere(10, [](int32_t r) { return r <= 29; });
    const uint32_t noCureRoll = seedWhere(10, [](int32_t r) { return r > 29; });
    ASSERT_TRUE(questRoll && noQuestRoll && cureRoll && noCureRoll);
    // The failing rolls go first, while the list of started quests is still empty and any start
    // would show.
    KMRandom::SetSeed(noQuestRoll);
    curse->StartQuest(false);
    KMRandom::SetSeed(noCureRoll);
    curse->StartQuest(true);
    EXPECT_TRUE(started.empty());
    KMRandom::SetSeed(questRoll);
    curse->StartQuest(false);
    KMRandom::SetSeed(questRoll);
    // The same winning seed again, but the first quest has been started already, so this call asks
    // for a guild quest instead. That explains two started quests and one guild request from three
    // winning rolls.
    curse->StartQuest(false);
    KMRandom::SetSeed(cureRoll);
    curse->StartQuest(true);
    EXPECT_EQ(started, (std::vector<std::string>{"P0A01L00", "$CUREVAM"}));
    EXPECT_EQ(guildAsks, std::vector<int32_t>{23 * 1000 + 150});

    PlayerEntity& player = PlayerOf(*manager);
    EffectBundleSettings spell;
    // The tag marks the spell as one that came with vampirism, which is how the cure knows to take
    // it out of the spellbook.
    spell.Tag = PlayerEntity::vampireSpellTag;
    player.AddSpell(spell);
    const uint32_t before = broker->minute;
    manager->EndVampirism();
    // Ending the curse also moves the clock on by one minute.
    EXPECT_EQ(broker->minute, before + 1);
    EXPECT_EQ(player.SpellbookCount(), 0);
    // The clan outlives the curse as a note on the player.
    EXPECT_EQ(player.PreviousVampireClan, VampireClans::Vrassen);
    EXPECT_EQ(tombstoned, std::vector<std::string>{"P0"});
    // The curse is removed in the round after its end. The entity's need for silver goes back to
    // iron only once the constant effects are worked out again.
    manager->DoMagicRound();
    EXPECT_FALSE(manager->HasVampirism());
    EXPECT_EQ(manager->GetRacialOverrideEffect(), nullptr);
    manager->DoConstantEffects();
    EXPECT_EQ(manager->Entity()->MinMetalToHit(), WeaponMaterialTypes::Iron);
}

TEST_F(VampirismTest, TheCurseAndAnInfectionComeBackFromTheSaveText)
{
    EntityEffectManager* manager = Vampire();
    // A clan other than the Vrassen that this player starts with, so a load that fell back to the
    // starting clan would be caught.
    Curse(*manager)->SetVampireClan(VampireClans::Khulvar);
    EntityEffectManager* infected = MakePlayer();
    Bite(*infected, Minute(60, 1));
    for (EntityEffectManager* source : {manager, infected})
    {
        std::vector<EffectBundleSaveData_v1> saved = source->GetInstancedBundlesSaveData();
        ASSERT_FALSE(saved.empty());
        // Through the save's own JSON text, whose reader checks each "$type".
        std::vector<EffectBundleSaveData_v1> read(saved.size());
        // ReadJson fills an existing record, hence the vector made to full size beforehand.
        for (size_t i = 0; i < saved.size(); ++i)
        {
            JsonText::Json text;
            WriteJson(text, saved[i]);
            ASSERT_NO_THROW(ReadJson(text, read[i]));
        }
        EntityEffectManager* target = MakePlayer();
        target->RestoreInstancedBundleSaveData(read);
        // A fresh player that loads the record must save the same again, so a field lost on the
        // way in or out shows up here.
        EXPECT_EQ(target->GetInstancedBundlesSaveData(), saved);
        if (source == manager)
        {
            ASSERT_TRUE(target->HasVampirism());
            EXPECT_EQ(Curse(*target)->VampireClan(), VampireClans::Khulvar);
            EXPECT_EQ(Curse(*target)->CustomRace().Name, Curse(*manager)->CustomRace().Name);
        }
        else
        {
            const auto* infection = target->FindIncumbentEffect<VampirismInfection>();
            ASSERT_NE(infection, nullptr);
            // The bite was at 1:00 on day 60. The day must come from the record, since a restarted
            // count would put off the dream and the curse.
            EXPECT_EQ(infection->StartingDay(), 60u);
            EXPECT_EQ(infection->InfectionRegionIndex(), 5);
        }
    }
}

} // namespace
} // namespace km
