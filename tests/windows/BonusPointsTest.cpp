// The bonus attribute and skill stages: the rollouts' placement, scripted
// rolls, the spinners' limits, the secondary values and the OK checks.
#include "CreationFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "rules/player/CharacterDocument.h"
#include "sound/SoundClips.h"
#include "sound/SoundServices.h"
#include "sound/SoundSourceFixture.h"
#include "ui/elements/Button.h"
#include "ui/elements/LeftRightSpinner.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/UpDownSpinner.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/creation/StatsRollout.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::CreationFixture;
using Group = SkillsRollout::Group;

// Colour of a value that differs from the rolled one; the labels return to the default text colour
// when it is back at its start.
constexpr Color green(0.0f, 1.0f, 0.0f, 1.0f);

// A class with attributes 40, 41, ... 47 and twelve distinct skills.
KMCareer TestClass()
{
    // No two attributes are alike, so a roll that mixed up two of them would show in the sums.
    KMCareer career;
    career.Strength = 40;
    career.Intelligence = 41;
    career.Willpower = 42;
    career.Agility = 43;
    career.Endurance = 44;
    career.Personality = 45;
    career.Speed = 46;
    career.Luck = 47;
    // Factor for the spell points in the secondary values: an Intelligence of 41 gives 82.
    career.SpellPointMultiplierValue = 2.0f;
    using S = KMCareer::Skills;
    // The skills run from 18 to 29 without a gap in the order primary, major, minor. A test can
    // therefore work out the skill of a row as 18 plus its place among the twelve.
    career.PrimarySkill1 = static_cast<S>(18);
    career.PrimarySkill2 = static_cast<S>(19);
    career.PrimarySkill3 = static_cast<S>(20);
    career.MajorSkill1 = static_cast<S>(21);
    career.MajorSkill2 = static_cast<S>(22);
    career.MajorSkill3 = static_cast<S>(23);
    for (int i = 0; i < 6; ++i)
    {
        S* minor[] = {&career.MinorSkill1, &career.MinorSkill2, &career.MinorSkill3,
                      &career.MinorSkill4, &career.MinorSkill5, &career.MinorSkill6};
        *minor[i] = static_cast<S>(24 + i);
    }
    return career;
}

KorvanmereStats StatsOf(std::initializer_list<int32_t> values)
{
    // Values go in by attribute index, starting with Strength at 0. A shorter list leaves the
    // remaining attributes at their defaults.
    KorvanmereStats stats;
    int32_t i = 0;
    for (const int32_t v : values)
        stats.SetPermanentStatValue(i++, v);
    return stats;
}

class BonusPointsTest : public CreationFixture
{
protected:
    BonusPointsTest()
    {
        // The pictures and the text have to be in place before a test builds a window. Record 14
        // is the message shown when OK is pressed with points left.
        WritePicture("CHAR02I0.IMG", 320, 200);
        WritePicture("CHAR02I1.IMG", 15, 20);
        WritePicture("CHAR03I0.IMG", 320, 200);
        WritePicture("CHAR03I1.IMG", 37, 9);
        fixtures::TextRscWriter text;
        text.TextRecord(14, "Spend your points.");
        WriteText(text);
    }
};

// ---------------------------------------------------------------- stats rollout

TEST_F(BonusPointsTest, TheStatsRolloutPlacesRowsAndSpinnerForBothOwners)
{
    // Rows are 22 apart in the first layout and 24 apart on the sheet. Row 7's button is thus at
    // 20 + 7 * 22 = 174 and at 6 + 7 * 24 = 174, the same height by chance, while the spinner for
    // row 5 is at 21 + 5 * 22 = 131 and at 6 + 5 * 24 = 126.
    const struct
    {
        bool sheet;
        Rect panel0, panel7, button0, button7;
        Vector2 spinner0, spinner5;
    } cases[] = {
        {false, Rect(8, 33, 34, 6), Rect(8, 187, 34, 6), Rect(7, 20, 36, 20), Rect(7, 174, 36, 20), Vector2(44, 21),
         Vector2(44, 131)},
        {true, Rect(141, 17, 28, 6), Rect(141, 185, 28, 6), Rect(141, 6, 28, 20), Rect(141, 174, 28, 20),
         Vector2(176, 6), Vector2(176, 126)},
    };
    for (const auto& c : cases)
    {
        StatsRollout rollout(c.sheet, false);
        const auto rectOf = [](const BaseScreenComponent& part) {
            return Rect(part.Position().x, part.Position().y, part.Size().x, part.Size().y);
        };
        EXPECT_EQ(rectOf(rollout.StatPanel(0)), c.panel0) << "sheet " << c.sheet;
        EXPECT_EQ(rectOf(rollout.StatPanel(7)), c.panel7) << "sheet " << c.sheet;
        EXPECT_EQ(rectOf(rollout.StatButton(0)), c.button0) << "sheet " << c.sheet;
        EXPECT_EQ(rectOf(rollout.StatButton(7)), c.button7) << "sheet " << c.sheet;
        // The button carries its row number, and the cast throws unless the tag holds exactly an
        // int32_t.
        EXPECT_EQ(std::any_cast<int32_t>(rollout.StatButton(7).Tag()), 7);
        EXPECT_EQ(rollout.Spinner().Position(), c.spinner0) << "sheet " << c.sheet;
        // A click selects the row and moves the single spinner beside it; the rows have no
        // spinners of their own.
        rollout.StatButton(5).TriggerMouseClick();
        EXPECT_EQ(rollout.SelectedStat(), 5);
        EXPECT_EQ(rollout.Spinner().Position(), c.spinner5) << "sheet " << c.sheet;
        EXPECT_EQ(rollout.StatLabel(3).Text(), "50") << "a new rollout holds the defaults";
        EXPECT_EQ(rollout.BonusPool(), 0);
    }
}

TEST_F(BonusPointsTest, AScriptedRollAddsEachBonusInOrderAndDrawsThePool)
{
    StatsRollout rollout;
    int changes = 0;
    rollout.OnStatChanged.Add([&] { ++changes; }).Release();
    // Selects a row other than the first, so that the return to Strength after the roll can be
    // seen.
    rollout.SelectStat(4);
    // Eight bonuses in attribute order, then the pool. Strength becomes 40 + 0, Intelligence 41 +
    // 1 = 42, and so on up to Luck with 47 + 10 = 57. The ninth number, 14, is the pool. The
    // script must be set before Reroll, which draws from it.
    Script({0, 1, 2, 3, 4, 5, 6, 10, 14});
    rollout.Reroll(TestClass());
    const int32_t expected[] = {40, 42, 44, 46, 48, 50, 52, 57};
    for (int32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(rollout.StartingStats().GetPermanentStatValue(i), expected[i]) << i;
        EXPECT_EQ(rollout.WorkingStats().GetPermanentStatValue(i), expected[i]) << i;
        EXPECT_EQ(rollout.StatLabel(i).Text(), std::to_string(expected[i])) << i;
        EXPECT_EQ(rollout.StatLabel(i).TextColor(), KorvanmereUI::KorvanmereDefaultTextColor) << i;
    }
    EXPECT_EQ(rollout.BonusPool(), 14);
    EXPECT_EQ(rollout.Spinner().Value(), 14);
    EXPECT_EQ(rollout.SelectedStat(), 0) << "a roll selects Strength";
    EXPECT_EQ(changes, 0) << "a roll is no spinner change";

    // The rollout copies the sets handed in and is never aliased.
    KorvanmereStats outside = StatsOf({60, 60, 60, 60, 60, 60, 60, 60});
    // Setting the values from outside also raises no change event, as the counter below shows.
    rollout.SetStats(outside, outside, 3);
    outside.Strength = 10;
    EXPECT_EQ(rollout.WorkingStats().Strength, 60);
    EXPECT_EQ(changes, 0);
}

TEST_F(BonusPointsTest, ARollSoundsTheDiceAndOnlyFreeEditClicks)
{
    fixtures::FakeClips clips;
    clips.clips[static_cast<int32_t>(SoundClips::DiceRoll)] = AudioClip::Create("dice", std::vector<float>(64, 0.25f), 1, 11025);
    clips.clips[static_cast<int32_t>(SoundClips::ButtonClick)] = AudioClip::Create("click", std::vector<float>(64, 0.25f), 1, 11025);
    // The clip source is a static shared with other tests, and the lambda put in its place refers
    // to the local clips. The old source is therefore kept here and put back before the clips go
    // out of scope.
    const auto previous = SoundServices::ClipSource;
    SoundServices::ClipSource = [&](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
    // The log is static as well, so sounds from earlier tests are removed before anything is
    // counted.
    AudioEventLog::Clear();
    StatsRollout rollout;
    rollout.Reroll(TestClass());
    rollout.StatButton(3).TriggerMouseClick();
    rollout.RaiseSelected();
    // Repeats the same selection and raise in free-edit mode, where each of them clicks.
    StatsRollout freeEdit(false, true);
    freeEdit.StatButton(3).TriggerMouseClick();
    freeEdit.RaiseSelected();
    SkillsRollout skills;
    skills.SetClassSkills(TestClass());
    std::vector<std::string> heard;
    for (const auto& shot : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
        heard.push_back(shot.name);
    SoundServices::ClipSource = previous;
    // The roll, then the free-edit selection and step; normal mode is silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"dice", "click", "click"}));
}

TEST_F(BonusPointsTest, TheSpinnerStopsAtEachLimitInBothModes)
{
    // In normal mode a raise needs a point in the pool and stops at 100, and a lower stops at the
    // starting value and at 0. Free edit ignores the starting value, keeps the attribute between
    // 10 and 75, and lets the pool go below zero: raising 50 with an empty pool gives 51 and -1. A
    // refused step changes neither value nor pool and raises no event.
    const struct
    {
        const char* what;
        bool freeEdit;
        int32_t starting, working, pool;
        bool up;
        int32_t value, poolAfter;
        bool changes;
    } cases[] = {
        {"normal raise", false, 50, 50, 3, true, 51, 2, true},
        {"normal raise, empty pool", false, 50, 50, 0, true, 50, 0, false},
        {"normal raise at 100", false, 100, 100, 5, true, 100, 5, false},
        {"normal lower to start", false, 50, 51, 0, false, 50, 1, true},
        {"normal lower at start", false, 50, 50, 2, false, 50, 2, false},
        {"normal lower at 0", false, 10, 0, 2, false, 0, 2, false},
        {"free raise past zero pool", true, 50, 50, 0, true, 51, -1, true},
        {"free raise at 75", true, 50, 75, 0, true, 75, 0, false},
        {"free lower below start", true, 50, 50, 0, false, 49, 1, true},
        {"free lower at 10", true, 50, 10, 0, false, 10, 0, false},
    };
    for (const auto& c : cases)
    {
        StatsRollout rollout(false, c.freeEdit);
        int changes = 0;
        rollout.OnStatChanged.Add([&] { ++changes; }).Release();
        // Both sets keep their defaults except for Agility, which has index 3, the row selected
        // below.
        KorvanmereStats starting, working;
        starting.Agility = c.starting;
        working.Agility = c.working;
        rollout.SetStats(starting, working, c.pool);
        rollout.SelectStat(3);
        if (c.up)
            rollout.RaiseSelected();
        else
            rollout.LowerSelected();
        EXPECT_EQ(rollout.WorkingStats().Agility, c.value) << c.what;
        EXPECT_EQ(rollout.BonusPool(), c.poolAfter) << c.what;
        // The number on the spinner is the pool, not the attribute beside it.
        EXPECT_EQ(rollout.Spinner().Value(), c.poolAfter) << c.what;
        EXPECT_EQ(changes, c.changes ? 1 : 0) << c.what;
        // Colour depends on the values and not on the step taken. In the case that stands at 0
        // with a start of 10 the step is refused, yet the label is green because the two differ.
        // Free edit does not mark changes at all.
        const bool modified = c.value != c.starting && !c.freeEdit;
        EXPECT_EQ(rollout.StatLabel(3).TextColor(), modified ? green : KorvanmereUI::KorvanmereDefaultTextColor)
            << c.what;
    }
}

TEST_F(BonusPointsTest, ThreeUpsAndThreeDownsByClickRestoreValuePoolAndColour)
{
    auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
    window->SetKMClass(TestClass());
    // No bonus for any attribute and a pool of 6, so Intelligence starts at its class value of 41.
    Script({0, 0, 0, 0, 0, 0, 0, 0, 6});
    window->Reroll();
    Push(window);
    StatsRollout& rollout = *window->StatsRollout();
    int changes = 0;
    rollout.OnStatChanged.Add([&] { ++changes; }).Release();
    // The button of row 1 covers y from 42 to 62, so 47 falls inside it. The click has to come
    // first, because it brings the spinner to this row.
    ClickNative(20.0f, 25.0f + 22.0f); // Intelligence's button
    ASSERT_EQ(rollout.SelectedStat(), 1);
    // The spinner of row 1 begins at y = 43; 3 below that lies its upper arrow and 16 below its
    // lower one.
    const float upY = 21.0f + 22.0f + 3.0f;
    const float downY = 21.0f + 22.0f + 16.0f;
    for (int i = 0; i < 3; ++i)
        ClickNative(51.0f, upY);
    EXPECT_EQ(rollout.WorkingStats().Intelligence, 44);
    EXPECT_EQ(rollout.BonusPool(), 3);
    EXPECT_EQ(rollout.StatLabel(1).TextColor(), green);
    // One click more than the three raises. The fourth finds the value back at its rolled 41 and
    // is refused, which is why the pool stops at 6 and the events at three up and three down.
    for (int i = 0; i < 4; ++i)
        ClickNative(51.0f, downY);
    EXPECT_EQ(rollout.WorkingStats().Intelligence, 41) << "never below the rolled value";
    EXPECT_EQ(rollout.BonusPool(), 6);
    EXPECT_EQ(rollout.StatLabel(1).TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_EQ(changes, 6);
}

// ---------------------------------------------------------------- bonus stats window

TEST_F(BonusPointsTest, TheSecondaryValuesFollowTheWorkingAttributesWithTheirSigns)
{
    auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
    window->SetKMClass(TestClass());
    // Unscripted, since each case below replaces the rolled values with its own.
    window->Reroll();
    const struct
    {
        int32_t strength, intelligence, willpower, agility, endurance;
        const char* labels[7];
    } cases[] = {
        {50, 50, 50, 50, 50, {"0", "75", "100", "5", "0", "0", "0"}},
        {76, 41, 99, 73, 66, {"+5", "114", "82", "9", "+2", "+1", "+1"}},
        // Negative quotients round down: (41 - 50) / 5 is -1.8, so -2.
        {41, 10, 9, 12, 38, {"-2", "61", "20", "0", "-4", "-2", "-2"}},
        {0, 0, 0, 0, 0, {"-10", "0", "0", "0", "-5", "-5", "-5"}},
    };
    for (const auto& c : cases)
    {
        const KorvanmereStats stats =
            StatsOf({c.strength, c.intelligence, c.willpower, c.agility, c.endurance, 50, 50, 50});
        // The values go straight into the rollout. Saving and loading the same roll then takes
        // them through the window, which works out its labels anew.
        window->StatsRollout()->SetStats(stats, stats, 0);
        window->SaveRoll();
        window->LoadRoll(); // Loading refreshes the secondary values.
        for (int32_t i = 0; i < 7; ++i)
            EXPECT_EQ(window->SecondaryLabel(i)->Text(), c.labels[i]) << "strength " << c.strength << " label " << i;
    }
}

TEST_F(BonusPointsTest, SaveRerollLoadBringsTheSavedRollBackWhole)
{
    auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
    window->SetKMClass(TestClass());
    // Each attribute gains 1, so Strength is 41, and the pool is 9.
    Script({1, 1, 1, 1, 1, 1, 1, 1, 9});
    window->Reroll();
    window->LoadRoll();
    EXPECT_EQ(window->WorkingStats().Strength, 41) << "load before any save does nothing";
    // Spends a point before saving, so that the starting value 41, the working value 42 and the
    // pool 8 all differ from a fresh roll. Loading has to restore each of the three; a load that
    // copied the start into the working set would show 41.
    window->StatsRollout()->RaiseSelected();
    window->SaveRoll();
    Script({5, 5, 5, 5, 5, 5, 5, 5, 6});
    window->Reroll();
    ASSERT_EQ(window->StartingStats().Strength, 45);
    window->LoadRoll();
    EXPECT_EQ(window->StartingStats().Strength, 41);
    EXPECT_EQ(window->WorkingStats().Strength, 42);
    EXPECT_EQ(window->StatsRollout()->BonusPool(), 8);
    // The label belongs to the loaded roll again: (42 - 50) / 5 is -1.6, rounded down to -2.
    EXPECT_EQ(window->SecondaryLabel(0)->Text(), "-2");
}

TEST_F(BonusPointsTest, OKRefusesWithPointsLeftAndClosesWithNone)
{
    auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
    int closes = 0;
    window->OnClose().Add([&] { ++closes; }).Release();
    window->SetKMClass(TestClass());
    // Leaves 6 points unspent, so the first OK has to be refused.
    Script({0, 0, 0, 0, 0, 0, 0, 0, 6});
    window->Reroll();
    Push(window);
    ClickNative(280.0f, 180.0f);
    ASSERT_NE(TopBox(), nullptr) << "record 14 over the window";
    EXPECT_EQ(closes, 0);
    // A click away from OK dismisses the message, and the window below is on top again with its
    // roll unchanged.
    ClickNative(10.0f, 10.0f);
    EXPECT_EQ(Top(), window.get());
    // Empties the pool directly instead of spending the points with the spinner, as the check
    // looks at the pool alone.
    window->StatsRollout()->SetBonusPool(0);
    ClickNative(280.0f, 180.0f);
    // The close is counted after a frame has run.
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(window->Cancelled());
}

// ---------------------------------------------------------------- skills

class SkillsTest : public BonusPointsTest
{
protected:
    // A roll of the test class: primaries 28 + 0..2, majors 18 + 3, minors 13 + 1.
    void Roll(SkillsRollout& rollout)
    {
        // Twelve numbers, one for each class skill in the order primary, major, minor. Setting the
        // class skills makes the roll, so the script has to be ready before that call.
        Script({0, 1, 2, 3, 3, 3, 1, 1, 1, 1, 1, 1});
        rollout.SetClassSkills(TestClass());
    }
};

TEST_F(SkillsTest, ARollFillsEachGroupFromItsFloorAndEveryPoolWithSix)
{
    SkillsRollout rollout;
    Roll(rollout);
    const int32_t expected[12] = {28, 29, 30, 21, 21, 21, 14, 14, 14, 14, 14, 14};
    // Runs on across the three groups, while `r` starts again in each. It ties a row to its skill
    // number and to its expected value.
    int32_t row = 0;
    for (const Group group : {Group::Primary, Group::Major, Group::Minor})
        for (int32_t r = 0; r < SkillsRollout::RowCount(group); ++r, ++row)
        {
            const KMCareer::Skills skill = rollout.Skill(group, r);
            EXPECT_EQ(static_cast<int32_t>(skill), 18 + row);
            EXPECT_EQ(rollout.StartingSkills().GetPermanentSkillValue(skill), expected[row]) << row;
            EXPECT_EQ(rollout.WorkingSkills().GetPermanentSkillValue(skill), expected[row]) << row;
            EXPECT_EQ(rollout.ValueLabel(group, r).Text(), std::to_string(expected[row])) << row;
            EXPECT_FALSE(rollout.NameLabel(group, r).Text().empty()) << row;
        }
    // These skills lie outside the class and the script has no numbers for them, so their values
    // are checked as a range from 3 to 6.
    for (int32_t i = 0; i < 18; ++i)
    {
        const int16_t other = rollout.StartingSkills().GetPermanentSkillValue(i);
        EXPECT_TRUE(other >= 3 && other <= 6) << "skill " << i << " is " << other;
    }
    EXPECT_EQ(rollout.PrimarySkillBonusPoints(), 6);
    EXPECT_EQ(rollout.MajorSkillBonusPoints(), 6);
    EXPECT_EQ(rollout.MinorSkillBonusPoints(), 6);
}

TEST_F(SkillsTest, RowsAndSpinnersSitWhereEachGroupPlacesThem)
{
    SkillsRollout rollout;
    // Rows within a group are 10 apart, as the two primary cases show with 32 and 52. The spinner
    // sits one higher than the label of its row.
    const struct
    {
        Group group;
        int32_t row;
        Vector2 label, spinner;
    } cases[] = {
        {Group::Primary, 0, Vector2(68, 32), Vector2(203, 31)},
        {Group::Primary, 2, Vector2(68, 52), Vector2(203, 51)},
        {Group::Major, 1, Vector2(68, 91), Vector2(203, 90)},
        {Group::Minor, 5, Vector2(68, 180), Vector2(203, 179)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(rollout.NameLabel(c.group, c.row).Position(), c.label);
        EXPECT_EQ(rollout.ValueLabel(c.group, c.row).Position(), Vector2(187.0f, c.label.y));
        EXPECT_EQ(rollout.RowButton(c.group, c.row).Size(), Vector2(106, 7));
        rollout.RowButton(c.group, c.row).TriggerMouseClick();
        EXPECT_EQ(rollout.SelectedRow(c.group), c.row);
        EXPECT_EQ(rollout.Spinner(c.group).Position(), c.spinner);
    }
    // Row 3 does not exist among the primaries, and the request is ignored. Row 2 is still
    // selected from the second case above, since the major and minor selections made later are
    // kept separately.
    rollout.SelectRow(Group::Primary, 3);
    EXPECT_EQ(rollout.SelectedRow(Group::Primary), 2) << "no fourth primary row";
}

TEST_F(SkillsTest, EachPoolRaisesOnlyItsGroupAndNeverBelowTheRoll)
{
    SkillsRollout rollout;
    Roll(rollout);
    const KMCareer::Skills major1 = rollout.Skill(Group::Major, 1);
    const KMCareer::Skills primary0 = rollout.Skill(Group::Primary, 0);
    rollout.SelectRow(Group::Major, 1);
    // The value is at its rolled 21, so there is no point to take back. If this went through, the
    // pool would grow to 7 and the floor of the roll would be lost.
    rollout.RemovePoint(Group::Major);
    EXPECT_EQ(rollout.MajorSkillBonusPoints(), 6) << "at the rolled value the left arrow does nothing";
    // Six of the seven steps succeed, which takes the skill from 21 to 27 and empties the pool.
    // The primary pool still has 6 points, but they cannot be spent here.
    for (int i = 0; i < 7; ++i)
        rollout.AddPoint(Group::Major);
    EXPECT_EQ(rollout.WorkingSkills().GetPermanentSkillValue(major1), 27) << "six points, the seventh refused";
    EXPECT_EQ(rollout.MajorSkillBonusPoints(), 0);
    EXPECT_EQ(rollout.WorkingSkills().GetPermanentSkillValue(primary0), 28);
    EXPECT_EQ(rollout.PrimarySkillBonusPoints(), 6);
    EXPECT_EQ(rollout.ValueLabel(Group::Major, 1).TextColor(), green);
    EXPECT_EQ(rollout.ValueLabel(Group::Major, 0).TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    rollout.RemovePoint(Group::Major);
    EXPECT_EQ(rollout.MajorSkillBonusPoints(), 1);
    EXPECT_EQ(rollout.WorkingSkills().GetPermanentSkillValue(major1), 26);
}

TEST_F(SkillsTest, ABiographyBonusShowsInTheValueButNotInTheColourOrTheSets)
{
    SkillsRollout rollout;
    Roll(rollout);
    SkillsRollout::SkillBonusArray bonuses{};
    // The array is indexed by skill number. Skill 18 is the first primary, so its label reads 28 +
    // 5 = 33 while the working set stays at 28.
    bonuses[18] = 5;
    rollout.SetSkillBonuses(bonuses);
    EXPECT_EQ(rollout.ValueLabel(Group::Primary, 0).Text(), "33");
    EXPECT_EQ(rollout.ValueLabel(Group::Primary, 0).TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_EQ(rollout.WorkingSkills().GetPermanentSkillValue(18), 28);
    // A real point makes the working value 29 against a start of 28, and this difference turns the
    // label green. The bonus is added to the text alone, giving 34.
    rollout.AddPoint(Group::Primary);
    EXPECT_EQ(rollout.ValueLabel(Group::Primary, 0).Text(), "34");
    EXPECT_EQ(rollout.ValueLabel(Group::Primary, 0).TextColor(), green);
}

TEST_F(SkillsTest, ARestoreKeepsValuesAndPoolsWhereARerollStartsAgain)
{
    auto window = std::make_shared<CreateCharAddBonusSkills>(&ui->UserInterfaceManager());
    CharacterDocument document;
    document.career = TestClass();
    // Both lines concern skill 19 and add up to 3. It is the second primary, so its label reads 31
    // after a roll of 28.
    document.biographyEffects = {"19 4", "19 -1"};
    Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    window->SetCharacterDocument(document, false);
    // Row 0 is selected after the roll, so the point goes to skill 18 and takes it to 29.
    window->SkillsRollout()->AddPoint(Group::Primary);
    EXPECT_EQ(window->SkillsRollout()->ValueLabel(Group::Primary, 1).Text(), "31") << "28 and the biography's 3";

    // The restore reads both sets from the document, so they are copied back from the window
    // first.
    document.startingSkills.Copy(window->StartingSkills());
    document.workingSkills.Copy(window->WorkingSkills());
    window->SetCharacterDocument(document, true);
    EXPECT_EQ(window->WorkingSkills().GetPermanentSkillValue(18), 29);
    EXPECT_EQ(window->StartingSkills().GetPermanentSkillValue(18), 28);
    EXPECT_EQ(window->SkillsRollout()->PrimarySkillBonusPoints(), 5) << "a restore keeps the pools";

    // A roll of 3 on the floor of 28 gives 31, and the point spent earlier is gone from the value
    // and back in the pool.
    Script({3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    window->SetCharacterDocument(document, false);
    EXPECT_EQ(window->WorkingSkills().GetPermanentSkillValue(18), 31);
    EXPECT_EQ(window->SkillsRollout()->PrimarySkillBonusPoints(), 6);
}

TEST_F(SkillsTest, OKClosesOnlyWithAllThreePoolsSpent)
{
    const struct
    {
        int32_t primary, major, minor;
        bool closes;
    } cases[] = {{0, 0, 1, false}, {1, 0, 0, false}, {0, 6, 0, false}, {0, 0, 0, true}};
    // Each case has a window of its own with points left in at most one group, so that every pool
    // is shown to block OK by itself.
    for (const auto& c : cases)
    {
        auto window = std::make_shared<CreateCharAddBonusSkills>(&ui->UserInterfaceManager());
        int closes = 0;
        window->OnClose().Add([&] { ++closes; }).Release();
        CharacterDocument document;
        document.career = TestClass();
        window->SetCharacterDocument(document, false);
        // Has to follow the document, because loading it makes the roll, which puts 6 points in
        // every pool.
        window->SetBonusSkillPoints(c.primary, c.major, c.minor);
        Push(window);
        ClickNative(280.0f, 180.0f);
        Frame();
        EXPECT_EQ(closes, c.closes ? 1 : 0) << c.primary << c.major << c.minor;
        EXPECT_EQ(TopBox() != nullptr, !c.closes) << c.primary << c.major << c.minor;
        // A refused OK leaves both the message and the window open. All are popped, with a frame
        // after each, so that the next case's click reaches its own window.
        while (Top())
        {
            ui->UserInterfaceManager().PopWindow();
            Frame();
        }
    }
}

} // namespace
} // namespace km
