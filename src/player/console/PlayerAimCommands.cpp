/*
 * Console commands that act on what the middle of the view points at, or return the player to
 * remembered ground. LookedAt casts the ray that Teleport, OpenDoor and Activate share, and
 * HitObject reduces its result to an object for the latter two. GroundMe casts no view ray and
 * relies on the contact point kept by the friction motor. Execute works on the live player and
 * scene and answers with a text.
 */
#include "player/console/PlayerAimCommands.h"

#include "classic_data/files/TextCase.h"
#include "core/console/Console.h"
#include "core/console/ConsoleArgs.h"
#include "core/game/GameManager.h"
#include "engine/physics/Capsule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/PlayerMotor.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "utility/KMCLayerMasks.h"

#include <fmt/format.h>

namespace km {

namespace {

// What the ray through the middle of the view hits within the distance.
std::optional<RaycastHit> LookedAt(float maxDistance, Vector3* originOut = nullptr, Vector3* directionOut = nullptr,
                                   float forwardOffset = 0.0f)
{
    // Both outputs are filled before the cast, so they hold values on a miss too; Teleport needs
    // that to place the player in empty space. A positive offset moves the start forward and casts
    // along the camera axis; without one the viewport ray is used as it is.
    Camera* camera = GameManager::Instance()->MainCamera();
    const Ray ray = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    const Vector3 direction = camera->transform().forward();
    const Vector3 origin = ray.origin + direction * forwardOffset;
    if (originOut)
        *originOut = origin;
    if (directionOut)
        *directionOut = direction;
    return Physics::RayHit(origin, forwardOffset > 0.0f ? direction : ray.direction, maxDistance,
                           KMCLayerMasks::CorporealMask());
}

SceneObject* HitObject(const std::optional<RaycastHit>& hit)
{
    return hit && hit->transform() ? &hit->transform()->sceneObject() : nullptr;
}

std::string PointText(const Vector3& point)
{
    return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", point.x, point.y, point.z);
}

struct Teleport
{
    static constexpr const char* name = "teleport";
    static constexpr const char* description =
        "teleport player to object they are looking at.  God mode recommended";
    static constexpr const char* usage =
        "teleport \noptional paramaters: \n{true/false} always teleport if true, even if looking at empty space "
        "(default false) \n{max distance}max distance to teleport (default 500) \n{up/down/left/right} final "
        "position adjustment (default up) \n Examples:\nteleport \n teleport up \n teleport 999 left true";
    static constexpr int32_t maxAdjustments = 50;

    static std::string Execute(const std::vector<std::string>& args)
    {
        GameManager* manager = GameManager::Instance();
        Transform& view = manager->MainCamera()->transform();
        bool always = false;
        float maxDistance = 500.0f;
        // The adjustment axes belong to the camera, so up tilts with the view instead of staying
        // vertical.
        Vector3 adjust = view.up();
        for (const std::string& arg : args)
        {
            if (arg.empty())
                continue;
            // Arguments may come in any order, and a later one of the same kind replaces an
            // earlier one. With 999 left true, 999 becomes the distance, left the adjustment, and
            // true allows empty space. True and false match in lower case only, while direction
            // words ignore case; an unknown word changes nothing.
            if (arg == "true" || arg == "false")
                always = arg == "true";
            else if (const std::optional<float> number = ConsoleArgs::ParseFloat(arg))
                maxDistance = *number;
            else
            {
                const std::string word = TextCase::ToLower(arg);
                if (word == "up")
                    adjust = view.up();
                else if (word == "down")
                    adjust = -view.up();
                else if (word == "right")
                    adjust = view.right();
                else if (word == "left")
                    adjust = -view.right();
                else if (word == "forward")
                    adjust = view.forward();
                else if (word == "back")
                    adjust = -view.forward();
            }
        }
        if (AcrobatMotor* acrobat = manager->AcrobatMotor())
            acrobat->ClearFallingDamage();
        SceneObject& player = *manager->PlayerObject();
        Vector3 origin;
        Vector3 direction;
        const std::optional<RaycastHit> hit = LookedAt(maxDistance, &origin, &direction, 0.2f);
        if (!hit)
        {
            Console::Log("Didn't hit anything...");
            if (always)
            {
                // With no surface to fit against, the player goes the full distance along the
                // view, 500 by default, and the search below is skipped.
                player.transform().SetPosition(origin + direction * maxDistance);
                Console::Log("...teleporting anyways");
            }
            return "Finished";
        }
        Vector3 point = hit->point;
        CharacterController* controller = manager->PlayerController();
        const float radius = (controller ? controller->radius() : 0.5f) + 0.1f;
        // A player placed right at the hit point would overlap the surface. Each pass moves on by
        // one adjustment while the capsule touches something, so a spot that is free after three
        // passes lies three adjustments away. After 50 the search ends and the last point is used
        // as it is.
        for (int32_t i = 0; i < maxAdjustments && Physics::OverlapAny(Capsule{point, point + adjust, radius}); ++i)
            point = point + adjust;
        player.transform().SetPosition(point);
        return "Finished";
    }
};

struct GroundMe
{
    static constexpr const char* name = "groundme";
    static constexpr const char* description = "Move back to last known good position";
    static constexpr const char* usage = "groundme";

    static std::string Execute(const std::vector<std::string>&)
    {
        GameManager* manager = GameManager::Instance();
        if (AcrobatMotor* acrobat = manager->AcrobatMotor())
            acrobat->ClearFallingDamage();
        FrictionMotor* friction = manager->FrictionMotor();
        CharacterController* controller = manager->PlayerController();
        if (!friction || !controller)
            return "Failed to reposition - try Teleport or if inside tele2exit";
        // The ray confirms that there is still ground around the remembered contact: with a height
        // of 1.8 it runs from 1.8 above the point to 1.8 below. Only whether it hits matters,
        // since the player is put at the contact point itself; on a miss the player is not moved.
        const Vector3 from = friction->ContactPoint() + Vector3::up() * controller->height();
        const std::optional<RaycastHit> hit =
            Physics::RayHit(from, -Vector3::up(), controller->height() * 2.0f, KMCLayerMasks::CorporealMask());
        if (!hit)
            return "Failed to reposition - try Teleport or if inside tele2exit";
        manager->PlayerObject()->transform().SetPosition(friction->ContactPoint());
        if (PlayerMotor* motor = manager->PlayerMotor())
            motor->FixStanding(controller->height() / 2.0f);
        return "Finished - moved to last known good location at " + PointText(friction->ContactPoint());
    }
};

struct OpenDoor
{
    static constexpr const char* name = "opendoor";
    static constexpr const char* description = "Opens a single door the player is looking at, regardless of locked state";
    static constexpr const char* usage = "opendoor";

    static std::string Execute(const std::vector<std::string>&)
    {
        if (!GameManager::Instance()->IsPlayerInside())
            return "You are not inside";
        // The door component must sit on the very object the ray hits, as no parent or child is
        // searched here. A miss and a hit on something else both end as null and get the same
        // answer.
        SceneObject* object = HitObject(LookedAt(1000.0f));
        auto* door = object ? object->GetComponent<KorvanmereActionDoor>() : nullptr;
        if (!door)
            return "No door type object found";
        door->SetOpen(true, false, true);
        return "Finished";
    }
};

struct Activate
{
    static constexpr const char* name = "activate";
    static constexpr const char* description =
        "Triggers an action object regardless of whether it is able to be activated normally";
    static constexpr const char* usage = "activate";

    static std::string Execute(const std::vector<std::string>&)
    {
        // Unlike opendoor, this has no indoor condition and reaches ten times as far, 10000
        // instead of 1000.
        SceneObject* object = HitObject(LookedAt(10000.0f));
        auto* action = object ? object->GetComponent<KorvanmereAction>() : nullptr;
        if (!action)
            return "No action object found";
        action->Play(GameManager::Instance()->PlayerObject());
        return "Finished";
    }
};

} // namespace

void PlayerAimCommands::Register()
{
    // Each type carries its texts and Execute as static members, so the type alone is passed and
    // no instance is made here.
    ConsoleArgs::Register<Teleport>();
    ConsoleArgs::Register<GroundMe>();
    ConsoleArgs::Register<OpenDoor>();
    ConsoleArgs::Register<Activate>();
}

} // namespace km
