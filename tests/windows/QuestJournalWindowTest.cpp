#include "CreationFixture.h"
#include "../quests/TestQuestPlace.h"

#include "quests/QuestMachine.h"
#include "rules/player/NotebookData_v1.h"
#include "rules/player/PlayerNotebook.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/reading/KorvanmereQuestJournalWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

using Lines = std::vector<std::string>;
using Map = std::vector<int32_t>;

// The logbook's picture, a quest machine, and a notebook filled from its
// save form: an entry of n rows is its name as a header and n - 1 lines
// (notes A, B, C ..., finished quests QA, QB ...).
class QuestJournalWindowTest : public fixtures::CreationFixture
{
protected:
    QuestJournalWindowTest()
    {
        QuestMachine::ResetStatics();
        WritePicture("LGBK00I0.IMG", 320, 200, 92);
        machine = SceneObject::Create(QuestMachine::objectName)->AddComponent<QuestMachine>();
    }
    ~QuestJournalWindowTest() override { QuestMachine::ResetStatics(); }

    static Lines Entry(const std::string& name, int rows)
    {
        Lines lines{"D:" + name};
        for (int i = 1; i < rows; ++i)
            lines.push_back(name + " line " + std::to_string(i));
        return lines;
    }
    void Fill(const std::vector<int>& noteRows, const std::vector<int>& finishedRows = {})
    {
        NotebookData_v1 data;
        for (size_t i = 0; i < noteRows.size(); ++i)
            data.notebookEntries.push_back(Entry(std::string(1, static_cast<char>('A' + i)), noteRows[i]));
        for (size_t i = 0; i < finishedRows.size(); ++i)
            data.finishedQuestEntries.push_back(Entry("Q" + std::string(1, static_cast<char>('A' + i)), finishedRows[i]));
        player->Notebook().RestoreNotebookData(data);
    }
    // The first text of each note (finished-quest entry), in order.
    std::string Heads(bool finished = false) const
    {
        std::string heads;
        const auto entries = finished ? player->Notebook().GetFinishedQuests() : player->Notebook().GetNotes();
        for (const auto& entry : entries)
            heads += entry.front().text;
        return heads;
    }
    std::shared_ptr<KorvanmereQuestJournalWindow> Push(JournalDisplay mode)
    {
        journal = std::make_shared<KorvanmereQuestJournalWindow>(&ui->UserInterfaceManager());
        journal->SetDisplayMode(mode);
        ui->UserInterfaceManager().PushWindow(journal);
        Frame();
        return journal;
    }
    // A click in the middle of a row of the page, left (move) or right (remove).
    void ClickRow(int row, bool right = false)
    {
        const float y = (static_cast<float>(row) + 0.5f) * static_cast<float>(journal->QuestLogLabel()->LineHeight());
        if (right)
            journal->QuestLogLabel_OnRightMouseClick(Vector2(10, y));
        else
            journal->QuestLogLabel_OnMouseClick(Vector2(10, y));
    }
    void Answer(MessageBoxButtons button)
    {
        const auto box = TopBox();
        ASSERT_NE(box, nullptr);
        box->OnButtonClick().Raise(box.get(), button);
        Frame();
    }
    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text() + "|";
        return text;
    }
    std::shared_ptr<KorvanmereInputMessageBox> TopInput() const
    {
        return std::dynamic_pointer_cast<KorvanmereInputMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
    }
    void Type(const std::string& text)
    {
        const auto box = TopInput();
        ASSERT_NE(box, nullptr) << "an input box asks for the note";
        box->textBox_OnAcceptUserInputHandler(&box->TextBox(), text);
        Frame();
    }

    QuestMachine* machine = nullptr;
    std::shared_ptr<KorvanmereQuestJournalWindow> journal;
};

TEST_F(QuestJournalWindowTest, TheDialogButtonLeafsThroughTheFourPageKindsAndBack)
{
    Fill({2, 1}, {3});
    Quest& quest = fixtures::StartQuestWithMessages(*machine, "A", {{1011, {"Find the lantern."}}});
    quest.AddLogStep(0, 1011);
    player->Notebook().AddMessage("The gate is shut.");
    Push(JournalDisplay::ActiveQuests);
    struct Page
    {
        JournalDisplay mode;
        const char* title;
        float scale;
        int32_t entries;
    };
    const Page pages[] = {
        {JournalDisplay::ActiveQuests, "Quests under way", 1.0f, 1},
        {JournalDisplay::FinshedQuests, "Quests behind you", 1.0f, 1},
        {JournalDisplay::Notebook, "Notebook", 0.8f, 2},
        {JournalDisplay::Messages, "Last words heard", 0.8f, 1},
        {JournalDisplay::ActiveQuests, "Quests under way", 1.0f, 1},
    };
    for (const Page& page : pages)
    {
        EXPECT_EQ(journal->DisplayMode(), page.mode) << page.title;
        EXPECT_EQ(journal->TitleLabel()->Text(), page.title);
        EXPECT_FLOAT_EQ(journal->QuestLogLabel()->TextScale(), page.scale) << page.title;
        EXPECT_EQ(journal->MessageCount(), page.entries) << page.title;
        EXPECT_EQ(journal->QuestLogLabel()->Size(), Vector2(238, 138)) << "the page keeps its height";
        journal->DialogButton_OnMouseClick();
        Frame();
    }
}

TEST_F(QuestJournalWindowTest, EveryRowMapsToItsEntryAndTheGapBelowTheKthShownEntryToMinusK)
{
    Fill({2, 1, 3});
    Quest& first = fixtures::StartQuestWithMessages(*machine, "A", {{1011, {"Go north.", "Then east."}}});
    Quest& second = fixtures::StartQuestWithMessages(*machine, "B", {{1020, {"Wait."}}, {1021, {"Rest."}}});
    first.AddLogStep(0, 1011);
    second.AddLogStep(0, 1020);
    second.AddLogStep(1, 1021);

    Push(JournalDisplay::Notebook);
    EXPECT_EQ(journal->EntryLineMap(), (Map{0, 0, -1, 1, -2, 2, 2, 2, -3}));
    journal->DownArrowButton_OnMouseClick();
    Frame();
    EXPECT_EQ(journal->EntryLineMap(), (Map{1, -1, 2, 2, 2, -2})) << "gaps count from the top of the page";

    // The active quests: the row below a message belongs to it.
    journal->SetDisplayMode(JournalDisplay::ActiveQuests);
    ui->UserInterfaceManager().PopWindow();
    ui->UserInterfaceManager().PushWindow(journal);
    Frame();
    EXPECT_EQ(journal->EntryLineMap(), (Map{0, 0, 0, 1, 1, 2, 2}));
    // The arrows and the wheel stop at the first and the last entry.
    for (int i = 0; i < 4; ++i)
        journal->DownArrowButton_OnMouseClick();
    EXPECT_EQ(journal->CurrentMessageIndex(), 2);
    journal->MainPanel_OnMouseScrollUp();
    for (int i = 0; i < 3; ++i)
        journal->UpArrowButton_OnMouseClick();
    EXPECT_EQ(journal->CurrentMessageIndex(), 0);
}

TEST_F(QuestJournalWindowTest, APageStopsAtItsRowsEvenInsideAnEntryWhoseGapStillFollows)
{
    // Entries of five rows: a notebook page holds 28 rows, the others 20.
    Fill(std::vector<int>(8, 5), std::vector<int>(8, 5));
    for (int32_t i = 0; i < 8; ++i)
    {
        Quest& quest = fixtures::StartQuestWithMessages(*machine, "Q" + std::to_string(i),
                                                        {{1011, {"one", "two", "three", "four", "five"}}});
        quest.AddLogStep(0, 1011);
    }
    struct Case
    {
        JournalDisplay mode;
        size_t rows;
        int32_t lastEntry;
        int32_t last; // the row after the cut
    };
    const Case cases[] = {
        {JournalDisplay::Notebook, 29, 4, -5},      // 4 x 6 rows, then 4 of the fifth entry
        {JournalDisplay::FinshedQuests, 21, 3, -4}, // 3 x 6 rows, then 2 of the fourth
        {JournalDisplay::ActiveQuests, 21, 3, 3},   // the row below a message is its own
    };
    for (const Case& c : cases)
    {
        Push(c.mode);
        const Map& map = journal->EntryLineMap();
        ASSERT_EQ(map.size(), c.rows) << static_cast<int>(c.mode);
        EXPECT_EQ(map[c.rows - 2], c.lastEntry) << static_cast<int>(c.mode);
        EXPECT_EQ(map.back(), c.last) << static_cast<int>(c.mode);
        ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(QuestJournalWindowTest, ClicksLandOnTheirRowsAndBelowTheTextOnTheLastRow)
{
    Fill({}, {2, 2});
    Push(JournalDisplay::FinshedQuests);
    ClickRow(4, true);
    EXPECT_EQ(BoxText(), "Strike it out|Strike this entry from the logbook?|QB|It cannot be written back.|")
        << "row 4 is the second entry's";
    EXPECT_EQ(journal->SelectedEntry(), 1);
    Answer(MessageBoxButtons::No);
    EXPECT_EQ(journal->SelectedEntry(), -1);
    EXPECT_EQ(Heads(true), "QAQB");

    // Far below the text: the last row, a gap, which does nothing here.
    journal->QuestLogLabel_OnMouseClick(Vector2(10, 137));
    EXPECT_EQ(Top(), journal.get());
    EXPECT_EQ(journal->SelectedEntry(), -1);

    // A page without rows ignores clicks; the messages open no box.
    player->Notebook().AddMessage("The gate is shut.");
    journal->DialogButton_OnMouseClick(); // the notebook, empty
    Frame();
    ClickRow(0);
    EXPECT_EQ(Top(), journal.get());
    journal->DialogButton_OnMouseClick();
    Frame();
    ClickRow(0, true);
    EXPECT_EQ(Top(), journal.get());
}

TEST_F(QuestJournalWindowTest, AMoveConfirmedWithYesGoesWhereTheNextClickPointsARemovalAtOnce)
{
    struct Case
    {
        JournalDisplay mode;
        int fromRow;
        int toRow;
        const char* order;
    };
    // Notes of one row each: rows 0, 2, 4 ... are the entries A, B, C ..., rows 1, 3, 5 ... the gaps below.
    const Case cases[] = {
        {JournalDisplay::Notebook, 0, 5, "BCADE"},      // the gap below the third shown entry
        {JournalDisplay::Notebook, 8, 2, "AEBCD"},      // onto B: just before it
        {JournalDisplay::Notebook, 2, 9, "ACDEB"},      // the gap below the last
        {JournalDisplay::FinshedQuests, 6, 0, "DABCE"}, // finished quests move the same way
    };
    for (const Case& c : cases)
    {
        Fill({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1});
        Push(c.mode);
        ClickRow(c.fromRow);
        EXPECT_NE(BoxText().find("Move this entry?"), std::string::npos);
        Answer(MessageBoxButtons::Yes);
        EXPECT_EQ(journal->SelectedEntry(), c.fromRow / 2) << "the move waits for the next click";
        ClickRow(c.toRow);
        Frame();
        std::string order;
        for (const auto& entry : c.mode == JournalDisplay::Notebook ? player->Notebook().GetNotes()
                                                                     : player->Notebook().GetFinishedQuests())
            order += entry.front().text.back();
        EXPECT_EQ(order, c.order) << c.fromRow << " to " << c.toRow;
        EXPECT_EQ(journal->SelectedEntry(), -1);
        EXPECT_EQ(journal->EntryLineMap().size(), 10u) << "rebuilt";
        ui->UserInterfaceManager().PopWindow();
    }

    // No keeps nothing pending; a removal with Yes goes at once, from the top of the book when it was the first shown.
    Fill({1, 1, 1, 1});
    Push(JournalDisplay::Notebook);
    ClickRow(0);
    Answer(MessageBoxButtons::No);
    ClickRow(2);
    EXPECT_NE(BoxText().find("Move this entry?"), std::string::npos) << "a new question, not a move";
    Answer(MessageBoxButtons::No);
    journal->DownArrowButton_OnMouseClick();
    Frame();
    ClickRow(0, true);
    Answer(MessageBoxButtons::Yes);
    EXPECT_EQ(Heads(), "ACD");
    EXPECT_EQ(journal->CurrentMessageIndex(), 0);
    EXPECT_EQ(journal->EntryLineMap(), (Map{0, -1, 1, -2, 2, -3}));
}

TEST_F(QuestJournalWindowTest, ANoteIsWrittenAtTheTopOfThePageOrInTheGapClicked)
{
    Fill({1, 1, 1});
    Push(JournalDisplay::Notebook);
    journal->TitlePanel_OnMouseClick();
    Type("Buy rope");
    ASSERT_EQ(player->Notebook().GetNotes().size(), 4u);
    EXPECT_EQ(player->Notebook().GetNotes()[0][2].text, " Buy rope");
    EXPECT_EQ(journal->EntryLineMap().size(), 3u + 3u * 2u) << "rebuilt with the new note of two rows";

    // Below the second shown entry of a page that starts at the second note.
    journal->DownArrowButton_OnMouseClick();
    Frame();
    ClickRow(3); // the gap below the second shown entry (B)
    Type("Mend the cloak");
    EXPECT_EQ(player->Notebook().GetNotes()[3][2].text, " Mend the cloak");
    EXPECT_EQ(Heads().substr(Heads().size() - 1), "C");

    // The title of a page that starts lower writes at that page's top.
    journal->TitlePanel_OnMouseClick();
    Type("Sell the ring");
    EXPECT_EQ(player->Notebook().GetNotes()[1][2].text, " Sell the ring");

    // Nothing entered, or cancelled, adds nothing.
    const size_t count = player->Notebook().GetNotes().size();
    journal->TitlePanel_OnMouseClick();
    Type("");
    journal->TitlePanel_OnMouseClick();
    ASSERT_NE(TopInput(), nullptr);
    TopInput()->CancelWindow();
    Frame();
    EXPECT_EQ(player->Notebook().GetNotes().size(), count);
    EXPECT_EQ(journal->SelectedEntry(), -1);

    // On the other pages the title writes nothing.
    journal->DialogButton_OnMouseClick();
    Frame();
    journal->TitlePanel_OnMouseClick();
    EXPECT_EQ(Top(), journal.get());
}

TEST_F(QuestJournalWindowTest, AQuestMessageWithoutAPlaceToFindOffersNoSearch)
{
    Quest& quest = fixtures::StartQuestWithMessages(*machine, "A", {{1011, {"Seek _barrow_."}}, {1012, {"Wait."}}});
    quest.AddResource(
        std::make_shared<fixtures::TestQuestPlace>(&quest, "barrow", fixtures::Site("Blackfen Barrow", "Korvanmere")));
    quest.AddLogStep(0, 1011);
    quest.AddLogStep(1, 1012);
    Push(JournalDisplay::ActiveQuests);
    ClickRow(0); // names a place, but there is no travel map to find it on
    ClickRow(2); // names none
    EXPECT_EQ(Top(), journal.get());
    EXPECT_FALSE(journal->FindPlaceSite());
}

TEST_F(QuestJournalWindowTest, TheExitButtonAndItsKeyCloseTheJournal)
{
    Push(JournalDisplay::Notebook);
    journal->ExitButton_OnMouseClick();
    Frame();
    EXPECT_NE(Top(), journal.get());
    Push(JournalDisplay::Notebook);
    journal->ExitButton_OnKeyboardEvent(false);
    EXPECT_EQ(Top(), journal.get()) << "a release without its press does nothing";
    journal->ExitButton_OnKeyboardEvent(true);
    EXPECT_EQ(Top(), journal.get()) << "the press only arms it";
    journal->ExitButton_OnKeyboardEvent(false);
    Frame();
    EXPECT_NE(Top(), journal.get());
}

} // namespace
} // namespace km
