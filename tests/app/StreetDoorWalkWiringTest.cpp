// A player's way into Harrowgate's buildings on the demo, as a player goes
// it: walking the motor up to a street door with the forward key, looking
// straight ahead, and pressing the activate key.
#include "StreetDoorWalk.h"
#include "TransitionsFixture.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "player/PlayerMouseLook.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/environment/ambient/AmbientEffectsPlayer.h"
#include "world/environment/weather/WeatherManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;

class StreetDoorWalkWiringTest : public fixtures::TransitionsFixture
{
protected:
    using Walk = fixtures::StreetDoorWalk;
    using Door = Walk::Door;

    // The horizontal unit normal out of a door, and the direction along
    // its wall (to the door's right as one faces it).
    static Vector3 Outwards(const Door& door) { return Vector3(door.normal.x, 0.0f, door.normal.z).normalized(); }
    static Vector3 Along(const Door& door)
    {
        const Vector3 out = Outwards(door);
        return Vector3(out.z, 0.0f, -out.x);
    }
    // How far the player's centre stands out in front of the door's face.
    float InFront(const Door& door) const
    {
        return Vector3::Dot(player->transform().position() - door.position, Outwards(door));
    }
    float Sideways(const Door& door) const
    {
        return Vector3::Dot(player->transform().position() - door.position, Along(door));
    }

    // Walks the player with the forward key at `frameTime` a frame towards
    // the door's wall, `degrees` off straight on, from `distance` out and so
    // far to the side that it meets the wall short of the door and slides
    // along it to the door's middle. Stops there (or when it stands still)
    // and returns how near the player's centre came to the door's face.
    float WalkAtAngle(const Door& door, float degrees, float frameTime, float distance)
    {
        const float angle = degrees * Mathf::Deg2Rad;
        const float radius = player->GetComponent<CharacterController>()->radius();
        const float contactSide = degrees > 0.0f ? -1.0f : 0.0f;
        const float startSide = contactSide - (distance - radius) * std::tan(angle);
        Vector3 stand = door.position + Outwards(door) * distance + Along(door) * startSide;
        stand.y = player->transform().position().y;
        player->transform().SetPosition(stand);
        Physics::SyncTransforms();
        const Vector3 facing = -Outwards(door) * std::cos(angle) + Along(door) * std::sin(angle);
        GameManager::Instance()->PlayerMouseLook()->SetFacing(facing);
        Frames(2);

        float nearest = InFront(door);
        Input::ReportKey(KeyCode::W, true);
        Vector3 last = player->transform().position();
        int32_t still = 0;
        const int32_t frames = static_cast<int32_t>(20.0f / frameTime);
        for (int32_t i = 0; i < frames && still < 5; ++i)
        {
            Engine::RunFrame(frameTime);
            nearest = std::min(nearest, InFront(door));
            if (degrees > 0.0f && Sideways(door) >= 0.0f)
                break;
            const Vector3 now = player->transform().position();
            still = std::hypot(now.x - last.x, now.z - last.z) < 0.001f ? still + 1 : 0;
            last = now;
        }
        Input::ReportKey(KeyCode::W, false);
        Frames(2);
        nearest = std::min(nearest, InFront(door));
        GameManager::Instance()->PlayerMouseLook()->SetFacing(-Outwards(door));
        Frames(2);
        return nearest;
    }

    // Return closes a greeting box on top, as the player closes it.
    static void CloseTheGreeting()
    {
        if (!TopAs<KorvanmereMessageBox>())
            return;
        Walk::Tap(KeyCode::Return);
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
        const std::optional<Door> door = Walk::FirstDoorOf(building.type);
        ASSERT_TRUE(door) << "Harrowgate has one";
        Walk::StandOutFrom(*door, 6.0f);
        ASSERT_TRUE(Walk::WalkUntilStopped());
        EXPECT_LT(Horizontal(door->position), 1.0f) << "the player stands against the door";

        journal.clear();
        Walk::PressActivate();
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

// A storm's lightning lights the streets; walked into the guild hall, the
// player sees no flash on its floor, and out again the flashes come back.
TEST_F(StreetDoorWalkWiringTest, LightningLightsTheStreetsAndNeverAGuildHallInside)
{
    ASSERT_TRUE(Arrive());
    Run(1.0f);
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 13;
    GameManager::Instance()->WeatherManager()->SetWeather(WeatherType::Thunder);
    auto* effects = SceneObject::FindObjectOfType<AmbientEffectsPlayer>();
    ASSERT_NE(effects, nullptr);
    Light* flash = effects->LightForEffects.Get();
    ASSERT_NE(flash, nullptr) << "storms flash a light";
    // A flash at the brightness the lightning gives it.
    const auto lit = [flash] {
        flash->SetIntensity(2.0f);
        Frames(1);
        const bool lighting = flash->isLighting();
        flash->SetIntensity(0.0f);
        return lighting;
    };
    EXPECT_TRUE(lit()) << "in the street";

    const std::optional<Door> door = Walk::FirstDoorOf(BuildingTypes::GuildHall);
    ASSERT_TRUE(door);
    StandOutFrom(*door, 6.0f);
    ASSERT_TRUE(WalkUntilStopped());
    PressActivate();
    CloseTheGreeting();
    Frames(2);
    ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    EXPECT_FALSE(lit()) << "inside the guild hall";

    enterExit->TransitionExterior(false);
    ASSERT_TRUE(RunUntilTheWorldStands());
    EXPECT_TRUE(lit()) << "out in the street again";
}

// A slow machine runs at a few frames a second, so each frame's step is long.
// Walking into a building's wall then must stop at it as at a smooth frame
// rate, straight on and at an angle, and against the door the key enters.
TEST_F(StreetDoorWalkWiringTest, WalkingIntoAWallAtLongFramesStopsAtItAndTheDoorOpens)
{
    ASSERT_TRUE(Arrive());
    Run(1.0f);
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 13;
    const float radius = player->GetComponent<CharacterController>()->radius();
    // The demo's doors stand this far in front of their wall.
    constexpr float WallBehindDoor = 0.05f;

    const struct
    {
        const char* name;
        BuildingTypes type;
    } buildings[] = {
        {"a tavern", BuildingTypes::Tavern},
        {"a shop", BuildingTypes::GeneralStore},
        {"a guild hall", BuildingTypes::GuildHall},
    };
    const float frameTimes[] = {0.1f, 0.2f, 0.33f};
    const float angles[] = {0.0f, 15.0f, 40.0f};
    for (const auto& building : buildings)
    {
        const std::optional<Door> door = Walk::FirstDoorOf(building.type);
        ASSERT_TRUE(door) << building.name;
        for (const float frameTime : frameTimes)
            for (const float degrees : angles)
            {
                SCOPED_TRACE(fmt::format("{}, {} s a frame, {} degrees", building.name, frameTime, degrees));
                const float nearest = WalkAtAngle(*door, degrees, frameTime, 6.0f);
                EXPECT_GT(nearest, radius - WallBehindDoor) << "the player's body stays out of the wall";
                EXPECT_LT(std::abs(Sideways(*door)), 1.5f) << "the player stands before the door";

                journal.clear();
                Walk::PressActivate();
                CloseTheGreeting();
                Frames(2);
                ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);
                EXPECT_NE(std::find(journal.begin(), journal.end(), "interior " + std::to_string(door->buildingKey)),
                          journal.end());
                enterExit->TransitionExterior(false);
                ASSERT_TRUE(RunUntilTheWorldStands());
                Run(1.0f);
            }
    }
}

// Out of a tavern the way the player came in: the activate key at the inner
// door. The street door's point is the middle of its quad, four units above
// the street on the demo: the player comes out standing on the street, not
// dropped from the door's middle.
TEST_F(StreetDoorWalkWiringTest, LeavingATavernByItsInnerDoorStandsThePlayerOnTheStreetWithoutAFall)
{
    ASSERT_TRUE(Arrive());
    Run(1.0f);
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 13;
    const std::optional<Door> door = Walk::FirstDoorOf(BuildingTypes::Tavern);
    ASSERT_TRUE(door);
    Walk::StandOutFrom(*door, 6.0f);
    ASSERT_TRUE(Walk::WalkUntilStopped());
    const float street = player->transform().position().y;
    Walk::PressActivate();
    CloseTheGreeting();
    Frames(2);
    ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);

    // The player stands before the inner door: facing it, the key.
    const auto* innerDoors = enterExit->Interior()->sceneObject().GetComponent<KorvanmereStaticDoors>();
    ASSERT_TRUE(innerDoors && !innerDoors->Doors.empty());
    GameManager::Instance()->PlayerMouseLook()->SetFacing(-innerDoors->GetDoorNormal(0));
    Frames(2);
    Walk::PressActivate();
    ASSERT_TRUE(RunUntilTheWorldStands());
    ASSERT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    Run(2.0f);
    EXPECT_FALSE(log.Contains("hard fall"));
    EXPECT_NEAR(player->transform().position().y, street, 0.3f) << "at the street's height";
    EXPECT_TRUE(player->GetComponent<CharacterController>()->isGrounded());
}

} // namespace
} // namespace km
