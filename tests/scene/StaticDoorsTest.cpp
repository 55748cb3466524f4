/*
 * Checks how doors and buildings are placed in the world, hit by a point and searched by distance.
 * Each test puts plain records into a holder component on a posed scene object, then asks the
 * holder, or the static functions that take loose records, for positions, normals, hits or the
 * nearest door. A held record is placed by its building matrix and then by the holder's transform,
 * while a loose one uses the owner pose stored in the record. Two tests stand apart: one for the
 * rotation taken from a matrix, and one for the blockers that appear in the first engine frame.
 */
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "scene/factory/SceneObjectHelper.h"

#include "engine/Engine.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include "VectorExpectations.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace km {
namespace {

StaticDoor Door(const Vector3& centre, DoorTypes type = DoorTypes::Building, int32_t record = 0,
                const Matrix4x4& matrix = Matrix4x4::identity())
{
    StaticDoor door;
    door.doorType = type;
    door.recordIndex = record;
    door.centre = centre;
    door.size = {2.0f, 3.0f, 0.1f};
    door.normal = {0.0f, 0.0f, 1.0f};
    door.buildingMatrix = matrix;
    return door;
}

// Resets the engine before and after every test, so objects made in one test cannot be found or
// run by the next. Holders are handed out as raw pointers that the tests never delete, and they
// must not be used after the reset.
class StaticDoorsTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // A new block root at the pose with the component T.
    template <typename T>
    static T* NewHolder(const Vector3& position, const Quaternion& rotation)
    {
        SceneObject* object = SceneObject::Create("Block");
        object->transform().SetPositionAndRotation(position, rotation);
        return object->AddComponent<T>();
    }

    // The records are moved in before any frame runs, so whatever the component does with its
    // doors on the first frame sees the full list.
    KorvanmereStaticDoors* Holder(std::vector<StaticDoor> doors, const Vector3& position = {},
                                  const Quaternion& rotation = Quaternion::identity())
    {
        auto* holder = NewHolder<KorvanmereStaticDoors>(position, rotation);
        holder->Doors = std::move(doors);
        return holder;
    }
};

TEST(SceneObjectHelperTest, QuaternionFromMatrixGivesTheMatrixRotation)
{
    const Quaternion identity = SceneObjectHelper::QuaternionFromMatrix(Matrix4x4::identity());
    EXPECT_EQ(std::make_tuple(identity.x, identity.y, identity.z, identity.w), std::make_tuple(0.f, 0.f, 0.f, 1.f));

    // Half a turn about y: the differences that give x and z their signs are
    // zero and count as positive.
    Matrix4x4 halfTurn = Matrix4x4::identity();
    halfTurn(0, 0) = -1.0f;
    halfTurn(2, 2) = -1.0f;
    const Quaternion q = SceneObjectHelper::QuaternionFromMatrix(halfTurn);
    EXPECT_EQ(std::make_tuple(q.x, q.y, q.z, q.w), std::make_tuple(0.f, 1.f, 0.f, 0.f));

    for (const Vector3& euler : {Vector3(0, 90, 0), Vector3(-30, 45, 10), Vector3(80, -120, 170), Vector3(0, 0, -90)})
    {
        // The matrix also carries the translation (3, 4, 5), which must have no influence on the
        // rotation.
        const Quaternion expected = Quaternion::Euler(euler);
        const Quaternion actual =
            SceneObjectHelper::QuaternionFromMatrix(Matrix4x4::TRS({3, 4, 5}, expected, Vector3::one()));
        // A quaternion and its negative describe the same turn, so the size of the dot product is
        // compared and its sign is ignored.
        EXPECT_GT(std::abs(Quaternion::Dot(actual, expected)), 0.9999f) << euler.x << " " << euler.y << " " << euler.z;
    }
}

TEST_F(StaticDoorsTest, OfOverlappingDoorsTheLaterHitsUnlessTheEarlierIsADungeonExit)
{
    const Vector3 at(100, 0, 0);
    // The third value is the place of the expected winner in the list, added to 10 to give its
    // record. The boxes reach from 99 to 101 and from 99.5 to 101.5 along x, so the point at 100.3
    // lies in both.
    const std::tuple<DoorTypes, DoorTypes, int32_t> cases[] = {
        {DoorTypes::Building, DoorTypes::Building, 1},
        {DoorTypes::DungeonEntrance, DoorTypes::DungeonExit, 1},
        {DoorTypes::DungeonExit, DoorTypes::Building, 0},
        {DoorTypes::DungeonExit, DoorTypes::DungeonExit, 0},
    };
    for (const auto& [first, second, winner] : cases)
    {
        KorvanmereStaticDoors* holder = Holder({Door({0, 0, 0}, first, 10), Door({0.5f, 0, 0}, second, 11)}, at);
        StaticDoor hit;
        ASSERT_TRUE(holder->HasHit(at + Vector3(0.3f, 1.0f, 0.0f), hit));
        EXPECT_EQ(hit.recordIndex, 10 + winner) << static_cast<int>(first) << " " << static_cast<int>(second);
    }

    KorvanmereStaticDoors* holder = Holder({Door({0, 0, 0})}, at);
    StaticDoor hit;
    // Starts from a record other than the default to show that a miss resets the result instead of
    // leaving the last hit in it. The point is 0.2 in front of a door that is only 0.05 deep on
    // each side.
    hit.recordIndex = 5;
    EXPECT_FALSE(holder->HasHit(at + Vector3(0, 0, 0.2f), hit));
    EXPECT_EQ(hit.recordIndex, 0);
    EXPECT_FALSE(Holder({})->HasHit({}, hit));
}

TEST_F(StaticDoorsTest, OfTheFacesOnTheTwoSidesOfADoorPieceTheOneStruckHits)
{
    // An entrance facing -z and an exit facing +z 0.9 apart; each box is as
    // deep as the door is wide (4), so both hold a point near either face.
    StaticDoor entrance = Door({0, 0, -0.45f}, DoorTypes::DungeonEntrance, 1);
    entrance.normal = {0, 0, -1};
    StaticDoor exit = Door({0, 0, 0.45f}, DoorTypes::DungeonExit, 2);
    // With a depth of 4 the entrance box spans z −2.45 to 1.55 and the exit box −1.55 to 2.45, so
    // every point tested below is inside both. The box test alone cannot decide between them.
    entrance.size = exit.size = {4.0f, 8.8f, 4.0f};
    const struct
    {
        float z;
        // The face nearer to the point wins: z −0.3 is 0.15 from the entrance at −0.45 but 0.75
        // from the exit at 0.45, so record 1 is expected.
        int32_t record;
    } cases[] = {{-0.47f, 1}, {-0.3f, 1}, {0.3f, 2}, {0.47f, 2}};
    // Both list orders are tried, because here neither the later door nor a dungeon exit may win
    // just by its place in the list.
    for (bool exitFirst : {false, true})
    {
        KorvanmereStaticDoors* holder = exitFirst ? Holder({exit, entrance}) : Holder({entrance, exit});
        for (const auto& c : cases)
        {
            StaticDoor hit;
            ASSERT_TRUE(holder->HasHit({0.5f, 1.0f, c.z}, hit)) << c.z;
            EXPECT_EQ(hit.recordIndex, c.record) << c.z << (exitFirst ? ", the exit listed first" : "");
        }
    }
}

TEST_F(StaticDoorsTest, ADoorBoxFacesAlongItsTurnedNormalAndIsTestedByTheBoxAroundIt)
{
    // Facing +x: the door is thin along x and wide along z.
    StaticDoor sideways = Door({0, 0, 0});
    sideways.normal = {1, 0, 0};
    KorvanmereStaticDoors* holder = Holder({sideways});
    StaticDoor hit;
    // The width of 2 now runs along z, so 0.9 is within its reach of 1, while x 0.5 is far beyond
    // the 0.05 of the depth.
    EXPECT_TRUE(holder->HasHit({0.0f, 0.0f, 0.9f}, hit));
    EXPECT_FALSE(holder->HasHit({0.5f, 0.0f, 0.0f}, hit));

    // Turned 45 degrees by its building matrix: a point in the corner of the
    // enclosing box, far off the door's own plane, still hits.
    KorvanmereStaticDoors* turned =
        Holder({Door({0, 0, 0}, DoorTypes::Building, 0, Matrix4x4::Rotate(Quaternion::Euler(0, 45, 0)))});
    // Each side of the enclosing box reaches (1 + 0.05) × 0.7071, about 0.742. So 0.72 on both
    // axes is inside, though it is about 1.02 from the door's plane, and 0.76 on one axis is
    // outside.
    EXPECT_TRUE(turned->HasHit({0.72f, 0.0f, 0.72f}, hit));
    EXPECT_FALSE(turned->HasHit({0.76f, 0.0f, 0.0f}, hit));
}

TEST_F(StaticDoorsTest, HeldDoorsArePlacedByTheirMatrixAndTheHolderPose)
{
    const Matrix4x4 matrix = Matrix4x4::Translate({0, 0, 10});
    KorvanmereStaticDoors* holder =
        Holder({Door({1, 2, 0}, DoorTypes::Building, 0, matrix)}, {100, 0, 0}, Quaternion::Euler(0, 90, 0));
    // (1, 2, 10) turned a quarter about y is (10, 2, −1).
    ExpectNear(holder->GetDoorPosition(0), {110, 2, -1});
    // The door's +z normal turned a quarter about y points along +x. The translations of matrix
    // and holder do not enter into a direction.
    ExpectNear(holder->GetDoorNormal(0), {1, 0, 0});
    // An index past the held doors throws instead of giving some default position.
    EXPECT_THROW(holder->GetDoorPosition(1), std::out_of_range);

    StaticDoor hit;
    EXPECT_TRUE(holder->HasHit({110, 2, -1}, hit));
}

TEST_F(StaticDoorsTest, TheClosestDoorFiltersByTypeAndRecordAndTheEarliestWinsATie)
{
    // Seen from the player, who stands at the holder's origin, the doors are 10, 2, 2 and 5 away
    // in list order.
    KorvanmereStaticDoors* holder = Holder({Door({10, 0, 0}, DoorTypes::Building, 1),
                                            Door({-2, 0, 0}, DoorTypes::Building, 2),
                                            Door({2, 0, 0}, DoorTypes::DungeonEntrance, 2),
                                            Door({0, 0, 5}, DoorTypes::Building, 1)},
                                           {0, 0, 50});
    const Vector3 player(0, 0, 50);
    // record, type, found, index
    const std::tuple<int32_t, DoorTypes, bool, int32_t> cases[] = {
        {-1, DoorTypes::None, true, 1},            // (−2) and (2) tie: the earlier
        {1, DoorTypes::None, true, 3},
        {-1, DoorTypes::DungeonEntrance, true, 2},
        {1, DoorTypes::DungeonEntrance, false, -1},
        {-1, DoorTypes::DungeonExit, false, -1},
        {7, DoorTypes::None, false, -1},
    };
    for (const auto& [record, type, found, index] : cases)
    {
        // Both outputs start with values that no case expects, so a search that leaves them
        // unwritten is noticed.
        Vector3 position(9, 9, 9);
        int32_t doorIndex = 99;
        EXPECT_EQ(holder->FindClosestDoorToPlayer(player, record, position, doorIndex, type), found) << record;
        EXPECT_EQ(doorIndex, index) << record << " " << static_cast<int>(type);
        // On a miss the holder's search gives the origin as position. The static search over loose
        // records gives back the player's position instead, as a later test shows.
        if (found)
            ExpectNear(position, holder->GetDoorPosition(index));
        else
            ExpectNear(position, {0, 0, 0});
    }
}

TEST_F(StaticDoorsTest, LooseRecordsArePlacedByTheirOwnerAndAZeroRotationTurnsNothing)
{
    StaticDoor loose = Door({1, 0, 0}, DoorTypes::Building, 0, Matrix4x4::Translate({0, 5, 0}));
    loose.ownerPosition = {0, 0, 20};
    // The zero default is asserted first, because the next two results depend on it: a plain
    // quaternion rotation by all zeros would not leave the point as it is. Here the centre (1, 0,
    // 0) only gains 5 in y from the matrix and 20 in z from the owner.
    ASSERT_EQ(loose.ownerRotation.w, 0.0f);
    ExpectNear(KorvanmereStaticDoors::GetDoorPosition(loose), {1, 5, 20});
    ExpectNear(KorvanmereStaticDoors::GetDoorNormal(loose), {0, 0, 1});
    // With a real rotation, (1, 5, 0) is turned to (0, 5, −1) before the owner position is added,
    // which gives (0, 5, 19).
    loose.ownerRotation = Quaternion::Euler(0, 90, 0);
    ExpectNear(KorvanmereStaticDoors::GetDoorPosition(loose), {0, 5, 19});
    ExpectNear(KorvanmereStaticDoors::GetDoorNormal(loose), {1, 0, 0});
    // A normal this short comes out as exactly zero, hence the tolerance of 0, and is not scaled
    // up to unit length.
    loose.normal = {0, 0, 0.000001f};
    ExpectNear(KorvanmereStaticDoors::GetDoorNormal(loose), {0, 0, 0}, 0.0f);

    // Seen from the origin the second and third doors tie at 3, and the earlier one is taken.
    const std::vector<StaticDoor> doors{Door({5, 0, 0}, DoorTypes::Building, 1), Door({3, 0, 0}, DoorTypes::Building, 2),
                                        Door({-3, 0, 0}, DoorTypes::Building, 3)};
    Vector3 position;
    int32_t index = 0;
    ASSERT_TRUE(KorvanmereStaticDoors::FindClosestDoorToPlayer({0, 0, 0}, doors, position, index));
    EXPECT_EQ(index, 1);
    ExpectNear(position, {3, 0, 0});
    StaticDoor closest;
    // From 4.5 the door at 5 is 0.5 away and the door at 3 is 1.5 away.
    ExpectNear(KorvanmereStaticDoors::FindClosestDoor({4.5f, 0, 0}, doors, closest), {5, 0, 0});
    EXPECT_EQ(closest.recordIndex, 1);

    // With no doors both functions fall back to the point they were given, while the index becomes
    // −1 and the closest record is reset to its defaults.
    const std::vector<StaticDoor> none;
    EXPECT_FALSE(KorvanmereStaticDoors::FindClosestDoorToPlayer({7, 8, 9}, none, position, index));
    EXPECT_EQ(index, -1);
    ExpectNear(position, {7, 8, 9});
    ExpectNear(KorvanmereStaticDoors::FindClosestDoor({7, 8, 9}, none, closest), {7, 8, 9});
    EXPECT_EQ(closest.recordIndex, 0);
}

TEST_F(StaticDoorsTest, DoorsOfATypeAcrossCollectionsCarryTheirHolderPose)
{
    KorvanmereStaticDoors* a = Holder({Door({0, 0, 0}, DoorTypes::DungeonExit, 1), Door({0, 0, 0}, DoorTypes::Building, 2)},
                                      {10, 0, 0});
    KorvanmereStaticDoors* b =
        Holder({Door({1, 0, 0}, DoorTypes::DungeonExit, 3)}, {0, 0, 30}, Quaternion::Euler(0, 180, 0));
    // A null entry is skipped, and the results follow the order of the collections.
    const std::vector<KorvanmereStaticDoors*> collections{a, nullptr, b};
    const std::vector<StaticDoor> exits = KorvanmereStaticDoors::FindDoorsInCollections(collections, DoorTypes::DungeonExit);
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[0].recordIndex, 1);
    ExpectNear(exits[0].ownerPosition, {10, 0, 0});
    EXPECT_EQ(exits[1].recordIndex, 3);
    // The returned copy carries the pose of its holder, so the static function places it exactly
    // where the holder does: (1, 0, 0) turned by 180 degrees and moved by 30 in z is (−1, 0, 30).
    ExpectNear(KorvanmereStaticDoors::GetDoorPosition(exits[1]), b->GetDoorPosition(0));
    EXPECT_EQ(a->Doors[0].ownerPosition, Vector3::zero()); // the held records stay as stored
}

TEST_F(StaticDoorsTest, TheParentTownBlockIsFoundOnTheHolderOrAnAncestor)
{
    SceneObject* block = SceneObject::Create("Block");
    auto* marker = block->AddComponent<KorvanmereRMBBlock>();
    // The middle object has no block component, so the search has to go on past the direct parent.
    SceneObject* middle = SceneObject::Create("Middle", &block->transform());
    SceneObject* doors = SceneObject::Create("Doors", &middle->transform());
    EXPECT_EQ(doors->AddComponent<KorvanmereStaticDoors>()->GetParentRMBBlock(), marker);
    // A holder on a root object without the component finds nothing and answers null.
    EXPECT_EQ(Holder({})->GetParentRMBBlock(), nullptr);
}

TEST_F(StaticDoorsTest, DungeonExitsGetASolidBoxFacingOutOnTheFirstFrame)
{
    StaticDoor exit = Door({0, 1, 0}, DoorTypes::DungeonExit, 0, Matrix4x4::Translate({0, 0, 4}));
    exit.normal = {1, 0, 0};
    // The ordinary building door is there to show that it gets no blocker: after the frame there
    // is exactly one child, for the exit.
    KorvanmereStaticDoors* holder = Holder({Door({0, 0, 0}), exit}, {50, 0, 0});
    // Blockers are not made when the component is added but when the first frame runs, so doors
    // assigned in between still count.
    EXPECT_TRUE(holder->transform().children().empty());
    Engine::RunFrame(0.02f);

    ASSERT_EQ(holder->transform().children().size(), 1u);
    SceneObject& blocker = holder->transform().children()[0]->sceneObject();
    EXPECT_EQ(blocker.name(), "DungeonExit");
    // The centre (0, 1, 0), the matrix offset of 4 in z and the holder's 50 in x add up to (50, 1,
    // 4).
    ExpectNear(blocker.transform().position(), {50, 1, 4});
    // The blocker's forward axis follows the door normal, so its thin z side always lies across
    // the doorway, here along world x.
    ExpectNear(blocker.transform().forward(), {1, 0, 0});
    ExpectNear(blocker.transform().up(), {0, 1, 0});
    auto* box = blocker.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3::zero());
    // Smaller than the door's own 2 × 3 × 0.1 in every dimension.
    EXPECT_EQ(box->size(), Vector3(1.25f, 2.25f, 0.05f));
}

// Inherits from the door fixture for its engine resets and NewHolder, which works for any
// component type.
class StaticBuildingsTest : public StaticDoorsTest
{
protected:
    KorvanmereStaticBuildings* Buildings(std::vector<StaticBuilding> buildings, const Vector3& position,
                                         const Quaternion& rotation = Quaternion::identity())
    {
        auto* holder = NewHolder<KorvanmereStaticBuildings>(position, rotation);
        holder->Buildings = std::move(buildings);
        return holder;
    }
};

// The default size is 10 × 4 × 6 and the centre is half of that. The centre does not change with
// the size argument.
StaticBuilding Building(int32_t record, const Matrix4x4& matrix, const Vector3& size = {10, 4, 6})
{
    StaticBuilding building;
    building.recordIndex = record;
    building.modelMatrix = matrix;
    building.size = size;
    building.centre = {5, 2, 3};
    return building;
}

TEST_F(StaticBuildingsTest, ABuildingBoxIsOnePercentLargerAndStandsOnItsBase)
{
    const Matrix4x4 at = Matrix4x4::Translate({20, 0, 0});
    // The holder's rotation is not applied.
    for (const Quaternion& rotation : {Quaternion::identity(), Quaternion::Euler(0, 90, 0)})
    {
        // Only the holder's position counts: both rotations must give the same answers for the
        // same points. The box is centred on x 20 and z 100, so the 5 and 3 of the record's centre
        // are not added. One percent more than 10 × 4 × 6 gives half sizes of 5.05, 2.02 and 3.03.
        KorvanmereStaticBuildings* block = Buildings({Building(7, at)}, {0, 0, 100}, rotation);
        // The box spans y −0.02 … 4.02 and x ±5.05 around 20, z ±3.03 around 100.
        const std::tuple<Vector3, bool> cases[] = {
            {{20, 0.0f, 100}, true},   {{20, 4.01f, 100}, true},    {{20, 4.05f, 100}, false},
            {{20, -0.05f, 100}, false}, {{25.04f, 1, 100}, true},   {{25.07f, 1, 100}, false},
            {{20, 1, 103.02f}, true},  {{20, 1, 103.05f}, false},
        };
        for (const auto& [point, inside] : cases)
        {
            StaticBuilding hit;
            EXPECT_EQ(block->HasHit(point, hit), inside) << point.x << " " << point.y << " " << point.z;
            // On a miss the output holds the default record 0.
            EXPECT_EQ(hit.recordIndex, inside ? 7 : 0);
        }
    }
}

TEST_F(StaticBuildingsTest, TheFirstBuildingHitWinsAndTurnedBuildingsSwapTheirExtents)
{
    const Matrix4x4 turned = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one());
    KorvanmereStaticBuildings* block =
        Buildings({Building(1, turned), Building(2, Matrix4x4::identity())}, {0, 0, 0});
    StaticBuilding hit;
    // Turned a quarter: 10 long along z, 6 along x.
    ASSERT_TRUE(block->HasHit({0, 1, 4.9f}, hit));
    EXPECT_EQ(hit.recordIndex, 1);
    ASSERT_TRUE(block->HasHit({4.9f, 1, 0}, hit)); // only the second reaches x 4.9
    EXPECT_EQ(hit.recordIndex, 2);
    // A height of 10 is well above the top of both boxes at 4.02.
    EXPECT_FALSE(block->HasHit({0, 10, 0}, hit));
    EXPECT_FALSE(Buildings({}, {})->HasHit({}, hit));
}

} // namespace
} // namespace km
