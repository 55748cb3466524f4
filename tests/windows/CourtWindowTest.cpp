/*
 * Puts the player on trial in the court window with controlled chance and checks the sentence, the
 * payment, the prison time and the marks left on the region. Two sources of chance are kept apart:
 * KMRandom, given a fixed seed, splits the penalty into gold and days, while Dice100 settles
 * punishments and pleas with rolls chosen by the test. A test sets crime, reputation and gold,
 * prepares the chance, pushes the court, answers the box on top and runs frames. That order
 * matters, as the sentence is already drawn when the push returns.
 */
#include "CreationFixture.h"

#include "player/transitions/EnterExitServices.h"
#include "text/TextServices.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "windows/services/rest/KorvanmereCourtWindow.h"
#include "windows/services/rest/RestRegistration.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace km {
namespace {

// The court and prison pictures and the trial's records of our own, the
// court registered as the game registers it, percentile dice a test
// scripts, and a player charged with a crime in region 3.
class CourtWindowTest : public fixtures::CreationFixture
{
protected:
    CourtWindowTest()
    {
        WritePicture("CORT01I0.IMG", 320, 200, 90);
        WritePicture("PRIS00I0.IMG", 320, 200, 91);
        fixtures::TextRscWriter text;
        const std::pair<uint16_t, const char*> records[] = {
            {550, "The guild speaks for you."}, {551, "The brotherhood speaks for you."},
            {8050, "You stand charged."},        {8055, "Guilty as charged."},
            {8060, "To the gallows."},           {8062, "You are free to go."},
            {8063, "Begone from this land."},    {8064, "How will you convince us?"}};
        for (const auto& [id, record] : records)
            text.TextRecord(id, record);
        WriteText(text);
        RestRegistration::RegisterWithGame();
        KMRandom::Reset();
        // Rolls come from the front of the queue, and an empty queue gives the lowest value of the
        // range asked for. A test that scripts nothing thus still gets the same result on each
        // run.
        Dice100::SetSource([this](int32_t min, int32_t) {
            if (dice.empty())
                return min;
            const int32_t value = dice.front();
            dice.pop_front();
            return value;
        });
        player->SetGoldPieces(1000);
        player->SetCrimeCommittedQuietly(Crimes::Vagrancy);
        // The game stands still under the court: only the trial moves the clock.
        core->WorldTime().TimeScale = 0.0f;
    }
    ~CourtWindowTest() override
    {
        // The dice source holds a pointer to this fixture, so it must be removed here, before the
        // queue it reads is destroyed.
        Dice100::SetSource(nullptr);
        KMRandom::Reset();
        EnterExitServices::OnEndPrisonTime().Clear();
    }

    // The frame after the push brings up the charge, so on return a message box lies on top of the
    // court. Leaving early therefore takes two pops, the box first and then the court.
    std::shared_ptr<KorvanmereCourtWindow> Push()
    {
        auto court = std::make_shared<KorvanmereCourtWindow>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(court);
        Frame();
        return court;
    }
    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    void Answer(MessageBoxButtons button)
    {
        // The local pointer keeps the box alive while its event runs, even if the handler takes it
        // off the stack.
        const auto box = TopBox();
        ASSERT_NE(box, nullptr);
        box->OnButtonClick().Raise(box.get(), button);
    }
    uint64_t Seconds() const { return core->WorldTime().Now().ToSeconds(); }
    void SetRep(int16_t rep) { player->RegionData()[3].LegalRep = rep; }

    // Rolls still to come, used from front to back.
    std::deque<int32_t> dice;
};

TEST_F(CourtWindowTest, ThePenaltyGrowsWithTheReputationEitherWayWithinTheCrimesBounds)
{
    struct Case
    {
        Crimes crime;
        int32_t rep;
        int32_t amount;
    };
    // The sign of the reputation doesn't matter: Vagrancy costs 130 at both 10 and -10. The growth
    // has a ceiling: Murder gains 1500 for 150 points but no more than 2000 for 400.
    const Case cases[] = {
        {Crimes::Murder, 0, 10000},          {Crimes::Murder, -150, 11500}, {Crimes::Murder, 400, 12000},
        {Crimes::Vagrancy, 0, 100},          {Crimes::Vagrancy, 10, 130},   {Crimes::Vagrancy, -10, 130},
        {Crimes::Vagrancy, -300, 700},       {Crimes::Theft, -90, 200},     {Crimes::LoanDefault, 50, 100},
        {Crimes::Trespassing, 0, 200},       {Crimes::Tax_Evasion, -100, 700}, {Crimes::None, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KorvanmereCourtWindow::PenaltyAmount(c.crime, c.rep), c.amount)
            << static_cast<int>(c.crime) << " at " << c.rep;
}

TEST_F(CourtWindowTest, ThePunishmentIsExecutionOnTheFirstRollBanishmentOnTheSecond)
{
    struct Case
    {
        int32_t rep;
        std::deque<int32_t> rolls;
        int32_t punishment;
    };
    // rep -40: the first chance is 20, the second 40; rep -200: both 75.
    const Case cases[] = {
        {0, {0, 0}, KorvanmereCourtWindow::Regular},       {-40, {19}, KorvanmereCourtWindow::Execution},
        {-40, {20, 39}, KorvanmereCourtWindow::Banishment}, {-40, {20, 40}, KorvanmereCourtWindow::Regular},
        {-200, {74}, KorvanmereCourtWindow::Execution},     {-200, {75, 75}, KorvanmereCourtWindow::Regular},
    };
    for (const Case& c : cases)
    {
        // Assigning replaces whatever the previous case left unused. A roll must be below the
        // chance to count: at -40 a 19 is under 20 and means execution, while 20 fails and the
        // second roll is held against 40.
        dice = c.rolls;
        EXPECT_EQ(KorvanmereCourtWindow::DrawPunishment(c.rep), c.punishment) << c.rep;
    }
}

TEST_F(CourtWindowTest, EachDrawAddsFortyGoldOrThreeDaysAndGoldShortfallBecomesDays)
{
    struct Case
    {
        Crimes crime;
        int32_t draws;
    };
    // The number of draws is the penalty divided by 40, rounded down: 100 gives 2 for Vagrancy and
    // 10000 gives 250 for Murder.
    for (const Case& c : {Case{Crimes::Vagrancy, 2}, Case{Crimes::Murder, 250}})
    {
        player->SetCrimeCommittedQuietly(c.crime);
        // Enough gold for any fine drawn here, so that no shortfall turns into days and the plain
        // draws can be counted.
        player->SetGoldPieces(1'000'000);
        KMRandom::SetSeed(4);
        auto rich = Push();
        EXPECT_EQ(rich->Fine() / 40 + rich->DaysInPrison() / 3, c.draws);
        EXPECT_EQ(rich->Fine() % 40, 0);
        EXPECT_EQ(rich->DaysInPrison() % 3, 0);
        EXPECT_EQ(BoxText(), "You stand charged.");
        const int32_t fine = rich->Fine();
        const int32_t days = rich->DaysInPrison();
        ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
        Frame();

        // The same draws for a player with 100 gold: the rest of the fine is served.
        player->SetGoldPieces(100);
        KMRandom::SetSeed(4);
        auto poor = Push();
        EXPECT_EQ(poor->Fine(), std::min(fine, 100));
        // The same seed repeats the same draws, so the two trials differ in gold alone. Were the
        // fine 500, the player would pay 100 and serve the other 400 as 10 more days.
        EXPECT_EQ(poor->DaysInPrison(), days + std::max(fine - 100, 0) / 40);
        ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(CourtWindowTest, PleadingGuiltyHalvesTheSentenceThenThePrisonDaysRunOut)
{
    // Seed 4 draws odd then even: 40 gold and 3 days; guilty: 20 gold and 1 day.
    KMRandom::SetSeed(4);
    int endOfPrison = 0;
    Connection listening = KorvanmereCourtWindow::OnEndPrisonTime().Add([&] { ++endOfPrison; });
    auto court = Push();
    ASSERT_EQ(court->Fine(), 40);
    ASSERT_EQ(court->DaysInPrison(), 3);
    const uint64_t before = Seconds();
    Answer(MessageBoxButtons::Guilty);
    EXPECT_EQ(court->Fine(), 20);
    // Half of three days is rounded down to one. The halved fine of 20 is what leaves 980 of the
    // 1000 gold.
    EXPECT_EQ(court->DaysInPrison(), 1);
    EXPECT_EQ(player->GoldPieces(), 980);
    EXPECT_TRUE(player->InPrison);
    // The callback is tested for being set before it is called, since calling an empty
    // std::function throws.
    EXPECT_TRUE(EnterExitServices::InPrison && EnterExitServices::InPrison());
    EXPECT_EQ(court->DaysLabel()->Text(), "Days until freedom: 1");

    Frame(0.1f);
    Frame(0.25f);
    // The day has not run out after the first two frames; the next one ends it and raises the
    // event.
    EXPECT_EQ(endOfPrison, 0);
    Frame(0.1f);
    EXPECT_EQ(endOfPrison, 1);
    EXPECT_EQ(court->DaysLabel()->Text(), "Days until freedom: 0");
    Frame();
    EXPECT_EQ(player->CrimeCommitted(), Crimes::None);
    // The clock is stopped for the test, so the whole difference comes from the trial: one day of
    // 86400 seconds plus 14400, which is four hours.
    EXPECT_EQ(Seconds(), before + 86400 + 14400);
    Frame();
    EXPECT_NE(Top(), court.get());
    EXPECT_FALSE(player->InPrison);
    EXPECT_FALSE(player->Arrested());
    EXPECT_EQ(player->RegionData()[3].LegalRep, -1) << "a served sentence costs a point";
    // Closing the court must not raise the event a second time.
    EXPECT_EQ(endOfPrison, 1);
}

TEST_F(CourtWindowTest, APleaOfNotGuiltyIsDecidedByTheDice)
{
    struct Case
    {
        MessageBoxButtons plea;
        std::deque<int32_t> rolls; // the plea's roll, then 1-100 (reputation 0 rolls no punishment)
        const char* verdict;
        int32_t goldLeft;
    };
    // Seed 4: fine 40, 3 days. A failed plea with r = 0 + 10 doubles the fine.
    const Case cases[] = {
        {MessageBoxButtons::Debate, {0}, "You are free to go.", 1000},
        {MessageBoxButtons::Lie, {99, 10}, "Guilty as charged.", 920},
        {MessageBoxButtons::Lie, {99, 50}, "Guilty as charged.", 960},
        {MessageBoxButtons::Debate, {99, 90}, "Guilty as charged.", 980},
    };
    for (const Case& c : cases)
    {
        // Gold, crime, reputation and seed are set anew for each case, because the trial before it
        // has changed them.
        player->SetGoldPieces(1000);
        player->SetCrimeCommittedQuietly(Crimes::Vagrancy);
        SetRep(0); // a served sentence leaves the reputation 1 lower
        KMRandom::SetSeed(4);
        auto court = Push();
        Answer(MessageBoxButtons::NotGuilty);
        EXPECT_EQ(BoxText(), "How will you convince us?");
        // The rolls are queued just before the plea they are meant for, so that nothing earlier in
        // the trial can use them up.
        dice = c.rolls;
        Answer(c.plea);
        EXPECT_EQ(BoxText(), c.verdict);
        EXPECT_EQ(player->GetGoldAmount(), c.goldLeft) << c.verdict;
        // The number of messages left open differs by verdict, so boxes are popped until the court
        // is on top, and then the court itself.
        while (Top() != court.get() && TopBox())
            ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(CourtWindowTest, BanishmentMarksTheRegionAndExecutionEndsInDeath)
{
    // Reputation -100: the first chance is 50, the second 75; every die a
    // 60 fails the first and passes the second.
    SetRep(-100);
    Dice100::SetSource([](int32_t, int32_t) { return 60; });
    auto court = Push();
    ASSERT_EQ(court->PunishmentType(), KorvanmereCourtWindow::Banishment);
    Answer(MessageBoxButtons::Guilty);
    EXPECT_EQ(BoxText(), "Begone from this land.");
    // Banishment is recorded in bit 1 of the region's flags and execution in bit 2. Masking lets
    // both marks stand side by side.
    EXPECT_EQ(player->RegionData()[3].SeverePunishmentFlags & 1, 1);
    while (TopBox())
        ui->UserInterfaceManager().PopWindow();
    Frame();
    Frame();
    EXPECT_EQ(player->CrimeCommitted(), Crimes::None);

    player->SetCrimeCommittedQuietly(Crimes::Murder);
    // Full health first, so that the zero below can only come from the execution.
    player->SetHealth(player->MaxHealth());
    // A roll of 0 is below any chance above zero, so the first test already passes and the second
    // is not needed.
    Dice100::SetSource([](int32_t, int32_t) { return 0; });
    auto again = Push();
    ASSERT_EQ(again->PunishmentType(), KorvanmereCourtWindow::Execution);
    Answer(MessageBoxButtons::Guilty);
    EXPECT_EQ(BoxText(), "To the gallows.");
    EXPECT_EQ(player->RegionData()[3].SeverePunishmentFlags & 2, 2);
    const uint64_t before = Seconds();
    TopBox()->CloseWindow();
    Frame();
    EXPECT_EQ(player->CurrentHealth(), 0);
    // No prison time is served on this path, so the stopped clock must not have moved.
    EXPECT_EQ(Seconds(), before);
    EXPECT_EQ(player->CrimeCommitted(), Crimes::None);
}

} // namespace
} // namespace km
