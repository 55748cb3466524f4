/*
 * Takes the player through a tavern door and then asks the talk manager for directions from
 * inside. The transition must come first, because the building the manager reports as current is
 * compared with the key of that door. The direction and hint checks then share one building list.
 */
#include "TransitionsFixture.h"

#include "social/talk/TalkManager.h"
#include "text/TextManager.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using TM = TalkManager;

// Directions asked inside Harrowgate's tavern.
class TalkInsideWiringTest : public fixtures::TransitionsFixture
{
protected:
    static std::string Internal(const std::string& key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }
};

TEST_F(TalkInsideWiringTest, InsideDirectionsStartAtTheBuildingAndHintsNeverMarkTheMap)
{
    ASSERT_TRUE(Arrive());
    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    StaticDoor door;
    ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 1, door));
    ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, true, false));
    ASSERT_TRUE(enterExit->IsPlayerInsideBuilding());

    TM* manager = GameManager::Instance()->TalkManager();
    const std::vector<TM::BuildingInfo>& buildings = manager->ListBuildings();
    const auto tavern = std::find_if(buildings.begin(), buildings.end(),
                                     [&](const TM::BuildingInfo& b) { return b.buildingKey == door.buildingKey; });
    const auto bank = std::find_if(buildings.begin(), buildings.end(), [](const TM::BuildingInfo& b) {
        return b.buildingType == KMLocation::BuildingTypes::Bank;
    });
    // Both iterators are dereferenced from here on, so a list that lacks either building has to
    // end the test at this point.
    ASSERT_TRUE(tavern != buildings.end() && bank != buildings.end());
    EXPECT_EQ(manager->GetBuildingInfoCurrentBuildingOrPalace().buildingKey, door.buildingKey);
    EXPECT_EQ(manager->GetBuildingCompassDirection(door.buildingKey), Internal("thisPlace"));
    // The expected text comes from the bank's coordinates minus the tavern's, so the player's own
    // position has no part in it.
    EXPECT_EQ(manager->GetBuildingCompassDirection(bank->buildingKey),
              Internal(TM::DirectionVector2DirectionHintString(bank->x - tavern->x, bank->y - tavern->y)))
        << "from the tavern, not from the player";

    // Inside, every hint is a direction: the bank stays off the map.
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    // Clears any earlier discovery, so that the last check speaks only about the hints asked
    // below.
    gps->UndiscoverBuilding(bank->buildingKey);
    auto topic = std::make_shared<TM::ListItem>();
    topic->questionType = TM::QuestionType::LocalBuilding;
    topic->buildingKey = bank->buildingKey;
    manager->SetCurrentTopic(topic, bank->buildingKey);
    // Repeated 40 times so that a hint which marks the map on only some calls is likely to show
    // up.
    for (int32_t i = 0; i < 40; ++i)
        manager->GetKeySubjectBuildingHint();
    EXPECT_FALSE(gps->HasDiscoveredBuilding(bank->buildingKey));
}

} // namespace
} // namespace km
