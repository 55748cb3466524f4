// A player's way into Harrowgate's buildings on the demo, as a player goes
// it: walking the motor up to a street door with the forward key, looking
// straight ahead, and pressing the activate key.
#include "TransitionsFixture.h"

#include "engine/input/Input.h"
#include "player/PlayerMouseLook.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/towns/BuildingSummary.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/buildings/BuildingDirectory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;

class StreetDoorWalkWiringTest : public fixtures::TransitionsFixture
{
protected:
    struct Door
    {
        Vector3 position;
        Vector3 normal;
        int32_t buildingKey = 0;
    };

    // The first street door in the town whose building is of the type.
    std::optional<Door> FirstDoorOf(BuildingTypes type) const
    {
        const BuildingDirectory* directory = world->GetCurrentBuildingDirectory();
        if (!directory || !Location())
            return std::nullopt;
        for (Transform* child : Location()->transform().children())
        {
            const auto* doors = child->sceneObject().GetComponent<KorvanmereStaticDoors>();
            if (!doors)
                continue;
            for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()); ++i)
            {
                BuildingSummary summary;
                const StaticDoor& door = doors->Doors[i];
                if (door.doorType == DoorTypes::Building &&
                    directory->GetBuildingSummary(door.buildingKey, summary) && summary.BuildingType == type)
                    return Door{doors->GetDoorPosition(i), doors->GetDoorNormal(i), door.buildingKey};
            }
        }
        return std::nullopt;
    }

    // Stands the player `distance` out along the door's normal, looking
    // level at the door, as a player comes down the street.
    void StandOutFrom(const Door& door, float distance)
    {
        Vector3 stand = door.position + door.normal * distance;
        stand.y = player->transform().position().y;
        player->transform().SetPosition(stand);
        Physics::SyncTransforms();
        GameManager::Instance()->PlayerMouseLook()->SetFacing(Vector3(-door.normal.x, 0.0f, -door.normal.z));
        Frames(2);
    }

    // Holds the forward key until the player stops against the building
    // (at most ten seconds); true when the player came to a stop.
    bool WalkUntilStopped()
    {
        Input::ReportKey(KeyCode::W, true);
        Vector3 last = player->transform().position();
        int32_t still = 0;
        for (int32_t i = 0; i < 600 && still < 10; ++i)
        {
            Frames(1);
            const Vector3 now = player->transform().position();
            still = std::hypot(now.x - last.x, now.z - last.z) < 0.001f ? still + 1 : 0;
            last = now;
        }
        Input::ReportKey(KeyCode::W, false);
        Frames(2);
        return still >= 10;
    }

    // The activate key (the mouse's side button), pressed and released.
    static void PressActivate()
    {
        Input::ReportMouseButton(3, true);
        Frames(1);
        Input::ReportMouseButton(3, false);
        Frames(1);
    }

    // Return closes a greeting box on top, as the player closes it.
    static void CloseTheGreeting()
    {
        if (!TopAs<KorvanmereMessageBox>())
            return;
        Input::ReportKey(KeyCode::Return, true);
        Frames(1);
        Input::ReportKey(KeyCode::Return, false);
        Frames(2);
    }
};

TEST_F(StreetDoorWalkWiringTest, WalkingUpToAStreetDoorAndPressingTheKeyEntersByDay)
{
    ASSERT_TRUE(Arrive());
    Run(1.0f); // past the moment after the start's pause in which no key acts
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 13;

    const struct
    {
        const char* name;
        BuildingTypes type;
    } cases[] = {
        {"a tavern", BuildingTypes::Tavern},
        {"a shop", BuildingTypes::GeneralStore},
        {"a guild hall", BuildingTypes::GuildHall},
    };
    for (const auto& building : cases)
    {
        SCOPED_TRACE(building.name);
        const std::optional<Door> door = FirstDoorOf(building.type);
        ASSERT_TRUE(door) << "Harrowgate has one";
        StandOutFrom(*door, 6.0f);
        ASSERT_TRUE(WalkUntilStopped());
        EXPECT_LT(Horizontal(door->position), 1.0f) << "the player stands against the door";

        journal.clear();
        PressActivate();
        CloseTheGreeting();
        Frames(2);
        EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
        EXPECT_NE(std::find(journal.begin(), journal.end(), "interior " + std::to_string(door->buildingKey)),
                  journal.end());

        // Out again by the inner door, for the next building.
        enterExit->TransitionExterior(false);
        ASSERT_TRUE(RunUntilTheWorldStands());
        Run(1.0f);
    }
}

} // namespace
} // namespace km
