/*
 * Exercises the player's rules through the public interface: vitals, gold, skill tallies and
 * advancement, levelling, fatigue, breath, character assignment, reactions and faction names. Many
 * tests run a table of cases against one player, so a row first resets the state that the row
 * before it left behind. Time moves only when a test sets the game minute or exhaustion makes the
 * player sleep; Update and RaiseSkills compare that minute with the last one they saw, while
 * ClassicStep counts ticks. Messages, sounds and the player's surroundings go through replaceable
 * service functions, which the tests point at local variables.
 */
#include "core/game/GameServices.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/RecordTextProvider.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemEnums.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerFixture.h"
#include "sound/KorvanmereAudioSource.h"
#include "sound/SoundClips.h"
#include "sound/SoundServices.h"
#include "sound/SoundSourceFixture.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

using Skills = KMCareer::Skills;

class PlayerEntityTest : public fixtures::PlayerFixture
{
protected:
    // Every skill needs exactly `uses` uses to advance.
    static void UsesNeeded(int32_t uses)
    {
        // The lambda copies `uses` because it is called long after this function has returned. It
        // ignores the formula's four arguments, so the skill, its value, the career and the level
        // no longer affect the threshold.
        FormulaHelper::RegisterOverride(MakeMod("Test", 1), "CalculateSkillUsesForAdvancement",
                                        [uses](int32_t, int32_t, float, int32_t) { return uses; });
    }

    // Runs one frame at the minute.
    void Frame(uint32_t minute)
    {
        // The clock has to move before Update, which charges for time by comparing this minute
        // with the one it last saw.
        SetMinute(minute);
        player->Update(nullptr);
    }
};

TEST_F(PlayerEntityTest, DefaultsMakeTheNamelessMageAtLevelOne)
{
    EXPECT_EQ(player->Name(), "Nameless");
    EXPECT_EQ(player->Career().Name, "Mage");
    EXPECT_EQ(player->KorvanmereEntity::Level(), 1);
    EXPECT_EQ(player->Race(), Races::Zizaru);
    // 25 + the career's 8 hit points; fatigue (50 + 50) x 64.
    EXPECT_EQ(player->KorvanmereEntity::MaxHealth(), 33);
    EXPECT_EQ(player->CurrentHealth(), 33);
    EXPECT_EQ(player->CurrentFatigue(), 6400);
    EXPECT_EQ(KorvanmereEntity::PlayersEntity(), player.get());
    EXPECT_EQ(PlayerEntity::Current(), player.get());
}

TEST_F(PlayerEntityTest, HealthHonoursGodModeRestoreModeAndAvoidedDeath)
{
    struct Case
    {
        const char* what;
        bool godMode;
        bool avoidDeath;
        int32_t amount;
        bool restore;
        int32_t health;
        int32_t deaths;
    };
    // Maximum health is 33, so a plain 150 is cut to 33 while restore mode keeps 150. The last row
    // shows that restore mode does not skip the death check: asked for 0, the player is left with
    // 10 percent of 33, 3.3, cut to 3, and no death is raised.
    const std::vector<Case> cases = {
        {"god mode ignores a killing blow", true, false, -50, false, 33, 0},
        {"restore mode stores unclamped", false, false, 150, true, 150, 0},
        {"a plain hit is capped", false, false, 150, false, 33, 0},
        {"0 kills", false, false, 0, false, 0, 1},
        {"a membership leaves 10 percent", false, true, 0, true, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int32_t deaths = 0;
        Connection death = player->OnDeath().Add([&deaths](KorvanmereEntity&) { ++deaths; });
        player->SetGodMode(c.godMode);
        RulesServices::AvoidDeath = [&c] { return c.avoidDeath; };
        // Puts health back to 33 first, as the restore row leaves 150 behind and the killing row
        // leaves 0.
        player->SetHealth(33);
        EXPECT_EQ(player->SetHealth(c.amount, c.restore), c.health);
        EXPECT_EQ(player->CurrentHealth(), c.health);
        EXPECT_EQ(deaths, c.deaths);
    }
    // With god mode on, the requested value does not matter: 0 fatigue and -5 magicka both end at
    // the maximum, and the 0 does not set off exhaustion.
    player->SetGodMode(true);
    player->SetFatigue(0);
    player->SetMagicka(-5);
    EXPECT_EQ(player->CurrentFatigue(), player->MaxFatigue());
    EXPECT_EQ(player->CurrentMagicka(), player->MaxMagicka());
}

TEST_F(PlayerEntityTest, GoldIsPaidFromLettersOfCreditWhenLooseGoldIsShort)
{
    struct Case
    {
        const char* what;
        int32_t gold;
        int32_t letter; // 0: none
        int32_t price;
        int32_t unpaid;
        int32_t goldLeft;
        int32_t letterLeft; // -1: spent
    };
    // Loose gold pays alone only if it covers the whole price. Otherwise the letter goes first: 80
    // of the 100 come from the letter and 20 from the 50 gold, leaving 30. A letter of 300 covers
    // the 100 by itself and keeps 200, with the gold untouched. With no letter, the 50 gold is
    // still taken and the other 50 is returned as unpaid.
    const std::vector<Case> cases = {
        {"gold alone", 150, 80, 100, 0, 50, 80},
        {"the letter first, the rest in gold", 50, 80, 100, 0, 30, -1},
        {"a letter worth more is drawn down", 50, 300, 100, 0, 50, 200},
        {"no letter, too little gold", 50, 0, 100, 50, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        player->Items().Clear();
        player->SetGoldPieces(c.gold);
        ItemPtr letter;
        if (c.letter)
        {
            letter = Make(ItemGroups::MiscItems, 275);
            letter->value = c.letter;
            player->Items().AddItem(letter);
        }
        // The total counts letters as money, so 50 gold and a letter of 300 make 350.
        EXPECT_EQ(player->GetGoldAmount(), c.gold + c.letter);
        EXPECT_EQ(player->DeductGoldAmount(c.price), c.unpaid);
        EXPECT_EQ(player->GoldPieces(), c.goldLeft);
        if (c.letter)
        {
            // A letter that is used up leaves the inventory, so its absence is checked first and
            // reported as -1; its value is compared only while it is still carried.
            EXPECT_EQ(player->Items().Contains(letter.get()) ? letter->value : -1, c.letterLeft);
        }
    }
}

TEST_F(PlayerEntityTest, TalliesStayWithinZeroAndTwentyThousandIn16Bits)
{
    struct Case
    {
        int16_t start;
        int16_t amount;
        int16_t tally;
    };
    // 20000 + 15000 wraps past 32767 to a negative value, which becomes 0.
    for (const Case& c : std::vector<Case>{{0, 5, 5}, {19990, 20, 20000}, {20000, 15000, 0}, {3, -10, 0}})
    {
        // 35000 in 16 bits is -30536, so the lower bound catches it and the tally falls from 20000
        // to 0. 19990 + 20 = 20010 does not wrap and stops at the upper bound, and 3 - 10 = -7
        // stops at 0.
        player->SkillUses()[0] = c.start;
        player->TallySkill(Skills::Medical, c.amount);
        EXPECT_EQ(player->SkillUses()[0], c.tally) << c.start << " + " << c.amount;
    }
    player->TallySkill(static_cast<Skills>(35), 1); // logged, nothing changes
}

TEST_F(PlayerEntityTest, SkillsAdvanceByReflexesScaledUsesAndMastery)
{
    UsesNeeded(100);
    struct Case
    {
        const char* what;
        PlayerReflexes reflexes;
        int16_t uses;
        int16_t value;
        int16_t primaryValue; // of Etiquette, a primary skill
        int16_t raised;
        int16_t usesLeft;
    };
    // The threshold is 100 scaled uses: 80 x 1.25 = 100 meets it, 100 x 0.75 = 75 does not and the
    // uses stay for a later check. Once the threshold is met the uses go back to 0 even if the
    // skill cannot rise, as the rows at 95 and 100 show.
    const std::vector<Case> cases = {
        {"80 uses of very high reflexes count 100", PlayerReflexes::VeryHigh, 80, 40, 40, 41, 0},
        {"100 uses of very low reflexes count 75", PlayerReflexes::VeryLow, 100, 40, 40, 40, 100},
        {"99 reaches 100 with no mastered skill", PlayerReflexes::Average, 100, 99, 40, 100, 0},
        {"95 stays while a primary skill is mastered", PlayerReflexes::Average, 100, 95, 100, 95, 0},
        {"100 never advances", PlayerReflexes::Average, 100, 100, 40, 100, 0},
    };
    uint32_t minute = StartMinute;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // 361 minutes is one more than six hours, so the check in RaiseSkills is due again for
        // this row.
        minute += 361;
        SetMinute(minute);
        player->SetReflexes(c.reflexes);
        player->SkillUses().fill(0);
        player->SkillUses()[0] = c.uses;
        player->Skills().SetPermanentSkillValue(Skills::Medical, c.value);
        player->Skills().SetPermanentSkillValue(Skills::Etiquette, c.primaryValue);
        // Clears the marks of earlier rows, so that the flag read below can only come from this
        // row's RaiseSkills.
        player->ResetSkillsRecentlyRaised();
        player->RaiseSkills();
        EXPECT_EQ(player->Skills().GetPermanentSkillValue(Skills::Medical), c.raised);
        EXPECT_EQ(player->SkillUses()[0], c.usesLeft);
        EXPECT_EQ(player->GetSkillRecentlyIncreased(Skills::Medical), c.raised != c.value);
    }
    // A second check within six hours does nothing.
    player->SkillUses()[0] = 1000;
    // The clock has not moved since the last row, so 1000 uses, ten times the threshold, are
    // neither spent nor turned into an advance.
    player->RaiseSkills();
    EXPECT_EQ(player->SkillUses()[0], 1000);
}

TEST_F(PlayerEntityTest, MasteringAPrimarySkillSoundsTheFanfareWithOrWithoutItsText)
{
    UsesNeeded(1);
    // The UI root's sources, as the game makes them, with the fanfare's clip.
    fixtures::FakeClips clips;
    clips.clips[static_cast<int32_t>(SoundClips::ArenaFanfareLevelUp)] =
        AudioClip::Create("fanfare", std::vector<float>(64, 0.25f), 1, 11025);
    // Hands out the address of a local, so this source is good only while the test runs.
    SoundServices::ClipSource = [&clips](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
    SceneObject* root = SceneObject::Create(KorvanmereUI::objectName);
    root->AddComponent<AudioSource>();
    root->AddComponent<KorvanmereAudioSource>();
    root->AddComponent<KorvanmereUI>();
    std::vector<std::string> boxes;
    GameServices::MessageBox = [&boxes](const std::string& text) { boxes.push_back(text); };

    struct Case
    {
        const char* what;
        Skills skill;
        int16_t value;
        bool withText;
        int32_t fanfares;
        size_t boxes;
    };
    // The test career's primary skills are 0 to 2 (Medical first); Running is a minor one.
    const std::vector<Case> cases = {
        {"a primary skill reaching 100 with its text", Skills::Medical, 99, true, 1, 1},
        {"a primary skill reaching 100 without text", Skills::Medical, 99, false, 1, 0},
        {"a primary skill reaching 99", Skills::Medical, 98, true, 0, 0},
        {"a minor skill reaching 100", Skills::Running, 99, true, 0, 0},
    };
    uint32_t minute = StartMinute;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The mastery message is looked up as record 4020; an empty map stands for content without
        // it.
        core->SetTextProvider(std::make_shared<fixtures::RecordTextProvider>(
            c.withText ? std::map<int32_t, std::string>{{4020, "You have mastered a skill."}}
                       : std::map<int32_t, std::string>{}));
        boxes.clear();
        AudioEventLog::Clear();
        minute += 361;
        SetMinute(minute);
        player->SkillUses().fill(0);
        player->SkillUses()[static_cast<size_t>(c.skill)] = 10;
        player->Skills().SetPermanentSkillValue(c.skill, c.value);
        player->RaiseSkills();
        // Counts by clip name, so any other one-shot sound in the log does not disturb the result.
        int32_t fanfares = 0;
        for (const AudioEventLog::Entry& shot : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
            fanfares += shot.name == "fanfare" ? 1 : 0;
        EXPECT_EQ(fanfares, c.fanfares);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (!boxes.empty())
            EXPECT_EQ(boxes[0], "You have mastered a skill.");
        // A primary skill left at 100 would hold back other skills, as the 95 case of the
        // advancement test shows. Running would then stay at 99, and its row would pass without
        // ever reaching 100.
        player->Skills().SetPermanentSkillValue(c.skill, 40);
    }
    // Resets the services while the local `clips`, which the clip source points to, still exists.
    SoundServices::Reset();
}

TEST_F(PlayerEntityTest, RaisedSkillsLevelThePlayerUpAndSayIt)
{
    UsesNeeded(1);
    std::vector<std::string> popups;
    std::vector<std::string> posted;
    GameServices::AddHUDText = [&popups](const std::string& text) { popups.push_back(text); };
    GameServices::PostMessage = [&posted](const std::string& message) { posted.push_back(message); };
    player->SetCurrentLevelUpSkillSum();
    // Starting and current sums are made equal, so progress towards the next level begins at 0 and
    // only the two raises below count.
    player->SetStartingLevelUpSkillSum(player->CurrentLevelUpSkillSum());
    // Level 1 ends 2 points on: (2 + 28) / 15 = 2.
    player->SkillUses()[0] = 5;
    // Skills 0 and 1 are both primary, so each raise adds one point to the sum. Both are needed: a
    // single point gives (1 + 28) / 15 = 1, which is still level 1.
    player->SkillUses()[1] = 5;
    SetMinute(StartMinute + 361);
    player->RaiseSkills();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_NE(popups[0].find("Medical"), std::string::npos) << popups[0];
    // RaiseSkills brings the current sum up to date itself, while the starting sum stays as the
    // base that the level is measured from.
    EXPECT_EQ(player->CurrentLevelUpSkillSum(), player->StartingLevelUpSkillSum() + 2);
    EXPECT_TRUE(player->ReadyToLevelUp());
    // The character sheet is requested once for the level, not once for each raised skill.
    EXPECT_EQ(posted, std::vector<std::string>{"kmuiOpenCharacterSheetWindow"});
}

TEST_F(PlayerEntityTest, TheLevelUpSumCountsPrimariesMajorsAndTheBestMinor)
{
    // The test career: primaries 0-2, majors 3-5, minors 6-11.
    for (int32_t i = 0; i < 35; ++i)
        player->Skills().SetPermanentSkillValue(i, static_cast<int16_t>(10 + i));
    // Skill i holds 10 + i, so the major left out is skill 3 at 13 and the minor that counts is
    // skill 11 at 21. Skills 12 to 34 hold more, up to 44, but belong to none of the three groups
    // and add nothing.
    player->SetCurrentLevelUpSkillSum();
    // 10 + 11 + 12 + (13 + 14 + 15 - 13) + 21.
    EXPECT_EQ(player->CurrentLevelUpSkillSum(), 83);

    struct Case
    {
        int32_t level;
        int32_t starting;
        int32_t estimate;
    };
    // A starting sum above the current one drops to it; otherwise the
    // middle of the level: -(int)((level + 0.5) x 15 - (83 + 28)), the
    // cast truncating toward zero.
    for (const Case& c : std::vector<Case>{{1, 90, 83}, {1, 0, 88}, {5, 0, 28}})
    {
        // The level must be set before the estimate, which reads it. Level 1 gives 22.5 - 111 =
        // -88.5, cut to -88, so 88; level 5 gives 82.5 - 111 = -28.5, so 28. Put back into the
        // level formula, (83 - 88 + 28) / 15 = 1 and (83 - 28 + 28) / 15 = 5.
        player->SetLevel(c.level);
        player->SetStartingLevelUpSkillSum(c.starting);
        player->EstimateStartingLevelUpSkillSum();
        EXPECT_EQ(player->StartingLevelUpSkillSum(), c.estimate) << c.level << ", " << c.starting;
        EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(player->StartingLevelUpSkillSum(), 83), c.level);
    }
}

TEST_F(PlayerEntityTest, AFrameCostsOneFatigueLossAndEachJumpOnce)
{
    player->motion.hasMotor = true;
    const int32_t full = player->CurrentFatigue();
    // Ten minutes in one frame cost one walking loss.
    Frame(StartMinute + 10);
    EXPECT_EQ(player->CurrentFatigue(), full - PlayerEntity::DefaultFatigueLoss);
    // A frame in the same minute costs nothing.
    Frame(StartMinute + 10);
    EXPECT_EQ(player->CurrentFatigue(), full - PlayerEntity::DefaultFatigueLoss);

    struct Case
    {
        const char* what;
        fixtures::TestPlayer::Motion motion;
        bool resting;
        int32_t loss;
    };
    fixtures::TestPlayer::Motion running;
    running.hasMotor = true;
    running.running = true;
    running.standingStill = false;
    fixtures::TestPlayer::Motion runningOnTheSpot = running;
    runningOnTheSpot.standingStill = true;
    // Running costs more only if the player also moves, so running in place is charged as walking.
    // Resting overrides the motion altogether, which is why its row reuses the running state.
    const std::vector<Case> cases = {
        {"running", running, false, PlayerEntity::RunningFatigueLoss},
        {"running on the spot walks", runningOnTheSpot, false, PlayerEntity::DefaultFatigueLoss},
        {"resting loses nothing", running, true, 0},
    };
    uint32_t minute = StartMinute + 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        player->motion = c.motion;
        player->SetIsResting(c.resting);
        const int32_t before = player->CurrentFatigue();
        // The minute advances before the frame because a second frame in the same minute is free,
        // and the row would then measure 0.
        Frame(++minute);
        EXPECT_EQ(before - player->CurrentFatigue(), c.loss);
    }
    player->SetIsResting(false);

    // A jump costs once however many frames it lasts, and again after landing.
    player->motion = fixtures::TestPlayer::Motion{};
    player->motion.hasMotor = true;
    player->motion.jumping = true;
    // The minute stays fixed from here on, so no walking loss mixes with the jump's cost.
    const int32_t before = player->CurrentFatigue();
    for (int32_t i = 0; i < 3; ++i)
        Frame(minute);
    EXPECT_EQ(before - player->CurrentFatigue(), PlayerEntity::JumpingFatigueLoss);
    // One frame has to see the player on the ground before a new jump is charged; raising the flag
    // again without that frame would look like the same jump going on.
    player->motion.jumping = false;
    Frame(minute);
    player->motion.jumping = true;
    Frame(minute);
    EXPECT_EQ(before - player->CurrentFatigue(), 2 * PlayerEntity::JumpingFatigueLoss);
    EXPECT_EQ(player->SkillUses()[static_cast<size_t>(Skills::Jumping)], 2);
}

TEST_F(PlayerEntityTest, AClockSetBackResynchronisesAndTheFrameGoesOn)
{
    player->motion.hasMotor = true;
    const int32_t full = player->CurrentFatigue();
    // Going back 100 minutes only moves the remembered minute and costs nothing. Minutes are
    // unsigned, so a plain subtraction here would wrap to 4294967196.
    Frame(StartMinute - 100);
    EXPECT_EQ(player->LastGameMinutes(), StartMinute - 100);
    EXPECT_EQ(player->CurrentFatigue(), full);
    Frame(StartMinute - 99);
    EXPECT_EQ(player->CurrentFatigue(), full - PlayerEntity::DefaultFatigueLoss);
}

TEST_F(PlayerEntityTest, NothingHappensUntilAGameIsInProgress)
{
    player->motion.hasMotor = true;
    player->inGame = false;
    const int32_t full = player->CurrentFatigue();
    Frame(StartMinute + 5);
    EXPECT_EQ(player->CurrentFatigue(), full);
    player->inGame = true;
    // The first frame in the game costs a single loss however many minutes have gone by, so the
    // waiting time is not charged extra.
    Frame(StartMinute + 6);
    EXPECT_EQ(player->CurrentFatigue(), full - PlayerEntity::DefaultFatigueLoss);
}

TEST_F(PlayerEntityTest, ExhaustionKillsNearEnemiesOrInWaterElseThePlayerSleepsAnHour)
{
    std::vector<std::string> boxes;
    GameServices::MessageBox = [&boxes](const std::string& text) { boxes.push_back(text); };
    player->motion.hasMotor = true;
    player->motion.swimming = true;
    // Exhaustion is handled inside SetFatigue, not in the next frame, so the swimming state has to
    // be set first and the death can be checked straight away.
    player->SetFatigue(0);
    EXPECT_EQ(player->CurrentHealth(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], RulesText::Text("exhaustedInWater"));

    // On dry land, with no enemies, an hour passes and the vitals recover
    // (the box closed: the next frame finds no window open).
    player->SetHealth(10);
    // This frame clears the popup flag left by the first collapse, before fatigue is set to 0 a
    // second time.
    Frame(StartMinute);
    EXPECT_FALSE(player->DisplayingExhaustedPopup());
    player->motion.swimming = false;
    player->SetMagicka(0);
    const uint32_t before = PlayerEntity::GameMinutes();
    player->SetFatigue(0);
    EXPECT_EQ(PlayerEntity::GameMinutes(), before + 60);
    EXPECT_GT(player->CurrentHealth(), 10);
    // The hour of sleep gives back an eighth of the maximum, 800 of the default 6400, counted from
    // 0. It also tallies one use of Medical, checked next.
    EXPECT_EQ(player->CurrentFatigue(), player->MaxFatigue() / 8);
    EXPECT_EQ(player->SkillUses()[static_cast<size_t>(Skills::Medical)], 1);
}

TEST_F(PlayerEntityTest, BreathFallsEveryTwentyTicksUnderWaterAndDrowns)
{
    player->motion.hasMotor = true;
    bool submerged = false;
    // The lambda reads `submerged` by reference, so flipping the local moves the player in and out
    // of the water without installing a new function.
    GameServices::PlayerPlace = [&submerged] {
        PlayerPlace place;
        place.submerged = submerged;
        return place;
    };
    player->ClassicStep();
    EXPECT_EQ(player->CurrentBreath(), 0) << "no breath is held on land";

    submerged = true;
    // The first step under water fills the breath from 0 to its maximum, 50 / 2 = 25, and takes
    // nothing off. The loop below adds 20 more steps, which cost the first point.
    player->ClassicStep();
    const int32_t held = player->MaxBreath(); // live Endurance 50 / 2
    EXPECT_EQ(player->CurrentBreath(), held);
    for (int32_t tick = 1; tick < 21; ++tick)
        player->ClassicStep();
    EXPECT_EQ(player->CurrentBreath(), held - 1);

    // Water breathing holds no breath and never drowns.
    player->SetIsWaterBreathing(true);
    // 2000 steps would use up 100 points, four times a full breath, so the unchanged health shows
    // that no drowning is under way.
    for (int32_t tick = 0; tick < 2000; ++tick)
        player->ClassicStep();
    EXPECT_EQ(player->CurrentBreath(), 0);
    EXPECT_EQ(player->CurrentHealth(), 33);

    player->SetIsWaterBreathing(false);
    int32_t ticks = 0;
    // The limit of 10000 ends the loop if the player never drowns. About 20 x 25 = 500 steps are
    // expected, and the check allows 20 either way for where in the count the breath starts and
    // ends.
    while (player->CurrentHealth() > 0 && ticks < 10000)
    {
        player->ClassicStep();
        ++ticks;
    }
    EXPECT_EQ(player->CurrentHealth(), 0);
    EXPECT_NEAR(ticks, 20 * held, 20) << "a breath of " << held << " lasts 20 ticks a point";

    // Running tallies once every three ticks.
    GameServices::PlayerPlace = {};
    // With the place function emptied the player is no longer under water. Nine steps at one tally
    // in three give 3.
    player->motion.running = true;
    player->SkillUses().fill(0);
    for (int32_t tick = 0; tick < 9; ++tick)
        player->ClassicStep();
    EXPECT_EQ(player->SkillUses()[static_cast<size_t>(Skills::Running)], 3);
}

TEST_F(PlayerEntityTest, AssignmentTakesTheDocumentTrimmedWithHealthRolledOrGiven)
{
    CharacterDocument document = CharacterDocument::NewCharacter();
    document.name = "  Ilsa Marrow \t";
    document.career.Name = " Mage ";
    document.reputationMerchants = 7;
    document.skillUses[3] = 12;
    document.workingStats.SetPermanentStatValue(KMCareer::Stats::Endurance, 70);
    struct Case
    {
        int32_t level;
        int32_t maxHealth;
        int32_t expected;
    };
    // A maximum health of 0 asks for a computed one, here 25 + 8 = 33 at level 1, while 35 is
    // taken as given. The same document is assigned twice, so the reputation of 7 in the second
    // pass shows that values are replaced, not added up.
    for (const Case& c : std::vector<Case>{{1, 0, 33}, {4, 35, 35}})
    {
        player->AssignCharacter(&document, c.level, c.maxHealth, true);
        EXPECT_EQ(player->Name(), "Ilsa Marrow");
        EXPECT_EQ(player->Career().Name, "Mage");
        EXPECT_EQ(player->KorvanmereEntity::Level(), c.level);
        EXPECT_EQ(player->KorvanmereEntity::MaxHealth(), c.expected);
        EXPECT_EQ(player->CurrentHealth(), c.expected);
        EXPECT_EQ(player->SGroupReputations()[1], 7);
        EXPECT_EQ(player->SkillUses()[3], 12);
        EXPECT_EQ(player->Stats().PermanentEndurance(), 70);
        // Assignment stamps the current minute, so the six hours between skill checks run from
        // here.
        EXPECT_EQ(player->TimeOfLastSkillIncreaseCheck(), StartMinute);
    }
    // Without a document the player falls back to the defaults, which replace the assigned name.
    player->AssignCharacter(nullptr);
    EXPECT_EQ(player->Name(), "Nameless");
}

TEST_F(PlayerEntityTest, ReactionModsIgnoreGroupsOutsideTheEleven)
{
    player->ChangeReactionMod(FactionFile::SocialGroups::Merchants, 5);
    // The eleven groups are numbered 0 to 10, so 11 is the first value outside. The change is
    // dropped and reading it back gives 0, without touching the Merchants entry.
    player->ChangeReactionMod(static_cast<FactionFile::SocialGroups>(11), 5);
    EXPECT_EQ(player->GetReactionMod(FactionFile::SocialGroups::Merchants), 5);
    EXPECT_EQ(player->GetReactionMod(static_cast<FactionFile::SocialGroups>(11)), 0);
    player->ClearReactionMods();
    EXPECT_EQ(player->GetReactionMod(FactionFile::SocialGroups::Merchants), 0);
}

TEST_F(PlayerEntityTest, GuildHallsAndTemplesTakeTheirNamesFromThePlayersFactions)
{
    using Types = KMLocation::BuildingTypes;
    PersistentFactionData::FactionDictionary factions;
    FactionFile::FactionData guild;
    guild.id = 40;
    guild.name = "The Mages Guild";
    FactionFile::FactionData temple;
    temple.id = 36;
    temple.name = "The Temple of Rizizero";
    FactionFile::FactionData order;
    order.id = 254;
    order.parent = 36;
    order.name = "Teachers of Rizizero";
    for (const FactionFile::FactionData& faction : {guild, temple, order})
        factions[faction.id] = faction;
    // The order names its parent by id, but the temple does not list it as a child until the links
    // are rebuilt, so this must follow the last insertion.
    FactionFile::RelinkChildren(factions);
    player->FactionData().SetFactionDict(factions);

    EXPECT_EQ(FormulaHelper::GenerateBuildingName(1, Types::GuildHall, 40, "Harrowgate", "Korvanmere"),
              "The Mages Guild");
    // A temple is named after the order below its faction: 36 leads to its child 254, whose name
    // is used in place of the temple's own. The guild hall above takes its faction's name
    // directly.
    EXPECT_EQ(FormulaHelper::GenerateBuildingName(1, Types::Temple, 36, "Harrowgate", "Korvanmere"),
              "Teachers of Rizizero");
    // A faction the player's table lacks leaves the building unnamed.
    EXPECT_EQ(FormulaHelper::GenerateBuildingName(1, Types::GuildHall, 41, "Harrowgate", "Korvanmere"), " ");
}

} // namespace
} // namespace km
