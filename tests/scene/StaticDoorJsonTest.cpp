/*
 * Fixes the JSON form of StaticDoor from both ends. The first test fills in a door, checks the
 * keys and a few values it is written with, then reads the dumped text back and compares field by
 * field. The second starts from hand-written JSON, so it covers reading alone: absent fields, an
 * unknown door kind and a document that is not an object.
 */
#include "scene/doors/StaticDoor.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(StaticDoorJsonTest, ADoorRoundTripsUnderItsFieldNames)
{
    StaticDoor door;
    door.buildingKey = 0x1020304;
    door.ownerPosition = {1, 2, 3};
    door.ownerRotation = {0.1f, 0.2f, 0.3f, 0.9f};
    door.buildingMatrix = Matrix4x4::TRS({4, 5, 6}, Quaternion::Euler(0, 30, 0), Vector3::one());
    door.doorType = DoorTypes::DungeonExit;
    door.blockIndex = 12;
    door.recordIndex = 3;
    door.doorIndex = 2;
    door.centre = {7, 8, 9};
    door.size = {1.5f, 2.5f, 0.5f};
    door.normal = {0, 0, -1};

    // ordered_json keeps keys in insertion order, so the comparison below fixes the order of
    // writing as well as the names.
    const nlohmann::ordered_json json = door;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"buildingKey", "ownerPosition", "ownerRotation", "buildingMatrix",
                                              "doorType", "blockIndex", "recordIndex", "doorIndex", "centre", "size",
                                              "normal"}));
    EXPECT_EQ(json["doorType"], 3);
    EXPECT_EQ(json["ownerRotation"]["w"], 0.9f);
    // m03 is row 0, column 3, which holds the x of the translation {4, 5, 6}.
    EXPECT_EQ(json["buildingMatrix"]["m03"], 4.0f);

    // Plain json sorts its keys, so reading has to go by name and not by position.
    const auto back = nlohmann::json::parse(json.dump()).get<StaticDoor>();
    EXPECT_EQ(back.buildingKey, door.buildingKey);
    EXPECT_EQ(back.ownerPosition, door.ownerPosition);
    EXPECT_EQ(back.ownerRotation.x, door.ownerRotation.x);
    EXPECT_EQ(back.ownerRotation.w, door.ownerRotation.w);
    EXPECT_EQ(back.buildingMatrix, door.buildingMatrix);
    EXPECT_EQ(back.doorType, door.doorType);
    EXPECT_EQ(back.blockIndex, 12);
    EXPECT_EQ(back.recordIndex, 3);
    EXPECT_EQ(back.doorIndex, 2);
    EXPECT_EQ(back.centre, door.centre);
    EXPECT_EQ(back.size, door.size);
    EXPECT_EQ(back.normal, door.normal);
}

TEST(StaticDoorJsonTest, MissingFieldsKeepTheirDefaultsAndUnknownKindsAreNoDoor)
{
    // Kind 9 reads as None, and a centre with only y gives (0, 2, 0).
    const auto door = nlohmann::json::parse(R"({"recordIndex": 4, "doorType": 9, "centre": {"y": 2}})").get<StaticDoor>();
    EXPECT_EQ(door.recordIndex, 4);
    EXPECT_EQ(door.doorType, DoorTypes::None);
    EXPECT_EQ(door.centre, Vector3(0, 2, 0));
    // The default rotation is all zero, not the identity.
    EXPECT_EQ(door.ownerRotation.w, 0.0f);
    EXPECT_EQ(door.buildingMatrix, Matrix4x4::identity());
    EXPECT_EQ(nlohmann::json::array().get<StaticDoor>().recordIndex, 0);
}

} // namespace
} // namespace km
