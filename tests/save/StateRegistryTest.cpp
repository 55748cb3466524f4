/*
 * Exercises the registry of objects that take part in a save: containers, doors and action
 * objects. The helpers create an object with its load ID and save component, a frame registers it,
 * and the registry then collects records, caches scenes or writes records back to the live
 * objects. The load ID links a record to its object, so a fresh layout is imitated by destroying
 * an object and making another with the same ID. Most tests therefore need a frame after each
 * creation or destruction before they ask the registry.
 */
#include "SaveFixture.h"

#include "fixtures/LogCapture.h"
#include "rules/items/RulesItemServices.h"
#include "save/components/SavePositions.h"
#include "save/components/SerializableActionDoor.h"
#include "save/components/SerializableActionObject.h"
#include "save/components/SerializableLootContainer.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/loot/KorvanmereLoot.h"
#include "engine/render/MeshRenderer.h"
#include "scene/Billboard.h"
#include "scene/factory/SceneBuildingServices.h"

#include <tuple>

namespace km {
namespace {

using Types = KorvanmereLoot::LootContainerTypes;

class StateRegistryTest : public fixtures::SaveFixture
{
protected:
    // Item services and the active object database are shared by the whole program, so both are
    // set up here and reset in the destructor. The registry pointer is borrowed, not owned.
    StateRegistryTest()
    {
        ActiveSceneObjectDatabase::Reset();
        GameRulesServices::ItemServicesSource = [] {
            return static_cast<IItemServices*>(&RulesItemServices::Instance());
        };
        registry = SaveLoadManager::StateManager();
    }
    ~StateRegistryTest() override
    {
        GameRulesServices::Reset();
        ActiveSceneObjectDatabase::Reset();
    }

    // A container with its save component, registered after a frame.
    static KorvanmereLoot* MakeLoot(uint64_t id, Types type, int32_t stockedDate = 0)
    {
        SceneObject* object = SceneObject::Create("loot");
        auto* loot = object->AddComponent<KorvanmereLoot>();
        loot->ContainerType = type;
        loot->stockedDate = stockedDate;
        // The ID is set before the save component is added and before the frame that registers it,
        // so registration sees the final value.
        loot->SetLoadID(id);
        object->AddComponent<SerializableLootContainer>();
        return loot;
    }

    // Opening takes one second, which the half-open test relies on when it counts frames. The lock
    // given here is the starting value; tests change CurrentLockValue to imitate picking.
    static KorvanmereActionDoor* MakeDoor(uint64_t id, int32_t lock = 0)
    {
        SceneObject* object = SceneObject::Create("door");
        auto* door = object->AddComponent<KorvanmereActionDoor>();
        door->OpenDuration = 1.0f;
        door->SetStartingLockValue(lock);
        door->SetLoadID(id);
        object->AddComponent<SerializableActionDoor>();
        return door;
    }

    // Works for any list whose records have a loadID, so container and door results can share it.
    static std::vector<uint64_t> Ids(const auto& records)
    {
        std::vector<uint64_t> ids;
        for (const auto& record : records)
            ids.push_back(record.loadID);
        return ids;
    }

    SerializableStateManager* registry = nullptr;
};

TEST_F(StateRegistryTest, ADuplicateLoadIDKeepsTheFirstEvenWhenTheRejectedOneIsDestroyed)
{
    fixtures::LogCapture log;
    // Same ID but different types, so the surviving record shows which of the two was kept.
    KorvanmereLoot* first = MakeLoot(7, Types::RandomTreasure);
    KorvanmereLoot* second = MakeLoot(7, Types::DroppedLoot);
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(log.Contains("Duplicate LoadID 7 detected for LootContainer object. This object will not be serialized."));
    // The rejected container shares ID 7 with the registered one. Its destruction must not remove
    // the entry that belongs to the first.
    SceneObject::Destroy(&second->sceneObject());
    Engine::RunFrame(0.02f);
    const auto records = registry->GetLootContainerData();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].containerType, Types::RandomTreasure);
    SceneObject::Destroy(&first->sceneObject());
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(registry->GetLootContainerData().empty());
    // A container with load ID 0 can't be deregistered by hand: the call throws instead of
    // ignoring it.
    EXPECT_THROW(registry->DeregisterStatefulSceneObject(
                     *MakeLoot(0, Types::RandomTreasure)->GetComponent<SerializableLootContainer>()),
                 std::invalid_argument);
}

TEST_F(StateRegistryTest, UntouchedShelvesAndClosedDoorsAreNotSaved)
{
    // Shelf 1 has no stocked date and container 3 was never stocked, so both are skipped. Shelf 2
    // has a date, and corpse 4 is saved without one.
    MakeLoot(1, Types::ShopShelves);
    MakeLoot(2, Types::ShopShelves, 405010);
    MakeLoot(3, Types::HouseContainers);
    MakeLoot(4, Types::CorpseMarker);
    MakeDoor(10);
    // The lock started at 5 and is now 0, so this closed door is saved. Door 10 is closed with its
    // lock unchanged and is skipped.
    MakeDoor(11, 5)->CurrentLockValue = 0; // picked
    KorvanmereActionDoor* open = MakeDoor(12);
    Engine::RunFrame(0.02f);
    open->SetOpen(true, true);
    EXPECT_EQ(Ids(registry->GetLootContainerData()), (std::vector<uint64_t>{2, 4}));
    EXPECT_EQ(Ids(registry->GetActionDoorData()), (std::vector<uint64_t>{11, 12}));
}

TEST_F(StateRegistryTest, ARestoredPileShowsAModsModelOfItsPictureInPlaceOfTheSprite)
{
    KorvanmereLoot* pile = MakeLoot(9, Types::DroppedLoot);
    pile->sceneObject().AddComponent<MeshRenderer>();
    std::tuple<int32_t, int32_t, Transform*, Vector3, bool> asked;
    // Stands in for the service that replaces a flat picture with a model. It notes its arguments
    // and returns a new child of the given parent, which tells the restore that a replacement
    // exists.
    SceneBuildingServices::SwapCustomFlatSceneObject = [&](int32_t archive, int32_t record, Transform* parent,
                                                           const Vector3& position, bool inDungeon) {
        asked = {archive, record, parent, position, inDungeon};
        return SceneObject::Create("KorvanmereBillboard [TEXTURE.205, Index=3] [Replacement]", parent);
    };
    LootContainerData_v1 data;
    data.loadID = 9;
    data.containerType = Types::DroppedLoot;
    data.textureArchive = 205;
    data.textureRecord = 3;
    pile->GetComponent<SerializableLootContainer>()->RestoreSaveData(data);
    // The hook refers to the local tuple, so it is removed as soon as the restore has used it.
    SceneBuildingServices::Reset();
    EXPECT_EQ(asked, std::make_tuple(205, 3, &pile->transform(), Vector3::zero(), false)) << "at the pile's origin";
    EXPECT_FALSE(pile->GetComponent<Billboard>());
    EXPECT_FALSE(pile->GetComponent<MeshRenderer>()) << "the model stands in for the sprite";
    // The texture numbers are kept on the container even though the model is shown, so they aren't
    // lost with the sprite.
    EXPECT_EQ(pile->TextureArchive, 205);
}

TEST_F(StateRegistryTest, ACachedSceneIsRestoredOnceAndTheCacheKeepsOnlyPermanentScenes)
{
    KorvanmereLoot* corpse = MakeLoot(1, Types::CorpseMarker);
    corpse->entityName = "Rat";
    MakeLoot(2, Types::ShopShelves, 405010);
    KorvanmereActionDoor* door = MakeDoor(5, 3);
    Engine::RunFrame(0.02f);
    // Changing the lock from 3 to 0 makes the door worth saving, so the cached scenes get a door
    // record.
    door->CurrentLockValue = 0;
    // Both names cache the same live objects. The cache holds records, so later changes to the
    // objects don't reach it.
    registry->CacheScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
    registry->CacheScene("KorvanmereWorld [mapX=3, mapY=4]");

    const SceneCache_v1 saved = registry->GetSceneCache();
    ASSERT_EQ(saved.sceneCache.size(), 2u);
    EXPECT_EQ(saved.sceneCache[0].lootContainers.size(), 2u);
    EXPECT_EQ(saved.sceneCache[0].actionDoors.size(), 1u);

    // Move the live objects away from the cached values, otherwise the restore would have no
    // visible effect.
    corpse->entityName = "changed";
    door->CurrentLockValue = 3;
    registry->RestoreCachedScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
    EXPECT_EQ(corpse->entityName, "Rat");
    EXPECT_EQ(door->CurrentLockValue, 0);
    // Restoring uses up the entry. The second restore below finds nothing and leaves the name as
    // "changed".
    EXPECT_FALSE(registry->HasCachedScene("KorvanmereInterior [MapID=1, BuildingKey=2]"));
    corpse->entityName = "changed";
    registry->RestoreCachedScene("KorvanmereInterior [MapID=1, BuildingKey=2]"); // used once
    EXPECT_EQ(corpse->entityName, "changed");

    registry->CacheScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
    registry->AddPermanentScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
    // Adding the same name twice must leave a single entry.
    registry->AddPermanentScene("KorvanmereInterior [MapID=1, BuildingKey=2]");
    EXPECT_EQ(registry->PermanentScenes().size(), 1u);
    // With false, only scenes on the permanent list stay. The world scene goes, and the kept
    // interior loses its corpse marker, leaving shelf 2 and the door.
    registry->ClearSceneCache(false);
    const SceneCache_v1 kept = registry->GetSceneCache();
    ASSERT_EQ(kept.sceneCache.size(), 1u);
    EXPECT_EQ(kept.sceneCache[0].sceneName, "KorvanmereInterior [MapID=1, BuildingKey=2]");
    EXPECT_EQ(Ids(kept.sceneCache[0].lootContainers), (std::vector<uint64_t>{2})); // no corpse markers
    EXPECT_EQ(kept.sceneCache[0].actionDoors.size(), 1u);

    // A load: the saved cache comes back, an empty permanent list keeps the list.
    registry->ClearSceneCache(true);
    // With true, the permanent list is emptied along with the cache.
    EXPECT_TRUE(registry->PermanentScenes().empty());
    registry->RestoreSceneCache(saved);
    EXPECT_TRUE(registry->HasCachedScene("KorvanmereWorld [mapX=3, mapY=4]"));
    // Compared as text, which covers every scene and record in their order.
    EXPECT_EQ(SaveLoadManager::Serialize(registry->GetSceneCache()), SaveLoadManager::Serialize(saved));
    // Removing a name that isn't on the list must pass quietly.
    registry->RemovePermanentScene("nothing");
}

TEST_F(StateRegistryTest, ADoorSavedHalfOpenFinishesOpeningInHalfItsTime)
{
    KorvanmereActionDoor* door = MakeDoor(9, 4);
    Engine::RunFrame(0.02f);
    door->CurrentLockValue = 0;
    door->SetOpen(true, false, true);
    // 25 frames of 0.02 s make 0.5 s, half of the one second opening. The tolerance of 0.05 below
    // allows about two frames of difference.
    Engine::RunFrames(25, 0.02f);
    const ActionDoorData_v1 saved = *door->GetComponent<SerializableActionDoor>()->GetSaveData();
    EXPECT_EQ(saved.currentState, ActionState::PlayingForward);
    EXPECT_NEAR(saved.actionPercentage, 0.5f, 0.05f);

    // A fresh layout: the same door, closed and locked.
    SceneObject::Destroy(&door->sceneObject());
    // The destruction needs a frame to take effect. Without it the new door with ID 9 would meet
    // the old entry and be rejected as a duplicate.
    Engine::RunFrame(0.02f);
    KorvanmereActionDoor* fresh = MakeDoor(9, 4);
    Engine::RunFrame(0.02f);
    registry->RestoreActionDoorData(std::vector<ActionDoorData_v1>{saved});
    EXPECT_EQ(fresh->CurrentLockValue, 0);
    EXPECT_EQ(fresh->CurrentState(), ActionState::PlayingForward);
    // 22 frames add 0.44 s, about 0.94 s in all, so the door is still moving. Six more bring it to
    // about 1.06 s and it is open. A door that started again from closed would have only 0.56 s
    // behind it.
    Engine::RunFrames(22, 0.02f);
    EXPECT_EQ(fresh->CurrentState(), ActionState::PlayingForward);
    Engine::RunFrames(6, 0.02f);
    EXPECT_TRUE(fresh->IsOpen());
}

TEST_F(StateRegistryTest, AnActionObjectThatReachedItsEndStandsThereOnAFreshLayout)
{
    // Used for both the original and its replacement, so that the two share ID 21 and the saved
    // record finds the new object.
    auto make = [] {
        SceneObject* object = SceneObject::Create("platform");
        auto* action = object->AddComponent<KorvanmereAction>();
        action->SetLoadID(21);
        object->AddComponent<SerializableActionObject>();
        return action;
    };
    KorvanmereAction* action = make();
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(registry->GetActionObjectData().empty()); // never moved
    action->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    action->SetCurrentState(ActionState::End);
    // Taken before the platform is destroyed. The records are a separate copy, so they can be
    // applied to its successor.
    const auto saved = registry->GetActionObjectData();
    ASSERT_EQ(saved.size(), 1u);
    SceneObject::Destroy(&action->sceneObject());
    Engine::RunFrame(0.02f);
    KorvanmereAction* fresh = make();
    Engine::RunFrame(0.02f);
    registry->RestoreActionObjectData(saved);
    EXPECT_EQ(fresh->CurrentState(), ActionState::End);
    EXPECT_EQ(fresh->transform().position(), Vector3(0.0f, 3.0f, 0.0f));
    // Extra frames show that a restored end state stays put and doesn't play the movement again.
    Engine::RunFrames(10, 0.02f);
    EXPECT_EQ(fresh->transform().position(), Vector3(0.0f, 3.0f, 0.0f));
}

TEST_F(StateRegistryTest, TheExteriorRuleMovesOnlyByTheVerticalOffsetChange)
{
    // Outside, only y changes, by the current minus the saved offset: 2 + (40 - 100) = -58 and 2 +
    // (25 - 10) = 17. Otherwise the whole current offset is added and the saved one plays no part:
    // (5 + 3, 2 + 25, 7 + 4) = (8, 27, 11).
    const struct
    {
        Vector3 saved, savedCompensation, currentCompensation;
        bool exterior;
        Vector3 expected;
    } cases[] = {
        {{5, 2, 7}, {0, 100, 0}, {0, 40, 0}, true, {5, -58, 7}},
        {{5, 2, 7}, {0, 10, 0}, {0, 25, 0}, true, {5, 17, 7}},
        {{5, 2, 7}, {9, 10, 9}, {3, 25, 4}, false, {8, 27, 11}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExteriorPosition(c.saved, c.savedCompensation, c.currentCompensation, c.exterior), c.expected);
}

TEST_F(StateRegistryTest, TheForwardersDoNothingOnceTheManagerIsDestroyed)
{
    KorvanmereLoot* loot = MakeLoot(3, Types::CorpseMarker);
    // The container outlives the manager here, so the static calls that follow have no manager to
    // forward to.
    SceneObject::Destroy(&manager->sceneObject());
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(SaveLoadManager::SceneUnloaded());
    SaveLoadManager::CacheScene("anything");
    SaveLoadManager::DeregisterAllSerializableSceneObjects(false);
    // Destroying a registered container normally leads to its removal from the registry. With the
    // registry gone, this has to finish without a crash.
    SceneObject::Destroy(&loot->sceneObject());
    Engine::RunFrame(0.02f);
}

} // namespace
} // namespace km
