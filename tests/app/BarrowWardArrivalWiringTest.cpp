// The Barrow Ward taken in a Harrowgate tavern as a player takes it, from
// each way into the game: the title's New (the first day's quest brings the
// character to Harrowgate), the demo's save and a load. Yes to the offer
// carries the player onto the barrow's floor at the quest's marker, within
// reach of the wight and the seal, and a save made there loads there.
#include "CreationWalkFixture.h"
#include "StreetDoorWalk.h"

#include "app/GameScene.h"
#include "core/game/StateManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Sphere.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/Task.h"
#include "save/SaveLoadManager.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "utility/KMCLayerMasks.h"
#include "utility/LayerMask.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace km {
namespace {

using Walk = fixtures::StreetDoorWalk;

class BarrowWardArrivalWiringTest : public fixtures::CreationWalkFixture
{
protected:
    ~BarrowWardArrivalWiringTest() override { LaunchQuestOption().clear(); }

    static PlayerEnterExit* EnterExit() { return GameManager::Instance()->PlayerEnterExit(); }
    static SceneObject* Player() { return GameManager::Instance()->PlayerObject(); }
    static Quest* Ward()
    {
        const std::vector<uint64_t> uids = QuestMachine::Instance()->FindQuests("HGBARROW", true);
        return uids.size() == 1u ? QuestMachine::Instance()->GetQuest(uids[0]) : nullptr;
    }

    // --- boxes ---
    static KorvanmereMessageBox* TopBox() { return dynamic_cast<KorvanmereMessageBox*>(Top()); }
    // Answers the box on top as a player who came for the ward does: Yes
    // (its key, 1) to the ward's offer, No (2) to any other question, and
    // Return to close a box that only tells; false without a box.
    static bool AnswerTheBox()
    {
        KorvanmereMessageBox* box = TopBox();
        if (!box)
            return false;
        if (box->Buttons().size() < 2u)
            Walk::Tap(KeyCode::Return);
        else if (BoxText(*box).find("The Barrow Ward") != std::string::npos)
            Walk::Tap(KeyCode::Alpha1);
        else
            Walk::Tap(KeyCode::Alpha2);
        return true;
    }
    // Frames, answering the boxes as they come, until `done` holds (by the
    // clock: the barrow and the world are built by the game's own pace).
    static bool ReadUntil(const std::function<bool()>& done)
    {
        return fixtures::RunFramesUntil([&] {
            AnswerTheBox();
            return done();
        });
    }

    // Two seconds of game time, answering the boxes as they come (the town's
    // welcome comes a few quest ticks after the arrival).
    static void ReadAWhile()
    {
        for (int32_t i = 0; i < 120; ++i)
            if (!AnswerTheBox())
                Frames(1);
    }

    // --- the way there ---
    // Walks up to Harrowgate's first tavern door, presses the activate key
    // and answers the boxes until the ward's move into the barrow is done
    // and its wight stands there.
    bool WalkIntoATavernAndSayYes()
    {
        ReadAWhile();
        const std::optional<Walk::Door> door = Walk::FirstDoorOf(KMLocation::BuildingTypes::Tavern);
        if (!door)
            return false;
        Walk::StandOutFrom(*door, 6.0f);
        if (!Walk::WalkUntilStopped())
            return false;
        Walk::PressActivate();
        return ReadUntil([] { return TransferDone() && QuestObject("wight"); });
    }
    // The ward's transfer into the barrow has completed.
    static bool TransferDone()
    {
        const Quest* ward = Ward();
        if (!ward)
            return false;
        for (const auto& action : ward->GetTask(std::string("accept"))->Actions())
            if (action->DebugSource() == "transfer pc inside _barrow_ marker 1")
                return action->IsComplete() && EnterExit()->IsPlayerInsideDungeon();
        return false;
    }
    // The ward's spawned object of the resource, also while culled.
    static SceneObject* QuestObject(const char* symbol)
    {
        const Quest* ward = Ward();
        if (!ward)
            return nullptr;
        for (QuestResourceBehaviour* component : SceneObject::FindObjectsOfType<QuestResourceBehaviour>(true))
            if (component->QuestUID() == ward->UID() && component->TargetSymbol().Name() == symbol)
                return &component->sceneObject();
        return nullptr;
    }

    // --- where the player stands ---
    // A point in the barrow's block (its local units), or far away without the block.
    static Vector3 InBlock(const char* block, const Vector3& point)
    {
        const SceneObject* object = SceneObject::Find(std::string("KorvanmereBlock [") + block + "]");
        return object ? object->transform().InverseTransformPoint(point) : Vector3(-1e6f, -1e6f, -1e6f);
    }
    // How far below the player's centre the first solid thing lies; -1 with nothing within 10 units.
    static float FloorBelow()
    {
        const Vector3 at = Player()->transform().position();
        const std::optional<RaycastHit> hit = Physics::RayHit(
            at, Vector3::down(), 10.0f, KMCLayerMasks::CorporealMaskWithPlayerExcluded(), Triggers::Ignore);
        return hit ? at.y - hit->point.y : -1.0f;
    }

    // The player stands on the barrow's floor at the ward's marker 1 (the
    // middle of block N0000003) and is still there two seconds later.
    void ExpectOnTheFloorAtMarkerOne()
    {
        ASSERT_TRUE(EnterExit()->IsPlayerInsideDungeon());
        ASSERT_NE(EnterExit()->Dungeon(), nullptr);
        EXPECT_EQ(EnterExit()->Dungeon()->Summary().LocationName, "Blackfen Barrow");
        const float halfHeight = Player()->GetComponent<CharacterController>()->height() * 0.5f;
        for (const char* when : {"on arrival", "two seconds later"})
        {
            SCOPED_TRACE(when);
            const Vector3 at = InBlock("N0000003.RDB", Player()->transform().position());
            EXPECT_NEAR(at.x, 25.6f, 0.5f);
            EXPECT_NEAR(at.z, 25.6f, 0.5f);
            EXPECT_NEAR(FloorBelow(), halfHeight, 0.3f) << "standing on the floor";
            Frames(120);
        }
    }

    // The player's body can go from where it stands to the wight and to the
    // seal: through the doorway into the way in (the middle of the wall
    // between N0000003 and N0000001), and on from there, nothing but
    // creatures stands in the way.
    void ExpectTheWightAndTheSealWithinReach() const
    {
        SceneObject* wight = QuestObject("wight");
        SceneObject* seal = QuestObject("seal");
        ASSERT_TRUE(wight && seal);
        const Vector3 start = Player()->transform().position();
        const Vector3 doorway(25.6f, start.y, 51.2f);
        EXPECT_TRUE(ClearWay(start, doorway)) << "to the doorway";
        for (const SceneObject* target : {wight, seal})
        {
            SCOPED_TRACE(target->name());
            Vector3 there = target->transform().position();
            there.y = start.y;
            EXPECT_TRUE(ClearWay(doorway, there));
        }
    }
    // A body of the player's girth at its centre's height goes straight from
    // `from` to within a unit of `to` without meeting a wall or a thing.
    static bool ClearWay(const Vector3& from, const Vector3& to)
    {
        const uint32_t creatures = 1u << LayerMask::NameToLayer("Enemies");
        const uint32_t mask = KMCLayerMasks::CorporealMaskWithPlayerExcluded() & ~creatures;
        const Vector3 way = to - from;
        const float radius = Player()->GetComponent<CharacterController>()->radius();
        return !Physics::SweepHit(Sphere{from, radius}, way.normalized(), way.magnitude() - 1.0f, mask,
                                  Triggers::Ignore);
    }

    // --- a save there ---
    // A quick save in the barrow, loaded by the game started afresh: the
    // player stands where the save was made.
    void ExpectASaveThereToLoadThere()
    {
        const Vector3 saved = Player()->transform().position();
        ASSERT_TRUE(QuickSaved());
        LoadTheQuickSaveInAFreshGame();
        ASSERT_TRUE(EnterExit()->IsPlayerInsideDungeon());
        const Vector3 loaded = Player()->transform().position();
        EXPECT_NEAR(loaded.x, saved.x, 0.05f);
        EXPECT_NEAR(loaded.z, saved.z, 0.05f);
        ExpectOnTheFloorAtMarkerOne();
    }
    // The game ends, then starts again over the same folders as
    // `--start load:N` (and no --quest) starts it with the quick save, and
    // runs until the load has put the player back.
    void LoadTheQuickSaveInAFreshGame()
    {
        const int32_t folder =
            SaveLoadManager::Instance()->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "QuickSave");
        ASSERT_GE(folder, 0);
        ResetGame();
        Prepare();
        LaunchQuestOption().clear();
        CommandLine::Current().startMethod = "load:" + std::to_string(folder);
        ASSERT_TRUE(StartGame(1));
        ASSERT_TRUE(fixtures::RunFramesUntil([] {
            return SaveLoadManager::Instance() && !SaveLoadManager::Instance()->LoadInProgress() &&
                   !EnterExit()->IsRespawning() && GameManager::Instance()->StateManager()->CurrentState() ==
                                                       StateManager::StateTypes::Game;
        }));
        Frames(6);
    }
};

TEST_F(BarrowWardArrivalWiringTest, FromTheTitlesNewYesCarriesThePlayerOntoTheBarrowsFloorAtTheMarker)
{
    StartAsTheGameDoes();
    ASSERT_TRUE(ArriveInHarrowgateByTheTitlesNew());
    ASSERT_NE(Ward(), nullptr) << "every new game offers the ward";
    ASSERT_TRUE(WalkIntoATavernAndSayYes());
    ExpectOnTheFloorAtMarkerOne();
    ExpectTheWightAndTheSealWithinReach();
    ExpectASaveThereToLoadThere();
}

TEST_F(BarrowWardArrivalWiringTest, FromTheDemoSaveYesCarriesThePlayerOntoTheBarrowsFloorAtTheMarker)
{
    CommandLine::Current().startMethod = "classic:0";
    LaunchQuestOption() = "HGBARROW";
    ASSERT_TRUE(StartGame(1));
    ASSERT_TRUE(fixtures::RunFramesUntil([this] { return log.Contains("Player entered Harrowgate"); }));
    ASSERT_NE(Ward(), nullptr) << "started by --quest";
    ASSERT_TRUE(WalkIntoATavernAndSayYes());
    ExpectOnTheFloorAtMarkerOne();
    ExpectTheWightAndTheSealWithinReach();
    ExpectASaveThereToLoadThere();
}

TEST_F(BarrowWardArrivalWiringTest, AfterALoadYesCarriesThePlayerOntoTheBarrowsFloorAtTheMarker)
{
    StartAsTheGameDoes();
    ASSERT_TRUE(ArriveInHarrowgateByTheTitlesNew());
    ReadAWhile();
    ASSERT_TRUE(QuickSaved()) << "in Harrowgate's street";
    LoadTheQuickSaveInAFreshGame();
    ASSERT_FALSE(EnterExit()->IsPlayerInside());
    ASSERT_NE(Ward(), nullptr) << "the save keeps the offer";
    ASSERT_TRUE(WalkIntoATavernAndSayYes());
    ExpectOnTheFloorAtMarkerOne();
    ExpectTheWightAndTheSealWithinReach();
    ExpectASaveThereToLoadThere();
}

} // namespace
} // namespace km
