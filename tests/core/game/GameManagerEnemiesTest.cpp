/*
 * Checks how the game manager judges, counts, clears and provokes enemies, and how it keeps
 * conditions that forbid resting. Tests fill the fake registry with enemies and spawners at chosen
 * distances, change single fields of an entry, and compare the answers for different flags. The
 * first flag of AreEnemiesNearby and the second of HowManyEnemiesOfType mean resting; the last
 * flag of both includes pacified enemies. No frame is run here, so the manager's methods are
 * called directly on a game that was never paused.
 */
#include "core/game/GameFixture.h"

#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The ids need only differ from one another, since counts are taken by id.
constexpr int32_t Rat = 0;
constexpr int32_t Imp = 1;
constexpr int32_t Foe = 2; // a mobile-enemy team that is not the player's allies

class GameManagerEnemiesTest : public fixtures::GameFixture
{
protected:
    GameManagerEnemiesTest()
    {
        manager = SceneObject::Create("m")->AddComponent<GameManager>();
        player = Tagged("Player", "Player");
    }

    // A hostile monster of the foe team that the classic game would have
    // spawned, `distance` ahead of the player, not seeing it.
    EnemyView& AddEnemy(float distance, int32_t mobileId = Rat)
    {
        SceneObject* object = SceneObject::Create("enemy");
        object->transform().SetPosition({0.0f, 0.0f, distance});
        EnemyView enemy;
        enemy.object = object;
        enemy.entityType = GameManager::EnemyMonsterEntityType;
        enemy.hasSenses = true;
        enemy.wouldBeSpawnedInClassic = true;
        enemy.isHostile = true;
        enemy.mobileId = mobileId;
        enemy.mobileTeam = Foe;
        enemy.entityTeam = Foe;
        game.enemies.push_back(enemy);
        // The reference points into a vector: adding another enemy may move the entries and
        // clearing the list ends it. Tests that add more enemies therefore keep the object pointer
        // instead.
        return game.enemies.back();
    }

    FoeSpawnerView& AddSpawner(float distance, int32_t foeType = Rat)
    {
        SceneObject* object = SceneObject::Create("spawner");
        object->transform().SetPosition({distance, 0.0f, 0.0f});
        // Spawners lie along x and enemies along z, but what counts is the distance from the
        // player, who is not moved.
        game.spawners.push_back({object, foeType});
        return game.spawners.back();
    }

    GameManager* manager = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(GameManagerEnemiesTest, RestingIgnoresEnemiesBeyondTwelveThatDoNotSeeThePlayer)
{
    // 12.5 is past the resting limit of twelve and the enemy does not see the player, so it counts
    // only when not resting. The one at 11.0 below is within the limit and counts while resting
    // too.
    AddEnemy(12.5f);
    EXPECT_FALSE(manager->AreEnemiesNearby(true, false));
    EXPECT_TRUE(manager->AreEnemiesNearby(false, false)) << "distance only matters while resting";
    game.enemies.clear();
    AddEnemy(11.0f);
    EXPECT_TRUE(manager->AreEnemiesNearby(true, false));

    // An enemy the classic game would not have spawned counts only when it sees the player.
    game.enemies.clear();
    // At 100 the enemy is far outside the resting limit, so the last check shows that sight of the
    // player overrides both the distance and the classic spawn rule.
    EnemyView& unspawned = AddEnemy(100.0f);
    unspawned.wouldBeSpawnedInClassic = false;
    EXPECT_FALSE(manager->AreEnemiesNearby(false, false));
    unspawned.targetIsPlayer = true;
    unspawned.targetInSight = true;
    EXPECT_TRUE(manager->AreEnemiesNearby(true, false));
}

TEST_F(GameManagerEnemiesTest, OnlySensingHostileFoesCountUnlessPacifiedOnesAreIncluded)
{
    struct Case
    {
        const char* what;
        std::function<void(EnemyView&)> change;
        bool nearby;
        bool nearbyIncludingPacified;
    };
    // Each row changes at most one field of the hostile foe that AddEnemy makes. Including
    // pacified enemies lifts the tests of hostility and of the record's team, but not those of
    // senses and entity type.
    const std::vector<Case> cases = {
        {"hostile foe", [](EnemyView&) {}, true, true},
        {"pacified", [](EnemyView& e) { e.isHostile = false; }, false, true},
        {"allied record", [](EnemyView& e) { e.mobileTeam = GameManager::PlayerAllyTeam; }, false, true},
        {"no senses", [](EnemyView& e) { e.hasSenses = false; }, false, false},
        {"townsperson", [](EnemyView& e) { e.entityType = 2; }, false, false},
        {"class enemy", [](EnemyView& e) { e.entityType = GameManager::EnemyClassEntityType; }, true, true},
    };
    for (const Case& c : cases)
    {
        game.enemies.clear();
        // The change works on the registry's own entry, since AddEnemy returns a reference to it.
        c.change(AddEnemy(5.0f));
        EXPECT_EQ(manager->AreEnemiesNearby(false, false), c.nearby) << c.what;
        EXPECT_EQ(manager->AreEnemiesNearby(false, true), c.nearbyIncludingPacified) << c.what;
    }

    game.enemies.clear();
    SceneObject* inactive = AddEnemy(5.0f).object;
    // The pacified flag is set, so hostility cannot explain the answer: the manager asks the
    // registry for active objects only, and the registry leaves this one out.
    inactive->SetActive(false);
    EXPECT_FALSE(manager->AreEnemiesNearby(false, true)) << "inactive enemies are not asked";
}

TEST_F(GameManagerEnemiesTest, FoeSpawnersCloserThan25Point6AlwaysCount)
{
    // 25.0 is inside the limit and counts even while resting. 25.7 is outside it and does not
    // count even with the widest flags.
    AddSpawner(25.0f);
    EXPECT_TRUE(manager->AreEnemiesNearby(true, false));
    game.spawners.clear();
    AddSpawner(25.7f);
    EXPECT_FALSE(manager->AreEnemiesNearby(false, true));
}

TEST_F(GameManagerEnemiesTest, AnAllyTeamedEntityWithAFoeRecordIsNearbyButNotCounted)
{
    EnemyView& enemy = AddEnemy(5.0f);
    enemy.targetIsPlayer = true;
    enemy.targetInSight = true;
    // The two questions read different teams: nearness goes by the team of the mobile record,
    // still the foe team here, while the count goes by the team of the entity. With pacified
    // enemies included the count no longer asks for the team, hence 1.
    enemy.entityTeam = GameManager::PlayerAllyTeam;
    EXPECT_TRUE(manager->AreEnemiesNearby(false, false));
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, false, false), 0);
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, false, true), 1);
}

TEST_F(GameManagerEnemiesTest, HowManyEnemiesOfTypeCountsMatchingEnemiesAndSpawners)
{
    AddEnemy(5.0f);
    AddEnemy(50.0f);
    AddEnemy(500.0f);
    AddEnemy(5.0f, Imp);
    AddEnemy(5.0f).isHostile = false;
    // Resting leaves the rat at 5, as those at 50 and 500 are too far and see nothing. Without
    // resting these two join for 3, and the pacified rat makes 4. The imp is never among them.
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, true, false), 1);
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, false, false), 3);
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, false, true), 4);

    // Spawners count whatever the pacified flag, at any distance.
    AddSpawner(1000.0f);
    AddSpawner(1.0f, Imp);
    // Three hostile rats and the rat spawner at 1000 make 4. A count has no distance limit for
    // spawners, unlike the nearness check with its 25.6.
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, false, false), 4);
    game.enemies.clear();
    EXPECT_EQ(manager->HowManyEnemiesOfType(Imp, true, false), 1);
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, true, true), 1);
}

TEST_F(GameManagerEnemiesTest, ClearEnemiesDestroysEnemiesAndSpawnersInactiveOnesIncluded)
{
    SceneObject* active = AddEnemy(5.0f).object;
    SceneObject* inactive = AddEnemy(5.0f).object;
    // The registry hides inactive objects by default, so these are destroyed only if the manager
    // asks for them expressly.
    inactive->SetActive(false);
    SceneObject* spawner = AddSpawner(5.0f).object;
    spawner->SetActive(false);
    manager->ClearEnemies();
    EXPECT_TRUE(active->IsDestroyed());
    EXPECT_TRUE(inactive->IsDestroyed());
    EXPECT_TRUE(spawner->IsDestroyed());
    EXPECT_FALSE(player->IsDestroyed());
}

TEST_F(GameManagerEnemiesTest, MakeEnemiesHostileReachesEveryActiveEnemy)
{
    SceneObject* a = AddEnemy(5.0f).object;
    SceneObject* b = AddEnemy(5.0f).object;
    AddEnemy(5.0f).object->SetActive(false);
    AddEnemy(5.0f).entityType = 3; // a static townsperson
    manager->MakeEnemiesHostile();
    // The list keeps registry order. The registry leaves out the inactive enemy, while the
    // townsperson is passed to the manager, which must drop it by its entity type.
    EXPECT_EQ(game.madeHostile, (std::vector<SceneObject*>{a, b}));
}

TEST_F(GameManagerEnemiesTest, WithoutARegistryThereAreNoEnemies)
{
    // Drops the hooks that the fixture bound. The last two calls have no expectation of their own:
    // they pass by returning without an error.
    GameServices::Reset();
    EXPECT_FALSE(manager->AreEnemiesNearby(true, true));
    EXPECT_EQ(manager->HowManyEnemiesOfType(Rat, false, true), 0);
    manager->ClearEnemies();
    manager->MakeEnemiesHostile();
}

TEST_F(GameManagerEnemiesTest, EventsReachTheirSubscribers)
{
    int32_t encounters = 0;
    SceneObject* spawned = nullptr;
    Connection a = GameManager::OnEncounter().Add([&] { ++encounters; });
    Connection b = GameManager::OnEnemySpawn().Add([&](SceneObject* enemy) { spawned = enemy; });
    manager->RaiseOnEncounterEvent();
    manager->RaiseOnEnemySpawnEvent(player);
    EXPECT_EQ(encounters, 1);
    EXPECT_EQ(spawned, player);
}

TEST_F(GameManagerEnemiesTest, RestConditionsAnswerInRegistrationOrderAndReplaceInPlace)
{
    EXPECT_EQ(manager->GetPreventedRestMessage(), std::nullopt);

    // The conditions capture these flags by reference and are asked anew on every query, so
    // flipping a flag changes the answer without registering again.
    bool aHolds = false;
    bool bHolds = true;
    manager->RegisterPreventRestCondition("a", [&] { return aHolds; }, "A");
    manager->RegisterPreventRestCondition("b", [&] { return bHolds; });
    manager->RegisterPreventRestCondition("c", [] { return true; }, "C");
    // Condition "a" does not hold, so "b" answers before "c", which holds as well. The empty text
    // means that rest is prevented without a reason given, whereas no value means that rest is
    // allowed.
    EXPECT_EQ(manager->GetPreventedRestMessage(), "") << "a condition without a message gives the empty text";

    // Registering "a" again keeps its place before "b".
    manager->RegisterPreventRestCondition("a", [] { return true; }, "A2");
    EXPECT_EQ(manager->GetPreventedRestMessage(), "A2");
    manager->UnregisterPreventRestCondition("a");
    bHolds = false;
    // With "a" gone and "b" no longer holding, the search goes on to "c".
    EXPECT_EQ(manager->GetPreventedRestMessage(), "C");
    manager->UnregisterPreventRestCondition("c");
    EXPECT_EQ(manager->GetPreventedRestMessage(), std::nullopt) << "none holds";

    fixtures::LogCapture capture;
    // A null condition is reported as an error that names its key, and the query below still
    // answers from "b".
    manager->RegisterPreventRestCondition("empty", nullptr, "E");
    EXPECT_TRUE(capture.Contains(LogType::Error, "\"empty\""));
    bHolds = true;
    EXPECT_EQ(manager->GetPreventedRestMessage(), "");
}

} // namespace
} // namespace km
