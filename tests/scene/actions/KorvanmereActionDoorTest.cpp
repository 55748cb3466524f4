/*
 * Drives swinging doors frame by frame and checks their state, pose, collider and lock. A door
 * goes from closed through PlayingForward to open and back through PlayingReverse, and its
 * collider is a trigger for as long as it is not shut. Toggling, lockpicking, bashing and actions
 * all lead into the same swing but differ in how they treat the lock. Dice are fixed with
 * ForceRoll, and messages and skill use are read back from the fixture's ui and entity.
 */
#include "ActionFixture.h"

#include "core/content/ContentServices.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "fixtures/LogCapture.h"
#include "fixtures/scene/RecordTextProvider.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/actions/KorvanmereActionDoorSpecial.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

using Action = KMBlock::RdbActionFlags;
using Trigger = KMBlock::RdbTriggerFlags;

class KorvanmereActionDoorTest : public fixtures::ActionFixture
{
protected:
    KorvanmereActionDoorTest()
    {
        // Each text comes back as its own key, so popups can be compared by key without any text
        // data.
        ContentServices::GetLocalizedText = [](std::string_view key) { return std::string(key); };
    }

    // A door of 1 s swings with a box collider, past its first frame.
    static KorvanmereActionDoor* MakeDoor(int32_t lock = 0, bool withAction = false)
    {
        // Duration and lock are set before the one frame run here, so the door goes through its
        // first frame with its final values. At 0.02 s a frame, a full swing of 1 s then takes 50
        // frames.
        SceneObject* object = SceneObject::Create("door");
        object->AddComponent<BoxCollider>();
        if (withAction)
            object->AddComponent<KorvanmereAction>();
        auto* door = object->AddComponent<KorvanmereActionDoor>();
        door->OpenDuration = 1.0f;
        door->SetStartingLockValue(lock);
        Engine::RunFrame(0.02f);
        return door;
    }

    // The door's turn about its vertical axis from closed, degrees.
    static float Yaw(const KorvanmereActionDoor* door)
    {
        // Angle has no sign, so 90 means fully open whichever way the door turns.
        return Quaternion::Angle(door->ClosedRotation(), door->transform().rotation());
    }
};

TEST_F(KorvanmereActionDoorTest, ADoorIsRegisteredWhenMade)
{
    KorvanmereActionDoor* door = MakeDoor();
    auto doors = ActiveSceneObjectDatabase::GetActiveActionDoorObjects(false);
    // Comparing the whole list also shows that the door is entered once, not twice.
    EXPECT_EQ(doors, std::vector<SceneObject*>{&door->sceneObject()});
}

TEST_F(KorvanmereActionDoorTest, ATogglesSwingsOpenAndShutAndIsIgnoredMidSwing)
{
    KorvanmereActionDoor* door = MakeDoor();
    auto* box = door->GetComponent<BoxCollider>();
    door->ToggleDoor(true);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    EXPECT_TRUE(box->isTrigger());
    // Half of the swing, 0.5 s. With the 30 frames further down it makes 1.1 s, just past the end,
    // so a toggle that restarted the swing would leave the door still moving there.
    Engine::RunFrames(25, 0.02f);
    door->ToggleDoor(true); // mid-swing: ignored
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    Engine::RunFrames(30, 0.02f);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(Yaw(door), 90.0f, 0.1f);

    door->ToggleDoor(true);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingReverse);
    Engine::RunFrames(25, 0.02f);
    door->ToggleDoor(true);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingReverse);
    Engine::RunFrames(30, 0.02f);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_NEAR(Yaw(door), 0.0f, 0.1f);
    // The collider turns solid again only once the door is shut; it was still a trigger while
    // moving.
    EXPECT_FALSE(box->isTrigger());
}

TEST_F(KorvanmereActionDoorTest, AStartOpenDoorIsOpenAfterItsFirstFrames)
{
    SceneObject* object = SceneObject::Create("door");
    auto* door = object->AddComponent<KorvanmereActionDoor>();
    // StartOpen is set after the component is added but before a frame has run, which is early
    // enough for the door to take it up.
    door->StartOpen = true;
    door->SetStartingLockValue(12); // ignored: the door starts open
    Engine::RunFrames(2, 0.02f);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(door->CurrentLockValue, 0);
    EXPECT_NEAR(Yaw(door), 90.0f, 0.1f);
}

TEST_F(KorvanmereActionDoorTest, ALockedDoorShowsItsLockAndStaysShut)
{
    KorvanmereActionDoor* door = MakeDoor(7);
    door->ToggleDoor(true);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_EQ(ui.locksShown, std::vector<int32_t>{7});
    door->SetOpen(true, true, true); // the console ignores locks
    // One frame of 0.02 s could not finish a swing of 1 s, so the second argument makes the door
    // open without swinging.
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(door->IsOpen());
}

TEST_F(KorvanmereActionDoorTest, AMagicLockIsNeitherPickedNorBashedAndExercisesNoSkill)
{
    KorvanmereActionDoor* door = MakeDoor(20);
    // A roll of 0 is the best there is and passes any chance above 0, so both failures come from
    // the lock of 20 and not from the dice. For the bash the chance is 20 - 20 = 0.
    ForceRoll(0);
    door->AttemptLockpicking();
    door->AttemptBash(true);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_EQ(door->CurrentLockValue, 20);
    EXPECT_TRUE(entity.tallies.empty());
    // The one popup comes from the pick; the bash adds none.
    EXPECT_EQ(ui.popups, std::vector<std::string>{"lockpickingFailure"});
}

TEST_F(KorvanmereActionDoorTest, AFailedPickCannotBeRetriedUntilTheSkillChanges)
{
    KorvanmereActionDoor* door = MakeDoor(10);
    entity.level = 2;
    // In full: 5 * (2 - 10) + 30 = -10, raised to the minimum of 5. A roll has to be below the
    // chance, so 5 just fails.
    entity.lockpicking = 30; // chance 30 + 10 - 50 = 5 at least
    ForceRoll(5);            // fails a chance of 5
    door->AttemptLockpicking();
    EXPECT_EQ(door->FailedSkillLevel, 30);
    EXPECT_EQ(entity.tallies.size(), 1u);
    // This roll would succeed, so only the remembered skill of 30 can stop the second try.
    ForceRoll(0);
    door->AttemptLockpicking(); // same skill: nothing, not even a message
    EXPECT_EQ(entity.tallies.size(), 1u);
    EXPECT_EQ(ui.popups, std::vector<std::string>{"lockpickingFailure"});

    // One point more still gives the minimum chance of 5, as 31 - 40 = -9. What changes is that
    // the skill no longer equals FailedSkillLevel, so the try is allowed and the roll of 0 wins.
    entity.lockpicking = 31;
    door->AttemptLockpicking();
    EXPECT_EQ(entity.tallies.size(), 2u);
    EXPECT_EQ(ui.popups.back(), "lockpickingSuccess");
    EXPECT_EQ(door->CurrentLockValue, 0);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
}

TEST_F(KorvanmereActionDoorTest, TheLockpickingChanceFollowsTheFormulaOrItsOverride)
{
    // The chance is 5 * (level - lock) + skill, kept between 5 and 95. Here 5 * (3 - 4) + 40 = 35;
    // the next two give -85 and 235 and so end at the two limits.
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(3, 4, 40), 35);
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(1, 19, 5), 5);
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(30, 1, 90), 95);
    GameRulesServices::InteriorLockpickingChanceOverride = [](int32_t, int32_t, int32_t) { return 61; };
    EXPECT_EQ(GameRulesServices::CalculateInteriorLockpickingChance(3, 4, 40), 61);
}

TEST_F(KorvanmereActionDoorTest, BashingOpensByTwentyMinusTheLockInAHundred)
{
    // Each lock is tried on both sides of its limit. Lock 15 has a chance of 20 - 15 = 5, so a
    // roll of 4 opens it and 5 does not.
    const std::vector<std::tuple<int32_t, int32_t, bool>> cases{
        {0, 19, true}, {0, 20, false}, {19, 0, true}, {19, 1, false}, {15, 4, true}, {15, 5, false}};
    for (const auto& [lock, roll, opens] : cases)
    {
        // Each case gets a fresh door, since a successful bash clears the lock and starts a swing.
        // A failed one leaves the lock as it was.
        KorvanmereActionDoor* door = MakeDoor(lock);
        ForceRoll(roll);
        door->AttemptBash(true);
        EXPECT_EQ(door->CurrentState() == ActionState::PlayingForward, opens) << lock << " " << roll;
        EXPECT_EQ(door->CurrentLockValue, opens ? 0 : lock);
    }
}

TEST_F(KorvanmereActionDoorTest, AnOpenDoorThatIsBashedCloses)
{
    KorvanmereActionDoor* door = MakeDoor();
    door->SetOpen(true, true);
    Engine::RunFrame(0.02f);
    // A roll of 99 would fail against any closed door, whose chance is at most 20, so closing an
    // open door does not depend on the dice.
    ForceRoll(99);
    door->AttemptBash(false);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingReverse);
}

TEST_F(KorvanmereActionDoorTest, ADoorRestoredAt25PercentSwingsTheRestInTheRestOfTheTime)
{
    KorvanmereActionDoor* door = MakeDoor();
    // Restored pose and state: a quarter open.
    door->transform().SetRotation(door->ClosedRotation() * Quaternion::Euler(0.0f, -22.5f, 0.0f));
    // State comes before RestartTween, which is told only how much is left and not which way the
    // door was moving.
    door->SetCurrentState(ActionState::PlayingForward);
    // The argument is the fraction still to go: 0.75 of 1 s. The door must therefore still be
    // moving after 0.72 s and be done after 0.78 s. It ends at 90 degrees from closed, not 90 on
    // top of the 22.5 it had.
    door->RestartTween(0.75f);
    Engine::RunFrames(36, 0.02f); // 0.72 s
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    Engine::RunFrames(3, 0.02f);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(Yaw(door), 90.0f, 0.1f);
    EXPECT_TRUE(door->GetComponent<BoxCollider>()->isTrigger());
}

TEST_F(KorvanmereActionDoorTest, AMeshDoorBecomesAConvexTriggerAndGoesBackWhenShut)
{
    SceneObject* object = SceneObject::Create("door");
    auto* mesh = object->AddComponent<MeshCollider>();
    auto* door = object->AddComponent<KorvanmereActionDoor>();
    door->OpenDuration = 0.1f;
    Engine::RunFrame(0.02f);
    door->ToggleDoor(true);
    EXPECT_TRUE(mesh->isTrigger());
    EXPECT_TRUE(mesh->convex());
    // Ten frames are 0.2 s, twice the swing, so each toggle below meets a door at rest and is not
    // ignored.
    Engine::RunFrames(10, 0.02f);
    door->ToggleDoor(true);
    Engine::RunFrames(10, 0.02f);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_FALSE(mesh->isTrigger());
    EXPECT_FALSE(mesh->convex());

    // The door has to remember how the mesh was before the swing; simply switching convex off on
    // closing would pass the first half of this test and fail here.
    mesh->SetConvex(true); // convex before: stays convex
    door->ToggleDoor(true);
    Engine::RunFrames(10, 0.02f);
    door->ToggleDoor(true);
    Engine::RunFrames(10, 0.02f);
    EXPECT_TRUE(mesh->convex());
}

TEST_F(KorvanmereActionDoorTest, ADoorWithAMessageShowsItOnTheFirstClickAndOpensOnTheSecond)
{
    root->SetTextProvider(std::make_shared<fixtures::RecordTextProvider>(std::map<int32_t, std::string>{{7708, "Hm."}}));
    KorvanmereActionDoor* door = MakeDoor(0, true);
    auto* text = door->GetComponent<KorvanmereAction>();
    // The flags are set after the door's first frame, which works because the action reads them
    // when it is activated.
    text->ActionFlag = Action::DoorText;
    text->TriggerFlag = Trigger::Door;
    text->Index = 8;
    door->ToggleDoor(true);
    // The first click is used up by the message, which is shown once; the second finds nothing
    // more to show and moves the door.
    EXPECT_TRUE(door->IsClosed());
    EXPECT_EQ(ui.hudTokens.size(), 1u);
    door->ToggleDoor(true);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    EXPECT_EQ(ui.hudTokens.size(), 1u);

    KorvanmereActionDoor* silent = MakeDoor(0, true);
    auto* silentText = silent->GetComponent<KorvanmereAction>();
    silentText->ActionFlag = Action::DoorText;
    silentText->TriggerFlag = Trigger::Door;
    silentText->Index = 6;
    // The provider still holds only text 7708. This door has nothing to show, so the first click
    // is not used up and swings it at once.
    silent->ToggleDoor(true);
    EXPECT_EQ(silent->CurrentState(), ActionState::PlayingForward);
}

TEST_F(KorvanmereActionDoorTest, TheDoorPassesItsOpeningsToADoorTriggeredAction)
{
    KorvanmereActionDoor* door = MakeDoor(0, true);
    auto* action = door->GetComponent<KorvanmereAction>();
    action->TriggerFlag = Trigger::Door;
    door->ToggleDoor(false); // not the player: nothing delivered
    EXPECT_EQ(action->activationCount, 0);
    // This is 1.2 s, past the end of a 1 s swing; a toggle in mid-swing would be ignored and
    // deliver nothing.
    Engine::RunFrames(60, 0.02f);
    door->ToggleDoor(true);
    EXPECT_EQ(action->activationCount, 1);
}

TEST_F(KorvanmereActionDoorTest, ASpecialDoorSwingsForItsActionWithoutALock)
{
    SceneObject* object = SceneObject::Create("lid");
    auto* box = object->AddComponent<BoxCollider>();
    auto* action = object->AddComponent<KorvanmereAction>();
    action->ActionFlag = Action::OpenDoor;
    action->TriggerFlag = Trigger::Direct;
    auto* special = object->AddComponent<KorvanmereActionDoorSpecial>();
    special->OpenDuration = 0.2f;
    Engine::RunFrame(0.02f);
    // The special door is never toggled here: its action receives the activation and moves it, as
    // OpenDoor or CloseDoor says.
    action->Receive(player, KorvanmereAction::TriggerTypes::Direct);
    EXPECT_EQ(special->CurrentState(), ActionState::PlayingForward);
    EXPECT_TRUE(box->isTrigger());
    // Fifteen frames are 0.3 s, enough for the swing of 0.2 s.
    Engine::RunFrames(15, 0.02f);
    EXPECT_TRUE(special->IsOpen());

    action->ActionFlag = Action::CloseDoor;
    action->Receive(player, KorvanmereAction::TriggerTypes::Direct);
    Engine::RunFrames(15, 0.02f);
    EXPECT_TRUE(special->IsClosed());
    EXPECT_FALSE(box->isTrigger());
    EXPECT_NEAR(Quaternion::Angle(special->ClosedRotation(), object->transform().rotation()), 0.0f, 0.1f);
}

} // namespace
} // namespace km
