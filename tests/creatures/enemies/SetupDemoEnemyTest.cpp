/*
 * Checks what an enemy looks like once its settings are applied: the capsule, the entity with its
 * career and team, the mobile record on the sprite, the material and the light. Type, reaction and
 * gender go in through the setup component, and the results are read back from the other
 * components of the same object. The last two tests also change state shared by the whole process,
 * namely the assets path, the templates, the registered services and the enemy dictionary.
 */
#include "EnemyFixture.h"

#include "engine/Paths.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "utility/LayerMask.h"

namespace km {
namespace {

class SetupDemoEnemyTest : public fixtures::EnemyFixture
{
};

// With the centre at 0 a 2.4 sprite has its bottom at -1.2, so the final 1.6 capsule is centred at
// -0.4. A 1.2 sprite has its bottom at -0.6, and raising it to 1.6 moves the centre up to 0.2.
// This keeps the feet where the sprite's feet are.
TEST_F(SetupDemoEnemyTest, CapsulesAreAtLeast1Point6HighAndKeepTheirBottom)
{
    struct Case
    {
        MobileTypes type;
        float spriteHeight;
        float height;
    };
    // A 2.4 flyer is halved to 1.2 and raised to 1.6; a 1.2 walker is raised;
    // a 2.0 walker keeps its sprite's height.
    for (const Case& c : {Case{MobileTypes::Dragonling, 2.4f, 1.6f}, Case{MobileTypes::Rat, 1.2f, 1.6f},
                          Case{MobileTypes::SkeletalWarrior, 2.0f, 2.0f}})
    {
        SceneObject* enemy = MakeEnemy(c.type, Vector3(), c.spriteHeight);
        const auto* controller = enemy->GetComponent<CharacterController>();
        EXPECT_FLOAT_EQ(controller->height(), c.height) << static_cast<int32_t>(c.type);
        // The capsule takes the sprite's height about its centre (0); the
        // halving and the raise keep that capsule's bottom.
        EXPECT_NEAR(controller->center().y - controller->height() / 2.0f, -c.spriteHeight / 2.0f, 1e-5f)
            << static_cast<int32_t>(c.type);
        EXPECT_EQ(enemy->layer(), LayerMask::NameToLayer("Enemies"));
    }
}

TEST_F(SetupDemoEnemyTest, AdjustingTheHeightKeepsTheChosenEnd)
{
    using J = SetupDemoEnemy::ControllerJustification;
    struct Case
    {
        J justification;
        float centerY;
    };
    // The capsule spans 0 to 2 at first. Grown to 4 it spans 0 to 4 when the bottom is kept, -2 to
    // 2 when the top is kept, and -1 to 3 about an unchanged centre.
    for (const Case& c : {Case{J::BOTTOM, 2.0f}, Case{J::TOP, 0.0f}, Case{J::CENTER, 1.0f}})
    {
        SceneObject* object = SceneObject::Create("Capsule");
        auto* controller = object->AddComponent<CharacterController>();
        controller->SetHeight(2.0f);
        controller->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        SetupDemoEnemy::AdjustControllerHeight(*controller, 4.0f, c.justification);
        EXPECT_FLOAT_EQ(controller->height(), 4.0f);
        EXPECT_FLOAT_EQ(controller->center().y, c.centerY) << static_cast<int32_t>(c.justification);
    }
}

TEST_F(SetupDemoEnemyTest, TheEntityTakesItsCareerAndTheRecordItsInstance)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3());
    const EnemyEntity* entity = Entity(warrior);
    // An ASSERT, because the entity is dereferenced in every check that follows.
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->EntityType(), EntityTypes::EnemyMonster);
    EXPECT_EQ(entity->Level(), 9);
    for (int32_t armor : entity->ArmorValues())
        EXPECT_EQ(armor, 10);
    EXPECT_EQ(Sprite(warrior)->Enemy().Gender, MobileEnemy::MobileGender::Male);
    EXPECT_EQ(entity->WorldContext(), WorldContext::Exterior);

    SceneObject* ally = MakeEnemy(MobileTypes::Rat, Vector3(5.0f, 0.0f, 0.0f), 1.0f, MobileReactions::Hostile, true);
    EXPECT_EQ(Entity(ally)->Team(), MobileTeams::PlayerAlly);
    EXPECT_EQ(Entity(ally)->MobileEnemy().Team, static_cast<int32_t>(MobileTeams::PlayerAlly));
    // Entry 0 is the rat's own. It must still say Vermin after a rat was made an ally: the team is
    // changed on the enemy's record, not in the dictionary shared by all rats.
    EXPECT_EQ(SceneObjectHelper::EnemyDict().at(0).Team, static_cast<int32_t>(MobileTeams::Vermin));
}

// A class career is offset by 128, so 3 becomes 131, while a monster's career is its id, so 15
// stays 15. With the type None the number is taken as the id itself, and a civilian leaves the
// setup as it was.
TEST_F(SetupDemoEnemyTest, RestoredEnemiesFindTheirIdFromTypeAndCareer)
{
    struct Case
    {
        EntityTypes type;
        int32_t career;
        bool hostile;
        int32_t id; // -1: nothing changes
    };
    for (const Case& c : {Case{EntityTypes::EnemyClass, 3, true, 131}, Case{EntityTypes::EnemyMonster, 15, false, 15},
                          Case{EntityTypes::None, 300, true, 300}, Case{EntityTypes::CivilianNPC, 3, true, -1}})
    {
        SceneObject* enemy = MakeEnemy(MobileTypes::Rat, Vector3(), 1.0f);
        auto* setup = enemy->GetComponent<SetupDemoEnemy>();
        setup->ApplyEnemySettings(c.type, c.career, MobileEnemy::MobileGender::Female, c.hostile, false);
        // The enemy is made as a rat, whose id is 0, so 0 is what an ignored call leaves behind.
        EXPECT_EQ(static_cast<int32_t>(setup->EnemyType), c.id < 0 ? 0 : c.id) << c.career;
        if (c.id == 131)
        {
            EXPECT_EQ(Sprite(enemy)->Enemy().ID, 131);
            EXPECT_EQ(Entity(enemy)->EntityType(), EntityTypes::EnemyClass);
        }
        // This is the case restored as not hostile, which has to turn the reaction passive
        // although the rat was made hostile by default or otherwise.
        if (c.id == 15)
        {
            EXPECT_EQ(setup->EnemyReaction, MobileReactions::Passive);
        }
    }
}

TEST_F(SetupDemoEnemyTest, AnEnemyOfAnUnknownIdSwitchesItselfOffAtStart)
{
    // The known rat is the control: it shows that the first step does not switch off enemies in
    // general.
    SceneObject* known = MakeEnemy(MobileTypes::Rat, Vector3(), 1.0f);
    SceneObject* unknown = MakeEnemy(static_cast<MobileTypes>(300), Vector3(3.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(Sprite(unknown)->IsSetup());
    Run(Step);
    EXPECT_TRUE(known->activeSelf());
    EXPECT_FALSE(unknown->activeSelf());
}

TEST_F(SetupDemoEnemyTest, GhostsTurnSeeThroughAndGlowingEnemiesCarryTheirLight)
{
    Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
    // The renderer is added to an enemy that is already set up, so the settings are applied a
    // second time to let them act on its material.
    auto withRenderer = [this](MobileTypes type) {
        SceneObject* enemy = MakeEnemy(type, Vector3());
        auto* renderer = Sprite(enemy)->sceneObject().AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Korvanmere/Billboard")));
        enemy->GetComponent<SetupDemoEnemy>()->ApplyEnemySettings(type, MobileReactions::Hostile,
                                                                   MobileEnemy::MobileGender::Male, 0, false);
        return enemy;
    };
    SceneObject* ghost = withRenderer(MobileTypes::Ghost);
    const auto* ghostRenderer = Sprite(ghost)->GetComponent<MeshRenderer>();
    ASSERT_NE(ghostRenderer->sharedMaterial(), nullptr);
    ASSERT_NE(ghostRenderer->sharedMaterial()->shader(), nullptr);
    EXPECT_EQ(ghostRenderer->sharedMaterial()->shader()->name(), "Korvanmere/GhostShader");
    EXPECT_EQ(ghostRenderer->shadowCastingMode(), ShadowCastingMode::Off);

    SceneObject* vorai = withRenderer(MobileTypes::FrostVorai);
    const Light* light = Sprite(vorai)->GetComponentInChildren<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_LT(Vector3::Distance(light->transform().localPosition(), Vector3(0.0f, 0.3f, 0.2f)), 1e-5f);
    // The blue value is far above 1, so colour components must not be clamped to the range 0 to 1
    // on their way from the template to the light.
    EXPECT_FLOAT_EQ(light->color().b, 8.8f);
    EXPECT_FALSE(Sprite(vorai)->GetComponent<MeshRenderer>()->receiveShadows());

    // Without the light's template: no light, said once.
    Templates::Reset();
    // Two glowing enemies of different types miss the same template, and together they may log
    // only one message.
    withRenderer(MobileTypes::FireVorai);
    withRenderer(MobileTypes::FireKollos);
    EXPECT_EQ(log.Count("no \"LightAura\" template"), 1);
}

TEST_F(SetupDemoEnemyTest, AnEmptyDictionaryAskedBeforeRegistrationIsNotKept)
{
    // Both the builder and the kept dictionary are dropped, so the next call starts with nothing
    // to build from. If that empty answer were kept, registering the builder afterwards would have
    // no effect and the size would stay 0.
    SceneBuildingServices::Reset();
    SceneObjectHelper::ResetStatics();
    EXPECT_TRUE(SceneObjectHelper::EnemyDict().empty());
    SceneBuildingServices::BuildEnemyDict = &EnemyBasics::BuildEnemyDict;
    EXPECT_EQ(SceneObjectHelper::EnemyDict().size(), 62u);
}

} // namespace
} // namespace km
