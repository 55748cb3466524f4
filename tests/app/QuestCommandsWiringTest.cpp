#include "GameSceneFixture.h"

#include "engine/scene/Transform.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestEngineServices.h"
#include "quests/QuestMachine.h"
#include "quests/Task.h"
#include "quests/actions/PlaySong.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "time/WorldTime.h"

#include <gmock/gmock.h>

namespace km {
namespace {

// The quest commands in the game as `make play` starts it: a new
// character in Harrowgate, the demo's Blackfen Barrow and its markers.
class QuestCommandsWiringTest : public fixtures::GameSceneFixture
{
protected:
    static QuestMachine& Machine() { return *QuestMachine::Instance(); }
    static Quest* Only(const std::string& name)
    {
        const std::vector<uint64_t> uids = Machine().FindQuests(name, true);
        return uids.size() == 1 ? Machine().GetQuest(uids[0]) : nullptr;
    }
    // Closes the box on top, as the player does; quests wait while one is open.
    static void CloseBoxes()
    {
        if (const auto box = TopAs<KorvanmereMessageBox>())
            box->CloseWindow();
    }
    // Frames until the task's action of that line has completed (at most
    // ten seconds), the quests' boxes closed as they come.
    static bool RunUntilDone(Task& task, const std::string& line)
    {
        IQuestAction* action = nullptr;
        for (const auto& each : task.Actions())
            if (each->DebugSource() == line)
                action = each.get();
        if (!action)
            return false;
        for (int32_t i = 0; i < 600 && !action->IsComplete(); ++i)
        {
            CloseBoxes();
            Frames(1);
        }
        return action->IsComplete();
    }
};

TEST_F(QuestCommandsWiringTest, ATransferCarriesThePlayerIntoTheBarrowAtTheNumberedSpawnMarker)
{
    ASSERT_TRUE(Arrive());
    // The Barrow Ward's accepted task with its barrow, as the player's Yes sets it.
    Quest& ward = Machine().StartQuest(Machine().ParseQuest(
        "KMWARD",
        {"Quest: KMWARD", "QRC:", "Message: 1011", "Into the barrow.", "", "QBN:",
         "Place _barrow_ permanent BlackfenBarrow", "", "_accepted_ task:",
         "\ttransfer pc inside _barrow_ marker 1"},
        0, false));
    Task& accepted = *ward.GetTask(std::string("accepted"));
    accepted.Start();
    ASSERT_TRUE(RunUntilDone(accepted, "transfer pc inside _barrow_ marker 1"));
    PlayerEnterExit* enterExit = PlayerEnterExit::Current();
    ASSERT_NE(enterExit, nullptr);
    EXPECT_TRUE(enterExit->IsPlayerInsideDungeon());
    // Spawn marker 1 lies amid the room of the block north of the way in.
    const Vector3 at = enterExit->transform().position();
    EXPECT_NEAR(at.x, 25.6f, 0.01f);
    EXPECT_NEAR(at.z, 76.8f, 0.01f);
}

TEST_F(QuestCommandsWiringTest, AtNineTheLanternKeepersWatchPlaysItsSongAndRingsTheNightBell)
{
    ASSERT_TRUE(Arrive());
    Quest* watch = Only("_SERWENN");
    ASSERT_NE(watch, nullptr);
    KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
    now.Hour = 21;
    now.Minute = 0;
    // The night task's clock condition sets it at 21:00; set here as it
    // does, so that its commands are seen on their own.
    Task& night = *watch->GetTask(std::string("night"));
    night.Start();
    ASSERT_TRUE(RunUntilDone(night, "start quest 999 0"));
    auto* songs = SceneObject::Find(PlaySong::songPlayerName)->GetComponent<KorvanmereSongPlayer>();
    EXPECT_THAT(songs->GetDebugString(), testing::HasSubstr("'07.mid'"));
    // The scheduled quest starts with the machine's next tick, once the
    // player has closed what the quests show.
    for (int32_t i = 0; i < 120 && Machine().FindQuests("S0000999").empty(); ++i)
    {
        CloseBoxes();
        Frames(1);
    }
    EXPECT_EQ(Machine().FindQuests("S0000999").size(), 1u) << "the night bell's quest has started";

    // A "worldupdate" line reaches the world data's variants.
    for (const bool wired :
         {bool(QuestEngineServices::SetLocationVariant), bool(QuestEngineServices::SetNewLocationVariant),
          bool(QuestEngineServices::SetBlockVariant), bool(QuestEngineServices::SetBuildingVariant)})
        EXPECT_TRUE(wired);
}

} // namespace
} // namespace km
