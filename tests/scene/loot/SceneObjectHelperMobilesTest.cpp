/*
 * Checks the factory functions of SceneObjectHelper: dropped loot, corpse markers, container
 * removal, foe groups, single enemies and foe spawners. The helper finds the player's and enemy's
 * components through ActorServices hooks, which the fixture points at recording fakes. A test sets
 * the fakes' state or the two has flags, calls the helper, then compares the new object and what
 * the fakes recorded. Some tests replace a template with an empty one to reach the failure paths,
 * where no half-made object may stay behind.
 */
#include "../mobiles/MobileFixture.h"

#include "engine/Random.h"
#include "engine/scene/Templates.h"
#include "scene/SceneTemplates.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

using LootTypes = KorvanmereLoot::LootContainerTypes;
using Images = KorvanmereLoot::InventoryContainerImages;

class FakeEnterExit : public IPlayerEnterExit
{
public:
    bool inside = false;
    bool dungeon = false;
    Transform* interior = nullptr;
    Transform* dungeonRoot = nullptr;
    bool IsPlayerInside() const override { return inside; }
    bool IsPlayerInsideDungeon() const override { return inside && dungeon; }
    // The dungeon flag counts only while inside is set, as in IsPlayerInsideDungeon. The first
    // loot test expects 1 to become the Exterior context and 2 to become Interior.
    int32_t WorldContext() const override { return !inside ? 1 : dungeon ? 3 : 2; }
    Transform* InteriorTransform() const override { return interior; }
    Transform* DungeonTransform() const override { return dungeonRoot; }
};

// Returns a fixed ground point and notes each distance asked for, so a test can check both the
// search range and the number of searches.
class FakeMotor : public IGroundMotor
{
public:
    Vector3 ground;
    std::vector<float> distances;
    Vector3 FindGroundPosition(float distance) override
    {
        distances.push_back(distance);
        return ground;
    }
};

// Records the settings of each call in order, except the unnamed uint8_t argument. It supplies no
// billboard child, so code that asks for one gets null.
class FakeSetup : public IEnemySetup
{
public:
    struct Call
    {
        MobileTypes type;
        MobileReactions reaction;
        MobileEnemy::MobileGender gender;
        bool allied;
    };
    std::vector<Call> calls;
    void ApplyEnemySettings(MobileTypes type, MobileReactions reaction, MobileEnemy::MobileGender gender, uint8_t,
                            bool allied) override
    {
        calls.push_back({type, reaction, gender, allied});
    }
    MobileUnit* GetMobileBillboardChild() override { return nullptr; }
};

// Keeps the objects in the order they were attached, which lets a test compare the list directly
// with the returned foes.
class FakeResource : public IQuestResourceLink
{
public:
    std::vector<SceneObject*> attached;
    void AttachTo(SceneObject& object) override { attached.push_back(&object); }
};

// A ready root with the random-treasure and corpse archives, the scene
// templates, and a player whose enter/exit and motor a test may take away.
class SceneObjectHelperMobilesTest : public fixtures::MobileFixture
{
protected:
    SceneObjectHelperMobilesTest()
    {
        ActorServices::Reset();
        StreamedWorld::Reset();
        std::vector<fixtures::TextureRecordLayout> icons;
        // Each record is 8 texels high, which gives the dropped loot its height offset of 4
        // texels. The 48 records leave room for the icon numbers the helper may pick.
        for (int32_t r = 0; r < 48; ++r)
            icons.push_back(fixtures::TextureArchives::Solid(16, 8, static_cast<uint8_t>(30 + r)));
        WriteArchive(KorvanmereLootDataTables::randomTreasureArchive, icons);
        // Two records, so that a corpse can ask for record 1, each 16 texels high for an offset of
        // 8 texels.
        WriteArchive(380, {fixtures::TextureArchives::Solid(32, 16, 3), fixtures::TextureArchives::Solid(32, 16, 4)});
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*Root());
        player = SceneObject::Create("Player");
        enemy = SceneObject::Create("Enemy");
        // The hooks answer only for the fixture's own objects and read the flags at call time, so
        // a test can take a component away after setup by clearing a flag.
        ActorServices::EnterExitOf = [this](SceneObject& object) -> IPlayerEnterExit* {
            return &object == player && hasEnterExit ? &enterExit : nullptr;
        };
        ActorServices::PlayerMotorOf = [this](SceneObject& object) -> IGroundMotor* {
            return &object == player && hasMotor ? &playerMotor : nullptr;
        };
        ActorServices::EnemyMotorOf = [this](SceneObject& object) -> IGroundMotor* {
            return &object == enemy && hasMotor ? &enemyMotor : nullptr;
        };
        // These expectations run inside the helper's call, so a wrong argument fails whichever
        // test caused the tracking. Only the object is stored, for later comparison.
        StreamedWorld::LooseObjectTracker = [this](SceneObject& object, bool stateful, int32_t x, int32_t y,
                                                   bool setParent) {
            tracked.push_back(&object);
            EXPECT_TRUE(stateful);
            EXPECT_EQ(x, -1);
            EXPECT_EQ(y, -1);
            EXPECT_FALSE(setParent);
        };
        // The two points differ, so a position shows which motor was used. The player's height of
        // 0 leaves just the sprite offset in y.
        playerMotor.ground = Vector3(1.0f, 0.0f, 2.0f);
        enemyMotor.ground = Vector3(-3.0f, 1.0f, 0.0f);
    }

    ~SceneObjectHelperMobilesTest() override
    {
        // The hooks capture this fixture and must be gone before it is. The templates are reset
        // because some tests register empty ones.
        ActorServices::Reset();
        StreamedWorld::Reset();
        Templates::Reset();
    }

    SceneObject* player = nullptr;
    SceneObject* enemy = nullptr;
    FakeEnterExit enterExit;
    FakeMotor playerMotor;
    FakeMotor enemyMotor;
    bool hasEnterExit = true;
    bool hasMotor = true;
    std::vector<SceneObject*> tracked;
};

TEST_F(SceneObjectHelperMobilesTest, DroppedLootLiesOnTheGroundAndIsTrackedOnlyOutside)
{
    // No archive or record is passed, so the defaults apply: the treasure archive and a record
    // from its icon list. The list is searched because the exact record is not fixed.
    KorvanmereLoot* outside = SceneObjectHelper::CreateDroppedLootContainer(*player, 41);
    EXPECT_EQ(outside->sceneObject().name(), "DroppedLoot");
    EXPECT_EQ(outside->LoadID(), 41u);
    EXPECT_EQ(outside->ContainerType, LootTypes::DroppedLoot);
    EXPECT_EQ(outside->ContainerImage, Images::Chest);
    EXPECT_TRUE(outside->customDrop);
    EXPECT_TRUE(outside->playerOwned);
    EXPECT_EQ(outside->WorldContext, KorvanmereLoot::WorldContexts::Exterior);
    EXPECT_EQ(outside->TextureArchive, 216);
    const auto& icons = KorvanmereLootDataTables::randomTreasureIconIndices;
    EXPECT_NE(std::find(icons.begin(), icons.end(), outside->TextureRecord), icons.end());
    // Raised by half the 8-texel sprite's height.
    EXPECT_NEAR(outside->transform().position().y, 4 * 0.025f, 1e-5f);
    EXPECT_EQ(playerMotor.distances, std::vector<float>{10.0f});
    EXPECT_EQ(tracked, std::vector<SceneObject*>{&outside->sceneObject()});

    SceneObject* interior = SceneObject::Create("Interior");
    enterExit.inside = true;
    enterExit.interior = &interior->transform();
    // Inside, the container hangs under the interior's transform instead of being tracked, so the
    // tracked list still holds just the first one. The record given here is used as it stands.
    KorvanmereLoot* inside = SceneObjectHelper::CreateDroppedLootContainer(*player, 42, 216, 3);
    EXPECT_EQ(inside->TextureRecord, 3);
    EXPECT_EQ(inside->transform().parent(), &interior->transform());
    EXPECT_EQ(inside->WorldContext, KorvanmereLoot::WorldContexts::Interior);
    EXPECT_EQ(tracked.size(), 1u);
}

TEST_F(SceneObjectHelperMobilesTest, MissingComponentsFailWithTheirMessageAndMakeNothing)
{
    // Runs one factory call that must throw a runtime_error with exactly this message, then checks
    // that no loot object is left. An exception of another type is not caught here.
    const auto attempt = [this](const std::function<void()>& make, const std::string& message) {
        try
        {
            make();
            ADD_FAILURE() << "no error for: " << message;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_TRUE(ActiveSceneObjectDatabase::GetActiveLootObjects(true).empty()) << message;
    };
    const auto drop = [this] { SceneObjectHelper::CreateDroppedLootContainer(*player, 1); };
    const auto corpse = [this] { SceneObjectHelper::CreateLootableCorpseMarker(*player, *enemy, {}, 0, 1); };

    hasMotor = false;
    attempt(drop, "CreateDroppedLootContainer() player game object must have PlayerMotor component.");
    attempt(corpse, "CreateLootableCorpseMarker() enemy game object must have EnemyMotor component.");
    // Now both components are missing, and the message names PlayerEnterExit: that check comes
    // before the motor check in both functions.
    hasEnterExit = false;
    attempt(drop, "CreateDroppedLootContainer() player game object must have PlayerEnterExit component.");
    attempt(corpse, "CreateLootableCorpseMarker() player game object must have PlayerEnterExit component.");

    // A template without its loot component: the copy goes again.
    hasEnterExit = hasMotor = true;
    // The template now builds a bare object, so the failure comes after the copy exists. The
    // search by name below shows that the copy was removed.
    Templates::Register(SceneTemplates::LootContainer, [](SceneObject&) {});
    attempt(drop, "The loot container template must have KorvanmereLoot and KorvanmereBillboard components.");
    EXPECT_EQ(SceneObject::Find("DroppedLoot"), nullptr);
}

TEST_F(SceneObjectHelperMobilesTest, ACorpseMarkerShowsTheCorpseTextureAndNamesTheEnemy)
{
    // Other ids get an empty name, so "Grub" proves that id 7 was the one looked up.
    MobileServices::LocalizedEnemyName = [](int32_t id) { return id == 7 ? std::string("Grub") : std::string(); };
    // The texture number holds the archive in its upper part and the record in the lower 16 bits:
    // 380 * 65536 + 1 = 24903681 splits into archive 380 and record 1.
    KorvanmereLoot* corpse =
        SceneObjectHelper::CreateLootableCorpseMarker(*player, *enemy, {7, true}, 380 * 65536 + 1, 9);
    EXPECT_EQ(corpse->sceneObject().name(), "CorpseMarker");
    EXPECT_EQ(corpse->ContainerImage, Images::Corpse2);
    EXPECT_EQ(corpse->TextureArchive, 380);
    EXPECT_EQ(corpse->TextureRecord, 1);
    EXPECT_EQ(corpse->entityName, "Grub");
    EXPECT_TRUE(corpse->isEnemyClass);
    EXPECT_FALSE(corpse->playerOwned);
    EXPECT_TRUE(corpse->customDrop);
    // The ground comes from the enemy's motor, searched once. The marker then stands at y = 1.0 +
    // 8 * 0.025 = 1.2.
    EXPECT_EQ(enemyMotor.distances, std::vector<float>{16.0f});
    EXPECT_NEAR(corpse->transform().position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(corpse->transform().position().y, 1.0f + 8 * 0.025f, 1e-5f);
}

TEST_F(SceneObjectHelperMobilesTest, OnlyTreasureAndDroppedLootAreRemoved)
{
    struct Case
    {
        LootTypes type;
        bool customDrop;
        bool exists;
        bool active;
    };
    // Dropped loot is destroyed, while random treasure stays but is switched off. The corpse
    // marker shows that customDrop alone does not cause removal, and shop shelves are left as they
    // were.
    const Case cases[] = {{LootTypes::CorpseMarker, true, true, true},
                          {LootTypes::DroppedLoot, true, false, false},
                          {LootTypes::RandomTreasure, false, true, false},
                          {LootTypes::ShopShelves, false, true, true}};
    for (const Case& c : cases)
    {
        KorvanmereLoot* loot =
            SceneObjectHelper::CreateLootContainer(c.type, Images::Chest, Vector3(), nullptr, 216, 0, 5);
        loot->customDrop = c.customDrop;
        Handle<SceneObject> object(&loot->sceneObject());
        SceneObjectHelper::RemoveLootContainer(*loot);
        // The result is read after a frame, through the handle, because the loot reference may no
        // longer be valid after removal.
        Engine::RunFrame(0.01f);
        EXPECT_EQ(static_cast<bool>(object), c.exists) << static_cast<int32_t>(c.type);
        if (object)
        {
            EXPECT_EQ(object->activeSelf(), c.active) << static_cast<int32_t>(c.type);
        }
    }
}

TEST_F(SceneObjectHelperMobilesTest, FoeGroupsHoldOneToEightInactiveEnemies)
{
    // Pairs of the number asked for and the number made: 0 is raised to 1 and 20 is cut to 8,
    // while 1 and 5 pass unchanged.
    const std::pair<int32_t, size_t> cases[] = {{0, 1}, {1, 1}, {5, 5}, {20, 8}};
    std::set<uint64_t> ids;
    for (const auto& [asked, made] : cases)
    {
        const std::vector<SceneObject*> foes =
            SceneObjectHelper::CreateFoeSceneObjects(Vector3(1, 2, 3), MobileTypes::Rat, asked);
        ASSERT_EQ(foes.size(), made) << asked;
        for (SceneObject* foe : foes)
        {
            EXPECT_EQ(foe->name(), "KorvanmereEnemy [Rat]");
            EXPECT_FALSE(foe->activeSelf());
            EXPECT_FALSE(foe->GetComponent<KorvanmereEnemy>()->QuestSpawn());
            ids.insert(foe->GetComponent<KorvanmereEnemy>()->LoadID());
        }
    }
    // 1 + 1 + 5 + 8 = 15 foes. The set drops duplicates, so a load id used twice, even across
    // groups, would give a smaller size.
    EXPECT_EQ(ids.size(), 15u);
}

TEST_F(SceneObjectHelperMobilesTest, SetUpFoesAndQuestFoes)
{
    FakeSetup setup;
    ActorServices::EnemySetupOf = [&setup](SceneObject&) -> IEnemySetup* { return &setup; };
    FakeResource resource;
    const std::vector<SceneObject*> foes = SceneObjectHelper::CreateFoeSceneObjects(
        Vector3(), MobileTypes::Orc, 2, MobileReactions::Passive, &resource, true);
    ASSERT_EQ(setup.calls.size(), 2u);
    EXPECT_EQ(setup.calls[0].type, MobileTypes::Orc);
    EXPECT_EQ(setup.calls[0].reaction, MobileReactions::Passive);
    EXPECT_TRUE(setup.calls[0].allied);
    // The call names no gender, so one must have been chosen before the settings were applied.
    EXPECT_NE(setup.calls[0].gender, MobileEnemy::MobileGender::Unspecified);
    EXPECT_EQ(resource.attached, foes);
    EXPECT_TRUE(foes[0]->GetComponent<KorvanmereEnemy>()->QuestSpawn());

    SceneObject* parent = SceneObject::Create("Block");
    // In contrast to the foe groups, a single enemy comes back active, under the given parent and
    // with the given gender. Its setup is the third recorded call, hence calls.back().
    SceneObject* quest = SceneObjectHelper::CreateEnemy("Quest Foe", MobileTypes::Knight_CityWatch, Vector3(4, 0, 0),
                                                        MobileEnemy::MobileGender::Female, &parent->transform());
    EXPECT_EQ(quest->name(), "Quest Foe [Knight_CityWatch]");
    EXPECT_EQ(quest->transform().parent(), &parent->transform());
    EXPECT_TRUE(quest->activeSelf());
    EXPECT_EQ(setup.calls.back().gender, MobileEnemy::MobileGender::Female);
    EXPECT_EQ(setup.calls.back().reaction, MobileReactions::Hostile);
    EXPECT_FALSE(setup.calls.back().allied);
    EXPECT_NE(quest->GetComponent<KorvanmereEnemy>()->MobileUnit(), nullptr);
}

TEST_F(SceneObjectHelperMobilesTest, AnEnemyTemplateWithoutItsRootComponentMakesNothing)
{
    // Without the root component both factories must throw and remove their copy. The searches use
    // the full name with the type in brackets, as the factories set it.
    Templates::Register(SceneTemplates::Enemy, [](SceneObject&) {});
    EXPECT_THROW(SceneObjectHelper::CreateFoeSceneObjects(Vector3(), MobileTypes::Rat, 3), std::runtime_error);
    EXPECT_EQ(SceneObject::Find("KorvanmereEnemy [Rat]"), nullptr);
    EXPECT_THROW(SceneObjectHelper::CreateEnemy("Foe", MobileTypes::Rat, Vector3(), MobileEnemy::MobileGender::Male,
                                                nullptr),
                 std::runtime_error);
    EXPECT_EQ(SceneObject::Find("Foe [Rat]"), nullptr);
}

TEST_F(SceneObjectHelperMobilesTest, AFoeSpawnerIsGivenItsSettings)
{
    FoeSpawnerSettings given;
    ActorServices::AddFoeSpawner = [&given](SceneObject&, const FoeSpawnerSettings& settings) { given = settings; };
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* spawner =
        SceneObjectHelper::CreateFoeSpawner(false, MobileTypes::Imp, 3, 4.0f, 9.0f, &parent->transform(), true);
    ASSERT_NE(spawner, nullptr);
    // The parent goes into the settings only; the spawner itself stays without one. The leading
    // false arrives as LineOfSightCheck and the final true as AlliedToPlayer.
    EXPECT_EQ(spawner->transform().parent(), nullptr);
    EXPECT_EQ(given.FoeType, MobileTypes::Imp);
    EXPECT_EQ(given.SpawnCount, 3);
    EXPECT_EQ(given.MinDistance, 4.0f);
    EXPECT_EQ(given.MaxDistance, 9.0f);
    EXPECT_FALSE(given.LineOfSightCheck);
    EXPECT_EQ(given.Parent, &parent->transform());
    EXPECT_TRUE(given.AlliedToPlayer);
}

} // namespace
} // namespace km
