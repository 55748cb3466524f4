/*
 * Drives the quest actions that spawn foes, change their team or infighting, cast spells on them
 * and lift restraint, against a small scene built in memory. A test starts a quest from its text
 * lines, steps it with quest.Update(), then reads the action's own counters or the enemies found
 * in the scene. The fixture routes static services to its own members, so a test moves the player
 * from place to place by setting `world` and `enterExit`. Game time is moved on with
 * AdvanceSeconds, so a run of updates between two such calls tries the same moment again and
 * again. Those services outlive a single test, so they are reset both before and after it.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "creatures/CreatureServices.h"
#include "creatures/CreaturesRegistration.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/scene/StubEnemyTemplate.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/actions/CreateFoe.h"
#include "quests/actions/FoeSteeringActions.h"
#include "quests/resources/Foe.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/SceneTemplates.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "utility/LayerMask.h"
#include "world/streaming/StreamingWorld.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using Contexts = IQuestWorld::PlayerContexts;

// Where the player is, as the player's enter/exit component tells it.
class TestEnterExit : public IPlayerEnterExit
{
public:
    // Both answers follow from which pointer is set: a null pointer means the player is not in
    // that kind of place, and a dungeon counts as inside too.
    bool IsPlayerInside() const override { return interior || dungeon; }
    bool IsPlayerInsideDungeon() const override { return dungeon != nullptr; }
    // The dungeon is asked first, so with both transforms set the answer is 3, not 2; with neither
    // set it is 1, outside.
    int32_t WorldContext() const override { return dungeon ? 3 : interior ? 2 : 1; }
    Transform* InteriorTransform() const override { return interior; }
    Transform* DungeonTransform() const override { return dungeon; }

    // Borrowed from the scene, not owned: a test that destroys the object must also set the
    // pointer back to null before the next update reads it.
    Transform* interior = nullptr;
    Transform* dungeon = nullptr;
};

// A quest machine beside a player at the origin on a wide floor, a camera
// of 60 degrees facing +z, and enemies made from a template of the test's
// own (a capsule, the root component, a stub sprite and the enemy
// components). The player stands outside in Harrowgate's rectangle, whose
// location object is "Harrowgate"; the streaming world records the
// objects it is asked to keep.
class FoeActionsTest : public QuestFixture
{
protected:
    // The order matters here: the reset comes first because it would wipe the creature
    // registration, enemy template and service hooks that the following lines install.
    FoeActionsTest()
    {
        ResetServices();
        GameServices::HasSaveLoadManager = [] { return true; };
        CreaturesRegistration::RegisterWithGame();
        core->Option_EnemyTemplate = SceneTemplates::Enemy;
        fixtures::RegisterStubEnemyTemplate();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        SceneObject::Create("StreamingTarget");
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        player->AddComponent<CharacterController>()->SetHeight(1.8f);
        // The floor's top lies at y = 0, so a capsule 1.8 high centred at 0.95 ends 0.05 above it
        // and does not start inside the floor.
        player->transform().SetPosition(Vector3(0.0f, 0.95f, 0.0f));
        auto* behaviour = player->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::Player;
        behaviour->SetEntityType(EntityTypes::Player);
        // The camera is a child of the player, so turning the player turns the view that the
        // spawns have to stay out of.
        SceneObject* eye = SceneObject::Create("Camera", &player->transform());
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->SetFieldOfView(60.0f);
        SceneObject* floor = SceneObject::Create("Floor");
        // A box 1 high centred at -0.5 reaches from -1 to 0, which puts the walking surface at y =
        // 0.
        floor->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));

        town = SceneObject::Create("Harrowgate");
        // Reads `town` at each call. The lambdas here hold `this`, which is why the destructor has
        // to reset the services before the fixture goes away.
        StreamedWorld::PlayerLocationObjectSource = [this] { return town; };
        // The arguments are checked inside the hook, so each object any test causes to be tracked
        // is checked without the test asking for it.
        StreamedWorld::LooseObjectTracker = [this](SceneObject& object, bool stateful, int32_t x, int32_t y,
                                                   bool setParent) {
            EXPECT_FALSE(stateful);
            EXPECT_EQ(x, -1);
            EXPECT_EQ(y, -1);
            EXPECT_TRUE(setParent);
            tracked.push_back(&object);
        };
        // Every object gets the same component, and a later change to its pointers is seen at the
        // next call.
        ActorServices::EnterExitOf = [this](SceneObject&) -> IPlayerEnterExit* { return &enterExit; };
        encounters = GameManager::OnEncounter().Add([this] { ++encounterEvents; });
        world.context = Contexts::Exterior;
        world.inLocationRect = true;
        // A start well above 0 keeps a real spawn time apart from the 0 of an unset one, even
        // after up to ten minutes are taken off it.
        core->WorldTime().Now().FromSeconds(1000000);
        // Placement and success rolls are random; a fixed seed makes a run repeat the same
        // sequence.
        Random::InitState(97);
    }
    ~FoeActionsTest() override { ResetServices(); }

    static void ResetServices()
    {
        GameServices::Reset();
        GameManager::ResetStatics();
        ActorServices::Reset();
        MobileServices::Reset();
        CreatureServices::Reset();
        SceneObjectHelper::ResetStatics();
        ActiveSceneObjectDatabase::Reset();
        Templates::Reset();
        StreamedWorld::Reset();
    }

    // The index counts the actions of the first task, not the quest's lines: Foe lines become
    // resources and are skipped. With two Foe lines in front, index 2 is the fifth line. A wrong
    // type throws std::bad_cast instead of giving a null.
    template <typename T>
    static T& ActionOf(Quest& quest, size_t index = 0)
    {
        return dynamic_cast<T&>(*quest.Tasks()[0]->Actions()[index]);
    }
    // Parses one line without a quest. Null comes back when no template matches the line or the
    // match is another type; an exception from the parsing itself passes through to the test.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr)) : nullptr;
    }
    static Foe& FoeOf(Quest& quest, const char* symbol = "_f_")
    {
        return dynamic_cast<Foe&>(*quest.GetResource(Symbol(symbol)));
    }
    // The quest's enemies, placed (active) or not.
    static std::vector<SceneObject*> Enemies(bool includeInactive)
    {
        // Returned as a list of its own, so a test can destroy enemies while looping over the
        // result.
        std::vector<SceneObject*> enemies;
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(includeInactive))
            enemies.push_back(enemy);
        return enemies;
    }
    float DistanceToPlayer(const SceneObject& enemy) const
    {
        // Height is dropped because the distance limits are about the ground: an enemy's centre
        // and the player's need not be equally high.
        Vector3 to = enemy.transform().position() - player->transform().position();
        to.y = 0.0f;
        return to.magnitude();
    }
    // Enemies of the foe, placed and switched on as the scene builder does.
    static std::vector<SceneObject*> PlacedEnemies(Foe& foe, int32_t count)
    {
        // These are made at the origin without any CreateFoe action, so the tests of the other
        // actions do not depend on finding room outside the view.
        std::vector<SceneObject*> made =
            SceneObjectHelper::CreateFoeSceneObjects(Vector3(), foe.FoeType(), count, MobileReactions::Hostile, &foe);
        for (SceneObject* enemy : made)
            enemy->SetActive(true);
        return made;
    }
    static MobileTeams TeamOf(SceneObject* enemy)
    {
        return enemy->GetComponent<KorvanmereEntityBehaviour>()->Entity()->Team();
    }
    static void ExpectThrows(Quest& quest, const std::string& message)
    {
        // Only std::runtime_error is caught, and its whole text has to match; an exception of
        // another type escapes and fails the test by itself.
        try
        {
            quest.Update();
            ADD_FAILURE() << "no exception; wanted " << message;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), message);
        }
    }

    SceneObject* player = nullptr;
    SceneObject* town = nullptr;
    TestEnterExit enterExit;
    MemoryQuestWorld world;
    // Kept in order of the calls with repeats included, so its size shows whether an object was
    // registered twice.
    std::vector<SceneObject*> tracked;
    int32_t encounterEvents = 0;
    Connection encounters;
};

TEST_F(FoeActionsTest, CreateFoeLinesSetIntervalCountChanceAndMessage)
{
    // Minutes in the line become seconds in the action, so "every 2 minutes" gives 120. A maxTimes
    // of -1 stands for no limit and a message of -1 for none; where a line names two messages, the
    // last one, 1012, is kept.
    const struct
    {
        const char* line;
        uint32_t interval;
        int32_t maxTimes;
        int32_t chance;
        bool send;
        int32_t message;
    } cases[] = {
        {"create foe _f_ every 0 minutes 3 times with 100% success", 0, 3, 100, false, -1},
        {"create foe _f_ every 1 minutes 0 times with 100% success", 60, 0, 100, false, -1},
        {"create foe _f_ every 2 minutes indefinitely with 50% success msg 1011 then msg 1012", 120, -1, 50, false,
         1012},
        {"send _f_ every 5 minutes 2 times with 10% success", 300, 2, 10, true, -1},
        // A "send" of no count or of 0 times has no limit.
        {"send _f_ every 5 minutes 0 times with 10% success", 300, -1, 10, true, -1},
        {"send _f_ every 5 minutes with 10% success msg 1011", 300, -1, 10, true, 1011},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        const auto action = Make<CreateFoe>(c.line);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->FoeSymbol().Name(), "f");
        EXPECT_EQ(action->SpawnInterval(), c.interval);
        EXPECT_EQ(action->SpawnMaxTimes(), c.maxTimes);
        EXPECT_EQ(action->SpawnChance(), c.chance);
        EXPECT_EQ(action->IsSendAction(), c.send);
        EXPECT_EQ(action->MsgMessageID(), c.message);
    }
}

// Follows one spawn from its making to its count, then a second up to the limit of two.
// Enemies(true) counts what has been made, Enemies(false) what has been placed.
TEST_F(FoeActionsTest, EverySpawnPlacesTheFoesCountOneAnUpdateOutOfViewUntilTheLimit)
{
    Quest& quest = Start("SPAWN", {"Foe _f_ is 3 rat", "create foe _f_ every 0 minutes 2 times with 100% success msg 1011"});
    auto& spawn = ActionOf<CreateFoe>(quest);

    // An interval of 0 tries on every update; each update places at most
    // one enemy until a placement fails, and raises the encounter event.
    int32_t updates = 0;
    // Placement can fail for lack of room, so the loop allows 30 updates for three enemies but
    // cannot hang if none is ever placed.
    while (Enemies(false).size() < 3 && updates < 30)
    {
        const size_t before = Enemies(false).size();
        quest.Update();
        ++updates;
        EXPECT_LE(Enemies(false).size(), before + 1) << "update " << updates;
        EXPECT_EQ(Enemies(true).size(), 3u) << "the whole spawn is made at once";
    }
    ASSERT_EQ(Enemies(false).size(), 3u);
    EXPECT_EQ(encounterEvents, updates);
    // The id falls back to -1 once used, so the second and third enemies do not bring the message
    // up again; the log count of 1 confirms it.
    EXPECT_EQ(spawn.MsgMessageID(), -1) << "shown with the first placed enemy";
    EXPECT_EQ(log.Count("has no interface to show message 1011"), 1);
    EXPECT_EQ(spawn.SpawnCounter(), 0) << "the spawn ends on the next update";
    for (SceneObject* enemy : Enemies(false))
    {
        EXPECT_EQ(&enemy->transform().parent()->sceneObject(), town) << "under the location";
        // The small tolerance allows for float rounding when a position is turned back into a
        // distance.
        EXPECT_GE(DistanceToPlayer(*enemy), CreateFoe::minDistance - 1e-3f);
        EXPECT_LE(DistanceToPlayer(*enemy), CreateFoe::maxDistance + 1e-3f);
        ASSERT_NE(enemy->GetComponent<QuestResourceBehaviour>(), nullptr);
        EXPECT_EQ(enemy->GetComponent<QuestResourceBehaviour>()->TargetSymbol().Name(), "f");
    }
    // Placing the third enemy does not close the spawn. It takes one more update to find nothing
    // left to place, raise the counter from 0 to 1 and end the progress.
    quest.Update();
    EXPECT_EQ(spawn.SpawnCounter(), 1);
    EXPECT_FALSE(spawn.SpawnInProgress());

    // The next spawn, with room beside the view again.
    for (SceneObject* enemy : Enemies(true))
        SceneObject::DestroyImmediate(enemy);
    // The first three were destroyed, so the three found afterwards can only come from the second
    // spawn.
    for (int i = 0; i < 300 && spawn.SpawnCounter() < 2; ++i)
        quest.Update();
    EXPECT_EQ(spawn.SpawnCounter(), 2);
    EXPECT_EQ(Enemies(true).size(), 3u);
    // At its limit it does nothing more, and never completes.
    for (int i = 0; i < 10; ++i)
        quest.Update();
    EXPECT_EQ(Enemies(true).size(), 3u);
    EXPECT_FALSE(spawn.IsComplete());
    EXPECT_TRUE(tracked.empty()) << "a town keeps its own enemies";
}

// Three actions share the quest, each held back for another reason: a limit of 0, a chance of 0
// and a hidden foe. Any enemy in the scene therefore shows that one of them gave way.
TEST_F(FoeActionsTest, NoTimesNeverSpawnsAndAFailedRollOrAHiddenFoeWaitsForTheNextInterval)
{
    Quest& quest = Start("NEVER", {"Foe _f_ is rat", "Foe _g_ is rat", "create foe _f_ every 0 minutes 0 times with 100% success",
                                   "create foe _f_ every 0 minutes indefinitely with 0% success",
                                   "create foe _g_ every 10 minutes indefinitely with 100% success"});
    FoeOf(quest, "_g_").SetHidden(true);
    for (int i = 0; i < 20; ++i)
        quest.Update();
    EXPECT_TRUE(Enemies(true).empty());
    auto& hidden = ActionOf<CreateFoe>(quest, 2);
    // A try that a hidden foe stops still sets the spawn time, so showing the foe again does not
    // bring an enemy at once.
    const uint64_t tried = hidden.LastSpawnTime();
    EXPECT_GT(tried, 0u);

    FoeOf(quest, "_g_").SetHidden(false);
    quest.Update();
    EXPECT_TRUE(Enemies(true).empty()) << "the next try waits for the interval";
    // 600 seconds are the full ten minutes, so the try is due; the one enemy found is _g_, since
    // the other two actions can never spawn.
    AdvanceSeconds(600);
    quest.Update();
    EXPECT_EQ(Enemies(true).size(), 1u);
    EXPECT_GT(hidden.LastSpawnTime(), tried);
}

TEST_F(FoeActionsTest, TheFirstTryFallsWithinTheFirstIntervalAndARestoreStartsTheClockAnew)
{
    Quest& quest = Start("FIRST", {"Foe _f_ is rat", "create foe _f_ every 10 minutes indefinitely with 100% success"});
    auto& spawn = ActionOf<CreateFoe>(quest);
    const uint64_t now = core->WorldTime().Now().ToSeconds();
    quest.Update();
    // The first update dates the last spawn back by a random part of the interval. With the clock
    // at 1,000,000 it lies between 999,400 and 1,000,000, so the first try comes due at 1,000,600
    // at the latest.
    EXPECT_LE(spawn.LastSpawnTime(), now);
    // Adding to the left side avoids subtracting unsigned times.
    EXPECT_GE(spawn.LastSpawnTime() + 600, now);

    CreateFoe restored(&quest);
    CreateFoe::SaveData_v1 saved = spawn.Save();
    // A saved time of 0 is replaced by the current time on restore, while the counter of 4 comes
    // back as it was saved.
    saved.lastSpawnTime = 0;
    saved.spawnCounter = 4;
    restored.Restore(saved);
    EXPECT_EQ(restored.LastSpawnTime(), now);
    EXPECT_EQ(restored.SpawnCounter(), 4);
    EXPECT_FALSE(restored.SpawnInProgress()) << "a spawn in progress is not saved";
}

TEST_F(FoeActionsTest, SendPlacesOnlyInsideALocationsRectangle)
{
    world.inLocationRect = false;
    Quest& quest = Start("SEND", {"Foe _f_ is 2 rat", "send _f_ every 0 minutes with 100% success"});
    auto& spawn = ActionOf<CreateFoe>(quest);
    // The spawn starts and makes both enemies, but they stay inactive; being outside a rectangle
    // holds back the placing, not the making.
    for (int i = 0; i < 10; ++i)
        quest.Update();
    EXPECT_TRUE(spawn.SpawnInProgress());
    EXPECT_EQ(Enemies(true).size(), 2u);
    EXPECT_TRUE(Enemies(false).empty()) << "outside every rectangle";

    world.inLocationRect = true;
    for (int i = 0; i < 300 && spawn.SpawnCounter() < 1; ++i)
        quest.Update();
    EXPECT_EQ(spawn.SpawnCounter(), 1);
    EXPECT_EQ(Enemies(false).size(), 2u);
    // The interval is 0, so the update after a finished spawn may start the next: two placed and
    // two new ones make four.
    quest.Update();
    EXPECT_TRUE(spawn.SpawnInProgress()) << "and on, without a limit";
    EXPECT_EQ(Enemies(true).size(), 4u);
}

TEST_F(FoeActionsTest, InTheWildernessTheStreamingWorldKeepsEachEnemyOnceFartherOut)
{
    world.inLocationRect = false;
    // No ground to stand on at first: every try gives up.
    SceneObject::DestroyImmediate(SceneObject::Find("Floor"));
    Quest& quest = Start("WILD", {"Foe _f_ is 2 rat", "create foe _f_ every 0 minutes 1 times with 100% success"});
    // Without ground the first enemy stays pending through all five updates, yet it is handed to
    // the streaming world a single time.
    auto& spawn = ActionOf<CreateFoe>(quest);
    for (int i = 0; i < 5; ++i)
        quest.Update();
    EXPECT_TRUE(Enemies(false).empty()) << "nothing below";
    ASSERT_EQ(tracked.size(), 1u) << "registered once over its tries";

    SceneObject* ground = SceneObject::Create("Ground");
    ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
    for (int i = 0; i < 300 && spawn.SpawnCounter() < 1; ++i)
        quest.Update();
    ASSERT_EQ(spawn.SpawnCounter(), 1);
    // One entry for each of the two enemies: the first was not registered again when it was
    // finally placed.
    EXPECT_EQ(tracked.size(), 2u);
    for (SceneObject* enemy : Enemies(false))
    {
        EXPECT_GE(DistanceToPlayer(*enemy), CreateFoe::wildernessMinDistance - 1e-3f);
        EXPECT_LE(DistanceToPlayer(*enemy), CreateFoe::wildernessMaxDistance + 1e-3f);
    }
}

TEST_F(FoeActionsTest, LeavingABuildingAbandonsTheSpawnWhichIsTriedAgainNextInterval)
{
    SceneObject* interior = SceneObject::Create("Interior");
    // The transform and the context are set together: the context says which kind of place it is,
    // the transform gives the parent for the enemies. Nothing can be placed with only the context
    // set.
    enterExit.interior = &interior->transform();
    world.context = Contexts::Interior;
    Quest& quest = Start("LEAVE", {"Foe _f_ is 3 rat", "create foe _f_ every 5 minutes 1 times with 100% success"});
    auto& spawn = ActionOf<CreateFoe>(quest);
    quest.Update();
    EXPECT_TRUE(Enemies(true).empty()) << "the first try falls within the first interval";
    // A full interval makes the try due whatever moment the first update drew.
    AdvanceSeconds(300);
    // Stops at the first placed enemy, which leaves the spawn unfinished with two of three still
    // waiting; only then does leaving have something to abandon.
    for (int i = 0; i < 40 && Enemies(false).empty(); ++i)
        quest.Update();
    ASSERT_EQ(Enemies(false).size(), 1u);
    EXPECT_EQ(&Enemies(false)[0]->transform().parent()->sceneObject(), interior);
    const std::vector<SceneObject*> all = Enemies(true);
    // Plain pointers would dangle once the waiting enemies are destroyed; a handle's Get() gives
    // null instead, so the survivors can be counted.
    const std::vector<Handle<SceneObject>> made(all.begin(), all.end());

    PlayerEnterExit::OnTransitionExterior().Raise(
        PlayerEnterExit::TransitionEventArgs(PlayerEnterExit::TransitionType::ToBuildingExterior));
    EXPECT_FALSE(spawn.SpawnInProgress());
    EXPECT_EQ(spawn.SpawnCounter(), 0) << "not counted";
    // Run before the count so that destruction put off to the end of a frame has taken place; a
    // length of 0 adds no time.
    Engine::RunFrame(0.0f);
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const Handle<SceneObject>& h) { return h.Get(); }), 1)
        << "only the placed enemy stays";

    // Outside now (the interior gone with its enemy): the next interval
    // spawns the foe anew.
    SceneObject::DestroyImmediate(interior);
    enterExit.interior = nullptr;
    world.context = Contexts::Exterior;
    quest.Update();
    EXPECT_FALSE(spawn.SpawnInProgress()) << "waits for the interval";
    AdvanceSeconds(300);
    // Foes are placed just out of the player's view: a player who stood
    // stock still could have both sides taken by the first two rats, so
    // this one looks about as a player does while the last one finds room.
    for (int i = 0; i < 300 && spawn.SpawnCounter() < 1; ++i)
    {
        quest.Update();
        // The camera turns along. At 7 degrees an update, 52 updates cover more than a full
        // circle, so directions that were in view come free in turn.
        player->transform().Rotate(Vector3(0.0f, 7.0f, 0.0f));
    }
    EXPECT_EQ(spawn.SpawnCounter(), 1);
    // The enemy placed indoors went with the interior, so these are three new ones and the
    // abandoned spawn was started over in full.
    EXPECT_EQ(Enemies(false).size(), 3u);
}

TEST_F(FoeActionsTest, TheListenersLeaveWithTheActionAlsoATemplateOrADroppedOne)
{
    {
        CreateFoe alone(nullptr);
        EXPECT_TRUE(alone.Listening());
        // The result is dropped at once, so this copy is destroyed before the events below are
        // raised.
        Make<CreateFoe>("create foe _f_ every 1 minutes 1 times with 50% success");
    }
    // Raised after they are gone (the sanitizers catch a handler left behind).
    PlayerEnterExit::OnTransitionExterior().Raise(PlayerEnterExit::TransitionEventArgs());
    PlayerEnterExit::OnTransitionDungeonExterior().Raise(PlayerEnterExit::TransitionEventArgs());
    StreamingWorld::OnInitWorld().Raise();

    // Disposing ends the listening while the object still exists; its destructor then runs on an
    // action that has already let go.
    CreateFoe disposed(nullptr);
    disposed.Dispose();
    EXPECT_FALSE(disposed.Listening());
}

TEST_F(FoeActionsTest, CreateFoeFailuresCompleteTheActionAndThrow)
{
    // No Foe line declares the symbol, and the quest still starts: the lookup happens on update,
    // which is where the exception comes from.
    Quest& missing = Start("MISSING", {"create foe _ghost_ every 0 minutes 1 times with 100% success"});
    ExpectThrows(missing, "create foe could not find Foe with symbol name ghost");
    EXPECT_TRUE(ActionOf<CreateFoe>(missing).IsComplete());

    // The context says interior while `enterExit.interior` is still null, so there is no object to
    // put the enemy under.
    world.context = Contexts::Interior;
    Quest& roofless = Start("ROOFLESS", {"Foe _f_ is rat", "create foe _f_ every 0 minutes 1 times with 100% success"});
    ExpectThrows(roofless, "PlaceFoeFreely() must have a KorvanmereLocation parent object.");
    EXPECT_TRUE(ActionOf<CreateFoe>(roofless).IsComplete());
}

// Actions run in the order of their lines, so both teams are applied in the same update and the
// second overwrites the first.
TEST_F(FoeActionsTest, TheLaterTeamWinsAndLaterEnemiesKeepTheirOwn)
{
    Quest& quest = Start("TEAMS", {"Foe _f_ is 2 rat", "Foe _g_ is rat", "change foe _f_ team 13",
                                   "change foe _f_ team Criminals"});
    Quest& other = Start("OTHER", {"Foe _f_ is rat"});
    auto& first = ActionOf<ChangeFoeTeam>(quest, 0);
    auto& second = ActionOf<ChangeFoeTeam>(quest, 1);
    EXPECT_EQ(first.TeamNumber(), 13);
    EXPECT_EQ(second.TeamNumber(), static_cast<int32_t>(MobileTeams::Criminals));

    quest.Update();
    EXPECT_FALSE(first.IsComplete()) << "waits for an enemy of the foe";
    // Three groups exist before the update: the foe's own two enemies, one of another foe in the
    // same quest, and one with the same symbol in another quest. Only the first group may change.
    const std::vector<SceneObject*> enemies = PlacedEnemies(FoeOf(quest), 2);
    SceneObject* unrelated = PlacedEnemies(FoeOf(quest, "_g_"), 1)[0];
    SceneObject* elsewhere = PlacedEnemies(FoeOf(other), 1)[0];
    quest.Update();
    EXPECT_TRUE(first.IsComplete());
    EXPECT_TRUE(second.IsComplete());
    for (SceneObject* enemy : enemies)
        EXPECT_EQ(TeamOf(enemy), MobileTeams::Criminals);
    EXPECT_NE(TeamOf(unrelated), MobileTeams::Criminals);
    EXPECT_NE(TeamOf(elsewhere), MobileTeams::Criminals) << "the same symbol in another quest";
    // Both actions are complete by now, so nothing touches an enemy that arrives afterwards.
    SceneObject* later = PlacedEnemies(FoeOf(quest), 1)[0];
    quest.Update();
    EXPECT_NE(TeamOf(later), MobileTeams::Criminals);

    // An unknown team is refused while the line is parsed, before there is a quest to update, so
    // ExpectThrows cannot be used here.
    try
    {
        Make<ChangeFoeTeam>("change foe _f_ team Pirates");
        ADD_FAILURE() << "an unknown team parsed";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "ChangeFoeTeam: Team Pirates is not a known team from MobileTeams enum.");
    }
    EXPECT_THROW(Make<ChangeFoeTeam>("change foe _f_ team criminals"), std::runtime_error) << "spelled exactly";
}

TEST_F(FoeActionsTest, InfightingWaitsForAnEnemyAndReadsItsWordInAnyCase)
{
    Quest& quest = Start("FIGHT", {"Foe _f_ is 2 rat", "change foe _f_ infighting FALSE"});
    auto& action = ActionOf<ChangeFoeInfighting>(quest);
    EXPECT_FALSE(action.IsAttackableByAI());
    quest.Update();
    EXPECT_FALSE(action.IsComplete());
    std::vector<SceneObject*> enemies = PlacedEnemies(FoeOf(quest), 2);
    // One active enemy is enough to complete the action. The inactive one is passed over and, with
    // the action complete, keeps its default of being attackable.
    enemies[0]->SetActive(false);
    quest.Update();
    EXPECT_TRUE(action.IsComplete());
    EXPECT_TRUE(enemies[0]->GetComponent<QuestResourceBehaviour>()->IsAttackableByAI()) << "inactive: left alone";
    EXPECT_FALSE(enemies[1]->GetComponent<QuestResourceBehaviour>()->IsAttackableByAI());

    EXPECT_TRUE(Make<ChangeFoeInfighting>("change foe _f_ infighting True")->IsAttackableByAI());
    EXPECT_THROW(Make<ChangeFoeInfighting>("change foe _f_ infighting maybe"), std::runtime_error);
}

TEST_F(FoeActionsTest, SpellsAreQueuedForTheFoeAndRestraintIsLifted)
{
    // Parsing the unknown "fireball" does not stop the quest: it is logged at the start and that
    // action is marked complete, so it never reaches the queue.
    Quest& quest = Start("SPELLS", {"Foe _f_ is rat", "cast light spell on _f_", "cast frostKiss custom spell on _f_",
                                    "cast fireball spell on _f_", "unrestrain foe _f_", "unrestrain foe _ghost_"});
    EXPECT_TRUE(log.Contains("CastSpellOnFoe could not resolve classic spell 'fireball' in Quests-Spells data table"));
    EXPECT_TRUE(ActionOf<CastSpellOnFoe>(quest, 2).IsComplete()) << "complete from the start";
    FoeOf(quest).SetRestrained();
    quest.Update();
    // Checked first because the queue is optional and is dereferenced right after.
    ASSERT_TRUE(FoeOf(quest).SpellQueue().has_value());
    // The order of the lines is kept. A classic spell is queued by its number, a custom one by its
    // key with the number 0.
    EXPECT_THAT(*FoeOf(quest).SpellQueue(),
                testing::ElementsAre(SpellReference{9, ""}, SpellReference{0, "frostKiss"}));
    EXPECT_FALSE(FoeOf(quest).IsRestrained());
    EXPECT_TRUE(ActionOf<UnrestrainFoe>(quest, 3).IsComplete());
    EXPECT_FALSE(ActionOf<UnrestrainFoe>(quest, 4).IsComplete()) << "waits for its foe";

    // Casting on an absent foe throws and completes the action, unlike unrestrain above, which
    // goes on waiting.
    Quest& missing = Start("NOFOE", {"cast light spell on _ghost_"});
    ExpectThrows(missing, "CastSpellOnFoe could not find Foe with symbol name ghost");
    EXPECT_TRUE(ActionOf<CastSpellOnFoe>(missing).IsComplete());
}

} // namespace
} // namespace km
