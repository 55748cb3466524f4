#pragma once

#include "core/game/GameManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerMouseLook.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/StreamingWorld.h"

#include <cmath>
#include <functional>
#include <optional>

namespace km::fixtures {

// A player's way up to a street door of the town the player is in, as a
// player goes it: standing out in the street looking at the door, walking
// with the forward key until the building stops the player, and pressing
// the activate key.
struct StreetDoorWalk
{
    struct Door
    {
        Vector3 position;
        Vector3 normal;
        int32_t buildingKey = 0;
    };

    static constexpr float FrameTime = 1.0f / 60.0f;

    static SceneObject* Player() { return GameManager::Instance()->PlayerObject(); }

    // The first street door in the town whose building `wanted` accepts.
    static std::optional<Door> FirstDoor(const std::function<bool(const BuildingSummary&)>& wanted)
    {
        const StreamingWorld* world = GameManager::Instance()->StreamingWorld();
        const BuildingDirectory* directory = world ? world->GetCurrentBuildingDirectory() : nullptr;
        const KorvanmereLocation* location = world ? world->CurrentPlayerLocationObject() : nullptr;
        if (!directory || !location)
            return std::nullopt;
        for (Transform* child : location->transform().children())
        {
            const auto* doors = child->sceneObject().GetComponent<KorvanmereStaticDoors>();
            if (!doors)
                continue;
            for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()); ++i)
            {
                BuildingSummary summary;
                const StaticDoor& door = doors->Doors[i];
                if (door.doorType == DoorTypes::Building &&
                    directory->GetBuildingSummary(door.buildingKey, summary) && wanted(summary))
                    return Door{doors->GetDoorPosition(i), doors->GetDoorNormal(i), door.buildingKey};
            }
        }
        return std::nullopt;
    }

    // The first street door in the town whose building is of the type.
    static std::optional<Door> FirstDoorOf(KMLocation::BuildingTypes type)
    {
        return FirstDoor([type](const BuildingSummary& summary) { return summary.BuildingType == type; });
    }

    // Stands the player `distance` out along the door's normal, looking
    // level at the door, as a player comes down the street.
    static void StandOutFrom(const Door& door, float distance)
    {
        SceneObject* player = Player();
        Vector3 stand = door.position + door.normal * distance;
        stand.y = player->transform().position().y;
        player->transform().SetPosition(stand);
        Physics::SyncTransforms();
        GameManager::Instance()->PlayerMouseLook()->SetFacing(Vector3(-door.normal.x, 0.0f, -door.normal.z));
        Engine::RunFrames(2, FrameTime);
    }

    // Holds the forward key until the player stops against the building
    // (at most ten seconds); true when the player came to a stop.
    static bool WalkUntilStopped()
    {
        SceneObject* player = Player();
        Input::ReportKey(KeyCode::W, true);
        Vector3 last = player->transform().position();
        int32_t still = 0;
        for (int32_t i = 0; i < 600 && still < 10; ++i)
        {
            Engine::RunFrame(FrameTime);
            const Vector3 now = player->transform().position();
            still = std::hypot(now.x - last.x, now.z - last.z) < 0.001f ? still + 1 : 0;
            last = now;
        }
        Input::ReportKey(KeyCode::W, false);
        Engine::RunFrames(2, FrameTime);
        return still >= 10;
    }

    // The activate key (the mouse's side button), pressed and released.
    static void PressActivate()
    {
        Input::ReportMouseButton(3, true);
        Engine::RunFrame(FrameTime);
        Input::ReportMouseButton(3, false);
        Engine::RunFrame(FrameTime);
    }

    // A key pressed and released, a frame each.
    static void Tap(KeyCode key)
    {
        Input::ReportKey(key, true);
        Engine::RunFrame(FrameTime);
        Input::ReportKey(key, false);
        Engine::RunFrames(2, FrameTime);
    }
};

} // namespace km::fixtures
