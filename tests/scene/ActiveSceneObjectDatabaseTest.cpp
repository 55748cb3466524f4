/*
 * Covers the lists of live scene objects, one list for each kind, that can be queried as objects,
 * as components or as debug lines. Tests register plain scene objects, then deactivate them or
 * load a scene, and compare what the queries return. The database is static and refers to objects
 * owned by the engine, so both are reset before and after every test. Entries of destroyed objects
 * stay counted until their own kind registers again.
 */
#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Db = ActiveSceneObjectDatabase;

// Stand-ins for the kinds' own components.
struct Sprite : Component
{
};
// Empty types are enough, because the component queries are templates that select by type alone.
struct Motor : Component
{
};

class ActiveSceneObjectDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Reset();
        Db::Reset();
    }
    void TearDown() override
    {
        Engine::Reset();
        Db::Reset();
    }

    // The debug lines are produced while they are walked. Copying them gives a fixed picture that
    // can be indexed and compared.
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : Db::GetCacheDebugLines())
            lines.push_back(line);
        return lines;
    }
};

TEST_F(ActiveSceneObjectDatabaseTest, EightListsInTheirOrderEachKeepingItsOwnKind)
{
    using Register = void (*)(SceneObject*);
    using Query = std::vector<SceneObject*> (*)(bool);
    // Each row pairs a kind's registration with its query. The rows stand in the order of the
    // debug lines, which the expected text below depends on.
    const struct
    {
        Register add;
        Query query;
    } kinds[] = {
        {Db::RegisterEnemy, Db::GetActiveEnemyObjects},
        {Db::RegisterCivilianMobile, Db::GetActiveCivilianMobileObjects},
        {Db::RegisterLoot, Db::GetActiveLootObjects},
        {Db::RegisterFoeSpawner, Db::GetActiveFoeSpawnerObjects},
        {Db::RegisterStaticNPC, Db::GetActiveStaticNPCObjects},
        {Db::RegisterActionDoor, Db::GetActiveActionDoorObjects},
        {Db::RegisterRDB, Db::GetActiveRDBObjects},
        {Db::RegisterBillboard, Db::GetActiveBillboardObjects},
    };
    // Kind i gets i + 1 objects.
    std::vector<std::vector<SceneObject*>> made(std::size(kinds));
    // The lists get 1 to 8 objects, 36 in all. Since no two sizes are equal, swapped lists would
    // show up in the counts.
    for (size_t i = 0; i < std::size(kinds); ++i)
        for (size_t n = 0; n <= i; ++n)
        {
            made[i].push_back(SceneObject::Create());
            kinds[i].add(made[i].back());
        }
    // Queried only after everything is registered, so an object that strayed into another kind's
    // list would be noticed. The order of registration must be kept too.
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(kinds[i].query(false), made[i]) << i;

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Enemy: 1 active, 0 destroyed, 0 inactive",
                           "Civilian Mobile: 2 active, 0 destroyed, 0 inactive",
                           "Loot: 3 active, 0 destroyed, 0 inactive",
                           "Foe Spawner: 4 active, 0 destroyed, 0 inactive",
                           "Static NPC: 5 active, 0 destroyed, 0 inactive",
                           "Action Door: 6 active, 0 destroyed, 0 inactive",
                           "RDB: 7 active, 0 destroyed, 0 inactive",
                           "Billboard: 8 active, 0 destroyed, 0 inactive",
                       }));
}

TEST_F(ActiveSceneObjectDatabaseTest, DebugLinesAreComputedWhenReached)
{
    auto lines = Db::GetCacheDebugLines();
    auto it = lines.begin();
    EXPECT_EQ(*it, "Enemy: 0 active, 0 destroyed, 0 inactive");
    // Registered after the iterator was made and read once. Reading the same position again must
    // give the new count, so the line can't have been stored.
    Db::RegisterEnemy(SceneObject::Create());
    Db::RegisterBillboard(SceneObject::Create());
    EXPECT_EQ(*it, "Enemy: 1 active, 0 destroyed, 0 inactive");
    // Starts at 1 because the Enemy line has already been read; the loop counts the other seven.
    int count = 1;
    std::string last;
    for (++it; it != lines.end(); ++it, ++count)
        last = *it;
    EXPECT_EQ(count, 8);
    EXPECT_EQ(last, "Billboard: 1 active, 0 destroyed, 0 inactive");
}

TEST_F(ActiveSceneObjectDatabaseTest, ACulledSpriteIsListedWithTheFlagButNeverAsAComponent)
{
    SceneObject* seen = SceneObject::Create("seen");
    Sprite* seenSprite = seen->AddComponent<Sprite>();
    SceneObject* culled = SceneObject::Create("culled");
    culled->AddComponent<Sprite>();
    Db::RegisterBillboard(seen);
    Db::RegisterBillboard(culled);
    // Deactivated after registration, so the entry exists and only its active state differs.
    culled->SetActive(false);

    // The flag lets inactive objects into the object list, still in the order of registration.
    EXPECT_EQ(Db::GetActiveBillboardObjects(true), (std::vector<SceneObject*>{seen, culled}));
    EXPECT_EQ(Db::GetActiveBillboardObjects(false), std::vector<SceneObject*>{seen});
    // The same flag has no such effect on components: the culled sprite is left out with true as
    // well as with false.
    EXPECT_EQ(Db::GetActiveBillboards<Sprite>(true).ToVector(), std::vector<Sprite*>{seenSprite});
    EXPECT_EQ(Db::GetActiveBillboards<Sprite>(false).ToVector(), std::vector<Sprite*>{seenSprite});
}

TEST_F(ActiveSceneObjectDatabaseTest, AnEnemyWithoutAMotorIsAnObjectButNoMotor)
{
    SceneObject* walker = SceneObject::Create("walker");
    Motor* motor = walker->AddComponent<Motor>();
    SceneObject* statue = SceneObject::Create("statue");
    Db::RegisterEnemy(walker);
    Db::RegisterEnemy(statue);

    EXPECT_EQ(Db::GetActiveEnemyObjects(false), (std::vector<SceneObject*>{walker, statue}));
    // The statue has no motor and is skipped, so the result holds no null in its place.
    EXPECT_EQ(Db::GetActiveEnemyMotors<Motor>(false).ToVector(), std::vector<Motor*>{motor});
    // A component of another kind's list is not found through this one.
    EXPECT_TRUE(Db::GetActiveLoot<Motor>(true).ToVector().empty());
    // The general query, given the kind, must agree with the named one.
    EXPECT_EQ(Db::GetActiveComponents<Motor>(Db::Kind::Enemy, false).ToVector(), std::vector<Motor*>{motor});
}

TEST_F(ActiveSceneObjectDatabaseTest, AfterASceneLoadTheOldObjectsCountAsDestroyedUntilTheirKindRegistersAgain)
{
    // The scene's builder is empty, so after the load any active object has survived from before.
    SceneManager::RegisterScene(1, [] {});
    Db::RegisterEnemy(SceneObject::Create("enemy"));
    Db::RegisterLoot(SceneObject::Create("loot"));
    SceneObject* kept = SceneObject::Create("kept");
    // This object survives the load, so the loot list ends up with one live and one destroyed
    // entry.
    SceneObject::DontDestroyOnLoad(kept);
    Db::RegisterLoot(kept);

    SceneManager::LoadScene(1);
    // The old objects are checked only after a frame has run, so the load has been carried out.
    Engine::RunFrame(0.02f);
    auto lines = Lines();
    EXPECT_EQ(lines[0], "Enemy: 0 active, 1 destroyed, 0 inactive");
    EXPECT_EQ(lines[2], "Loot: 1 active, 1 destroyed, 0 inactive");

    // Registering an enemy clears the dead entries from the enemy list only. The loot list still
    // counts its destroyed object, because no loot was registered since the load.
    Db::RegisterEnemy(SceneObject::Create("new enemy"));
    lines = Lines();
    EXPECT_EQ(lines[0], "Enemy: 1 active, 0 destroyed, 0 inactive");
    EXPECT_EQ(lines[2], "Loot: 1 active, 1 destroyed, 0 inactive");
}

} // namespace
} // namespace km
