/*
 * Drives the culling manager through whole engine frames and checks which registered objects it
 * has taken out of the scene. Each test places objects through the database, moves the player,
 * runs frames and then asks the manager through Culled(). Two paths lead to a culled object: a
 * full pass, which covers the kinds in a single frame except the doors, and a schedule that takes
 * the kinds in turn, one step per frame. Many frame counts below depend on which of the two is
 * running, so they can't be changed freely. The tests share static state, namely the database, the
 * settings and the manager's instance, which the fixture sets up before each test.
 */
#include "core/game/GameFixture.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/culling/CulledSceneObjectManager.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

using Db = ActiveSceneObjectDatabase;
using Manager = CulledSceneObjectManager;

// Builds a scene with a game manager, a tagged player and one culling manager. No frame runs in
// the constructor, so a test can place its objects before the first pass, which finds nothing
// culled yet and is therefore a full one.
class CulledSceneObjectManagerTest : public fixtures::GameFixture
{
protected:
    CulledSceneObjectManagerTest()
    {
        // The database is static, so objects left by an earlier test would otherwise still be
        // registered.
        Db::Reset();
        KorvanmereCore::Settings().SetEnableObjectCulling(true);
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        player = Tagged("Player", "Player");
        manager = SceneObject::Create("CulledSceneObjectManager")->AddComponent<Manager>();
    }
    ~CulledSceneObjectManagerTest() override { Db::Reset(); }

    // A registered object at `position`, under `parent` when given.
    static SceneObject* Place(void (*registerAs)(SceneObject*), const Vector3& position,
                              SceneObject* parent = nullptr, const char* name = "Object")
    {
        // The position is set in world space after parenting, so a parent's own offset isn't added
        // to it. Under a parent at z 200, an object placed at (3, 1, 200) ends up with local
        // position (3, 1, 0).
        SceneObject* object = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        object->transform().SetPosition(position);
        registerAs(object);
        return object;
    }

    // A dungeon block at `corner` with its geometry children (each with a
    // renderer) and a child for its other contents.
    static SceneObject* Block(const Vector3& corner, SceneObject* parent = nullptr)
    {
        SceneObject* block = Place(Db::RegisterRDB, corner, parent, "KorvanmereBlock [N0000001.RDB]");
        // These two children keep their objects active when the block is culled and lose only
        // their renderers, while Flats is switched off whole. The names must match what the
        // manager looks for.
        for (const char* name : {"Models", "Action Models"})
        {
            SceneObject* child = SceneObject::Create(name, &block->transform());
            SceneObject::Create("Model", &child->transform())->AddComponent<MeshRenderer>();
        }
        SceneObject::Create("Flats", &block->transform());
        return block;
    }

    // A far enemy that stays culled, so that the schedule runs rather than
    // a full pass in every frame.
    static void KeepSomethingCulled() { Place(Db::RegisterEnemy, {0.0f, 0.0f, -5000.0f}); }

    // Each frame advances the schedule by at most one step, so the count matters more than the
    // 0.02 seconds passed for each.
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Engine::RunFrame(0.02f);
    }

    bool Culled(const SceneObject* object) const { return manager->IsObjectCulled(object); }

    SceneObject* player = nullptr;
    Manager* manager = nullptr;
};

TEST_F(CulledSceneObjectManagerTest, EachKindIsCulledBeyondItsRange)
{
    // One object, its distance from the player, whether the player is inside, and whether it
    // should be culled. The pairs close in on the limits from both sides: sprites stay at 149 and
    // go at 151, the other kinds tested go at 51.6, and enemies and doors stay at 51.5. Being
    // inside spares a sprite at 151 but not an enemy at 51.6.
    struct Case
    {
        const char* name;
        void (*registerAs)(SceneObject*);
        float distance;
        bool inside;
        bool culled;
    };
    const Case cases[] = {
        {"sprite at 149", Db::RegisterBillboard, 149.0f, false, false},
        {"sprite at 151", Db::RegisterBillboard, 151.0f, false, true},
        {"sprite at 151 inside", Db::RegisterBillboard, 151.0f, true, false},
        {"enemy at 51.5", Db::RegisterEnemy, 51.5f, false, false},
        {"enemy at 51.6", Db::RegisterEnemy, 51.6f, false, true},
        {"enemy at 51.6 inside", Db::RegisterEnemy, 51.6f, true, true},
        {"foe spawner at 51.6", Db::RegisterFoeSpawner, 51.6f, false, true},
        {"static NPC at 51.6", Db::RegisterStaticNPC, 51.6f, false, true},
        {"loot at 51.6", Db::RegisterLoot, 51.6f, false, true},
        {"door at 51.6", Db::RegisterActionDoor, 51.6f, false, true},
        {"door at 51.5", Db::RegisterActionDoor, 51.5f, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.place.inside = c.inside;
        // Player and object share x 10 and y 0, so their distance is exactly the z value of the
        // case.
        player->transform().SetPosition({10.0f, 0.0f, 0.0f});
        // Placed again for each case because the reset at the end of the loop empties the
        // registry.
        KeepSomethingCulled();
        SceneObject* object = Place(c.registerAs, {10.0f, 0.0f, c.distance});
        // Twelve frames reach every step of the schedule, doors included.
        Frames(12);
        EXPECT_EQ(Culled(object), c.culled);
        EXPECT_EQ(object->activeInHierarchy(), !c.culled);
        // Culling may move the object to another parent, but its world position must stay what it
        // was.
        EXPECT_EQ(object->transform().position(), Vector3(10.0f, 0.0f, c.distance));

        // Destroyed before the registry is reset, so that the next case starts without this
        // object.
        SceneObject::DestroyImmediate(object);
        Db::Reset();
    }
}

// A culled sprite leaves its parent, so the manager has to remember where it belongs. This follows
// one sprite out, home again, out once more, and then takes its home away.
TEST_F(CulledSceneObjectManagerTest, UncullingPutsAnObjectBackInItsPlaceUnlessThatPlaceIsGone)
{
    SceneObject* location = SceneObject::Create("Location");
    location->transform().SetPosition({0.0f, 0.0f, 200.0f});
    SceneObject* sprite = Place(Db::RegisterBillboard, {3.0f, 1.0f, 200.0f}, location);
    const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // A rotation other than the identity shows that the way out and back restores the local
    // rotation as well as the position.
    sprite->transform().SetLocalRotation(turn);
    SceneObject* other = Place(Db::RegisterBillboard, {-3.0f, 1.0f, 200.0f}, location);
    SceneObject* atOrigin = Place(Db::RegisterBillboard, Vector3::zero());
    player->transform().SetPosition({0.0f, 0.0f, 400.0f});
    // One frame is enough: nothing is culled yet, so this is a full pass. The sprite is about 200
    // away, beyond its range.
    Frames(1);
    ASSERT_TRUE(Culled(sprite));
    EXPECT_FALSE(Culled(atOrigin)); // not placed yet: never culled
    EXPECT_NE(sprite->transform().parent(), &location->transform());

    // Walking back brings it home at its next sprite step.
    for (int32_t i = 0; i < 20 && Culled(sprite); ++i)
    {
        // Steps of 10 are small enough to count as walking. From z 400, the sixth step reaches z
        // 340, where the sprite is about 140 away and back in range; it returns when the schedule
        // gets to sprites.
        player->transform().SetPosition(player->transform().position() - Vector3(0.0f, 0.0f, 10.0f));
        Frames(1);
    }
    // Standing still for up to twelve more frames lets the schedule go all the way round, in case
    // the walk ended before the sprite step.
    for (int32_t i = 0; i < 12 && Culled(sprite); ++i)
        Frames(1);
    ASSERT_FALSE(Culled(sprite));
    EXPECT_EQ(sprite->transform().parent(), &location->transform());
    EXPECT_EQ(sprite->transform().localPosition(), Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Quaternion::Angle(sprite->transform().localRotation(), turn) < 0.01f);
    // This one stands at x -3 instead of 3, equally far from the player, so it comes home in the
    // same step.
    ASSERT_FALSE(Culled(other));

    // Culled again, then its location goes: the sprite goes with it.
    player->transform().SetPosition({0.0f, 0.0f, 1000.0f});
    // The player was at z 200 or beyond and is now at 1000, a jump, so a full pass culls both
    // sprites in this frame.
    Frames(1);
    ASSERT_TRUE(Culled(sprite));
    // Handles turn false once their object is destroyed, whereas the raw pointers would be left
    // dangling.
    const Handle<SceneObject> spriteHandle(sprite), otherHandle(other);
    // While culled, the sprites aren't children of the location, so destroying it doesn't take
    // them along. It is the manager that has to notice the missing parent in the next frame.
    Object::DestroyImmediate(location);
    Frames(1);
    EXPECT_FALSE(spriteHandle);
    EXPECT_FALSE(otherHandle);
}

TEST_F(CulledSceneObjectManagerTest, DungeonBlocksSwitchOffTheirContentsInPlace)
{
    game.place.inside = true;
    game.place.insideDungeon = true;
    SceneObject* dungeon = SceneObject::Create("Dungeon");
    // The player stands in the middle of the first block; the second's
    // nearest face is 51.6 away, the third's 51.4.
    SceneObject* home = Block({0.0f, 0.0f, 0.0f}, dungeon);
    // Blocks are 51.2 wide and placed by their corner. This one starts at x 77.2, which is 51.6
    // from the player at x 25.6.
    SceneObject* far = Block({25.6f + 51.6f, 0.0f, 0.0f}, dungeon);
    // The corner is at x -77, so the face towards the player is at -25.8, which is 51.4 away.
    SceneObject* near = Block({25.6f - 51.4f - 51.2f, 0.0f, 0.0f}, dungeon);
    SceneObject* automap = SceneObject::Create("Automap");
    // At x 500 this block is 474.4 from the player and distance alone would cull it. It must be
    // left alone because it belongs to the automap.
    SceneObject* copy = Block({500.0f, 0.0f, 0.0f}, automap);
    player->transform().SetPosition({25.6f, 10.0f, 25.0f});
    Frames(1);

    EXPECT_FALSE(Culled(home));
    EXPECT_FALSE(Culled(near));
    EXPECT_FALSE(Culled(copy));
    ASSERT_TRUE(Culled(far));
    // Unlike a sprite, a culled block keeps its parent and stays active; only its contents change.
    EXPECT_EQ(far->transform().parent(), &dungeon->transform());
    EXPECT_TRUE(far->activeInHierarchy());
    EXPECT_FALSE(far->transform().Find("Flats")->sceneObject().activeSelf());
    for (const char* geometry : {"Models", "Action Models"})
    {
        SCOPED_TRACE(geometry);
        SceneObject& child = far->transform().Find(geometry)->sceneObject();
        EXPECT_TRUE(child.activeInHierarchy()); // its colliders keep working
        EXPECT_FALSE(child.GetComponentInChildren<MeshRenderer>(true)->enabled());
        EXPECT_TRUE(home->transform().Find(geometry)->sceneObject().GetComponentInChildren<MeshRenderer>()->enabled());
    }

    // Walking into the far block brings it back.
    for (int32_t i = 0; i < 24 && Culled(far); ++i)
    {
        // After the first step the block's face is 46.6 away and so in range. The other steps give
        // the schedule time to reach blocks, and the loop stops as soon as the block is back.
        player->transform().SetPosition(player->transform().position() + Vector3(5.0f, 0.0f, 0.0f));
        Frames(1);
    }
    ASSERT_FALSE(Culled(far));
    EXPECT_TRUE(far->transform().Find("Flats")->sceneObject().activeSelf());
    EXPECT_TRUE(far->transform().Find("Models/Model")->sceneObject().GetComponent<MeshRenderer>()->enabled());
}

TEST_F(CulledSceneObjectManagerTest, AJumpBringsAFullPassAtOnceAWalkWaitsForTheSchedule)
{
    // Both passes end with the player at z -29, having covered the same 30 units, so the only
    // difference is how the distance was split over frames. The jump goes first, since the way
    // back from -29 to 1 then gives the second pass its full pass.
    for (const bool jump : {true, false})
    {
        SCOPED_TRACE(jump ? "jump" : "walk");
        KeepSomethingCulled();
        SceneObject* enemy = Place(Db::RegisterEnemy, {0.0f, 0.0f, 52.0f});
        SceneObject* door = Place(Db::RegisterActionDoor, {0.0f, 0.0f, 52.0f});
        // A full pass (nothing culled yet, or the jump back here): the
        // schedule goes on at step 11, and enemies come at step 2.
        player->transform().SetPosition({0.0f, 0.0f, 1.0f});
        Frames(1);
        // The enemy at z 52 is 51 away, just inside its range.
        ASSERT_FALSE(Culled(enemy));

        if (jump)
        {
            // 30 units in one frame: culled in that frame; full passes
            // leave the doors alone.
            player->transform().SetPosition({0.0f, 0.0f, -29.0f});
            Frames(1);
            EXPECT_TRUE(Culled(enemy));
            // The door is 81 away by now, well beyond its range, so only the kind of pass explains
            // why it stays.
            EXPECT_FALSE(Culled(door));
        }
        else
        {
            // The same way in ten steps: out of range after the first, but
            // culled only when step 2 comes, three frames later.
            for (int32_t i = 0; i < 10; ++i)
            {
                player->transform().SetPosition(player->transform().position() - Vector3(0.0f, 0.0f, 3.0f));
                Frames(1);
                // The first step takes the player to z -2, 54 from the enemy. The frames then run
                // steps 11, 0, 1 and 2, so the enemy goes at i = 3 and stays culled afterwards.
                EXPECT_EQ(Culled(enemy), i >= 3) << "after step " << i + 1;
            }
        }
        SceneObject::DestroyImmediate(enemy);
        SceneObject::DestroyImmediate(door);
    }
}

TEST_F(CulledSceneObjectManagerTest, ObjectsCulledOnOneSideOfTheDoorAreDestroyedOnTheOther)
{
    SceneObject* enemy = Place(Db::RegisterEnemy, {0.0f, 0.0f, 100.0f});
    SceneObject* sprite = Place(Db::RegisterBillboard, {0.0f, 0.0f, 300.0f});
    player->transform().SetPosition({0.0f, 0.0f, 1.0f});
    Frames(1);
    ASSERT_TRUE(Culled(enemy));
    ASSERT_TRUE(Culled(sprite));

    const Handle<SceneObject> enemyHandle(enemy), spriteHandle(sprite);
    // Nothing moves here. The change of side alone must make the manager drop what it holds, since
    // those objects belong to a scene the player has left.
    game.place.inside = true;
    Frames(1);
    EXPECT_FALSE(enemyHandle);
    EXPECT_FALSE(spriteHandle);

    // Culled inside, gone when the player leaves; nothing comes back.
    SceneObject* loot = Place(Db::RegisterLoot, {0.0f, 0.0f, 100.0f});
    // Twelve frames cover the whole schedule, so the loot's turn comes wherever it lies in the
    // order.
    Frames(12);
    ASSERT_TRUE(Culled(loot));
    const Handle<SceneObject> lootHandle(loot);
    game.place.inside = false;
    Frames(1);
    EXPECT_FALSE(lootHandle);
}

TEST_F(CulledSceneObjectManagerTest, TheSettingAndALoadedGameTakeEffectAtOnce)
{
    // The parent is there to show that turning the setting off puts objects back where they were,
    // and doesn't merely make them active.
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* enemy = Place(Db::RegisterEnemy, {0.0f, 0.0f, 100.0f}, parent);
    SceneObject* block = Block({0.0f, 0.0f, 500.0f});
    player->transform().SetPosition({0.0f, 0.0f, 1.0f});
    Frames(1);
    ASSERT_TRUE(Culled(enemy));
    ASSERT_TRUE(Culled(block));

    KorvanmereCore::Settings().SetEnableObjectCulling(false);
    Frames(1);
    EXPECT_FALSE(Culled(enemy));
    EXPECT_EQ(enemy->transform().parent(), &parent->transform());
    EXPECT_FALSE(Culled(block));
    EXPECT_TRUE(block->transform().Find("Flats")->sceneObject().activeSelf());
    // A full round of the schedule with the setting off must not cull anything again.
    Frames(12);
    EXPECT_FALSE(Culled(enemy));

    // Back on, the next frame culls again; a load brings its own full pass.
    KorvanmereCore::Settings().SetEnableObjectCulling(true);
    Frames(1);
    EXPECT_TRUE(Culled(enemy));
    Frames(1); // a schedule step: this frame's full pass is still to come
    player->transform().SetPosition({0.0f, 0.0f, 99.0f});
    // No frame runs between moving the player and the checks, so the pass must happen inside the
    // event itself. From z 99 the enemy is 1 away and returns, while the block, 401 away, stays
    // culled.
    GameServices::OnLoad().Raise();
    EXPECT_FALSE(Culled(enemy));
    EXPECT_TRUE(Culled(block));
}

TEST_F(CulledSceneObjectManagerTest, ASecondManagerRemovesItsOwnObject)
{
    SceneObject* second = SceneObject::Create("Second");
    second->AddComponent<Manager>();
    // The check comes before any frame, so the second manager must remove its object while being
    // added. Two managers would otherwise both try to cull the same registered objects.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Manager::Instance(), manager);
    SceneObject* holder = manager->culledObjectsParent.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "CulledObjectsParent");
    // The holder is itself inactive, so objects moved under it stop being active in the hierarchy
    // without their own flag being changed.
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->transform().parent(), &manager->sceneObject().transform());
}

} // namespace
} // namespace km
