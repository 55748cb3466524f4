#include "GameSceneFixture.h"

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
    EXPECT_FALSE(UIServices::PlayerIsSwimming()) << "Aldric stands on the street";
    EXPECT_TRUE(UIServices::StartRestGroundedCheck());
    const KorvanmereUI* root = KorvanmereUI::Current();
    ASSERT_NE(root, nullptr);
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
    const uint64_t before = Seconds();
    rest->LoiterHoursPrompt_OnGotUserInput("1");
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
    player->RegionData()[17].LegalRep = 0;
    KMRandom::SetSeed(4);
    KorvanmereUI::PostMessage("kmuiOpenCourtWindow");
    Frames(3);
    const KorvanmereUI* root = KorvanmereUI::Current();
    auto* court = dynamic_cast<KorvanmereCourtWindow*>(root->GetPersistentWindow(UIWindowType::Court).get());
    ASSERT_NE(court, nullptr);
    EXPECT_EQ(court->Fine(), 40);
    EXPECT_EQ(court->DaysInPrison(), 3);
    const std::optional<TextServices::CourtSentence> sentence = TextServices::GetCourtSentence();
    ASSERT_TRUE(sentence.has_value());
    EXPECT_EQ(sentence->punishmentType, KorvanmereCourtWindow::Regular);
    EXPECT_EQ(sentence->fine, 40);
    EXPECT_EQ(sentence->daysInPrison, 3);
}

} // namespace
} // namespace km
