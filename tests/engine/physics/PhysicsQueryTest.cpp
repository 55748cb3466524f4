/*
 * Checks the scene queries: rays, sphere and capsule sweeps, and overlaps. Most tests place a few
 * boxes on an axis, so that the expected hit or distance follows from simple sums, and then change
 * one thing, such as a layer, a flag, a parent or a scale, and ask again. No frame is run between
 * a change and its query except where destruction during a frame is the subject, so queries must
 * see transform and state changes at once. Three small cast functions with one signature let the
 * filtering tests run the same cases through each shape.
 */
#include "PhysicsTest.h"

#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/SphereCollider.h"

#include <functional>

namespace km {

namespace {

// The first collider a cast from the origin along +z hits.
using FirstHit = std::function<Collider*(uint32_t mask, Triggers triggers)>;

// Turns a miss into nullptr, so a table of cases can state "nothing" as an expected collider. The
// two functions below do the same.
Collider* RayFirst(uint32_t mask, Triggers triggers)
{
    auto hit = Physics::RayHit({0, 0, 0}, Vector3::forward(), 100.0f, mask, triggers);
    return hit ? hit->collider : nullptr;
}

Collider* SphereFirst(uint32_t mask, Triggers triggers)
{
    auto hit = Physics::SweepHit(Sphere{{0, 0, 0}, 0.25f}, Vector3::forward(), 100.0f, mask, triggers);
    return hit ? hit->collider : nullptr;
}

Collider* CapsuleFirst(uint32_t mask, Triggers triggers)
{
    // The segment runs 0.3 up and down and the caps add 0.2, so the capsule is 1 unit tall and
    // fits well inside the 2-unit faces of the boxes.
    auto hit =
        Physics::SweepHit(Capsule{{0, -0.3f, 0}, {0, 0.3f, 0}, 0.2f}, Vector3::forward(), 100.0f, mask, triggers);
    return hit ? hit->collider : nullptr;
}

// The name goes into failure messages, since the loops run the same expectation for each cast.
const std::vector<std::pair<const char*, FirstHit>> Casts = {
    {"ray", RayFirst}, {"sphere", SphereFirst}, {"capsule", CapsuleFirst}};

} // namespace

TEST_F(PhysicsTest, MasksExcludeLayersAndTriggersAreHitOnlyWhenAsked)
{
    // Three boxes stand in a row at z = 2, 4 and 6, so each filter that removes the nearest
    // candidate uncovers the next.
    BoxCollider* trigger = AddBox("trigger", {0, 0, 2}, {2, 2, 0.5f});
    trigger->SetIsTrigger(true);
    BoxCollider* onFive = AddBox("layer 5", {0, 0, 4}, {2, 2, 0.5f}, 5);
    BoxCollider* onZero = AddBox("layer 0", {0, 0, 6}, {2, 2, 0.5f});

    struct Case
    {
        uint32_t mask;
        Triggers triggers;
        Collider* expected;
    };
    // The fourth case asks for triggers but still passes the trigger by: it is on layer 0 and the
    // mask holds only layer 5. Mask and trigger choice must both agree. The empty mask excludes
    // everything.
    const Case cases[] = {
        {Physics::AllLayers, Triggers::Ignore, onFive},
        {Physics::AllLayers & ~(1u << 5), Triggers::Ignore, onZero},
        {Physics::AllLayers, Triggers::Hit, trigger},
        {1u << 5, Triggers::Hit, onFive},
        {0u, Triggers::Hit, nullptr},
    };
    for (const auto& [name, cast] : Casts)
        for (const Case& c : cases)
            EXPECT_EQ(cast(c.mask, c.triggers), c.expected) << name << " mask " << c.mask;
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNeverHit)
{
    BoxCollider* near = AddBox("near", {0, 0, 2}, {2, 2, 0.5f});
    BoxCollider* far = AddBox("far", {0, 0, 6}, {2, 2, 0.5f});
    // Centred on the near box and well short of the far one, whose front face is at 5.75, so a
    // true result can only come from the near box.
    auto overlapsNear = [] { return Physics::OverlapAny(Sphere{{0, 0, 2}, 0.5f}); };

    near->SetEnabled(false);
    for (const auto& [name, cast] : Casts)
        EXPECT_EQ(cast(Physics::AllLayers, Triggers::Hit), far) << name;
    EXPECT_FALSE(overlapsNear());

    near->SetEnabled(true);
    EXPECT_EQ(RayFirst(Physics::AllLayers, Triggers::Ignore), near);

    SceneObject* parent = SceneObject::Create("parent");
    near->transform().SetParent(&parent->transform());
    // The box's own enabled flag stays true here; being under an inactive parent must be enough to
    // hide it.
    parent->SetActive(false);
    for (const auto& [name, cast] : Casts)
        EXPECT_EQ(cast(Physics::AllLayers, Triggers::Hit), far) << name;
    EXPECT_FALSE(overlapsNear());

    parent->SetActive(true);
    EXPECT_EQ(RayFirst(Physics::AllLayers, Triggers::Ignore), near);

    // Destroyed during a frame, the object is gone for queries at once,
    // before its components are finished at the end of the frame.
    struct Destroyer : Component
    {
        Collider* target = nullptr;
        Collider* seen = nullptr;
        // Starts at the failing value, so the check after the frame cannot pass if Update never
        // ran. `seen` works the same way: null is not the far box.
        bool overlapped = true;
        void Update() override
        {
            if (!target)
                return;
            Object::Destroy(&target->sceneObject());
            // Asked in the same Update as the Destroy call, while the frame is still going on.
            seen = RayFirst(Physics::AllLayers, Triggers::Ignore);
            overlapped = Physics::OverlapAny(Sphere{{0, 0, 2}, 0.5f});
            target = nullptr;
        }
    };
    auto* destroyer = SceneObject::Create("destroyer")->AddComponent<Destroyer>();
    destroyer->target = near;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(destroyer->seen, far);
    EXPECT_FALSE(destroyer->overlapped);
}

TEST_F(PhysicsTest, AllHitsFindThreeStackedBoxesNearestFirst)
{
    // Created out of order so that identifier order is not distance order.
    AddBox("middle", {0, 2, 0}, {1, 0.5f, 1});
    AddBox("bottom", {0, 0, 0}, {1, 0.5f, 1});
    AddBox("top", {0, 4, 0}, {1, 0.5f, 1});

    // Keeps the order of the hits, which is what is being compared.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> result;
        for (const RaycastHit& hit : hits)
            result.push_back(hit.collider->name());
        return result;
    };
    const std::vector<std::string> downwards{"top", "middle", "bottom"};
    EXPECT_EQ(names(Physics::RayHits({0, 10, 0}, Vector3::down())), downwards);
    const auto spheres = Physics::SweepHits(Sphere{{0, 10, 0}, 0.3f}, Vector3::down());
    EXPECT_EQ(names(spheres), downwards);
    ASSERT_EQ(spheres.size(), 3u);
    // Distance is how far the centre travels until the surface touches: the top box's upper face
    // is at 4 + 0.25, and the radius shortens the way to 5.45. For the bottom box it is 9.45.
    EXPECT_NEAR(spheres[0].distance, 10.0f - 4.25f - 0.3f, 1e-3f);
    EXPECT_NEAR(spheres[2].distance, 10.0f - 0.25f - 0.3f, 1e-3f);
    EXPECT_EQ(names(Physics::SweepHits(Capsule{{0, 10, 0}, {0, 11, 0}, 0.3f}, Vector3::down())), downwards);
    // From -10, a length of 12 ends at y = 2. The middle box's lower face at 1.75 is within reach,
    // the top one's at 3.75 is not.
    EXPECT_EQ(names(Physics::RayHits({0, -10, 0}, Vector3::up(), 12.0f)), (std::vector<std::string>{"bottom", "middle"}));
}

TEST_F(PhysicsTest, CastsFromInsideAColliderMissItWhileOverlapsFindIt)
{
    // Wide enough for the slanted direction too, which reaches the wall's face at z = 9.5 with x =
    // 2.85 and y = 1.9.
    AddBox("wall", {0, 0, 10}, {20, 20, 1});
    struct Case
    {
        const char* name;
        // A function rather than a finished collider, so that just one "inside" shape exists at a
        // time.
        std::function<Collider*()> make;
        bool solid; // a closed triangle mesh is a surface: a small sphere inside it touches nothing
    };
    const Case cases[] = {
        {"box", [] { return AddBox("inside", {}, {2, 2, 2}); }, true},
        {"sphere",
         [] {
             auto* s = SceneObject::Create("inside")->AddComponent<SphereCollider>();
             s->SetRadius(1.0f);
             return s;
         },
         true},
        {"capsule",
         [] {
             auto* c = SceneObject::Create("inside")->AddComponent<CapsuleCollider>();
             c->SetRadius(1.0f);
             c->SetHeight(3.0f);
             return c;
         },
         true},
        {"convex mesh", [] { return AddMesh("inside", {}, BoxMesh({2, 2, 2}), true); }, true},
        {"closed mesh", [] { return AddMesh("inside", {}, BoxMesh({2, 2, 2}), false); }, false},
    };
    for (const Case& c : cases)
    {
        // Each shape reaches 1 unit from the origin along z, which lets the checks below use the
        // same numbers for all.
        Collider* inside = c.make();
        for (const Vector3& direction : {Vector3::forward(), Vector3(0.3f, 0.2f, 1.0f)})
        {
            // The hit must be the wall, not the inner side of the shape around the start point.
            // For the closed mesh this agrees with triangles being hit from the front only, as its
            // fronts face outwards.
            auto ray = Physics::RayHit({0, 0, 0}, direction);
            ASSERT_TRUE(ray) << c.name;
            EXPECT_EQ(ray->collider->name(), "wall") << c.name;
            auto sweep = Physics::SweepHit(Sphere{{0, 0, 0}, 0.2f}, direction);
            ASSERT_TRUE(sweep) << c.name;
            EXPECT_EQ(sweep->collider->name(), "wall") << c.name;
        }
        // From outside, the same collider is hit on its surface.
        auto outside = Physics::RayHit({0, 0, -5}, Vector3::forward());
        ASSERT_TRUE(outside) << c.name;
        EXPECT_EQ(outside->collider, inside) << c.name;
        // From z = -5 to the surface at z = -1.
        EXPECT_NEAR(outside->distance, 4.0f, 1e-4f) << c.name;
        EXPECT_NEAR(outside->normal.z, -1.0f, 1e-4f) << c.name;
        EXPECT_EQ(Physics::OverlapAny(Sphere{{0, 0, 0}, 0.2f}), c.solid) << c.name;
        // Removed at once, since the next case puts its shape in the same place and would
        // otherwise share the hits with this one.
        Object::DestroyImmediate(&inside->sceneObject());
    }
}

TEST_F(PhysicsTest, MeshTrianglesAreHitFromTheirFrontOnly)
{
    // One triangle in the z = 0 plane, clockwise seen from -z: its front faces -z.
    auto mesh = std::make_shared<const CollisionMesh>(std::vector<Vector3>{{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}},
                                                      std::vector<int32_t>{0, 1, 2});
    MeshCollider* collider = AddMesh("triangle", {0, 0, 5}, mesh);
    EXPECT_TRUE(Physics::RayHit({0, 0, 0}, Vector3::forward()));
    EXPECT_FALSE(Physics::RayHit({0, 0, 10}, Vector3::back()));
    EXPECT_TRUE(Physics::SweepHit(Sphere{{0, 0, 0}, 0.1f}, Vector3::forward()));
    EXPECT_FALSE(Physics::SweepHit(Sphere{{0, 0, 10}, 0.1f}, Vector3::back()));

    // A mirroring scale turns the front round.
    collider->transform().SetLocalScale({1, 1, -1});
    // The vertices all have local z = 0, so the scale moves none of them; the triangle stays at z
    // = 5 and only its facing changes.
    EXPECT_FALSE(Physics::RayHit({0, 0, 0}, Vector3::forward()));
    auto back = Physics::RayHit({0, 0, 10}, Vector3::back());
    ASSERT_TRUE(back);
    // The normal follows the mirrored front and points back at the caster.
    EXPECT_NEAR(back->normal.z, 1.0f, 1e-5f);
    EXPECT_EQ(back->triangleIndex, 0);
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsAndParents)
{
    SceneObject* parent = SceneObject::Create("parent");
    BoxCollider* box = AddBox("box", {0, 0, 0}, {2, 1, 1});
    box->transform().SetParent(&parent->transform());
    box->SetCenter({0, 0, 1});

    auto hitZ = [] {
        auto hit = Physics::RayHit({0, 0, -10}, Vector3::forward());
        // A miss gives a number far from any expected one, so the comparison fails instead of
        // reading an empty hit.
        return hit ? hit->point.z : 1e9f;
    };
    // The centre offset of 1 less half the depth: 1 - 0.5.
    EXPECT_NEAR(hitZ(), 0.5f, 1e-4f);
    box->transform().SetLocalPosition({0, 0, 2});
    // The local position adds 2 to that, and the parent's position below another 3.
    EXPECT_NEAR(hitZ(), 2.5f, 1e-4f);
    parent->transform().SetPosition({0, 0, 3});
    EXPECT_NEAR(hitZ(), 5.5f, 1e-4f);
    // Turned 90 degrees about y, the box's 2-unit side lies along the ray;
    // scaling the parent's x then doubles that side.
    box->transform().SetLocalPosition(Vector3::zero());
    box->SetCenter(Vector3::zero());
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The box is now centred on the parent at z = 3, with half its 2-unit side in front: 3 - 1.
    // Doubling the side makes it 3 - 2.
    EXPECT_NEAR(hitZ(), 2.0f, 1e-4f);
    parent->transform().SetLocalScale({2, 1, 1});
    EXPECT_NEAR(hitZ(), 1.0f, 1e-4f);
    EXPECT_NEAR(box->bounds().size().z, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, SweepsStartingInContactOrOverlap)
{
    AddBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    AddBox("deep floor", {0, -5.5f, 0}, {10, 1, 10});

    // Resting on the floor: a sweep into it is stopped at once, one along it is free.
    auto down = Physics::SweepHit(Sphere{{0, 0.5f, 0}, 0.5f}, Vector3::down(), 10.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider->name(), "floor");
    EXPECT_NEAR(down->distance, 0.0f, 1e-3f);
    EXPECT_FALSE(Physics::SweepHit(Sphere{{0, 0.5f, 0}, 0.5f}, Vector3::right(), 3.0f));

    // Sunk into the floor: the floor is not hit, what lies beyond is; the overlap sees the floor.
    const Sphere sunk{{0, 0.3f, 0}, 0.5f};
    auto through = Physics::SweepHit(sunk, Vector3::down(), 10.0f);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->collider->name(), "deep floor");
    // The centre goes from 0.3 down to 0.5 above the deep floor's upper face at -5, which is 4.8
    // units.
    EXPECT_NEAR(through->distance, 0.3f + 5.0f - 0.5f, 1e-3f);
    const auto overlapping = Physics::OverlapAll(sunk);
    ASSERT_EQ(overlapping.size(), 1u);
    EXPECT_EQ(overlapping[0]->name(), "floor");
}

TEST_F(PhysicsTest, OverlapsFindWhatTheShapeTouchesInIdentifierOrder)
{
    BoxCollider* a = AddBox("a", {0, 0, 0}, {1, 1, 1});
    BoxCollider* b = AddBox("b", {2, 0, 0}, {1, 1, 1});
    AddBox("c", {4.5f, 0, 0}, {1, 1, 1});
    // Created last but placed between a and b, so the expected order below shows that results go
    // by identifier and not by position.
    BoxCollider* trigger = AddBox("trigger", {1, 0, 0}, {0.2f, 0.2f, 0.2f});
    trigger->SetIsTrigger(true);

    const Capsule capsule{{0, 0, 0}, {2, 0, 0}, 0.4f};
    EXPECT_EQ(Physics::OverlapAll(capsule), (std::vector<Collider*>{a, b}));
    EXPECT_EQ(Physics::OverlapAll(capsule, Physics::AllLayers, Triggers::Hit), (std::vector<Collider*>{a, b, trigger}));
    // Reaches from 0.4 to 1.6, just into the faces at 0.5 and 1.5. With a radius of 0.45 it ends
    // at 0.55 and 1.45 and touches neither.
    EXPECT_EQ(Physics::OverlapAll(Sphere{{1, 0, 0}, 0.6f}), (std::vector<Collider*>{a, b}));
    // The trigger is right at the sphere's centre, so the empty result also shows that overlaps
    // ignore triggers by default.
    EXPECT_TRUE(Physics::OverlapAll(Sphere{{1, 0, 0}, 0.45f}).empty());
    EXPECT_FALSE(Physics::OverlapAny(Sphere{{1, 1.5f, 0}, 0.45f}, Physics::AllLayers, Triggers::Hit));
    // Both ends are far above and below c; only the middle of the segment touches its face at x =
    // 4.
    EXPECT_TRUE(Physics::OverlapAny(Capsule{{4, 5, 0}, {4, -5, 0}, 0.1f}));
    EXPECT_FALSE(Physics::OverlapAny(Capsule{{4, 5, 0}, {4, -5, 0}, 0.1f}, 1u << 3));
}

TEST_F(PhysicsTest, QueryLogRecordsEachQueryWhenEnabled)
{
    BoxCollider* box = AddBox("box", {0, 0, 5}, {1, 1, 1}, 4);
    // Asked before the log is switched on, so it must leave no entry.
    Physics::RayHit({0, 0, 0}, Vector3::forward());
    EXPECT_TRUE(Physics::queryLog().empty());

    Physics::SetQueryLogEnabled(true);
    // The direction has length 2 on purpose: the entry must hold the unit direction, with the
    // distance still 20 and not rescaled.
    Physics::RayHit({0, 0, 0}, {0, 0, 2}, 20.0f, 1u << 4, Triggers::Hit);
    // Passes 2 units above the box's upper face. A query that finds nothing is logged as well,
    // with `hit` false.
    Physics::SweepHits(Sphere{{0, 3, 0}, 0.5f}, Vector3::forward(), 8.0f);
    Physics::OverlapAny(Capsule{{0, 0, 5}, {0, 1, 5}, 0.25f});
    const auto& log = Physics::queryLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, PhysicsQuery::Kind::Ray);
    EXPECT_EQ(log[0].direction, Vector3::forward());
    EXPECT_EQ(log[0].distance, 20.0f);
    EXPECT_EQ(log[0].layerMask, 1u << 4);
    EXPECT_EQ(log[0].triggers, Triggers::Hit);
    EXPECT_TRUE(log[0].hit);
    EXPECT_EQ(log[0].collider.Get(), box);
    EXPECT_EQ(log[1].kind, PhysicsQuery::Kind::SphereSweepAll);
    EXPECT_EQ(log[1].origin, Vector3(0, 3, 0));
    EXPECT_EQ(log[1].radius, 0.5f);
    EXPECT_FALSE(log[1].hit);
    EXPECT_EQ(log[2].kind, PhysicsQuery::Kind::CapsuleOverlapAny);
    EXPECT_EQ(log[2].origin2, Vector3(0, 1, 5));
    EXPECT_TRUE(log[2].hit);
    Physics::ClearQueryLog();
    EXPECT_TRUE(Physics::queryLog().empty());
}

TEST_F(PhysicsTest, CopiedObjectsBringTheirOwnColliders)
{
    BoxCollider* box = AddBox("crate", {0, 0, 5}, {1, 1, 1});
    box->SetCenter({0, 0.5f, 0});
    box->SetIsTrigger(true);
    // A child with a solid collider, so the copy has to bring along a second object as well as the
    // trigger.
    SceneObject* lid = SceneObject::Create("lid", &box->transform());
    lid->transform().SetLocalPosition({0, 2, 0});
    auto* capsule = lid->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);

    SceneObject* copy = box->sceneObject().Clone();
    copy->transform().SetPosition({10, 0, 5});
    // The same checks run at the original and at the copy, which also shows that moving the copy
    // left the original in place.
    for (const float x : {0.0f, 10.0f})
    {
        auto crate = Physics::RayHit({x, 0.5f, 0}, Vector3::forward(), 20.0f, Physics::AllLayers, Triggers::Hit);
        ASSERT_TRUE(crate) << x;
        EXPECT_EQ(crate->collider->name(), "crate");
        // The box's centre is raised by 0.5, so a ray at y = 0.5 meets the middle of its front
        // face at z = 4.5.
        EXPECT_NEAR(crate->distance, 4.5f, 1e-4f);
        EXPECT_FALSE(Physics::RayHit({x, 0.5f, 0}, Vector3::forward(), 20.0f)) << "the copy is a trigger too";
        // Asked without triggers: the lid is solid and is found even though its parent is a
        // trigger.
        auto top = Physics::RayHit({x, 2, 0}, Vector3::forward());
        ASSERT_TRUE(top) << x;
        EXPECT_EQ(top->collider->name(), "lid");
    }
    EXPECT_NE(copy->GetComponent<BoxCollider>(), box);
}

TEST_F(PhysicsTest, AColliderAtAPositionThatIsNotANumberStaysOutOfTheWorld)
{
    BoxCollider* box = AddBox("box", {0, 0, 5}, {1, 1, 1});
    AddBox("wall", {0, 0, 10}, {1, 1, 1});
    box->transform().SetPosition({NAN, 0, 5});
    auto hit = Physics::RayHit({0, 0, 0}, Vector3::forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "wall");
    // The sphere is large enough to hold both boxes at their proper places, so a count of one
    // means the misplaced box is left out of overlaps too.
    EXPECT_EQ(Physics::OverlapAll(Sphere{{0, 0, 5}, 100.0f}).size(), 1u);
    box->transform().SetPosition({0, 0, 5});
    // Going back to a finite position is enough to return it to the world; nothing is re-enabled
    // or recreated.
    EXPECT_EQ(Physics::RayHit({0, 0, 0}, Vector3::forward())->collider, box);
}

TEST_F(PhysicsTest, DegenerateCastsHitNothing)
{
    AddBox("box", {0, 0, 0}, {1, 1, 1});
    // The box lies straight ahead in each of these casts, so only the zero direction or the
    // useless distance can explain the miss.
    EXPECT_FALSE(Physics::RayHit({0, 0, -5}, Vector3::zero()));
    EXPECT_FALSE(Physics::RayHit({0, 0, -5}, Vector3::forward(), -1.0f));
    EXPECT_FALSE(Physics::SweepHit(Sphere{{0, 0, -5}, 0.5f}, Vector3::forward(), 0.0f));
    // An infinite distance is a long, finite one.
    EXPECT_TRUE(Physics::RayHit({0, 0, -5}, Vector3::forward(), Mathf::Infinity));
}

} // namespace km
