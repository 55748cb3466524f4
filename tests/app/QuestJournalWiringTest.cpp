/*
 * Starts the whole game from a saved character and works the quest journal window through reported
 * keys, direct calls to its mouse handlers and raised button events. The checks then read back the
 * window on top, the player's notebook and the log. Key presses need frames to take effect, while
 * a handler called directly opens its box at once, so the tests run frames after the former and
 * read the box straight after the latter. The helpers look at the top window alone, so a box lying
 * over the journal hides it from them.
 */
#include "GameSceneFixture.h"
#include "../quests/TestQuestPlace.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/input/Input.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "quests/QuestMachine.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/reading/KorvanmereQuestJournalWindow.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The logbook and notebook in the game as `make play` starts it from the
// demo save: Aldric in Harrowgate.
class QuestJournalWiringTest : public fixtures::GameSceneFixture
{
protected:
    bool StartFromTheDemoSave()
    {
        // The start method has to be set before Arrive, which brings the game up by it.
        CommandLine::Current().startMethod = "classic:0";
        if (!Arrive())
            return false;
        Frames(12);
        return true;
    }
    static void Press(KeyCode key)
    {
        // The key is down for one frame and up for three, so a window that opens on the press has
        // also met the release by the time a test looks for it.
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(3);
    }
    static std::shared_ptr<KorvanmereQuestJournalWindow> Journal()
    {
        // Null both when the journal is closed and when another window lies over it. A check that
        // this still equals the journal therefore also shows that no box has opened.
        return TopAs<KorvanmereQuestJournalWindow>();
    }
    static std::string BoxText()
    {
        // Each label's text is followed by a bar, so two labels "a" and "b" read "a|b|". With no
        // message box on top the answer is empty, and a search in it simply fails.
        std::string text;
        if (const auto box = TopAs<KorvanmereMessageBox>())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text() + "|";
        return text;
    }
    static void ClickRow(KorvanmereQuestJournalWindow& journal, int row)
    {
        const float height = static_cast<float>(journal.QuestLogLabel()->LineHeight());
        journal.QuestLogLabel_OnMouseClick(Vector2(10, (static_cast<float>(row) + 0.5f) * height));
    }
};

TEST_F(QuestJournalWiringTest, NOpensTheNotebookAndLTheLogbookOfTheGamesOneJournal)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    EXPECT_TRUE(UIServices::SetJournalDisplayMode);
    // Taken before any key is pressed, to compare with the window the key brings up: both must be
    // the same object, not two journals of one type.
    const std::shared_ptr<IUserInterfaceWindow> persistent =
        KorvanmereUI::Current()->GetPersistentWindow(UIWindowType::QuestJournal);
    ASSERT_NE(dynamic_cast<KorvanmereQuestJournalWindow*>(persistent.get()), nullptr);

    Press(KeyCode::N);
    auto journal = Journal();
    ASSERT_NE(journal, nullptr) << "N opens the journal, and its release does not close it";
    EXPECT_EQ(journal.get(), persistent.get());
    EXPECT_EQ(journal->DisplayMode(), JournalDisplay::Notebook);
    EXPECT_EQ(journal->TitleLabel()->Text(), "Notebook");
    Press(KeyCode::N);
    EXPECT_EQ(Journal(), nullptr) << "N again closes it";

    Frames(30); // the game takes keys again a moment after a window closes
    Press(KeyCode::L);
    journal = Journal();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->DisplayMode(), JournalDisplay::ActiveQuests);
    // Every text the journal shows is the game's own.
    for (const char* key : {"activeQuests", "activeQuestsInfo", "finishedQuests", "finishedQuestsInfo", "notebook",
                            "notebookInfo", "messages", "messagesInfo", "dialogButtonInfo", "confirmRemoveHead",
                            "confirmRemove", "confirmRemove2", "confirmMoveHead", "confirmMove", "confirmMove2",
                            "confirmFindHead", "confirmFind", "confirmFind2", "enterNote", "locationInRegionProvince"})
        EXPECT_NE(TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false), key);
    Press(KeyCode::Escape);
    EXPECT_EQ(Journal(), nullptr) << "the back key closes it";
}

TEST_F(QuestJournalWiringTest, ANoteWrittenAtTheTitleGoesToTheTopWithTheDateAndHarrowgate)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    PlayerNotebook& notebook = PlayerEntity::Current()->Notebook();
    // The older note goes straight into the notebook, so that the typed one has something to land
    // above. The count of two below also relies on the save bringing no notes of its own.
    notebook.AddNote("Ask about the lantern");
    Press(KeyCode::N);
    auto journal = Journal();
    ASSERT_NE(journal, nullptr);
    journal->TitlePanel_OnMouseClick();
    auto input = TopAs<KorvanmereInputMessageBox>();
    ASSERT_NE(input, nullptr);
    // Read with no frame between it and the accepted input, so the game clock cannot move on and
    // the note's heading must hold this very text.
    const std::string date = KorvanmereCore::Instance()->WorldTime().Now().DateTimeString();
    input->textBox_OnAcceptUserInputHandler(&input->TextBox(), "Buy rope");
    Frames(2);
    ASSERT_EQ(notebook.GetNotes().size(), 2u);
    const PlayerNotebook::Tokens note = notebook.GetNotes().front();
    ASSERT_EQ(note.size(), 4u);
    EXPECT_NE(note[0].text.find(date), std::string::npos) << note[0].text;
    EXPECT_NE(note[0].text.find("Harrowgate"), std::string::npos) << note[0].text;
    EXPECT_EQ(note[2].text, " Buy rope");
    EXPECT_EQ(Journal(), journal) << "back on the journal";
    EXPECT_EQ(journal->EntryLineMap().size(), 6u) << "the page shows both notes";
}

TEST_F(QuestJournalWiringTest, AQuestMessageFindsTheDiscoveredPlaceItNamesOnTheTravelMap)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    const std::string region = GameManager::Instance()->PlayerGPS()->CurrentRegionName();
    KMLocation barrow;
    // The barrow's real map id is needed below; the other two places get 0.
    ASSERT_TRUE(KorvanmereCore::Instance()->ContentReader()->GetLocation(region, "Blackfen Barrow", barrow));
    QuestMachine& machine = *QuestMachine::Instance();
    Quest& quest = fixtures::StartQuestWithMessages(
        machine, "JOURNAL", {{1011, {"Seek _barrow_."}}, {1012, {"Back to _town_."}}, {1013, {"Dig at _graves_."}}});
    // The symbol must match the name between underscores in a message, as "barrow" does for
    // "_barrow_", for the message to lead to the place.
    const auto place = [&](const char* symbol, const char* name, int32_t mapId) {
        quest.AddResource(std::make_shared<fixtures::TestQuestPlace>(&quest, symbol,
                                                                     fixtures::Site(name, region, 17, mapId)));
    };
    place("barrow", "Blackfen Barrow", barrow.MapTableData.MapId);
    place("town", "Harrowgate", 0);
    place("graves", "Ashvale Cemetery", 0);
    // Steps 0, 1 and 2 take messages 1011, 1012 and 1013, which fixes the order of the entries on
    // the page.
    for (int32_t step = 0; step < 3; ++step)
        quest.AddLogStep(step, 1011 + step);

    Press(KeyCode::L);
    auto journal = Journal();
    ASSERT_NE(journal, nullptr);
    // Three messages fill six lines, two each, so the entries begin at rows 0, 2 and 4. The clicks
    // below count on that.
    ASSERT_EQ(journal->EntryLineMap().size(), 6u);
    // The two entries that must open nothing are clicked first, since the barrow's box would cover
    // the journal and make these checks fail.
    ClickRow(*journal, 2);
    EXPECT_EQ(Journal(), journal) << "Harrowgate is where Aldric stands";
    ClickRow(*journal, 4);
    EXPECT_EQ(Journal(), journal) << "the cemetery is not discovered yet";
    ClickRow(*journal, 0);
    EXPECT_NE(BoxText().find("Blackfen Barrow in "), std::string::npos) << BoxText();
    const auto box = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(box, nullptr);
    box->OnButtonClick().Raise(box.get(), MessageBoxButtons::Yes);
    EXPECT_TRUE(log.Contains("Finding location Blackfen Barrow in region " + region));
    Frames(3);
    const auto map = TopAs<KorvanmereTravelMapWindow>();
    ASSERT_NE(map, nullptr) << "the travel map opens in the journal's place";
    EXPECT_TRUE(map->RegionSelected());
    // The region index given to the sites above, so the map has opened on the quest's region.
    EXPECT_EQ(map->SelectedRegion(), 17);
}

} // namespace
} // namespace km
