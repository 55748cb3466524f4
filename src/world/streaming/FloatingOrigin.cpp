/*
 * Keeps the player near the scene's origin by shifting the scene when the player gets too high or
 * low or enters another map pixel. Awake finds the player and the streaming world and throws if
 * something required is missing; Start then takes the current map pixel as the baseline and takes
 * it anew at each OnInitWorld. FixedUpdate builds one offset from the height and the change of
 * pixel, applies it to the player, the world and the streaming target's children, and raises it to
 * the listeners.
 */
#include "world/streaming/FloatingOrigin.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <stdexcept>

namespace km {

Handle<FloatingOrigin>& FloatingOrigin::instance()
{
    static Handle<FloatingOrigin> last;
    return last;
}

FloatingOrigin* FloatingOrigin::Instance() { return instance().Get(); }

Event<Vector3>& FloatingOrigin::OnPositionUpdate()
{
    static Event<Vector3> event;
    return event;
}

void FloatingOrigin::ResetEvents() { OnPositionUpdate().Clear(); }

void FloatingOrigin::Awake()
{
    instance() = this;
    // A player that is already set is kept; the tag is only searched for when there is none.
    if (!Player)
        Player = SceneObject::FindWithTag("Player");
    if (!Player)
        throw std::runtime_error(noPlayerMessage);
    if (!StreamingWorld)
        StreamingWorld = SceneObject::FindObjectOfType<km::StreamingWorld>();
    if (!StreamingWorld)
        throw std::runtime_error(noStreamingWorldMessage);
    // The motors are the player control's; checked once it says which the
    // player has.
    if (StreamingWorldServices::FindPlayerMotors)
    {
        const StreamingWorldServices::PlayerMotors motors = StreamingWorldServices::FindPlayerMotors(*Player);
        if (!motors.playerMotor)
            throw std::runtime_error(noPlayerMotorMessage);
        if (!motors.acrobatMotor)
            throw std::runtime_error(noAcrobatMotorMessage);
        if (!motors.groundMotor)
            throw std::runtime_error(noGroundMotorMessage);
    }
}

void FloatingOrigin::Start()
{
    Initialize();
    // The callback captures this, so the connection is kept in the member list and dropped in
    // OnDestroy, before the object is gone.
    connections.push_back(km::StreamingWorld::OnInitWorld().Add([this] { Initialize(); }));
}

void FloatingOrigin::OnDestroy()
{
    connections.clear();
    // Another instance may have woken since and taken the place; it must not be cleared by the end
    // of an older one.
    if (instance() == this)
        instance() = nullptr;
}

void FloatingOrigin::ChangeTargetPlayer(SceneObject* newPlayer)
{
    if (!newPlayer)
        throw std::invalid_argument(invalidPlayerMessage);
    Player = newPlayer;
}

void FloatingOrigin::Initialize()
{
    if (StreamingWorldServices::ClearActivePlatform)
        StreamingWorldServices::ClearActivePlatform();
    km::StreamingWorld* world = StreamingWorld.Get();
    PlayerGPS* gps = world ? world->LocalPlayerGPS.Get() : nullptr;
    if (!gps)
        return;
    currentMapPixel = gps->CurrentMapPixel();
    // With both pixels equal, the next FixedUpdate sees no horizontal move, so a jump made by a
    // new world start is not taken for walking.
    lastMapPixel = currentMapPixel;
}

void FloatingOrigin::FixedUpdate()
{
    km::StreamingWorld* world = StreamingWorld.Get();
    SceneObject* player = Player.Get();
    if (!world || world->IsInit() || !player)
        return;
    PlayerGPS* gps = world->LocalPlayerGPS.Get();
    if (!gps)
        return;

    Vector3 offset;
    const float playerY = player->transform().position().y;
    // The whole height is taken back, not just the excess: at a threshold of 500, a height of 620
    // gives -620 and puts the player at 0, while exactly 500 gives nothing.
    if (playerY < -verticalThreshold || playerY > verticalThreshold)
        offset.y = -playerY;

    const KMPosition pixel = gps->CurrentMapPixel();
    if (pixel.X != currentMapPixel.X || pixel.Y != currentMapPixel.Y)
    {
        lastMapPixel = currentMapPixel;
        currentMapPixel = pixel;
        // The two signs differ: going from X 207 to 208 shifts everything by one mapPixelSize
        // towards negative x, while going from Y 213 to 214 shifts it by one towards positive z.
        offset.x = -static_cast<float>(currentMapPixel.X - lastMapPixel.X) * km::StreamingWorld::mapPixelSize;
        offset.z = static_cast<float>(currentMapPixel.Y - lastMapPixel.Y) * km::StreamingWorld::mapPixelSize;
    }

    // Nothing to correct in this step, so no hook is called and no event is raised.
    if (offset.sqrMagnitude() < 1e-10f)
        return;

    if (StreamingWorldServices::ClearActivePlatform)
        StreamingWorldServices::ClearActivePlatform();
    if (StreamingWorldServices::AdjustFallStart)
        StreamingWorldServices::AdjustFallStart(offset.y);
    player->transform().SetPosition(player->transform().position() + offset);
    world->OffsetWorldCompensation(offset, true);

    // Moves the direct children one by one and leaves the target's own position as it is.
    for (Transform* child : world->StreamingTarget()->children())
        child->SetPosition(child->position() + offset);

    if (StreamingWorldServices::AdjustEnemyLastGrounded)
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(false))
            StreamingWorldServices::AdjustEnemyLastGrounded(*enemy, offset.y);

    // Raised last, so listeners find the player and the children already at their new positions.
    OnPositionUpdate().Raise(offset);
}

} // namespace km
