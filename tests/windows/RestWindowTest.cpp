/*
 * Checks how the rest window passes time: which inputs start a rest, how fast its ticks move the
 * clock, what ends it and which message closes it. Each test pushes the window, starts a mode
 * through a button or prompt handler and then runs frames of a chosen length, since the ticks
 * depend on real time. The world clock is frozen otherwise, so a difference in Seconds comes from
 * the rest alone. When a rest ends, a message box lies over the window, and tests that go on pop
 * both.
 */
#include "CreationFixture.h"

#include "core/game/GameManager.h"
#include "fixtures/ScreenParts.h"
#include "core/settings/SettingsManager.h"
#include "magic/EntityEffectManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/WindowsServices.h"
#include "windows/services/rest/KorvanmereRestWindow.h"
#include "windows/services/rest/RestRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace km {
namespace {

// The rest pictures and closing records of our own over the creation
// windows' folder, the rest window registered as the game registers it,
// a counter of quest ticks, and a rest window pushed over the stack.
class RestWindowTest : public fixtures::CreationFixture
{
protected:
    // The texts are written before the window is registered and opened. The loiter limit of 12
    // hours is fixed here because the prompt test relies on 12 passing and 13 being refused.
    RestWindowTest()
    {
        WritePicture("REST00I0.IMG", 154, 40, 80);
        WritePicture("REST01I0.IMG", 105, 41, 81);
        WritePicture("REST02I0.IMG", 105, 41, 82);
        fixtures::TextRscWriter text;
        const std::pair<uint16_t, const char*> records[] = {
            {17, "No camping in town."},  {26, "At most 99 hours."},   {349, "You stop loitering."},
            {350, "You feel whole."},     {353, "You wake up."},       {354, "Enemies are near."},
            {355, "You cannot rest now."}};
        for (const auto& [id, record] : records)
            text.TextRecord(id, record);
        WriteText(text);
        RestRegistration::RegisterWithGame();
        // Counts the calls in place of running quests, so a test can compare them with the ticks
        // of the clock.
        WindowsServices::TickQuests = [this] { ++questTicks; };
        KorvanmereCore::Settings().SetLoiterLimitInHours(12);
        // The game stands still under the window: only the rest moves the clock.
        core->WorldTime().TimeScale = 0.0f;
    }
    // Formula overrides and sleep listeners are static and would carry over into the next test.
    // The listeners also capture local variables of a test that has ended.
    ~RestWindowTest() override
    {
        FormulaHelper::Reset();
        KorvanmereRestWindow::OnSleepTick().Clear();
    }

    // The frame after the push lets the window set itself up before a test calls its handlers.
    std::shared_ptr<KorvanmereRestWindow> Push()
    {
        auto window = std::make_shared<KorvanmereRestWindow>(&ui->UserInterfaceManager(), false);
        ui->UserInterfaceManager().PushWindow(window);
        Frame();
        return window;
    }
    // The whole date in seconds, so differences hold across the end of an hour or a day.
    uint64_t Seconds() const { return core->WorldTime().Now().ToSeconds(); }
    // Joins the lines of the top box without a separator and gives an empty text when there is
    // none, which the prompt test uses to expect no message.
    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    // Frames of `step` seconds until the rest shows its closing message (at most `limit`).
    int RunUntilEnded(KorvanmereRestWindow& rest, float step = 0.08f, int limit = 2000)
    {
        // The limit keeps a rest that does not end from hanging the test; the checks that follow
        // then fail instead. The step has to be long enough for a tick in the mode under test:
        // 0.08 does for a rest, loitering needs 0.13.
        int frames = 0;
        while (!rest.EndedRest() && frames < limit)
        {
            Frame(step);
            ++frames;
        }
        return frames;
    }
    // Health of 100, fatigue as given, magicka `magickaShort` below its maximum.
    void Wounded(int32_t health, int32_t fatigue, int32_t magickaShort)
    {
        // The maximum is set first, so the health given next is measured against 100. Magicka is
        // set relative to the player's own maximum, which is left alone.
        player->SetMaxHealth(100);
        player->SetCurrentHealth(health);
        player->SetCurrentFatigue(fatigue);
        player->SetCurrentMagicka(player->MaxMagicka() - magickaShort);
    }

    int questTicks = 0;
};

// The world stays in sight while time passes: nothing the window draws
// covers the screen beyond its panel.
TEST_F(RestWindowTest, TheWorldShowsAroundTheRestPanel)
{
    const auto rest = Push();
    ASSERT_TRUE(rest->IsSetup());
    for (const bool resting : {false, true})
    {
        SCOPED_TRACE(resting ? "while resting" : "choosing");
        if (resting)
        {
            rest->RestUntilHealedButtonOnClickHandler();
            Frame();
        }
        // Collected anew for each round, since choosing and resting show different panels.
        const fixtures::ScreenParts parts(*rest->ParentPanel(), *rest->NativePanel());
        const Panel& shown = resting ? *rest->CounterPanel() : *rest->MainPanel();
        const fixtures::ScreenParts::Part* panel = parts.Of(shown);
        ASSERT_NE(panel, nullptr);
        // Elements without a texture and with a fully transparent colour draw no background and
        // may be larger than the panel. The others have to lie inside it.
        for (const fixtures::ScreenParts::Part& part : parts.All())
            if (part.element->BackgroundTexture() || part.element->BackgroundColor().a > 0.0f)
                EXPECT_TRUE(fixtures::ScreenParts::Holds(panel->rect, part.rect))
                    << part.what << " hides the world beyond " << panel->what;
    }
}

TEST_F(RestWindowTest, TheFactoryMakesTheRestWindowWithTheUIRootsArguments)
{
    // The order is manager, then flag. The cast to the interface type is needed because std::any
    // compares the exact stored type, and a pointer to the derived class would not match.
    UIWindowArgs args{std::any(static_cast<IUserInterfaceManager*>(&ui->UserInterfaceManager())), std::any(false)};
    const auto made = UIWindowFactory::GetInstanceWithArgs(UIWindowType::Rest, args);
    ASSERT_NE(dynamic_cast<KorvanmereRestWindow*>(made.get()), nullptr);
}

TEST_F(RestWindowTest, ThePromptsStartNothingOnBadInputAndRefuseTooManyHours)
{
    struct Case
    {
        const char* input;
        bool loiter;
        RestModes mode;
        int32_t hours;
        const char* message;
    };
    // Three kinds of bad input differ: text that is no number starts nothing and says nothing, a
    // number over the limit starts nothing but explains itself, and a negative one starts a rest
    // of 0 hours. The limits themselves, 99 and 12, are still accepted.
    const Case cases[] = {
        {"99", false, RestModes::TimedRest, 99, ""},
        {"100", false, RestModes::Selection, 0, "At most 99 hours."},
        {"-4", false, RestModes::TimedRest, 0, ""},
        {"two", false, RestModes::Selection, 0, ""},
        {"", false, RestModes::Selection, 0, ""},
        {"12", true, RestModes::Loiter, 12, ""},
        {"13", true, RestModes::Selection, 0, "You cannot loiter that long.12 hours at most."},
    };
    for (const Case& c : cases)
    {
        auto rest = Push();
        if (c.loiter)
            rest->LoiterHoursPrompt_OnGotUserInput(c.input);
        else
            rest->RestHoursPrompt_OnGotUserInput(c.input);
        EXPECT_EQ(rest->currentRestMode(), c.mode) << c.input;
        EXPECT_EQ(rest->HoursRemaining(), c.hours) << c.input;
        EXPECT_EQ(player->IsLoitering, c.mode == RestModes::Loiter) << c.input;
        EXPECT_EQ(BoxText(), c.message) << c.input;
        ui->UserInterfaceManager().PopWindow();
        if (TopBox())
            ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(RestWindowTest, ZeroHoursEndsOnTheNextFrameWithTheNormalMessage)
{
    auto rest = Push();
    const uint64_t before = Seconds();
    rest->RestHoursPrompt_OnGotUserInput("0");
    // A frame of 0.2 seconds is long enough for a tick, so the unchanged clock shows that the end
    // is checked before time is passed.
    Frame(0.2f);
    EXPECT_TRUE(rest->EndedRest());
    EXPECT_EQ(BoxText(), "You wake up.");
    EXPECT_EQ(Seconds(), before);
    EXPECT_EQ(rest->currentRestMode(), RestModes::Selection);
}

TEST_F(RestWindowTest, TicksArePacedByRealTimeAndRaiseTheClockTenMinutesEach)
{
    struct Case
    {
        bool loiter;
        float slow; // a frame too short for a tick
        float fast; // a frame long enough for one
        const char* closing;
    };
    // The pairs close in on the tick length from both sides: between 0.07 and 0.08 seconds for a
    // rest, between 0.12 and 0.13 for loitering.
    const Case cases[] = {{false, 0.07f, 0.08f, "You wake up."}, {true, 0.12f, 0.13f, "You stop loitering."}};
    for (const Case& c : cases)
    {
        questTicks = 0;
        auto rest = Push();
        const uint64_t before = Seconds();
        if (c.loiter)
            rest->LoiterHoursPrompt_OnGotUserInput("2");
        else
            rest->RestHoursPrompt_OnGotUserInput("2");
        Frame(c.slow);
        EXPECT_EQ(Seconds(), before) << c.closing;
        Frame(c.fast);
        // One tick is ten minutes, 600 seconds. Two hours are 12 such ticks, hence 7200 seconds
        // and 12 quest ticks below.
        EXPECT_EQ(Seconds(), before + 600) << c.closing;
        EXPECT_EQ(rest->MinutesOfHour(), 10) << c.closing;
        RunUntilEnded(*rest, c.fast);
        EXPECT_EQ(Seconds(), before + 7200) << c.closing;
        EXPECT_EQ(questTicks, 12) << c.closing;
        EXPECT_EQ(rest->TotalHours(), 2) << c.closing;
        EXPECT_EQ(BoxText(), c.closing) << c.closing;
        // Two windows have to go: the closing message first, then the rest window under it.
        ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(RestWindowTest, TheCounterShowsHoursLeftOrHoursPassed)
{
    auto timed = Push();
    timed->RestHoursPrompt_OnGotUserInput("3");
    Frame(0.01f);
    EXPECT_FALSE(timed->MainPanel()->Enabled());
    EXPECT_TRUE(timed->CounterPanel()->Enabled());
    EXPECT_EQ(timed->CounterLabel()->Text(), "3");
    // Six ticks of ten minutes make one hour, which takes the counter from 3 to 2.
    for (int i = 0; i < 6; ++i)
        Frame(0.08f);
    Frame(0.01f); // the counter shows before the frame's tick
    EXPECT_EQ(timed->CounterLabel()->Text(), "2");
    ui->UserInterfaceManager().PopWindow();

    // Low vitals keep the rest from ending at once, so that an hour can pass.
    Wounded(10, 10, 10);
    auto full = Push();
    EXPECT_TRUE(full->MainPanel()->Enabled());
    full->RestUntilHealedButtonOnClickHandler();
    // Six frames complete the hour and the seventh displays it, because the label is written ahead
    // of the frame's tick. Here the number counts up, as a rest until healed has no set length.
    for (int i = 0; i < 7; ++i)
        Frame(0.08f);
    EXPECT_EQ(full->CounterLabel()->Text(), "1");
}

TEST_F(RestWindowTest, RestingUntilHealedRestoresVitalsByTheRecoveryFormulas)
{
    // Replaced formulas: 30 health, 40 fatigue, 20 magicka an hour.
    const auto mod = std::make_shared<const FormulaProvider>("Healing", 1);
    // Fixed rates make the hours predictable and independent of the player's skills and level.
    FormulaHelper::RegisterOverride(mod, "CalculateHealthRecoveryRate", [](PlayerEntity&) { return 30; });
    FormulaHelper::RegisterOverride(mod, "CalculateFatigueRecoveryRate", [](int32_t) { return 40; });
    FormulaHelper::RegisterOverride(mod, "CalculateSpellPointRecoveryRate", [](PlayerEntity&) { return 20; });
    struct Case
    {
        bool noRegen;
        int32_t hours;
        int32_t magickaShort;
    };
    // Health 70 of 100 is full after 1 hour, magicka 50 short after 3,
    // unless the career never regains it; fatigue is full from the start.
    const Case cases[] = {{false, 3, 0}, {true, 1, 30}};
    // Magicka 50 short needs three hours at 20 an hour, and the surplus of 10 is cut off at the
    // maximum. Without regeneration the rest ends with the health after one hour, when the
    // replaced formula has still added 20, leaving 50 - 20 = 30 short.
    for (const Case& c : cases)
    {
        Wounded(70, player->MaxFatigue(), 50);
        player->Career().NoRegenSpellPoints = c.noRegen;
        auto rest = Push();
        rest->RestUntilHealedButtonOnClickHandler();
        RunUntilEnded(*rest);
        EXPECT_EQ(rest->TotalHours(), c.hours) << c.noRegen;
        EXPECT_EQ(player->CurrentHealth(), 100) << c.noRegen;
        EXPECT_EQ(player->CurrentMagicka(), player->MaxMagicka() - c.magickaShort) << c.noRegen;
        EXPECT_EQ(BoxText(), "You feel whole.") << c.noRegen;
        ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
    // Magicka alone short of full: healed only for a career without regeneration.
    Wounded(100, player->MaxFatigue(), 10);
    // No rest is started here; the check is asked directly, and the career flag alone changes its
    // answer.
    auto rest = Push();
    player->Career().NoRegenSpellPoints = true;
    EXPECT_TRUE(rest->IsPlayerFullyHealed());
    player->Career().NoRegenSpellPoints = false;
    EXPECT_FALSE(rest->IsPlayerFullyHealed());
}

TEST_F(RestWindowTest, FullVitalsEndTheRestUntilHealedAtOnce)
{
    Wounded(100, player->MaxFatigue(), 0);
    auto rest = Push();
    const uint64_t before = Seconds();
    rest->RestUntilHealedButtonOnClickHandler();
    // Long enough for a tick, yet no time passes: full vitals are noticed before the clock moves.
    Frame(0.2f);
    EXPECT_EQ(BoxText(), "You feel whole.");
    EXPECT_EQ(Seconds(), before);
}

TEST_F(RestWindowTest, AnEncounterEndsTheRestAtTheNextTick)
{
    auto rest = Push();
    rest->RestHoursPrompt_OnGotUserInput("5");
    // One normal tick first, so the rest is under way when the encounter comes. The clock is read
    // after it.
    Frame(0.08f);
    const uint64_t before = Seconds();
    // The event only marks the rest as broken. The next tick acts on the mark and ends it without
    // adding its ten minutes.
    GameManager::OnEncounter().Raise();
    Frame(0.08f);
    EXPECT_TRUE(rest->EnemyBrokeRest());
    EXPECT_EQ(BoxText(), "Enemies are near.");
    EXPECT_EQ(Seconds(), before);
}

TEST_F(RestWindowTest, APopupOverTheRestHoldsTheTicksUntilItCloses)
{
    auto rest = Push();
    rest->RestHoursPrompt_OnGotUserInput("1");
    Frame(0.08f);
    const uint64_t before = Seconds();
    // Any window on top will do; this box stands for one that a quest opens during a rest.
    KorvanmereUI::MessageBox("A quest calls.");
    for (int i = 0; i < 5; ++i)
        Frame(0.08f);
    EXPECT_EQ(Seconds(), before);
    ui->UserInterfaceManager().PopWindow();
    Frame(0.08f);
    // Exactly one tick follows. The five covered frames are not saved up, or the clock would jump
    // further.
    EXPECT_EQ(Seconds(), before + 600);
}

TEST_F(RestWindowTest, SleepEndIsRaisedAtThePopOnlyAfterMoreThanSixHours)
{
    int sleepEnds = 0;
    Connection listening = KorvanmereRestWindow::OnSleepEnd().Add([&] { ++sleepEnds; });
    int sleepTicks = 0;
    Connection ticking = KorvanmereRestWindow::OnSleepTick().Add([&] { ++sleepTicks; });
    // Six hours are the limit and do not count, seven do.
    for (const int hours : {6, 7})
    {
        sleepEnds = 0;
        auto rest = Push();
        rest->LoiterHoursPrompt_OnGotUserInput(std::to_string(hours));
        // Loitering ticks more slowly, so the default step of 0.08 would not give a tick in each
        // frame.
        RunUntilEnded(*rest, 0.13f);
        EXPECT_EQ(rest->TotalHours(), hours);
        // The rest has ended but its window is still open, and the event waits for the window to
        // be popped.
        EXPECT_EQ(sleepEnds, 0) << hours;
        ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
        EXPECT_EQ(sleepEnds, hours > 6 ? 1 : 0) << hours;
        EXPECT_FALSE(player->IsResting());
        EXPECT_FALSE(player->IsLoitering);
        Frame();
    }
    // Loitering is no sleep: no sleep ticks.
    EXPECT_EQ(sleepTicks, 0);
    // The player counts as resting as soon as the window opens, before a mode is chosen.
    auto rest = Push();
    EXPECT_TRUE(player->IsResting());
    rest->RestHoursPrompt_OnGotUserInput("1");
    // Two frames far too short for a clock tick still give two sleep ticks, so these come once a
    // frame and not every ten minutes.
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(sleepTicks, 2);
}

TEST_F(RestWindowTest, TheStopButtonEndsTheRestWithItsMessage)
{
    auto rest = Push();
    rest->RestHoursPrompt_OnGotUserInput("8");
    // Three ticks are half an hour. No full hour has been used up, so the remaining hours still
    // read 8 after the stop.
    for (int i = 0; i < 3; ++i)
        Frame(0.08f);
    rest->StopButtonOnClickHandler();
    EXPECT_TRUE(rest->EndedRest());
    EXPECT_EQ(BoxText(), "You wake up.");
    EXPECT_EQ(rest->HoursRemaining(), 8);
}

} // namespace
} // namespace km
