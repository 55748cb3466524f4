/*
 * Checks which contact callbacks the physics step sends, to whom and in which order. Recorders
 * turn callbacks into text lines in the fixture's one shared log, so a test compares a whole
 * exchange between objects with a single list. Flyers supply the motion: they move their object in
 * the fixed step and can run a script there, which lets a test teleport, destroy or shift things
 * at a known step. A typical test builds a scene, runs frames, then compares the log. Stays are
 * counted apart from it, because one per step would swamp the list.
 */
#include "PhysicsTest.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/time/Time.h"

#include <functional>

namespace km {

namespace {

// Writes "<object> enter|exit <other>" for triggers, "<object> hit|left <other>"
// for collisions, and counts stays.
struct Recorder : Component, ContactListener
{
    // Set by Record() right after the component is added; the handlers use it unchecked, so a
    // Recorder needs its log before the first contact arrives.
    CallLog* log = nullptr;
    // Trigger stays and collision stays share this counter.
    int32_t stays = 0;
    // Normal of the latest collision enter; stays and exits leave it alone.
    Vector3 normal;

    void OnTriggerEnter(Collider& other) override { log->Add(name() + " enter " + other.name()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { log->Add(name() + " exit " + other.name()); }
    void OnCollisionEnter(const Collision& collision) override
    {
        log->Add(name() + " hit " + collision.collider->name());
        normal = collision.normal;
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& collision) override { log->Add(name() + " left " + collision.collider->name()); }
};

// Moves its object at a constant velocity in each fixed step, and runs a
// script at the start of a chosen fixed step.
struct Flyer : Component
{
    Vector3 velocity;
    int32_t step = 0;
    // Steps count from 1, so -1 never matches and no script runs until a test picks a step.
    int32_t scriptStep = -1;
    std::function<void()> script;

    void FixedUpdate() override
    {
        // Counts first, then compares: after n steps `step` is n, and a script due in the next one
        // needs scriptStep = step + 1. It runs once, as the count moves on, and before the move
        // below, so a position it sets is the one the velocity is added to.
        if (++step == scriptStep && script)
            script();
        transform().Translate(velocity * Time::deltaTime(), Space::World);
    }
};

class ContactEventTest : public PhysicsTest
{
protected:
    // Adds the Recorder to the collider's own object. Handing every one the fixture's log keeps
    // the order of calls across objects visible.
    Recorder* Record(Collider& collider)
    {
        auto* recorder = collider.sceneObject().AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }

    BoxCollider* AddTrigger(const std::string& name, const Vector3& centre, const Vector3& size)
    {
        BoxCollider* trigger = AddBox(name, centre, size);
        trigger->SetIsTrigger(true);
        Record(*trigger);
        return trigger;
    }

    // A kinematic sphere that records its contacts and flies at `velocity`.
    SphereCollider* AddFlyer(const std::string& name, const Vector3& centre, float radius, const Vector3& velocity)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(centre);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        // The body and the Flyer sit on the same object as the sphere. The sphere stays solid, so
        // its trigger events come from the other collider being a trigger.
        object->AddComponent<KinematicBody>();
        object->AddComponent<Flyer>()->velocity = velocity;
        Record(*sphere);
        return sphere;
    }

    // Only for colliders made by AddFlyer() or otherwise sharing an object with a Flyer: the
    // result of GetComponent is dereferenced directly.
    static Flyer& FlyerOf(Collider& collider) { return *collider.sceneObject().GetComponent<Flyer>(); }
};

} // namespace

TEST_F(ContactEventTest, AFastSphereCrossingAThinTriggerEntersAndExitsOnce)
{
    struct Case
    {
        float fixedStep;
        float timeScale;
        int32_t maxSubsteps;
        int32_t frames;
        bool seen;
    };
    // At 25 units per second a one-second step jumps 25 units: only its
    // sub-steps see the 0.2-unit trigger; with sub-steps capped at one it is missed.
    const Case cases[] = {{0.02f, 1.0f, 64, 20, true}, {1.0f, 50.0f, 64, 3, true}, {1.0f, 50.0f, 1, 3, false}};
    for (const Case& c : cases)
    {
        Engine::Reset();
        log.Clear();
        Time::SetFixedDeltaTime(c.fixedStep);
        Time::SetTimeScale(c.timeScale);
        Physics::SetMaxSubstepsPerFrame(c.maxSubsteps);
        AddTrigger("trigger", {5, 0, 0}, {0.2f, 4, 4});
        SphereCollider* sphere = AddFlyer("sphere", {0, 0, 0}, 0.45f, {25, 0, 0});
        // The frame time is divided by the time scale so that each frame is worth one fixed step:
        // 1.0 / 50 = 0.02 seconds, scaled back to 1. In the first case a step covers 25 * 0.02 =
        // 0.5 units, and 20 of them about 10.
        Engine::RunFrames(c.frames, c.fixedStep / c.timeScale);
        // Proves the sphere is past the trigger, whose far face plus the radius is 5.1 + 0.45 =
        // 5.55. Without this, an empty log in the capped case could just mean the sphere had not
        // arrived.
        ASSERT_GT(sphere->transform().position().x, 6.0f) << c.fixedStep;
        const std::vector<std::string> crossing{"trigger enter sphere", "sphere enter trigger", "trigger exit sphere",
                                                "sphere exit trigger"};
        EXPECT_EQ(log.entries, c.seen ? crossing : std::vector<std::string>{}) << c.fixedStep << " " << c.maxSubsteps;
    }
}

TEST_F(ContactEventTest, ATeleportedBodyIsNotFollowedThroughWhatLiesBetween)
{
    AddTrigger("trap", {50, 0, 0}, {1, 4, 4});
    AddTrigger("arrival", {200, 0, 0}, {4, 4, 4});
    SphereCollider* sphere = AddFlyer("sphere", {0, 0, 0}, 0.5f, {0, 0, 0});
    // One step at the start position first, so that the jump has a place to start from.
    Engine::RunFrame(0.02f);
    sphere->transform().SetPosition({200, 0, 0});
    Engine::RunFrame(0.02f);
    // The trap at x = 50 lies on the straight line from 0 to 200, yet must stay silent. Only the
    // overlap at the destination counts, and it is reported in the step after the jump.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"arrival enter sphere", "sphere enter arrival"}));
}

TEST_F(ContactEventTest, StaysComeEveryStepBetweenEnterAndExit)
{
    BoxCollider* trigger = AddTrigger("trigger", {0, 0, 0}, {4, 4, 4});
    SphereCollider* sphere = AddFlyer("sphere", {0, 0, 0}, 0.5f, {0, 0, 0});
    Engine::RunFrames(5, 0.02f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"trigger enter sphere", "sphere enter trigger"}));
    // Five steps give one enter and four stays: the step that sends the enter sends no stay.
    EXPECT_EQ(sphere->sceneObject().GetComponent<Recorder>()->stays, 4);
    EXPECT_EQ(trigger->sceneObject().GetComponent<Recorder>()->stays, 4);

    // Disabled, the sphere leaves at once; enabled again it enters at the next step.
    log.Clear();
    sphere->SetEnabled(false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"trigger exit sphere", "sphere exit trigger"}));
    sphere->SetEnabled(true);
    Engine::RunFrame(0.02f);
    // Two exits from disabling plus two enters from the step after enabling.
    EXPECT_EQ(log.entries.size(), 4u);
}

TEST_F(ContactEventTest, DestroyingATriggerMidOverlapSendsItsExitFirst)
{
    // The big box spans x from -2 to 2, the small one from 1 to 2. The sphere, reaching from -1.3
    // to -0.7, starts in the big one alone.
    BoxCollider* big = AddTrigger("big", {0, 0, 0}, {4, 4, 4});
    AddTrigger("small", {1.5f, 0, 0}, {1, 1, 1});
    SphereCollider* sphere = AddFlyer("sphere", {-1, 0, 0}, 0.3f, {0, 0, 0});
    Engine::RunFrames(2, 0.02f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"big enter sphere", "sphere enter big"}));

    // In one fixed step the sphere moves into the small trigger and the big one goes.
    log.Clear();
    Flyer& flyer = FlyerOf(*sphere);
    flyer.scriptStep = flyer.step + 1;
    // Captures locals by reference, which holds because the script runs inside the RunFrames call
    // below, while they still exist.
    flyer.script = [&] {
        sphere->transform().SetPosition({1.5f, 0, 0});
        Object::Destroy(&big->sceneObject());
    };
    Engine::RunFrames(3, 0.02f);
    // The sphere hears the exit from the big trigger before any enter for the small one. The big
    // trigger, being destroyed, logs no exit of its own.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"sphere exit big", "small enter sphere", "sphere enter small"}));

    // Destroyed outside the fixed steps, a trigger's exit comes when it is finished, once.
    log.Clear();
    struct Destroyer : Component
    {
        Object* target = nullptr;
        void Update() override
        {
            if (target)
                Object::Destroy(target);
            // Cleared so that the later frames do not destroy the same object again.
            target = nullptr;
        }
    };
    SceneObject::Create("destroyer")->AddComponent<Destroyer>()->target = &sphere->sceneObject();
    Engine::RunFrames(3, 0.02f);
    // Only the surviving side reports: the sphere's own Recorder goes with its object. Three
    // frames are run to show that the exit is not repeated.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"small exit sphere"}));
}

TEST_F(ContactEventTest, AListenerMayDestroyWhatItTouches)
{
    AddTrigger("trap", {0, 0, 0}, {2, 2, 2});
    AddTrigger("second", {0, 0, 0}, {2, 2, 2});
    struct Breaker : Component, ContactListener
    {
        // Destroys the other object in the middle of the callback, so the dispatch must cope with
        // a collider vanishing between two of its calls.
        void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(&other.sceneObject()); }
    };
    SphereCollider* sphere = AddFlyer("sphere", {0, 0, 0}, 0.5f, {0, 0, 0});
    // Added after the Recorder, and the expected log has the sphere's enter written before the
    // exit that the destruction causes.
    sphere->sceneObject().AddComponent<Breaker>();
    Engine::RunFrames(3, 0.02f);
    // Each trigger hears the sphere enter; the sphere destroys it on entering, so it also leaves at once.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"trap enter sphere", "sphere enter trap", "sphere exit trap",
                                                     "second enter sphere", "sphere enter second",
                                                     "sphere exit second"}));
    // Asks for triggers as well, so a leftover of either destroyed one would show up beside the
    // sphere.
    EXPECT_EQ(Physics::OverlapAll(Sphere{{0, 0, 0}, 1.0f}, Physics::AllLayers, Triggers::Hit),
              std::vector<Collider*>{sphere});
}

TEST_F(ContactEventTest, IgnoredPairsAndLayersSendNothing)
{
    BoxCollider* trigger = AddTrigger("trigger", {2, 0, 0}, {1, 4, 4});
    SphereCollider* sphere = AddFlyer("sphere", {0, 0, 0}, 0.4f, {10, 0, 0});
    Physics::IgnorePair(*trigger, *sphere);
    AddTrigger("other layer", {4, 0, 0}, {1, 4, 4})->sceneObject().SetLayer(7);
    // The pair rule covers the first trigger and the layer rule the second, so each kind of
    // exclusion is tested by its own box.
    Physics::IgnoreLayerCollision(0, 7);
    Engine::RunFrames(35, 0.02f);
    // 35 steps of 0.2 units make about 7; being past 6 means the sphere has crossed both boxes,
    // the farther ending at 4.5.
    EXPECT_GT(sphere->transform().position().x, 6.0f);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ContactEventTest, KinematicBodiesCollideWithSolidsAndCarryTheirChildren)
{
    BoxCollider* wall = AddBox("wall", {3, 0, 0}, {1, 4, 4});
    Recorder* wallRecorder = Record(*wall);
    // A body whose only collider is on a child: the body's object hears its contacts.
    SceneObject* body = SceneObject::Create("body");
    body->AddComponent<KinematicBody>();
    body->AddComponent<Flyer>()->velocity = {10, 0, 0};
    // The child gets no Recorder, so whatever is logged for its contacts under "body" must have
    // been passed up to the body's object.
    Recorder* bodyRecorder = Record(*body->AddComponent<SphereCollider>());
    SceneObject* child = SceneObject::Create("child", &body->transform());
    child->transform().SetLocalPosition({0.5f, 0, 0});
    child->AddComponent<SphereCollider>()->SetRadius(0.3f); // touches the body's own sphere: never a contact

    Engine::RunFrames(30, 0.02f);
    // The child, ahead, touches first and leaves first.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"wall hit child", "body hit wall", "wall hit body",
                                                     "body hit wall", "wall left child", "body left wall",
                                                     "wall left body", "body left wall"}));
    // Each side gets a normal pointing from the other collider towards itself: the body arrives
    // along +x and sees -x, the wall sees the opposite.
    EXPECT_NEAR(bodyRecorder->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallRecorder->normal.x, 1.0f, 1e-3f);
}

TEST_F(ContactEventTest, ControllersTouchTriggersButSendNoCollisions)
{
    AddBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    // Recorded so that a collision with the controller would appear in the log as a "wall hit"
    // line; none is expected.
    Record(*AddBox("wall", {3, 1, 0}, {1, 2, 4}));
    AddTrigger("doorway", {1.5f, 1, 0}, {0.5f, 2, 4});
    SceneObject* player = SceneObject::Create("player");
    player->transform().SetPosition({0, 1.1f, 0});
    auto* controller = player->AddComponent<CharacterController>();
    Record(*controller);
    struct Walker : Component
    {
        void FixedUpdate() override { GetComponent<CharacterController>()->MoveWithGravity({2, 0, 0}); }
    };
    player->AddComponent<Walker>();
    Engine::RunFrames(60, 0.02f);
    EXPECT_GT(controller->transform().position().x, 1.9f);
    // No exit follows, as the player is still in the doorway when the run ends, held back by the
    // wall beyond it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"doorway enter player", "player enter doorway"}));
}

TEST_F(ContactEventTest, TheFloatingOriginShiftBreaksNoContact)
{
    BoxCollider* trigger = AddTrigger("trigger", {100, 0, 0}, {4, 4, 4});
    SphereCollider* sphere = AddFlyer("sphere", {100, 0, 0}, 0.5f, {0, 0, 0});
    // Its transform is left alone during the shift, so the world has to go by the transforms and
    // not assume that everything moved.
    BoxCollider* unmoved = AddBox("unmoved", {0, 50, 0}, {1, 1, 1});
    Engine::RunFrames(2, 0.02f);
    log.Clear();

    // Everything but one box moves by the offset; the world follows in one step.
    const Vector3 offset(-819.2f * 3, 0, 819.2f);
    Flyer& flyer = FlyerOf(*sphere);
    flyer.scriptStep = flyer.step + 1;
    flyer.script = [&] {
        Physics::ShiftOrigin(offset);
        // The casts give the braced list one element type, which the loop needs to deduce it.
        for (Collider* moved : {static_cast<Collider*>(trigger), static_cast<Collider*>(sphere)})
            moved->transform().SetPosition(moved->transform().position() + offset);
    };
    Engine::RunFrames(3, 0.02f);
    EXPECT_TRUE(log.entries.empty());
    // One stay from the two steps before the shift and three after it: the step that shifts counts
    // as an ordinary stay.
    EXPECT_EQ(sphere->sceneObject().GetComponent<Recorder>()->stays, 4);
    auto hit = Physics::RayHit({0, 0, 0}, Vector3::up());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, unmoved);
    // The queries must find the pair at the new place too, here around x = 100 - 2457.6 = -2357.6.
    EXPECT_TRUE(Physics::OverlapAny(Sphere{Vector3(100, 0, 0) + offset, 0.1f}, Physics::AllLayers, Triggers::Hit));
}

} // namespace km
