// The custom class designer: the difficulty and its dagger, hit points,
// skills that no two buttons share, and the exit checks in their order.
#include "DesignerFixture.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreateCharReputationWindow.h"
#include "windows/character/creation/StatsRollout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace km {
namespace {

// Drives a live class designer through its calls and through clicks at native coordinates, then
// reads back its labels, panels and the class it builds. Hit points and the advantage adjustment
// add up to one difficulty, which moves the dagger and sets the advancement multiplier. The exit
// tests that difficulty along with the name, skills, bonus pool and reputations. The reputation
// window writes into the designer, so its results are read there. Windows come and go between
// frames, so tests that open or close one by a call run Frame() before looking at the top.
class CustomClassTest : public fixtures::DesignerFixture
{
};

// The baseline the other tests count from: 8 hit points add nothing to the difficulty, so it is 0
// and the dagger rests at y 115.
TEST_F(CustomClassTest, AFreshDesignerStartsAtEightHitPointsAndTheMiddleOfTheScale)
{
    ASSERT_TRUE(designer->IsSetup());
    EXPECT_EQ(designer->CreatedClass().HitPointsPerLevel, 8);
    EXPECT_EQ(designer->HpLabel()->Text(), "8");
    EXPECT_EQ(designer->DaggerPanel()->Position(), Vector2(220, 115));
    EXPECT_EQ(designer->DaggerPanel()->Size(), Vector2(24, 9));
    // The multiplier fits a straight line from 0.3 at difficulty -12 to 3.0 at 40, so at 0 it is
    // 0.3 + 2.7 * 12 / 52 = 0.923077. That number is rounded, hence the tolerance.
    EXPECT_NEAR(designer->CreatedClass().AdvancementMultiplier, 0.923077f, 1e-6f);
    EXPECT_EQ(designer->CreatedClass().SpellPointMultiplierValue, 0.5f);
    EXPECT_EQ(designer->Stats()->BonusPool(), 0);
    EXPECT_EQ(designer->Stats()->WorkingStats().Luck, 50);
    EXPECT_TRUE(designer->Stats()->FreeEdit());
    // 35 is the count with no skill on a button; the list shrinks by one for a picked skill.
    EXPECT_EQ(designer->SkillsList().size(), 35u);
    EXPECT_TRUE(std::is_sorted(designer->SkillsList().begin(), designer->SkillsList().end()));
}

TEST_F(CustomClassTest, TheDaggerAndTheMultiplierFollowTheDifficulty)
{
    const struct
    {
        // The scale has two slopes, both leaving 115 at difficulty 0. Upwards the values fit 37
        // pixels per 40 points with the fraction dropped: 10 gives 115 - 9.25, so 105. Downwards
        // they fit 41 pixels per 12 points: -1 gives 115 + 3.4, so 118. The last two cases lie far
        // off the scale and show the dagger held at 46 and 186.
        int32_t d, y;
    } cases[] = {{40, 78}, {10, 105}, {0, 115}, {-1, 118}, {-12, 156}, {41, 77}, {-13, 159}, {200, 46}, {-100, 186}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CreateCharCustomClass::DaggerY(c.d), c.y) << "d " << c.d;
        // Hit points are still 8 here, so the adjustment alone is the whole difficulty.
        designer->SetAdvantageAdjust(c.d);
        EXPECT_EQ(designer->DifficultyPoints(), c.d);
        EXPECT_EQ(designer->DaggerPanel()->Position(), Vector2(220.0f, static_cast<float>(c.y))) << "d " << c.d;
    }
    EXPECT_FLOAT_EQ(CreateCharCustomClass::AdvancementMultiplier(-12), 0.3f);
    EXPECT_FLOAT_EQ(CreateCharCustomClass::AdvancementMultiplier(40), 3.0f);
    designer->SetAdvantageAdjust(40);
    EXPECT_FLOAT_EQ(designer->CreatedClass().AdvancementMultiplier, 3.0f);
}

// Below 8 a hit point costs two points of difficulty, above 8 it adds one. Both ends of the range
// ignore further steps.
TEST_F(CustomClassTest, HitPointsStopAtFourAndThirtyAndCountTwiceBelowEight)
{
    // Six steps down from 8 reach 4 after four, and the last two change nothing. The difficulty is
    // then 2 * (4 - 8) = -8.
    for (int i = 0; i < 6; ++i)
        designer->LowerHitPoints();
    EXPECT_EQ(designer->CreatedClass().HitPointsPerLevel, 4);
    EXPECT_EQ(designer->DifficultyPoints(), -8);
    EXPECT_EQ(designer->DaggerPanel()->Position(), Vector2(220, 142));
    EXPECT_EQ(designer->HpLabel()->Text(), "4");
    // From 4 it takes 26 steps to reach 30, so four are spare. The difficulty is 30 - 8 = 22.
    for (int i = 0; i < 30; ++i)
        designer->RaiseHitPoints();
    EXPECT_EQ(designer->CreatedClass().HitPointsPerLevel, 30);
    EXPECT_EQ(designer->DifficultyPoints(), 22);
    EXPECT_EQ(designer->DaggerPanel()->Position(), Vector2(220, 94));
    // The buttons themselves.
    ClickNative(255.0f, 60.0f);
    EXPECT_EQ(designer->CreatedClass().HitPointsPerLevel, 29);
    ClickNative(255.0f, 50.0f);
    EXPECT_EQ(designer->CreatedClass().HitPointsPerLevel, 30);
}

// A change of difficulty leaves a second dagger that fades out beside the lasting one. Its alpha
// is the time left out of one second, cut down to a whole 255th.
TEST_F(CustomClassTest, EachTrailFadesWithTheUnscaledTimeAndIsGoneAfterASecond)
{
    // Let the set-up's trail run out first.
    Frame(1.1f);
    // One short frame more, so the step that the trail's first fade uses below is not the long 1.1
    // seconds.
    Frame();
    ASSERT_EQ(Daggers().size(), 1u);
    designer->LowerHitPoints();
    std::vector<BaseScreenComponent*> daggers = Daggers();
    ASSERT_EQ(daggers.size(), 2u);
    // The lasting dagger comes first in the list and the trail after it.
    BaseScreenComponent* trail = daggers[1];
    // The trail stands at the new height, not the old one: 7 hit points make the difficulty -2,
    // which gives y 121.
    EXPECT_EQ(trail->Position(), Vector2(220, 121));
    // The trail has already lost one frame's step when the call returns, before another frame
    // runs.
    float t = 1.0f - Time::unscaledDeltaTime();
    EXPECT_FLOAT_EQ(trail->BackgroundColor().a, std::floor(255.0f * t) / 255.0f);
    for (const float step : {0.25f, 0.4f})
    {
        Frame(step);
        t -= step;
        ASSERT_EQ(Daggers().size(), 2u);
        EXPECT_FLOAT_EQ(trail->BackgroundColor().a, std::floor(255.0f * t) / 255.0f) << "t " << t;
    }
    // The first trail has under 0.35 seconds left here and the new one nearly a full second, so
    // the half second below ends just the first. The 0.6 after it ends the other.
    designer->LowerHitPoints();
    EXPECT_EQ(Daggers().size(), 3u) << "a second update leaves a second trail";
    Frame(0.5f);
    EXPECT_EQ(Daggers().size(), 2u) << "the first trail has run out";
    Frame(0.6f);
    EXPECT_EQ(Daggers().size(), 1u);
}

TEST_F(CustomClassTest, NoSkillSitsOnTwoButtonsAndAChangeFreesTheOldOne)
{
    designer->OpenSkillPicker(0);
    Frame();
    ASSERT_EQ(Top(), designer->SkillPicker());
    // Both names are copied, since picking a skill takes it out of the list and shifts the
    // indexes.
    const std::string first = designer->SkillsList()[0];
    const std::string second = designer->SkillsList()[1];
    designer->SkillPicker()->ListBox().SelectIndex(0);
    designer->PickSkill(first);
    EXPECT_EQ(designer->SkillLabel(0)->Text(), first);
    EXPECT_EQ(std::count(designer->SkillsList().begin(), designer->SkillsList().end(), first), 0);
    EXPECT_EQ(designer->SkillsList().size(), 34u);

    // The name now sits on button 0 and is gone from the list, so button 1 must stay blank.
    designer->OpenSkillPicker(1);
    designer->PickSkill(first);
    EXPECT_TRUE(designer->SkillLabel(1)->Text().empty()) << "a taken name cannot be picked again";

    // Changing button 0 takes the new name out and puts the old one back in its sorted place, so
    // the count stays at 34.
    designer->OpenSkillPicker(0);
    designer->PickSkill(second);
    EXPECT_EQ(designer->SkillLabel(0)->Text(), second);
    EXPECT_EQ(std::count(designer->SkillsList().begin(), designer->SkillsList().end(), first), 1);
    EXPECT_TRUE(std::is_sorted(designer->SkillsList().begin(), designer->SkillsList().end()));
    EXPECT_EQ(designer->SkillsList().size(), 34u);
}

TEST_F(CustomClassTest, TheExitRefusesInOrderAndClosesWhenAllPass)
{
    // Tries to leave, expects the box with this record's text, then closes it so that the designer
    // is on top for the next try.
    const auto exitShows = [&](int32_t record, const char* what) {
        designer->TryExit();
        Frame();
        std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_NE(box, nullptr) << what;
        EXPECT_EQ(box->Label()->TextLabels().front()->Text(), "Record " + std::to_string(record)) << what;
        box->CloseWindow();
        Frame();
    };
    // Name and skills are both missing here, so this step shows that the name is tested first.
    // From the next step on, one fault is set at a time.
    exitShows(301, "no name");
    designer->NameTextBox()->SetText(" ");
    exitShows(300, "no skills; a name of spaces passes");
    FillSkills();
    // Raising an attribute with nothing in the pool takes it to -1. A pool below zero is refused,
    // and lowering the same attribute brings it back to 0.
    designer->Stats()->RaiseSelected();
    exitShows(302, "pool -1");
    designer->Stats()->LowerSelected();
    // 41 and -13 lie one step outside the accepted range; 40, set afterwards, passes.
    designer->SetAdvantageAdjust(41);
    exitShows(306, "difficulty 41");
    designer->SetAdvantageAdjust(-13);
    exitShows(306, "difficulty -13");
    designer->SetAdvantageAdjust(40);
    // The five reputations must add up to zero: 5 for the merchants alone is refused, and -5 for
    // the underworld settles it.
    designer->SetMerchantsRep(5);
    exitShows(303, "reputations off balance");
    designer->SetUnderworldRep(-5);
    designer->TryExit();
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_NE(Top(), designer.get());
    EXPECT_FALSE(designer->Cancelled());
    // Each button wrote its own class field.
    const KMCareer& career = designer->CreatedClass();
    // In button order: 0 to 2 are primary, 3 to 5 major, 6 to 11 minor. Two fields swapped in the
    // designer would show up as a wrong name on a button.
    const KMCareer::Skills fields[] = {career.PrimarySkill1, career.PrimarySkill2, career.PrimarySkill3,
                                       career.MajorSkill1,   career.MajorSkill2,   career.MajorSkill3,
                                       career.MinorSkill1,   career.MinorSkill2,   career.MinorSkill3,
                                       career.MinorSkill4,   career.MinorSkill5,   career.MinorSkill6};
    ITextProvider& provider = *KorvanmereCore::Instance()->TextProvider();
    for (int32_t i = 0; i < CreateCharCustomClass::skillButtonCount; ++i)
        EXPECT_EQ(provider.GetSkillName(fields[i]), designer->SkillLabel(i)->Text()) << "button " << i;
}

TEST_F(CustomClassTest, TheHelpListsItsTopicsInOrderAndOpensEachRecord)
{
    ClickNative(280.0f, 85.0f);
    ASSERT_NE(designer->HelpPicker(), nullptr);
    EXPECT_EQ(Top(), static_cast<IUserInterfaceWindow*>(designer->HelpPicker()));
    const ListBox& list = designer->HelpPicker()->ListBox();
    const char* texts[] = {"Attributes", "Class Name", "General", "Reputations", "Skill Advancement", "Skills",
                           "Special Advantages", "Special Disadvantages"};
    // Paired by index with the texts above. The topics are listed by name while their records
    // follow another order, so a record cannot be worked out from a row's place.
    const int32_t records[] = {2402, 2401, 2400, 2406, 2407, 2403, 2404, 2405};
    ASSERT_EQ(list.Count(), 8);
    for (int32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(list.GetItem(i).textLabel->Text(), texts[i]);
        designer->ShowHelp(texts[i]);
        Frame();
        ASSERT_NE(TopBox(), nullptr) << texts[i];
        EXPECT_EQ(TopBox()->Label()->TextLabels().front()->Text(), "Record " + std::to_string(records[i])) << texts[i];
        TopBox()->CloseWindow();
        Frame();
    }
}

TEST_F(CustomClassTest, ThePushedDesignerComposesTextAndItsPopRestoresTheModeFound)
{
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::On);
    designer->CloseWindow();
    Frame();
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Auto);

    // The first pass ended on Auto, which could also be a fixed default. Starting from Off shows
    // that the pop brings back the mode the window found.
    Input::SetImeCompositionMode(IMECompositionMode::Off);
    auto second = std::make_shared<CreateCharCustomClass>(&ui->UserInterfaceManager());
    Push(second);
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::On);
    // If coming back from the picker made the designer take On as the mode it found, the last
    // check would see On instead of Off.
    second->OpenHelpPicker();
    Frame();
    second->HelpPicker()->CancelWindow();
    Frame();
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::On) << "a sub-window's visit changes nothing";
    second->CancelWindow();
    Frame();
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Off);
}

TEST_F(CustomClassTest, EveryDesignerButtonClicks)
{
    AudioEventLog::Clear();
    const Vector2 points[] = {{100, 34}, {100, 182}, {255, 50}, {255, 60}, {280, 160}, {280, 85}};
    for (const Vector2 point : points)
    {
        ClickNative(point.x, point.y);
        // Back to the designer for the next click.
        while (Top() != designer.get())
        {
            // A window that is no popup stops the test here, as it could not be cancelled and the
            // loop would never end.
            auto* popup = dynamic_cast<KorvanmerePopupWindow*>(Top());
            ASSERT_NE(popup, nullptr);
            popup->CancelWindow();
            Frame();
        }
    }
    const auto shots = AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot);
    // One sound per point: a silent button or one that sounds twice breaks the count, and so would
    // a sound from cancelling a popup.
    ASSERT_EQ(shots.size(), std::size(points));
    for (const auto& shot : shots)
        EXPECT_EQ(shot.name, "click");
}

TEST_F(CustomClassTest, AMissingPictureStopsSetUp)
{
    std::filesystem::remove(Classic() / "CUST08I0.IMG");
    // A new designer is needed, because the fixture's own was set up while the picture was still
    // there.
    auto broken = std::make_shared<CreateCharCustomClass>(&ui->UserInterfaceManager());
    Push(broken);
    EXPECT_FALSE(broken->IsSetup());
}

// ---------------------------------------------------------------- reputations

class ReputationTest : public CustomClassTest
{
protected:
    CreateCharReputationWindow& Open()
    {
        designer->OpenReputations();
        Frame();
        Frame();
        return *designer->ReputationWindow();
    }
    // Groups run 0 to 4 in the order of the window's columns, merchants first and underworld last.
    int32_t Stored(int32_t group) const
    {
        const int16_t values[] = {designer->MerchantsRep(), designer->PeasantsRep(), designer->ScholarsRep(),
                                  designer->NobilityRep(), designer->UnderworldRep()};
        return values[group];
    }
};

TEST_F(ReputationTest, EveryClickHeightGivesItsValueAndBar)
{
    CreateCharReputationWindow& window = Open();
    ASSERT_TRUE(window.IsSetup());
    EXPECT_EQ(window.RepPanel()->Size(), Vector2(170, 186));
    for (int32_t y = 24; y <= 128; ++y)
    {
        // |76 - y| in multiples of 5: a remainder of 4 rounds up, others down; at most 50.
        const int32_t d = std::abs(76 - y);
        const int32_t h = std::min(d % 5 == 4 ? d + 1 : d - d % 5, 50);
        // Five pixels make one point, up to 10 either way. At y 72 the distance 4 rounds to 5 and
        // gives 1; at y 73 the distance 3 falls to 0; at y 91 the distance 15 gives -3.
        const int32_t expected = y < 76 ? h / 5 : -(h / 5);
        window.ClickAt(Vector2(40.0f, static_cast<float>(y)));
        ASSERT_EQ(Stored(1), expected) << "y " << y;
        EXPECT_EQ(window.PointsLabel(1)->Text(), std::to_string(expected)) << "y " << y;
        // The green bar grows upwards, so its top moves with the value, while the red one hangs
        // from a fixed top at 77. The middle line, y 76, is left out of the bar checks.
        if (y < 76)
        {
            EXPECT_TRUE(window.GreenBar(1)->Enabled() && !window.RedBar(1)->Enabled()) << "y " << y;
            EXPECT_EQ(window.GreenBar(1)->Position(), Vector2(36.0f, 76.0f - h)) << "y " << y;
            EXPECT_EQ(window.GreenBar(1)->Size(), Vector2(5.0f, static_cast<float>(h))) << "y " << y;
        }
        else if (y > 76)
        {
            EXPECT_TRUE(window.RedBar(1)->Enabled() && !window.GreenBar(1)->Enabled()) << "y " << y;
            EXPECT_EQ(window.RedBar(1)->Position(), Vector2(36.0f, 77.0f)) << "y " << y;
            EXPECT_EQ(window.RedBar(1)->Size(), Vector2(5.0f, static_cast<float>(h))) << "y " << y;
        }
    }
    // The sweep ended at y 128, so this is -10.
    const int32_t before = Stored(1);
    for (const float y : {23.0f, 129.0f})
    {
        window.ClickAt(Vector2(40.0f, y));
        EXPECT_EQ(Stored(1), before) << "outside the band, y " << y;
    }
}

TEST_F(ReputationTest, TheColumnsPickTheGroupAndTheBalanceGuardsTheExit)
{
    CreateCharReputationWindow& window = Open();
    const struct
    {
        float x;
        int32_t group;
    } columns[] = {{0, 0}, {34.9f, 0}, {35, 1}, {67, 1}, {68, 2}, {101, 3}, {133, 3}, {134, 4}, {169, 4}};
    for (const auto& c : columns)
    {
        window.ClickAt(Vector2(c.x, 61.0f)); // +3
        EXPECT_EQ(Stored(c.group), 3) << "x " << c.x;
        // Clearing the column keeps the balance at zero for the real click below.
        window.ClickAt(Vector2(c.x, 76.0f)); // back to 0
        EXPECT_EQ(Stored(c.group), 0) << "x " << c.x;
    }
    // A real click lands in the panel's own units: the panel is centred, (75, 7) on the native panel.
    ClickNative(75.0f + 10.0f, 7.0f + 61.0f);
    EXPECT_EQ(designer->MerchantsRep(), 3);
    // The points left are the negated sum of the five values, so a merchant value of 3 leaves -3.
    // The window refuses to close until this is 0.
    EXPECT_EQ(window.PointsToDistribute(), -3);
    EXPECT_EQ(window.DistributePointsLabel()->Text(), "-3");
    window.TryExit();
    Frame();
    ASSERT_NE(TopBox(), nullptr) << "record 303";
    TopBox()->CloseWindow();
    Frame();
    window.ClickAt(Vector2(140.0f, 91.0f)); // underworld -3
    EXPECT_EQ(window.PointsToDistribute(), 0);
    window.TryExit();
    Frame();
    EXPECT_EQ(Top(), designer.get());
}

TEST_F(ReputationTest, AReopenedWindowShowsTheStoredBarsAndTheirBalance)
{
    designer->SetScholarsRep(4);
    designer->SetNobilityRep(-2);
    CreateCharReputationWindow& window = Open();
    // A bar is five pixels per point: 4 makes it 20 high with its top at 76 - 20 = 56.
    EXPECT_EQ(window.GreenBar(2)->Position(), Vector2(69, 56));
    EXPECT_EQ(window.GreenBar(2)->Size(), Vector2(5, 20));
    EXPECT_FALSE(window.RedBar(2)->Enabled());
    EXPECT_EQ(window.RedBar(3)->Size(), Vector2(5, 10));
    EXPECT_FALSE(window.GreenBar(3)->Enabled());
    EXPECT_EQ(window.GreenBar(0)->Size(), Vector2(5, 0));
    // At a value of zero both bars stay enabled, the green one with no height.
    EXPECT_TRUE(window.GreenBar(0)->Enabled() && window.RedBar(0)->Enabled());
    EXPECT_EQ(window.PointsLabel(2)->Text(), "4");
    EXPECT_EQ(window.PointsToDistribute(), -2) << "the balance of the stored values";
    // Left by the back control, the unbalanced set stays, and the designer's exit refuses it.
    window.CancelWindow();
    Frame();
    Frame();
    EXPECT_EQ(Top(), designer.get());
    EXPECT_EQ(designer->ScholarsRep(), 4);
    // The designer's balance is the plain sum, 4 - 2 = 2, opposite in sign to the points the
    // window shows.
    EXPECT_EQ(designer->ReputationBalance(), 2);
}

} // namespace
} // namespace km
