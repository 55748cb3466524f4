/*
 * Runs the rest, court and book windows inside the started game and compares the game clock, the
 * gold and the messages with exact figures. Windows are opened by a posted message or a service
 * hook, and a few frames must run before the window can be found on top. Prompts and buttons are
 * then answered by calling their handlers or raising their events directly. What follows spreads
 * over frames, so the tests step until an end condition holds, with a cap on the frames. The
 * tavern test works on a different fixture, because it has to go through a building's door first.
 */
#include "GameSceneFixture.h"
#include "TransitionsFixture.h"

#include "save/SaveLoadManager.h"
#include "save/SerializableStateManager.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include "player/transitions/EnterExitServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/DungeonServices.h"
#include "text/TextServices.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/root/UIServices.h"
#include "utility/KMRandom.h"
#include "windows/WindowsServices.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/services/reading/KorvanmereBookReaderWindow.h"
#include "windows/services/rest/KorvanmereCourtWindow.h"
#include "windows/services/rest/KorvanmereRestWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The rest, court and book windows in the game as `make play` starts it
// from the demo save.
class RestAndCourtWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Hands Arrive()'s result back for the test to assert, since a fatal assertion can only stand
    // in a function that returns void.
    bool StartFromTheDemoSave()
    {
        CommandLine::Current().startMethod = "classic:0";
        return Arrive();
    }
    static uint64_t Seconds() { return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds(); }
};

TEST_F(RestAndCourtWiringTest, TheGameRegistersTheWindowsAndTheirHooks)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    EXPECT_TRUE(InventoryServices::OpenBook);
    EXPECT_TRUE(DungeonServices::OpenBook);
    EXPECT_TRUE(TextServices::GetCourtSentence);
    EXPECT_TRUE(EnterExitServices::InPrison);
    EXPECT_TRUE(UIServices::SetEnemyAlert);
    EXPECT_TRUE(UIServices::StartRestGroundedCheck);
    EXPECT_TRUE(UIServices::PlayerIsSwimming);
    EXPECT_TRUE(WindowsServices::TickQuests);
    EXPECT_FALSE(UIServices::PlayerIsSwimming()) << "Aldric stands on the street";
    EXPECT_TRUE(UIServices::StartRestGroundedCheck());
    const KorvanmereUI* root = KorvanmereUI::Current();
    ASSERT_NE(root, nullptr);
    // Null for a window that is not registered as well as for one of another class, so a wrong
    // registration fails here too.
    EXPECT_NE(dynamic_cast<KorvanmereBookReaderWindow*>(root->GetPersistentWindow(UIWindowType::BookReader).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<KorvanmereCourtWindow*>(root->GetPersistentWindow(UIWindowType::Court).get()), nullptr);
}

TEST_F(RestAndCourtWiringTest, TheRestMessageOpensTheRestWindowAndTimePasses)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    Frames(12);
    KorvanmereUI::PostMessage("kmuiOpenRestWindow");
    Frames(3);
    auto rest = TopAs<KorvanmereRestWindow>();
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(PlayerEntity::Current()->IsResting());
    // Read before the prompt is answered, so that the whole loiter lies between the two readings:
    // one hour is 3,600 s.
    const uint64_t before = Seconds();
    rest->LoiterHoursPrompt_OnGotUserInput("1");
    // The cap turns a rest that never ends into a failed check instead of a hang.
    for (int i = 0; i < 200 && !rest->EndedRest(); ++i)
        Frames(1);
    EXPECT_TRUE(rest->EndedRest());
    EXPECT_EQ(Seconds(), before + 3600);
}

TEST_F(RestAndCourtWiringTest, AnArrestForVagrancyGoesToTrialWithTheSentenceInTheMacros)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    Frames(12);
    PlayerEntity* player = PlayerEntity::Current();
    player->SetCrimeCommittedQuietly(Crimes::Vagrancy);
    // LegalRep and the random seed are set before the window opens, so that the fine and the days
    // come out the same on each run.
    player->RegionData()[17].LegalRep = 0;
    KMRandom::SetSeed(4);
    KorvanmereUI::PostMessage("kmuiOpenCourtWindow");
    Frames(3);
    const KorvanmereUI* root = KorvanmereUI::Current();
    // Fetched from the persistent windows and not from the top, because the charge's message box
    // lies over the court by now.
    auto* court = dynamic_cast<KorvanmereCourtWindow*>(root->GetPersistentWindow(UIWindowType::Court).get());
    ASSERT_NE(court, nullptr);
    EXPECT_EQ(court->Fine(), 40);
    EXPECT_EQ(court->DaysInPrison(), 3);
    const std::optional<TextServices::CourtSentence> sentence = TextServices::GetCourtSentence();
    ASSERT_TRUE(sentence.has_value());
    EXPECT_EQ(sentence->punishmentType, KorvanmereCourtWindow::Regular);
    EXPECT_EQ(sentence->fine, 40);
    EXPECT_EQ(sentence->daysInPrison, 3);

    // Guilty: 20 gold and a day in the cells, then out again.
    int endOfPrison = 0;
    const Connection listening = KorvanmereCourtWindow::OnEndPrisonTime().Add([&] { ++endOfPrison; });
    player->SetGoldPieces(100);
    const uint64_t before = Seconds();
    const auto charge = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(charge, nullptr);
    // Pleading guilty lowers the fine from 40 to 20 and the days from 3 to 1: 100 gold less 20
    // leaves 80.
    charge->OnButtonClick().Raise(charge.get(), MessageBoxButtons::Guilty);
    EXPECT_EQ(player->GoldPieces(), 80);
    EXPECT_EQ(court->DaysInPrison(), 1);
    EXPECT_TRUE(EnterExitServices::InPrison());
    // The sentence is over when the crime is cleared; three more frames then run before the
    // windows and the prison state are read.
    for (int i = 0; i < 120 && player->CrimeCommitted() != Crimes::None; ++i)
        Frames(1);
    Frames(3);
    EXPECT_EQ(endOfPrison, 1);
    // 100,800 s are 28 hours: the one day of the sentence, 86,400 s, and four hours on top.
    EXPECT_EQ(Seconds(), before + 100800);
    EXPECT_FALSE(EnterExitServices::InPrison());
    EXPECT_NE(Top(), static_cast<IUserInterfaceWindow*>(court));
}

TEST_F(RestAndCourtWiringTest, TheLanternRoadOpensFromTheShelfAtItsFirstLine)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    Frames(12);
    ASSERT_TRUE(DungeonServices::OpenBook);
    DungeonServices::OpenBook(21);
    Frames(3);
    auto reader = TopAs<KorvanmereBookReaderWindow>();
    ASSERT_NE(reader, nullptr) << "the shelf's book opens the reader";
    EXPECT_TRUE(reader->IsBookOpen());
    EXPECT_EQ(reader->BookLabels().size(), 9u);
    EXPECT_EQ(reader->ScrollPosition(), 0.0f);
    EXPECT_EQ(reader->BookLabels().front()->Text(), "The Lantern Road");
}


// A rented room in the tavern of Harrowgate's first block (the demo's
// "Golden Goat" kind: two rest markers), its interior a permanent scene.
class RestInTheTavernTest : public fixtures::TransitionsFixture
{
protected:
    // Empty when the top window is no message box. The labels are joined with nothing between
    // them, so a text of several labels comes out as one run.
    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopAs<KorvanmereMessageBox>())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    std::shared_ptr<KorvanmereRestWindow> OpenRest()
    {
        KorvanmereUI::PostMessage("kmuiOpenRestWindow");
        Frames(3);
        return TopAs<KorvanmereRestWindow>();
    }
};

TEST_F(RestInTheTavernTest, ARoomThatRunsOutEndsTheRestAndHealingAtFullVitalsEndsAtOnce)
{
    ASSERT_TRUE(Arrive());
    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    StaticDoor door;
    ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 1, door));
    ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, false, false));
    ASSERT_EQ(enterExit->BuildingType(), KMLocation::BuildingTypes::Tavern);
    Run(1.0f);
    PlayerEntity* entity = PlayerEntity::Current();
    // With full vitals there is nothing to heal, which makes the healing rest below end at once.
    entity->FillVitalSigns();
    const uint64_t now = KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
    const int32_t mapId = GameManager::Instance()->PlayerGPS()->CurrentMapID();
    // The rental names the same map and building as the permanent scene added below. It ends after
    // 7,000 s, one full hour and 3,400 s of a second, which count as two hours.
    entity->RentedRooms() = {{"The tavern", mapId, door.buildingKey, 1, now + 7000}};
    SerializableStateManager* states = SaveLoadManager::StateManager();
    ASSERT_NE(states, nullptr);
    states->AddPermanentScene(KorvanmereInterior::GetSceneName(mapId, door.buildingKey));

    auto rest = OpenRest();
    ASSERT_NE(rest, nullptr) << "R opens the rest window in the tavern";
    rest->RestUntilHealedButtonOnClickHandler();
    EXPECT_EQ(rest->RemainingHoursRented(), 2) << "7,000 s are two hours begun";
    EXPECT_NE(rest->AllocatedBed(), Vector3::zero()) << "the rental's bed, the second rest marker";
    Frames(2);
    EXPECT_EQ(BoxText(), "You are rested and whole again.");
    TopAs<KorvanmereMessageBox>()->CloseWindow();
    Frames(2);
    EXPECT_EQ(Top(), KorvanmereUI::Instance()->KorvanmereHUD()) << "the closing message returns to the HUD";

    rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(rest->CanRest(false));
    // Five hours are asked for but only two are rented, so the rest is cut short. It stops on a
    // whole hour: 7,200 s pass, 200 s beyond the rental's end.
    rest->RestHoursPrompt_OnGotUserInput("5");
    const uint64_t before = KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
    for (int i = 0; i < 600 && !rest->EndedRest(); ++i)
        Frames(1);
    EXPECT_EQ(rest->TotalHours(), 2);
    EXPECT_EQ(KorvanmereCore::Instance()->WorldTime().Now().ToSeconds(), before + 7200);
    EXPECT_EQ(BoxText(), "Your time in the room is up.");
    EXPECT_TRUE(entity->RentedRooms().empty());
}

} // namespace
} // namespace km
