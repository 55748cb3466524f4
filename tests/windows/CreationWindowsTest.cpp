// The creation windows from the province map to the reflexes, driven by
// scripted keys and clicks on small pictures of our own.
#include "CreationFixture.h"

#include "classic_data/images/KMBitmap.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/GfxFileWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/ClassesDatWriter.h"
#include "rules/player/CharacterDocument.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreateCharBiography.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharGenderSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharRaceSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/QuickBiography.h"
#include "windows/character/creation/ReflexPicker.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace km {
namespace {

using fixtures::CreationFixture;


// ---------------------------------------------------------------- race and gender

class RaceSelectTest : public CreationFixture
{
protected:
    // The pictures go into the classic folder before the window is made and pushed, because Push
    // runs two frames and the tests expect the window to be set up by then. The listeners are
    // attached before the push too, so no close or cancel goes uncounted.
    RaceSelectTest()
    {
        WritePicture("TMAP00I0.IMG", 320, 200);
        fixtures::WriteFile(Classic() / "MAP.PAL", std::vector<uint8_t>(768, 10));
        // The picker covers the top half only: Vardan (3) on the left, the
        // value 9 (no race) in the middle, 0 on the right.
        std::vector<uint8_t> picker(320 * 100, 0);
        // Fills columns 0 to 199 and leaves the rest at 0. In row 50, x = 50 lands on index 16050
        // with value 3, x = 150 on index 16150 with value 9, and x = 250 keeps 0.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                picker[static_cast<size_t>(y * 320 + x)] = x < 100 ? 3 : 9;
        // A height of 100 gives 32000 pixels for a 320 x 200 screen. A click at (50, 150) would
        // need index 150 * 320 + 50 = 48050, which is past the end, so the window has to refuse it
        // without reading.
        WritePixels("VESSARA2.IMG", 320, 100, picker);
        race = std::make_shared<CreateCharRaceSelect>(&ui->UserInterfaceManager());
        race->OnClose().Add([this] { ++closes; }).Release();
        race->OnCancel().Add([this](KorvanmerePopupWindow*) { ++cancels; }).Release();
        race->Reset();
        Push(race);
    }

    std::shared_ptr<CreateCharRaceSelect> race;
    // Counted by the listeners from the constructor, which capture this; the tests compare them to
    // prove that an action closed or cancelled exactly once.
    int closes = 0;
    int cancels = 0;
};

// The refused clicks come first and the valid one last: a successful pick leaves its description
// box on top of the map, so later clicks would no longer reach the provinces.
TEST_F(RaceSelectTest, OnlyAPickerValueThatIsARaceOpensItsDescription)
{
    ASSERT_TRUE(race->IsSetup());
    const struct
    {
        float x, y;
        bool picks;
        const char* what;
    } cases[] = {
        {250.0f, 50.0f, false, "value 0"},
        {150.0f, 50.0f, false, "value 9"},
        {50.0f, 150.0f, false, "past the picker's pixels"},
        {50.0f, 50.0f, true, "value 3"},
    };
    for (const auto& c : cases)
    {
        // The native point (50, 50) becomes screen (244, 180) and is reported as (244, 540), since
        // the input counts y from the bottom. ClickNative also runs the frames after the press, so
        // the box is up when the checks below read it.
        ClickNative(c.x, c.y);
        EXPECT_EQ(race->SelectedRace().has_value(), c.picks) << c.what;
        // The prompt is the inverse of the choice: it shows as long as no race is selected and
        // hides once one is.
        EXPECT_EQ(race->PromptLabel()->Enabled(), !c.picks) << c.what;
        EXPECT_EQ(TopBox().get() != nullptr, c.picks) << c.what;
    }
    EXPECT_EQ(race->SelectedRace()->ID, static_cast<int32_t>(Races::Vardan));
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetDefaultButton(), nullptr) << "Return must not answer the description";
}

// Checks both answers on one window in sequence, so the second pick also proves that No left
// nothing behind that would block the same province.
TEST_F(RaceSelectTest, NoClearsTheChoiceAndYesClosesOverTheMap)
{
    ClickNative(50.0f, 50.0f);
    TopBox().get()->Buttons()[1]->TriggerMouseClick(); // No
    Frame();
    Frame();
    EXPECT_EQ(Top(), race.get());
    EXPECT_FALSE(race->SelectedRace());
    EXPECT_TRUE(race->PromptLabel()->Enabled());

    // The same point again, so a window that remembered the refused race and ignored a repeat
    // would fail here.
    ClickNative(50.0f, 50.0f);
    ASSERT_NE(TopBox().get(), nullptr) << "the same province asks again";
    TopBox().get()->Buttons()[0]->TriggerMouseClick(); // Yes
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Top(), race.get()) << "the box is popped, the map stays for the next stage";
    EXPECT_EQ(race->SelectedRace()->ID, static_cast<int32_t>(Races::Vardan));
}

TEST_F(RaceSelectTest, TheBackControlCancelsOnItsPress)
{
    // Picking and refusing first puts the map back on top with its choice cleared, so the Escape
    // below goes to the map and not to a description box.
    ClickNative(50.0f, 50.0f);
    TopBox().get()->Buttons()[1]->TriggerMouseClick();
    Frame();
    Frame();
    // The key is reported by hand because Press() would also release it before returning, and then
    // a cancel on the press could not be told from one on the release.
    Input::ReportKey(KeyCode::Escape, true);
    Frame();
    EXPECT_EQ(cancels, 1) << "cancelled on the press, before the release";
    EXPECT_FALSE(race->SelectedRace());
    // The window is looked for on the stack after the release and two more frames; the cancel
    // count was already checked while the key was down.
    Input::ReportKey(KeyCode::Escape, false);
    Frame();
    Frame();
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(race.get()));
}

// The box is pushed over the race map from the constructor, so closing it must bring that map back
// to the top. Having no default button means that Return cannot choose a gender by accident.
TEST_F(RaceSelectTest, TheGenderBoxSetsTheGenderAndClosesWithoutADefault)
{
    auto gender = std::make_shared<CreateCharGenderSelect>(&ui->UserInterfaceManager(), race);
    int closed = 0;
    gender->OnClose().Add([&] { ++closed; }).Release();
    Push(gender);
    // An assertion that stops the test, since the second button is indexed below.
    ASSERT_EQ(gender->Buttons().size(), 2u);
    EXPECT_EQ(gender->GetDefaultButton(), nullptr);
    gender->Buttons()[1]->TriggerMouseClick();
    Frame();
    EXPECT_EQ(gender->SelectedGender(), Genders::Female);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Top(), race.get());
}

// ---------------------------------------------------------------- class method and list

class ClassListTest : public CreationFixture
{
protected:
    // The list's background must exist before a test opens the window, so it is written here; the
    // class files are left to each test because their number is what varies.
    ClassListTest() { WritePicker(); }

    // Writes CLASS00.CFG, CLASS01.CFG and so on. The count must not exceed 3, the number of names
    // in the array.
    void WriteClasses(int count)
    {
        const char* names[] = {"Arcanist", "Runeblade", "Wayfarer"};
        for (int i = 0; i < count; ++i)
            fixtures::WriteFile(Classic() / fmt::format("CLASS{0:02}.CFG", i),
                                fixtures::EncodeCareerRecord(fixtures::MakeCareer(names[i], 10, 50)));
    }

    // Opens the list on the class files present at this moment, so they have to be written first.
    // Push runs two frames, after which the rows can be read.
    std::shared_ptr<CreateCharClassSelect> OpenList()
    {
        auto list = std::make_shared<CreateCharClassSelect>(&ui->UserInterfaceManager(), nullptr);
        Push(list);
        return list;
    }

    // Reads the row texts in display order, so a comparison checks the order and the place of
    // Custom as well as the names.
    static std::vector<std::string> Items(CreateCharClassSelect& list)
    {
        std::vector<std::string> texts;
        for (const auto& item : list.ListBox().ListItems())
            texts.push_back(item->textLabel->Text());
        return texts;
    }
};

// With n files the list shows the first n - 1 and then Custom: three files give Arcanist,
// Runeblade, Custom, and one file gives just Custom. No files at all must give the same single
// row, not an error.
TEST_F(ClassListTest, ListsEveryClassFileButTheLastThenCustom)
{
    const struct
    {
        int files;
        std::vector<std::string> items;
    } cases[] = {
        {3, {"Arcanist", "Runeblade", "Custom"}},
        {1, {"Custom"}},
        {0, {"Custom"}},
    };
    for (const auto& c : cases)
    {
        // Clears what an earlier case wrote, or the case with one file would still find three.
        // Removing a file that does not exist returns false and does not throw, so the first pass
        // works too.
        for (int i = 0; i < 3; ++i)
            std::filesystem::remove(Classic() / fmt::format("CLASS{0:02}.CFG", i));
        WriteClasses(c.files);
        auto list = OpenList();
        EXPECT_EQ(Items(*list), c.items) << c.files << " class files";
        // Takes the list off so that the next case opens its own on the same stack.
        ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(ClassListTest, APickAsksWithItsDescriptionAndCustomClosesAtOnce)
{
    WriteClasses(3);
    auto list = OpenList();
    int closes = 0;
    list->OnClose().Add([&] { ++closes; }).Release();

    // Raises the pick event directly with the row number and its text, so the test does not depend
    // on where the rows are drawn or on double-click timing.
    list->OnItemPicked().Raise(1, "Runeblade");
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetDefaultButton(), nullptr);
    box->Buttons()[1]->TriggerMouseClick(); // No
    Frame();
    Frame();
    EXPECT_EQ(Top(), list.get());
    // No must clear the class and keep the list open; the close count of 0 shows that nobody was
    // told of a choice.
    EXPECT_FALSE(list->SelectedClass());
    EXPECT_EQ(closes, 0);

    list->OnItemPicked().Raise(1, "Runeblade");
    TopBox().get()->Buttons()[0]->TriggerMouseClick(); // Yes
    Frame();
    EXPECT_EQ(closes, 1);
    // Unlike the race map, which stays after Yes, the class list leaves the stack together with
    // its box.
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(list.get()));
    ASSERT_TRUE(list->SelectedClass());
    EXPECT_EQ(list->SelectedClass()->Name, "Runeblade");
    EXPECT_EQ(list->SelectedClassIndex(), 1);

    auto again = OpenList();
    // Three files give rows 0 and 1 for classes and row 2 for Custom. Custom has no class record,
    // so the selected class stays empty and the index is -1; a caller must test for that before
    // using either.
    again->OnItemPicked().Raise(2, "Custom");
    Frame();
    EXPECT_FALSE(again->SelectedClass());
    EXPECT_EQ(again->SelectedClassIndex(), -1);
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(again.get())) << "no confirmation for Custom";
}

TEST_F(ClassListTest, TheMethodWindowReportsTheQuestionsButtonAndLeavesTheListOtherwise)
{
    WritePicture("BUTN01I0.IMG", 183, 142);
    auto questions = std::make_shared<CreateCharChooseClassGen>(&ui->UserInterfaceManager(), nullptr);
    Push(questions);
    ASSERT_TRUE(questions->IsSetup());
    // The panel takes the size of the picture written above, and the click position below is
    // worked out from that size.
    EXPECT_EQ(questions->ClassGenChoosePanel()->Size(), Vector2(183.0f, 142.0f));
    // The panel is centred: its top left is at (68.5, 29) of the screen's 320 x 200.
    ClickNative(68.5f + 8.0f + 80.0f, 29.0f + 100.0f + 10.0f);
    EXPECT_TRUE(questions->ChoseGenerate());
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(questions.get()));

    auto cancelled = std::make_shared<CreateCharChooseClassGen>(&ui->UserInterfaceManager(), nullptr);
    Push(cancelled);
    // Leaving with Escape must not look like a choice. The check accepts either sign of leaving,
    // the cancelled flag or the window's absence from the stack, but ChoseGenerate has to stay
    // false.
    Press(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(cancelled->Cancelled() || !ui->UserInterfaceManager().ContainsWindow(cancelled.get()));
    EXPECT_FALSE(cancelled->ChoseGenerate());
}

// ---------------------------------------------------------------- class questionnaire

TEST(ClassQuestionsDraw, DrawsTenDistinctQuestionsSteppingPastRepeatsAndWrapping)
{
    int calls = 0;
    const std::vector<int32_t> values = {5, 5, 39, 39, 0, 0, 0, 0, 0, 0};
    // Ignores the range and hands out the ten values in turn. A repeat must be settled by stepping
    // to the next free question, not by drawing again, because there is no eleventh value.
    CreationRandom::SetSource([&](int32_t, int32_t) { return values[static_cast<size_t>(calls++)]; });
    // Traced: 5 is free; 5 again steps to 6; 39 is free; 39 again wraps to 0. The six zeros then
    // step to 1, 2, 3, 4, then over the used 5 and 6 to 7, and last to 8. The order of drawing is
    // kept, not sorted.
    EXPECT_EQ(CreateCharClassQuestions::DrawQuestions(), (std::vector<int32_t>{5, 6, 39, 0, 1, 2, 3, 4, 7, 8}));
    // The source holds references to calls and values, which die with this test, so it must be
    // removed before they do. There is no fixture here to do it.
    CreationRandom::Reset();
}

TEST(ClassQuestionsLookUp, ReadsTheClassCodeUnderBothHeaderRules)
{
    const fixtures::ClassesDatWriter demo = fixtures::ClassesDatWriter::Demo();
    const std::vector<uint8_t> bytes = demo.Build();
    // Ten answers split over three kinds give 12 * 11 / 2 = 66 combinations, at three bytes each,
    // plus 18 more bytes: 216 in all.
    ASSERT_EQ(bytes.size(), 18u + 3u * 66u);
    // Records 0-15 name codes 0-3 whole; later ones only by their low four bits.
    for (size_t i : {0u, 15u, 16u, 65u})
    {
        const auto& split = demo.records[i];
        const uint8_t code = demo.codes[i / 4];
        EXPECT_EQ(CreateCharClassQuestions::LookUpClass(bytes, split), i / 4 <= 3 ? code : (code & 0x0F))
            << "record " << i;
    }
    // The split is in the order warrior, rogue, mage. 17 does not fit in four bits, so this result
    // also shows that a whole code is returned unmasked.
    EXPECT_EQ(CreateCharClassQuestions::LookUpClass(bytes, {10, 0, 0}), 17);
    try
    {
        // The first 30 of 216 bytes cannot hold all 66 splits, so the search ends without a match.
        // The exception is caught by hand, not with EXPECT_THROW, because its text is compared as
        // well.
        CreateCharClassQuestions::LookUpClass(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30), {0, 0, 10});
        FAIL() << "a truncated file has no match";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "CreateCharClassQuestions: Error reading CLASSES.DAT - could not find a results "
                               "match. Warrior: 0 Rogue: 0 Mage: 10");
    }
}

// Sets up the questionnaire with a known order of questions, a flat palette and short animations,
// so that the answer counts, the brightening of the sky and the timing can all be predicted.
class ClassQuestionsTest : public CreationFixture
{
protected:
    ClassQuestionsTest()
    {
        std::vector<uint8_t> sky(320 * 200, 1);
        sky[0] = 160;
        fixtures::ImgFileWriter img;
        // Written without a header and with its own palette. Every palette byte is 2, which the
        // window holds as 8 (2 x 4), the starting level for the brightness checks.
        img.withHeader = false;
        img.pixels = sky;
        img.palette.assign(768, 2);
        fixtures::WriteFile(Classic() / "CHGN00I0.IMG", img.Build());
        for (const char* name : {"SCRL00I0.GFX", "SCRL01I0.GFX"})
        {
            fixtures::GfxFileWriter gfx;
            gfx.width = 320;
            gfx.height = 80;
            // Eight frames of 320 x 80, each in its own colour from 40 to 47. A scroll 80 high at
            // the foot of a 200 high screen begins at native y = 120, the offset used for the
            // clicks on rows.
            for (int f = 0; f < 8; ++f)
                gfx.frames.emplace_back(320 * 80, static_cast<uint8_t>(40 + f));
            fixtures::WriteFile(Classic() / name, gfx.Build());
        }
        for (const char* name : {"ROGUE.CEL", "MAGE.CEL", "WARRIOR.CEL"})
            WriteAnimation(name, 3, 100);
        // Questions 0 to 9 in order.
        Script({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        // Made after Script(), so the questions it draws come from the scripted queue and the
        // tests can rely on what questions 0 and 1 are.
        window = std::make_shared<CreateCharClassQuestions>(&ui->UserInterfaceManager());
        Push(window);
    }

    // Steps up to 40 frames of 0.05 s, or 2 s, while the animations last 3 x 100 ms. The bound
    // makes an animation that never ends fail a check instead of hanging the test.
    void WaitForAnimation()
    {
        for (int i = 0; i < 40 && window->AnimPlaying(); ++i)
            Frame(0.05f);
    }

    std::shared_ptr<CreateCharClassQuestions> window;
};

TEST_F(ClassQuestionsTest, KeysAndRowsCountTheirKindAndAnAnimationIgnoresAnswers)
{
    ASSERT_TRUE(window->IsSetup());
    // Question 0 is W M R: A counts for the warrior.
    Press(KeyCode::A);
    EXPECT_TRUE(window->AnimPlaying());
    // Pressed while the animation runs: it must be dropped, not queued, which is why the answered
    // count is still 1 after the wait.
    Press(KeyCode::B);
    EXPECT_EQ(window->CountedWeights(), (CreateCharClassQuestions::Weights{1, 0, 0})) << "B during the animation";
    WaitForAnimation();
    ASSERT_FALSE(window->AnimPlaying());
    EXPECT_EQ(window->QuestionsAnswered(), 1);

    // Question 1 is W M R too: a click on the row of answer c counts for the rogue.
    const MultiFormatTextLabel* label = window->QuestionLabel();
    const auto& rows = label->TextLabels();
    // Stops the test before the row of answer c is indexed below if the label has fewer rows than
    // that.
    ASSERT_GT(static_cast<int32_t>(rows.size()), window->CIndex());
    // Scroll top, plus the label within the scroll, plus the row within the label, plus 2 to land
    // inside the row and not on its edge.
    const float rowY = 120.0f + label->Position().y + rows[static_cast<size_t>(window->CIndex())]->Position().y + 2.0f;
    ClickNative(100.0f, rowY);
    // The order is warrior, rogue, mage: the first 1 is from the A key on question 0, the second
    // from this click.
    EXPECT_EQ(window->CountedWeights(), (CreateCharClassQuestions::Weights{1, 1, 0}));
    WaitForAnimation();
    // The rogue's constellation (palette entry 160) now shines at blue 8 + 24.
    EXPECT_EQ(window->BackgroundBitmap()->Palette->GetBlue(160), 32);
    // Entry 128 keeps its starting 8 although a warrior and a rogue answer have both been counted,
    // so brightening must not spread to the whole palette.
    EXPECT_EQ(window->BackgroundBitmap()->Palette->GetBlue(128), 8);

    // A click on the question's own rows does nothing.
    if (window->AIndex() > 0)
    {
        // Rows before the one where answer a starts belong to the question. The label is fetched
        // again because question 2 is now showing, and the count must stay at 2.
        const MultiFormatTextLabel* next = window->QuestionLabel();
        ClickNative(100.0f, 120.0f + next->Position().y + next->TextLabels()[0]->Position().y + 2.0f);
        EXPECT_EQ(window->QuestionsAnswered(), 2);
    }
}

// The tenth answer needs CLASSES.DAT, which this fixture does not write. The test makes that read
// fail, supplies the file and answers again on the same window.
TEST_F(ClassQuestionsTest, AFailedClassesReadLeavesTheCountsForARetry)
{
    // Without the animations each answer ends at once.
    ui->UserInterfaceManager().PopWindow();
    for (const char* name : {"ROGUE.CEL", "MAGE.CEL", "WARRIOR.CEL"})
        std::filesystem::remove(Classic() / name);
    // Refills the queue, so the second window gets questions 0 to 9 whatever the first one drew.
    Script({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    window = std::make_shared<CreateCharClassQuestions>(&ui->UserInterfaceManager());
    Push(window);
    for (int q = 0; q < 9; ++q)
    {
        window->Answer(0);
        WaitForAnimation();
    }
    ASSERT_EQ(window->QuestionsAnswered(), 9);
    // The lookup has to succeed before the answer is recorded. If the count went up first, the
    // total would be 10 here and 11 after the retry.
    EXPECT_THROW(window->Answer(0), std::runtime_error);
    EXPECT_EQ(window->CountedWeights()[0] + window->CountedWeights()[1] + window->CountedWeights()[2], 9);
    fixtures::WriteFile(Classic() / "CLASSES.DAT", fixtures::ClassesDatWriter::Demo().Build());
    window->Answer(0);
    const auto& w = window->CountedWeights();
    EXPECT_EQ(w[0] + w[1] + w[2], 10) << "the retry counts once";
    // The class is worked out from the window's own counts, so the check holds for whichever kinds
    // the answers stood for.
    EXPECT_EQ(window->ClassIndex(), fixtures::ClassesDatWriter::DemoClassOf(w));
    WaitForAnimation();
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_NE(box, nullptr) << "the description asks for confirmation";
    int closes = 0;
    // Attached after the box has opened, so it counts just the close caused by the answer below.
    window->OnClose().Add([&] { ++closes; }).Release();
    box->Buttons()[1]->TriggerMouseClick(); // No
    Frame();
    // No drops the class but still closes the questionnaire, unlike the race map and the class
    // list, which stay open. A listener must therefore compare the index with noClassIndex before
    // using it.
    EXPECT_EQ(window->ClassIndex(), CreateCharClassQuestions::noClassIndex);
    EXPECT_EQ(closes, 1);
}

TEST_F(ClassQuestionsTest, TheScrollRollsOnlyWhileTheTextReachesPastIt)
{
    const int32_t frame = window->ScrollFrame();
    window->ScrollStep(false);
    EXPECT_EQ(window->ScrollFrame(), frame) << "the text is at its top already";
    const float before = window->QuestionLabel()->Position().y;
    // How many rows the text wraps to decides whether it may move, so the expectation is computed
    // from the live label. The bottom 16 units do not count as room: with a scroll 80 high, text
    // ending at 64 fits and stays put, and text ending at 65 moves up by 1.
    const bool fits = before + window->QuestionLabel()->Size().y <= window->QuestionScroll()->Size().y - 16.0f;
    window->ScrollStep(true);
    EXPECT_EQ(window->QuestionLabel()->Position().y, fits ? before : before - 1.0f);
}

// ---------------------------------------------------------------- biography

std::string BiographyText(int answers)
{
    // The first line names the TEXT.RSC record that holds the back story; the fixture below writes
    // record 4321 to match.
    std::string text = "#4321\n\n";
    for (int q = 1; q <= 12; ++q)
    {
        text += fmt::format("{0}. Question {0}\n", q);
        // The first answer carries the effect "r1 5" and the others "r1 -5", so a test can steer
        // the sum by its choice of answers. Question 1 starts with "a. Answer 0." and "r1 5",
        // followed by "b. Answer 1." and "r1 -5".
        for (int a = 0; a < answers; ++a)
            text += fmt::format("{0}. Answer {1}.\nr1 {2}\n", static_cast<char>('a' + a), a, a == 0 ? 5 : -5);
        text += "\n";
    }
    return text;
}

// Provides one questionnaire of twelve questions with three answers each, and a document that
// points to it.
class BiographyTest : public CreationFixture
{
protected:
    BiographyTest()
    {
        WritePicture("BIOG00I0.IMG", 320, 200);
        // The name has to agree with the document below: class 3 gives the 03 and biography 0 the
        // final 0.
        WriteFile(Assets() / "BIOGs" / "BIOG03T0.TXT", BiographyText(3));
        fixtures::TextRscWriter text;
        text.TextRecord(35, "Merchants %r2.");
        text.TextRecord(4321, "A story.");
        // Replaces the TEXT.RSC of the base fixture, so these tests have just records 35 and 4321
        // and none of the race, class or gender texts.
        WriteText(text);
        document.classIndex = 3;
        document.biographyIndex = 0;
    }

    CharacterDocument document;
};

TEST_F(BiographyTest, TwelveAnswersBuildTheStoryThenShowTheSumsAndClose)
{
    auto window = std::make_shared<CreateCharBiography>(&ui->UserInterfaceManager(), document);
    int closes = 0;
    window->OnClose().Add([&] { ++closes; }).Release();
    Push(window);
    ASSERT_TRUE(window->IsSetup());
    // The file's line is "c. Answer 2."; the label shows it without the letter and without the
    // closing full stop. The fourth label has no answer and must be empty, not left with a default
    // text.
    EXPECT_EQ(window->AnswerLabel(2)->Text(), "Answer 2");
    EXPECT_EQ(window->AnswerLabel(3)->Text(), "");
    window->AnswerClick(5);
    EXPECT_EQ(window->QuestionIndex(), 0) << "a button without an answer does nothing";

    for (int q = 0; q < 12; ++q)
        window->AnswerClick(q < 6 ? 0 : 1); // six times +5, six times -5
    EXPECT_EQ(window->BackStory(), std::vector<std::string>{"A story."});
    // One effect is kept for each answer, even though the reputation changes cancel out: 6 * 5 + 6
    // * -5 = 0.
    EXPECT_EQ(window->PlayerEffects().size(), 12u);
    EXPECT_EQ(window->File()->ChangedReputations()[1], 0);
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_NE(box, nullptr);
    // A sum of 0 must be shown as the localized word for unchanged. The word is looked up, not
    // spelled out, so the test follows the string table.
    EXPECT_NE(box->Label()->TextLabels().front()->Text().find(CreationSupport::InternalText("unchanged")), std::string::npos);
    // The window waits for its box: the close event comes after the player has dismissed the sums,
    // not with the twelfth answer.
    EXPECT_EQ(closes, 0);
    box->CancelWindow(); // the back control on the box closes it as a click does
    Frame();
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(window.get()));
}

// The milliseconds stand in for the clock as the source of variation, so equal values must give
// the same answers and therefore the same effects in the same order.
TEST_F(BiographyTest, TheQuickRouteRepeatsForOneMillisecond)
{
    auto runOnce = [&](int32_t milliseconds) {
        // Each run works on its own copy; otherwise the second would start from a document that
        // already holds the effects of the first.
        CharacterDocument copy = document;
        QuickBiography::Run(copy, milliseconds, &ui->UserInterfaceManager(), nullptr);
        // Takes the top window off so that the second run starts from the same stack.
        ui->UserInterfaceManager().PopWindow();
        return copy;
    };
    const CharacterDocument first = runOnce(417);
    const CharacterDocument second = runOnce(417);
    EXPECT_EQ(first.biographyEffects.size(), 12u);
    EXPECT_EQ(first.biographyEffects, second.biographyEffects);
    EXPECT_EQ(first.backStory, std::vector<std::string>{"A story."});
}

// Both buttons lead onwards, so ChoseQuestions is what tells a caller which route was taken. A
// second window is opened for the other button so that the flag starts fresh.
TEST_F(BiographyTest, TheChoiceWindowReportsTheQuestionnaireButton)
{
    WritePicture("BUTN02I0.IMG", 183, 167);
    auto choice = std::make_shared<CreateCharChooseBio>(&ui->UserInterfaceManager(), nullptr);
    Push(choice);
    choice->ChooseQuestionsButton()->TriggerMouseClick();
    Frame();
    EXPECT_TRUE(choice->ChoseQuestions());
    auto generate = std::make_shared<CreateCharChooseBio>(&ui->UserInterfaceManager(), nullptr);
    Push(generate);
    generate->ChooseGenerateButton()->TriggerMouseClick();
    Frame();
    EXPECT_FALSE(generate->ChoseQuestions());
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(generate.get()));
}

// ---------------------------------------------------------------- name and face

class NameFaceTest : public CreationFixture
{
protected:
    NameFaceTest()
    {
        WritePicture("CHAR00I0.IMG", 320, 200);
        WritePicture("CHAR01I0.IMG", 320, 200);
    }
};

TEST_F(NameFaceTest, ANameNeedsMoreThanBlanksAndARaceChangeEmptiesIt)
{
    auto name = std::make_shared<CreateCharNameSelect>(&ui->UserInterfaceManager());
    int closes = 0;
    name->OnClose().Add([&] { ++closes; }).Release();
    Push(name);
    // Checked before any race is set.
    EXPECT_FALSE(name->RandomNameButton()->Enabled()) << "no race, no random name";

    // A name belongs to the race and gender it was entered for, so changing either one empties it.
    // Returning to the first race does not bring it back, which shows that the name is discarded
    // and not stored per race.
    name->SetRaceTemplate(CharacterDocument::GetRaceTemplate(Races::Zizaru));
    name->SetCharacterName("Ardan");
    name->SetRaceTemplate(CharacterDocument::GetRaceTemplate(Races::Vardan));
    EXPECT_EQ(name->CharacterName(), "");
    name->SetRaceTemplate(CharacterDocument::GetRaceTemplate(Races::Zizaru));
    EXPECT_EQ(name->CharacterName(), "") << "going back does not restore it";
    name->SetCharacterName("Ardan");
    name->SetGender(Genders::Female);
    EXPECT_EQ(name->CharacterName(), "");

    // Empty, one blank, and a mix of blanks and a tab: each is refused by the return value, and
    // the close count of 0 afterwards shows that none of them slipped through.
    for (const char* refused : {"", " ", "  \t"})
    {
        name->SetCharacterName(refused);
        EXPECT_FALSE(name->AcceptName()) << "'" << refused << "'";
    }
    EXPECT_EQ(closes, 0);
    name->SetCharacterName("Ardan");
    // Accepts through the keyboard, which must take the same path as AcceptName and close the
    // window once.
    Press(KeyCode::Return);
    EXPECT_EQ(closes, 1);
}

TEST_F(NameFaceTest, FacesStartAtZeroAndWrapBothWays)
{
    std::vector<fixtures::CifRciFileWriter::Image> faces;
    // Ten faces of 8 x 6 = 48 pixels, so the last index is 9 and stepping back from 0 must land
    // there.
    for (int i = 0; i < 10; ++i)
        faces.push_back({0, 0, 8, 6, 0, std::vector<uint8_t>(48, static_cast<uint8_t>(10 + i))});
    fixtures::WriteFile(Classic() / "FACE00I0.CIF", fixtures::CifRciFileWriter::BuildSequence(faces));
    auto window = std::make_shared<CreateCharFaceSelect>(&ui->UserInterfaceManager());
    Push(window);
    // Set to 4 beforehand so that the 0 expected below proves a reset and not just the starting
    // value; an index kept from another race or gender would show an unrelated face.
    window->FacePicker().SetFaceIndex(4);
    window->SetFaceTextures(CharacterDocument::GetRaceTemplate(Races::Zizaru), Genders::Male);
    EXPECT_EQ(window->FaceIndex(), 0);
    ASSERT_NE(window->FacePicker().CurrentFaceTexture(), nullptr);
    EXPECT_EQ(window->FacePicker().FacePanel()->Size(), Vector2(8.0f, 6.0f));
    window->FacePicker().PrevFaceButton()->TriggerMouseClick();
    EXPECT_EQ(window->FaceIndex(), 9);
    window->FacePicker().NextFaceButton()->TriggerMouseClick();
    EXPECT_EQ(window->FaceIndex(), 0);
}

// ---------------------------------------------------------------- reflexes

class ReflexTest : public CreationFixture
{
protected:
    // The second picture is the highlight: 45 high for five settings, so each strip is 9 high, a
    // fifth of the texture.
    ReflexTest()
    {
        WritePicture("CHAR05I0.IMG", 320, 200);
        WritePicture("CHAR05I1.IMG", 66, 45, 90);
        window = std::make_shared<CreateCharReflexSelect>(&ui->UserInterfaceManager());
        window->OnClose().Add([this] { ++closes; }).Release();
        Push(window);
    }

    std::shared_ptr<CreateCharReflexSelect> window;
    int closes = 0;
};

TEST_F(ReflexTest, ButtonsPickTheirValueAndMoveTheHighlightStrip)
{
    ASSERT_TRUE(window->IsSetup());
    ReflexPicker& picker = *window->ReflexPicker();
    ASSERT_NE(picker.HighlightTexture(), nullptr);
    EXPECT_EQ(window->GetPlayerReflexes(), PlayerReflexes::Average);
    // The strip's y is measured from the bottom of the texture while the buttons run from the top:
    // button i has (4 - i) / 5. Average is button 2, which gives 0.4.
    EXPECT_FLOAT_EQ(picker.HighlightRect().y, 0.4f);

    ClickNative(127.0f + 30.0f, 148.0f + 4.0f);
    EXPECT_EQ(window->GetPlayerReflexes(), PlayerReflexes::VeryHigh);
    EXPECT_FLOAT_EQ(picker.HighlightRect().y, 0.8f);
    // 40 units below the top of the buttons, with 9 to a button, is the fifth one: 40 / 9 is 4 and
    // a remainder. That is VeryLow, whose strip starts at 0.
    ClickNative(127.0f + 30.0f, 148.0f + 40.0f);
    EXPECT_EQ(window->GetPlayerReflexes(), PlayerReflexes::VeryLow);
    EXPECT_FLOAT_EQ(picker.HighlightRect().y, 0.0f);
    picker.SetPlayerReflexes(PlayerReflexes::Low);
    EXPECT_FLOAT_EQ(picker.HighlightRect().y, 0.2f);
    // The highlight's position on screen is compared after a frame has run, since the value was
    // set from code and not by a click that runs frames itself.
    Frame();
    // Button 3 is the fourth from the top and stands for Low, the value just set.
    const Rect bottom = picker.SelectButton(3)->Rectangle();
    EXPECT_EQ(picker.ButtonRect(), bottom) << "the strip is drawn over the selected button";

    window->OKButton()->TriggerMouseClick();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(window->Cancelled());
}

TEST_F(ReflexTest, TheParchmentRoundsUpToWholeTiles)
{
    const Vector2 size = window->ParchmentPanel()->Size();
    for (float side : {size.x, size.y})
    {
        EXPECT_GE(side, 44.0f);
        EXPECT_EQ(static_cast<int32_t>(side) % 22, 0);
    }
    // Sides round up to a multiple of the 22 unit tile: 40 needs two tiles (44) and 50 needs three
    // (66), while 66 is already whole and must not gain a fourth.
    EXPECT_EQ(KorvanmereMessageBox::SnapPanelSide(40), 44);
    EXPECT_EQ(KorvanmereMessageBox::SnapPanelSide(50), 66);
    EXPECT_EQ(KorvanmereMessageBox::SnapPanelSide(66), 66);
}

} // namespace
} // namespace km
