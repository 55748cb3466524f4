/*
 * Feeds hand-made contacts to a plate's collision component and checks how it sorts them into
 * walking on or walking into, and when it passes them to the action beside it. A contact stays
 * pending in Colliding until a frame deals with it, so tests either run a frame after each touch
 * or clear the flag themselves. Timing is checked through the text box handler, which notes the
 * engine time at each firing.
 */
#include "ActionFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/time/Time.h"
#include "scene/actions/KorvanmereActionCollision.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Action = KMBlock::RdbActionFlags;
using Trigger = KMBlock::RdbTriggerFlags;
using Type = KorvanmereAction::TriggerTypes;

// A 4 x 0.2 x 4 plate at the origin (its top at y 0.1) with an action and
// its walk-on trigger, and the player's controller (height 2, skin 0.08)
// standing on it.
class KorvanmereActionCollisionTest : public fixtures::ActionFixture
{
protected:
    KorvanmereActionCollisionTest()
    {
        // The physics world is shared static state, so it is cleared before and after each test to
        // keep one test's plate out of the next one's rays.
        Physics::Reset();
        SceneObject* object = SceneObject::Create("plate");
        plate = object->AddComponent<BoxCollider>();
        plate->SetSize(Vector3(4.0f, 0.2f, 4.0f));
        action = object->AddComponent<KorvanmereAction>();
        action->ActionFlag = Action::None;
        action->TriggerFlag = Trigger::Collision01;
        collision = object->AddComponent<KorvanmereActionCollision>();
        controller = player->AddComponent<CharacterController>();
        controller->SetHeight(2.0f);
        controller->SetRadius(0.5f);
        controller->SetSkinWidth(0.08f);
        // With a height of 2 the feet are at 1.15 - 1 = 0.15, which is 0.05 above the plate's top
        // and within the skin of 0.08.
        player->transform().SetPosition(Vector3(0.0f, 1.15f, 0.0f));
        Engine::RunFrame(0.02f);
    }
    ~KorvanmereActionCollisionTest() override { Physics::Reset(); }

    // A contact of the controller with the plate at a point.
    void Touch(const Vector3& point)
    {
        ControllerColliderHit hit;
        hit.controller = controller;
        hit.collider = plate;
        hit.point = point;
        collision->OnCharacterCollided(hit, player->transform());
    }

    // These belong to their scene objects; the fixture only borrows them.
    BoxCollider* plate = nullptr;
    KorvanmereAction* action = nullptr;
    KorvanmereActionCollision* collision = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(KorvanmereActionCollisionTest, TheContactDirectionTellsWalkingOnFromWalkingInto)
{
    Touch(Vector3(0.0f, 0.1f, 0.0f)); // straight below
    EXPECT_EQ(collision->CollisionType, Type::WalkOn);
    EXPECT_TRUE(collision->Colliding);
    Touch(Vector3(0.6f, 1.0f, 0.0f)); // ignored while a contact is pending
    EXPECT_EQ(collision->CollisionType, Type::WalkOn);
}

TEST_F(KorvanmereActionCollisionTest, ASidewaysContactWithAPlateBelowCountsAsWalkingOn)
{
    // Seen from the player at y 1.15, this point lies 0.6 to the side and only 0.15 down, so the
    // direction alone would mean walking into.
    Touch(Vector3(0.6f, 1.0f, 0.0f));
    EXPECT_EQ(collision->CollisionType, Type::WalkOn); // the ray down finds the plate

    // No frame runs here, so the pending contact is cleared by hand; otherwise the next touch
    // would be ignored.
    collision->Colliding = false;
    action->TriggerFlag = Trigger::Collision03;
    Touch(Vector3(0.6f, 1.0f, 0.0f));
    EXPECT_EQ(collision->CollisionType, Type::WalkInto);

    collision->Colliding = false;
    action->TriggerFlag = Trigger::Collision01;
    player->transform().SetPosition(Vector3(0.0f, 1.5f, 0.0f)); // above the plate by more than the skin
    Touch(Vector3(0.6f, 1.0f, 0.0f));
    EXPECT_EQ(collision->CollisionType, Type::WalkInto);
}

TEST_F(KorvanmereActionCollisionTest, APlateFiresOnlyWhileThePlayerMovesAndAtMostEveryTimeout)
{
    std::vector<float> firedAt;
    action->ActionFlag = Action::ShowText;
    action->Index = 1;
    ActionServices::ShowTextBox = [&](int32_t) { firedAt.push_back(Time::time()); };

    auto standFor = [&](int frames) {
        for (int i = 0; i < frames; ++i)
        {
            Touch(Vector3(0.0f, 0.1f, 0.0f));
            Engine::RunFrame(0.02f);
        }
    };
    standFor(50); // standing still
    EXPECT_TRUE(firedAt.empty());
    // The frame clears the contact even when the player stands still and nothing fires.
    EXPECT_FALSE(collision->Colliding);

    ui.moveActionHeld = true;
    standFor(50);
    // Fifty frames are 1 s. Firings at least 0.12 s apart fit at most nine times, and the lower
    // bound of six leaves room for rounding up to whole frames.
    ASSERT_GE(firedAt.size(), 6u);
    EXPECT_LE(firedAt.size(), 9u);
    for (size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_GE(firedAt[i] - firedAt[i - 1], 0.12f - 1e-4f);

    // Moving but off the plate: no contact, nothing fires.
    const size_t count = firedAt.size();
    // Twenty frames are 0.4 s, more than three timeouts, so the silence is not just the timeout
    // still running.
    Engine::RunFrames(20, 0.02f);
    EXPECT_EQ(firedAt.size(), count);
}

TEST_F(KorvanmereActionCollisionTest, WithNothingRegisteredAPlateNeverFires)
{
    ActionServices::Reset();
    for (int i = 0; i < 30; ++i)
    {
        Touch(Vector3(0.0f, 0.1f, 0.0f));
        Engine::RunFrame(0.02f);
    }
    // The action's flag is None, so it would show no effect even if it fired; only the count
    // tells.
    EXPECT_EQ(action->activationCount, 0);
}

} // namespace
} // namespace km
