// Crouching, sinking and mounting, and ceilings that come down on the player.
#include "MotorFixture.h"

#include "player/transitions/PlayerEnterExit.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/factory/SceneObjectHelper.h"

namespace km {

namespace {

using Action = PlayerHeightChanger::HeightChangeAction;

class HeightChangerTest : public fixtures::MotorFixture
{
protected:
    // Kept so that the water tests can turn this same floor into terrain.
    BoxCollider* floor = nullptr;

    void SetUp() override
    {
        floor = AddFloor();
        BuildPlayer();
        ASSERT_TRUE(Settle());
    }

    void PressCrouch()
    {
        // The key is down for one frame, which makes one press and so one change between crouching
        // and standing.
        Hold(KeyCode::C);
        Frame();
        Release(KeyCode::C);
    }
};

class PlayerCrushTest : public HeightChangerTest
{
protected:
    // A ceiling mesh over the player whose bottom is `bottom` over the floor.
    SceneObject* AddCeiling(float bottom, bool moving, const char* model = "", bool staticGeometry = false)
    {
        MeshCollider* mesh = AddMeshBox("ceiling", Vector3(0.0f, bottom + 0.5f, 0.0f), Vector3(4, 1, 4));
        SceneObject& ceiling = mesh->sceneObject();
        auto* action = ceiling.AddComponent<KorvanmereAction>();
        action->ModelDescription = model;
        // The state is set after this frame, so that the start of the component does not undo it.
        Frame(); // the action starts at rest
        action->SetState(moving ? ActionState::PlayingForward : ActionState::Start);
        if (staticGeometry)
            ceiling.SetTag(SceneObjectHelper::TagStaticGeometry);
        return &ceiling;
    }

    // Lowers the ceiling by `step` a frame for `frames` frames or until the player dies.
    void Lower(SceneObject& ceiling, float step, int32_t frames)
    {
        // Stopping at the death leaves the ceiling where it killed the player, which the crush
        // test then measures.
        for (int32_t i = 0; i < frames && entity.CurrentHealth() > 0; ++i)
        {
            // The test moves the ceiling itself; the state of the action just says whether it
            // counts as moving.
            ceiling.transform().SetPosition(ceiling.transform().position() - Vector3(0.0f, step, 0.0f));
            Frame();
        }
    }
};

} // namespace

TEST_F(HeightChangerTest, DeepWaterSinksThePlayerAndWalkingOutRaisesIt)
{
    MakeTerrain(*floor);
    // Tile 0 is deep water here, and 100, set later on, is dry ground.
    StreamingWorld* world = AddWorld(0);
    // Taken before the frame that starts the sinking, as the level to compare with.
    const float feet = Feet();
    Frame(); // classified as deep water: the sinking starts
    EXPECT_FLOAT_EQ(controller->height(), 0.3f) << "the controller sinks at once";
    EXPECT_NEAR(Feet() + controller->height() - 0.3f, feet, 1e-3f);
    EXPECT_TRUE(heights->IsPlayerSwimming());
    EXPECT_TRUE(heights->IsInWaterTile());
    // Unlike the controller, the camera takes 0.4 s to go down. Half of that puts it at 0.81 -
    // 0.33 = 0.48, and the next 0.25 s carries it past the end.
    EXPECT_FLOAT_EQ(heights->TimerMax(), 0.4f);
    Run(0.2f);
    EXPECT_NEAR(CameraLevel(), 0.81f + (0.15f - 0.81f) * 0.5f, 0.03f) << "half way down after 0.2 s";
    Run(0.25f);
    EXPECT_NEAR(CameraLevel(), 0.15f, 1e-4f);
    EXPECT_EQ(heights->HeightAction(), Action::DoNothing);
    EXPECT_FLOAT_EQ(motor->Speed(), speeds->GetSwimSpeed(speeds->GetWalkSpeed())) << "the sunk player swims";

    // Mounting there gives 0.6, dismounting 0.3.
    motor->SetIsRiding(true);
    Run(0.3f);
    EXPECT_FLOAT_EQ(controller->height(), 0.6f);
    motor->SetIsRiding(false);
    Run(0.3f);
    EXPECT_FLOAT_EQ(controller->height(), 0.3f);

    // Leaving the water works the same way: the controller has its full height after one frame,
    // while the camera needs the time that follows.
    world->SetPlayerTileMapIndex(100);
    Frame();
    EXPECT_FLOAT_EQ(controller->height(), 1.8f);
    EXPECT_FALSE(heights->IsPlayerSwimming());
    Run(0.45f);
    EXPECT_NEAR(CameraLevel(), 0.9f, 1e-4f);
}

TEST_F(HeightChangerTest, ThePlayersEnterExitComponentKeepsTheSwimmingFlag)
{
    MakeTerrain(*floor);
    AddWorld(0);
    auto* enterExit = player->AddComponent<PlayerEnterExit>();
    Frame();
    EXPECT_TRUE(enterExit->IsPlayerSwimming()) << "sinking sets the component's flag";
    EXPECT_TRUE(heights->IsPlayerSwimming());
    enterExit->SetIsPlayerSwimming(false);
    // The flag is cleared on the component and read through the height changer, which shows that
    // no second copy is kept once the component is there.
    EXPECT_FALSE(heights->IsPlayerSwimming());
}

TEST_F(HeightChangerTest, ACrouchedPlayerStandsOnceThereIsRoomAbove)
{
    PressCrouch();
    Run(0.2f);
    ASSERT_TRUE(motor->IsCrouching());
    // The ceiling comes after the crouch, while the player is low enough to fit under it. Its 1.0
    // of room is too little for the standing height of 1.8.
    BoxCollider* ceiling = AddBox("ceiling", Vector3(0.0f, 1.5f, 0.0f), Vector3(4, 1, 4)); // bottom at 1.0
    PressCrouch();
    Run(0.3f);
    EXPECT_TRUE(motor->IsCrouching());
    EXPECT_EQ(heights->HeightAction(), Action::DoStanding) << "the stand waits";
    // No key is pressed from here on, so it is the waiting stand that finishes as soon as the room
    // is free.
    Object::DestroyImmediate(&ceiling->sceneObject());
    Run(0.2f);
    EXPECT_FALSE(motor->IsCrouching());
    EXPECT_FLOAT_EQ(controller->height(), 1.8f);
    EXPECT_NEAR(CameraLevel(), 0.9f, 1e-4f);

    // Levitating while crouched stands the player up.
    PressCrouch();
    Run(0.2f);
    ASSERT_TRUE(motor->IsCrouching());
    levitate->SetLevitating(true);
    Run(0.2f);
    EXPECT_FALSE(motor->IsCrouching());
}

TEST_F(PlayerCrushTest, ASinkingCeilingCrouchesAStandingPlayerThenKillsIt)
{
    bool died = false;
    // The handler writes to a local variable, so the flag is declared before the connection and
    // outlives it.
    Connection death = entity.OnDeath().Add([&died] { died = true; });
    SceneObject* ceiling = AddCeiling(2.2f, true);
    // Under 0.4 of the height the crouch begins, at the pace of the last
    // decision (0.25 s).
    Lower(*ceiling, 0.01f, 50);
    EXPECT_TRUE(motor->IsCrouching()) << "made to crouch";
    EXPECT_EQ(entity.CurrentHealth(), 100);
    // At most 1.2 further units would bring the bottom to 0.5, but the loop ends with the death.
    Lower(*ceiling, 0.01f, 120);
    EXPECT_EQ(entity.CurrentHealth(), 0);
    EXPECT_TRUE(died);
    // The ceiling's position is its centre, so half its thickness is taken off to get the bottom.
    // That must still be more than 0.9 over the feet.
    EXPECT_GT(ceiling->transform().position().y - 0.5f, Feet() + 0.9f) << "killed before it touched";
}

TEST_F(PlayerCrushTest, StillCeilingsStaticGeometryAndTheBoxModelNeverCrush)
{
    struct Case
    {
        const char* name;
        bool moving;
        const char* model;
        bool staticGeometry;
    };
    // Each case takes away one condition for crushing; the last two do move.
    const Case cases[] = {
        {"a still action", false, "", false},
        {"the box model", true, PlayerCrush::BoxModelDescription, false},
        {"static geometry", true, "", true},
    };
    for (const Case& c : cases)
    {
        SceneObject* ceiling = AddCeiling(2.2f, c.moving, c.model, c.staticGeometry);
        // Thirty frames end at 1.9, close over the head without reaching it, so a crouch could
        // come only from the crush check.
        Lower(*ceiling, 0.01f, 30);
        EXPECT_FALSE(motor->IsCrouching()) << c.name;
        // The crouched flag can lag behind the change of height, so a crouch that has merely begun
        // is ruled out as well.
        EXPECT_NE(heights->HeightAction(), Action::DoCrouching) << c.name;
        Object::DestroyImmediate(ceiling);
        Frame();
    }
    EXPECT_EQ(entity.CurrentHealth(), 100);
}

} // namespace km
