/*
 * Runs the quest actions that talk to the player, from prompts and says to log steps, notes,
 * sounds and videos, against a real user interface. Some tests only turn a script line into an
 * action and read its fields. The others start a small quest, call Update to run its actions, and
 * then look at the window on top, raise its button event or read the quest's tasks. An answer
 * travels from the box's event to the task named for that button, so the box and its quest must
 * both still be in play.
 */
#include "PlainFonts.h"
#include "QuestFixture.h"

#include "engine/audio/AudioSource.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/media/FntWriter.h"
#include "engine/scene/SceneObject.h"
#include "quests/actions/JournalNote.h"
#include "quests/actions/LogMessage.h"
#include "quests/actions/PlaySound.h"
#include "quests/actions/PlayVideo.h"
#include "quests/actions/Prompt.h"
#include "quests/actions/PromptMulti.h"
#include "quests/actions/RemoveLogMessage.h"
#include "quests/actions/Say.h"
#include "rules/player/PlayerEntity.h"
#include "sound/KorvanmereAudioSource.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;
using testing::ElementsAre;

// The fixture adds an interface to QuestFixture's quest machine, so actions that open windows have
// somewhere to put them.
class MessageActionsTest : public QuestFixture
{
protected:
    MessageActionsTest()
    {
        // Boxes lay out their text in a font: a plain one of our own.
        fixtures::WritePlainFonts(Assets());
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        // The pointer is borrowed: the component belongs to the scene object it was added to.
        ui = SceneObject::Create(KorvanmereUI::objectName)->AddComponent<KorvanmereUI>();
    }
    // The interface keeps static state that would otherwise carry over into the next test.
    ~MessageActionsTest() override { KorvanmereUI::ResetStatics(); }

    // Null covers three cases: no template matches the line, CreateNew gives nothing, or the
    // action is of another class. The action has no parent quest, so it serves for reading fields
    // and not for running.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        if (!found)
            return nullptr;
        return std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr));
    }

    // Messages 1011 and 1012 exist by default, which makes 1999 the number the tests use for a
    // message the quest lacks.
    Quest& StartWith(const std::vector<std::string>& qbn,
                     const std::vector<std::string>& qrc = {"Message: 1011", "Hello.", "", "Message: 1012",
                                                            "Which way?", ""})
    {
        return machine->StartQuest(machine->ParseQuest("A", Script("A", qbn, qrc), 0, false));
    }

    // Null when the top window is of another kind as well as when there is none, so
    // EXPECT_FALSE(TopBox()) reads as "no message box on top".
    KorvanmereMessageBox* TopBox() const
    {
        return dynamic_cast<KorvanmereMessageBox*>(ui->UserInterfaceManager().TopWindow());
    }

    // The kinds come in the order the box holds its buttons. A button whose tag holds another type
    // makes any_cast throw.
    static std::vector<MessageBoxButtons> Kinds(const KorvanmereMessageBox& box)
    {
        std::vector<MessageBoxButtons> kinds;
        for (const auto& button : box.Buttons())
            kinds.push_back(std::any_cast<MessageBoxButtons>(button->Tag()));
        return kinds;
    }

    // Names are passed without underscores: "y" finds the task written _y_. The task must exist,
    // as the result is used unchecked.
    bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }

    KorvanmereUI* ui = nullptr;
};

TEST_F(MessageActionsTest, LinesBecomeTheirFields)
{
    EXPECT_EQ(Make<Say>("say 1011")->Id(), 1011);
    EXPECT_EQ(Make<Say>("say QuestorOffer")->Id(), 1000) << "by name through the static messages";

    const auto prompt = Make<Prompt>("prompt 1011 yes _tips_ no _notips_");
    EXPECT_EQ(prompt->Id(), 1011);
    EXPECT_EQ(prompt->YesTaskSymbol().Name(), "tips");
    EXPECT_EQ(prompt->NoTaskSymbol().Name(), "notips");
    EXPECT_EQ(Make<Prompt>("prompt RefuseQuest yes _a_ no _b_")->Id(), 1001);

    // The word after the colon is optional: "3:yes" and a bare "3" both give button 3. Options
    // that the line leaves out have no task symbol.
    const auto three = Make<PromptMulti>("promptmulti 1012 3:yes _inn_ 4:no _road_ 14 _note_")->Options();
    EXPECT_EQ(three.id, 1012);
    EXPECT_EQ(three.opt1button, 3);
    EXPECT_EQ(three.opt2button, 4);
    EXPECT_EQ(three.opt3button, 14);
    EXPECT_EQ(three.opt3TaskSymbol->Name(), "note");
    EXPECT_FALSE(three.opt4TaskSymbol);
    const auto four = Make<PromptMulti>("promptmulti 1012 0 _a_ 1 _b_ 2 _c_ 14 _d_")->Options();
    EXPECT_EQ(four.opt4button, 14);
    EXPECT_EQ(four.opt4TaskSymbol->Name(), "d");
    EXPECT_FALSE(Make<PromptMulti>("promptmulti 1012 3 _a_ 4 _b_")->Options().opt3TaskSymbol);

    for (const char* line : {"log 1011 step 2", "log 1011 2"})
    {
        const auto step = Make<LogMessage>(line);
        EXPECT_EQ(step->MessageID(), 1011) << line;
        EXPECT_EQ(step->StepID(), 2) << line;
    }
    EXPECT_EQ(Make<RemoveLogMessage>("remove log step 3")->StepID(), 3);
    EXPECT_EQ(Make<JournalNote>("journal note 1015")->Id(), 1015);

    // Minutes are stored as seconds, so 2 becomes 120. The short form below turns 5 into 300,
    // keeps its second number as Unknown and leaves the count at 0.
    const auto every = Make<PlaySound>("play sound bell every 2 minutes 3 times");
    EXPECT_EQ(every->Interval(), 120u);
    EXPECT_EQ(every->Count(), 3);
    const auto shortForm = Make<PlaySound>("play sound thunder 5 7");
    EXPECT_EQ(shortForm->Interval(), 300u);
    EXPECT_EQ(shortForm->Unknown(), 7);
    EXPECT_EQ(shortForm->Count(), 0);
    EXPECT_FALSE(Make<PlaySound>("play sound nosuchsound every 1 minutes 1 times"));
    // A sound name that cannot be resolved makes no action and leaves one log entry, where an
    // unmatched line would simply find no template.
    EXPECT_EQ(log.Count("PlaySound.Create() failed with exception: "), 1);

    // The number is padded to four digits, so 5 and 0012 become 0005 and 0012. Five digits are
    // refused.
    EXPECT_EQ(Make<PlayVideo>("play video 5")->VideoName(), "ANIM0005.VID");
    EXPECT_EQ(Make<PlayVideo>("play video 0012")->VideoName(), "ANIM0012.VID");
    EXPECT_FALSE(Make<PlayVideo>("play video 12345"));
    EXPECT_TRUE(log.Contains("vid name: ANIM0005.VID"));
}

TEST_F(MessageActionsTest, SayShowsTheMessageAndCutsTheUpdateShort)
{
    Quest& quest = StartWith({"say 1011", "test cmd after", "say 1999", "test cmd last"});
    // The first update stops at the box, so "after" has not run yet. The second runs it, passes
    // the missing 1999 without stopping and reaches "last" in the same call.
    quest.Update();
    ASSERT_TRUE(TopBox());
    EXPECT_TRUE(Calls().empty());
    quest.Update();
    EXPECT_THAT(Calls(), ElementsAre("after", "last")) << "a message the quest lacks shows nothing";
}

TEST_F(MessageActionsTest, PromptYesSetsTheFirstTaskAndAnyOtherButtonTheSecond)
{
    // Cancel is not among the buttons shown. Raising it directly checks that the second task is
    // tied to everything but Yes, not to No itself.
    for (const MessageBoxButtons button : {MessageBoxButtons::Yes, MessageBoxButtons::No, MessageBoxButtons::Cancel})
    {
        Quest& quest = StartWith({"prompt 1011 yes _y_ no _n_", "", "_y_ task:", "", "_n_ task:"});
        quest.Update();
        KorvanmereMessageBox* box = TopBox();
        ASSERT_TRUE(box);
        EXPECT_THAT(Kinds(*box), ElementsAre(MessageBoxButtons::Yes, MessageBoxButtons::No));
        EXPECT_TRUE(quest.Tasks()[0]->Actions()[0]->IsComplete()) << "done once shown";
        box->OnButtonClick().Raise(box, button);
        EXPECT_EQ(IsSet(quest, "y"), button == MessageBoxButtons::Yes);
        EXPECT_EQ(IsSet(quest, "n"), button != MessageBoxButtons::Yes);
        EXPECT_FALSE(TopBox()) << "the answer closes the box";
        // Each round starts quest "A" afresh, so the one just answered is cleared out first.
        machine->ClearState();
    }
}

TEST_F(MessageActionsTest, ABoxAnsweredAfterItsQuestEndedOrWasClearedSetsNothing)
{
    Quest& ended = StartWith({"prompt 1011 yes _y_ no _n_", "", "_y_ task:", "", "_n_ task:"});
    ended.Update();
    KorvanmereMessageBox* first = TopBox();
    ASSERT_TRUE(first);
    // The box is still held while its quest ends. The two updates bring the quest to completion
    // before the late answer arrives.
    ended.EndQuest();
    ended.Update();
    ended.Update();
    ASSERT_TRUE(ended.QuestComplete());
    first->OnButtonClick().Raise(first, MessageBoxButtons::Yes);
    EXPECT_FALSE(IsSet(ended, "y"));

    Quest& cleared = StartWith({"promptmulti 1012 3 _y_ 4 _n_", "", "_y_ task:", "", "_n_ task:"});
    cleared.Update();
    KorvanmereMessageBox* second = TopBox();
    ASSERT_TRUE(second);
    // The save is taken before ClearState because the quest is no longer there to ask afterwards.
    const Quest::QuestSaveData_v1 saved = cleared.GetSaveData();
    machine->ClearState();
    // The same quest, restored under its uid, is not the one the box asked for.
    auto restored = std::make_unique<Quest>(machine);
    restored->RestoreSaveData(saved);
    Quest& again = machine->StartQuest(std::move(restored));
    // The restored quest has tasks of the same names, so a box that found its quest again by uid
    // would set _y_ here.
    second->OnButtonClick().Raise(second, MessageBoxButtons::Yes);
    EXPECT_FALSE(IsSet(again, "y"));
}

TEST_F(MessageActionsTest, PromptMultiSpacesItsButtonsByTheirCount)
{
    struct Case
    {
        const char* line;
        std::vector<MessageBoxButtons> kinds;
        int32_t spacing;
    };
    using B = MessageBoxButtons;
    // Spacing shrinks by 4 for each button beyond two: 32, 28, 24. The numbers in the lines stand
    // for button kinds, so 3 and 4 give Yes and No, and 14 gives Copy.
    const Case cases[] = {
        {"promptmulti 1012 3 _a_ 4 _b_", {B::Yes, B::No}, 32},
        {"promptmulti 1012 3:yes _a_ 4:no _b_ 14 _c_", {B::Yes, B::No, B::Copy}, 28},
        {"promptmulti 1012 0 _a_ 1 _b_ 2 _c_ 14 _d_", {B::Accept, B::Reject, B::Cancel, B::Copy}, 24},
    };
    for (const Case& c : cases)
    {
        // All four tasks are declared in each round, so any symbol a case names has a task behind
        // it.
        Quest& quest = StartWith({c.line, "", "_a_ task:", "", "_b_ task:", "", "_c_ task:", "", "_d_ task:"});
        quest.Update();
        KorvanmereMessageBox* box = TopBox();
        ASSERT_TRUE(box) << c.line;
        EXPECT_EQ(Kinds(*box), c.kinds) << c.line;
        EXPECT_EQ(box->ButtonSpacing, c.spacing) << c.line;
        EXPECT_EQ(box->GetDefaultButton(), box->Buttons()[0].get()) << c.line;
        // The last button is pressed because it proves that the highest option is wired: _b_ with
        // two buttons, _c_ with three, _d_ with four.
        box->OnButtonClick().Raise(box, c.kinds.back());
        EXPECT_TRUE(IsSet(quest, c.kinds.size() == 2 ? "b" : c.kinds.size() == 3 ? "c" : "d")) << c.line;
        EXPECT_FALSE(TopBox()) << "the answer closes the box";
        machine->ClearState();
    }
}

TEST_F(MessageActionsTest, ASharedButtonNumberSetsOnlyTheFirstTask)
{
    // Both options ask for button 3, which is Yes. The answer must stop at the first match instead
    // of running through the rest.
    Quest& quest = StartWith({"promptmulti 1012 3 _a_ 3 _b_", "", "_a_ task:", "", "_b_ task:"});
    quest.Update();
    KorvanmereMessageBox* box = TopBox();
    ASSERT_TRUE(box);
    box->OnButtonClick().Raise(box, MessageBoxButtons::Yes);
    EXPECT_TRUE(IsSet(quest, "a"));
    EXPECT_FALSE(IsSet(quest, "b"));
}

TEST_F(MessageActionsTest, MessagesTheQuestLacksShowNothingAndComplete)
{
    PlayerEntity player(nullptr);
    Quest& quest = StartWith({"promptmulti 1999 3 _a_ 4 _b_", "journal note 1999", "prompt 1999 yes _a_ no _b_", "",
                              "_a_ task:", "", "_b_ task:"});
    quest.Update();
    EXPECT_FALSE(TopBox());
    for (const auto& action : quest.Tasks()[0]->Actions())
        EXPECT_TRUE(action->IsComplete()) << action->DebugSource();
    EXPECT_TRUE(player.Notebook().GetNotes().empty());
    // Three actions name message 1999 but two entries are expected, so a change to what any of
    // them logs shows up here.
    EXPECT_EQ(log.Count("found no message 1999"), 2);
}

TEST_F(MessageActionsTest, LogStepsReplaceAndGo)
{
    // Two lines write step 0 and one writes step 4, which the last line removes again. One step is
    // left, holding the later message.
    Quest& quest = StartWith({"log 1011 step 0", "log 1012 0", "log 1011 step 4", "remove log step 4"});
    quest.Update();
    const auto steps = quest.GetLogMessages();
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 1u);
    EXPECT_EQ((*steps)[0].stepID, 0);
    EXPECT_EQ((*steps)[0].messageID, 1012) << "the second line for step 0 replaced the first";
}

TEST_F(MessageActionsTest, ASoundEveryTwoMinutesThreeTimesPlaysAtMostThrice)
{
    // The sound action plays through the machine's scene object, so the audio components go there
    // before the quest starts.
    machine->sceneObject().AddComponent<AudioSource>();
    machine->sceneObject().AddComponent<KorvanmereAudioSource>();
    Quest& quest = StartWith({"play sound bell every 2 minutes 3 times"});
    auto& sound = dynamic_cast<PlaySound&>(*quest.Tasks()[0]->Actions()[0]);
    // A new action counts its creation as the last play, so the first sound comes a full interval
    // later, not at once.
    const uint64_t created = sound.LastTimePlayed();
    std::vector<uint64_t> plays;
    for (int minute = 1; minute <= 12; ++minute)
    {
        AdvanceSeconds(60);
        quest.Update();
        // A play is recognised by its changed time. Twelve minutes would hold six plays at one
        // every two minutes, so stopping after the third shows that the count is the limit.
        if (sound.LastTimePlayed() != (plays.empty() ? created : plays.back()))
            plays.push_back(sound.LastTimePlayed());
    }
    EXPECT_THAT(plays, ElementsAre(created + 120, created + 240, created + 360));
    EXPECT_FALSE(sound.IsComplete());

    sound.RearmAction();
    EXPECT_EQ(sound.TimesPlayed(), 0);
    // Twelve steps of 60 seconds have passed, so the rearm happens at created + 720.
    EXPECT_EQ(sound.LastTimePlayed(), created + 720) << "the interval counts from the rearm";
}

} // namespace
} // namespace km
