#include "player/motor/MotorContext.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scene/GameRulesServices.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

IPlayerEntity* MotorContext::Entity() { return GameRulesServices::Player(); }

bool MotorContext::IsPlayerInside() { return GameServices::Place().inside; }

StreamingWorld* MotorContext::World()
{
    // The world lives as long as the game scene: found once, then kept
    // until it goes.
    // Without one, the scene is searched at most once a frame.
    static Handle<StreamingWorld> cached;
    static int32_t missedFrame = -1;
    static float missedTime = -1.0f;
    if (StreamingWorld* world = cached.Get())
        return world;
    if (missedFrame == Time::frameCount() && missedTime == Time::unscaledTime())
        return nullptr;
    StreamingWorld* found = SceneObject::FindObjectOfType<StreamingWorld>();
    cached = Handle<StreamingWorld>(found);
    if (!found)
    {
        missedFrame = Time::frameCount();
        missedTime = Time::unscaledTime();
    }
    return found;
}

int32_t MotorContext::PlayerTileMapIndex()
{
    const StreamingWorld* world = World();
    return world ? world->PlayerTileMapIndex() : -1;
}

SceneObject* MotorContext::MainCameraObject() { return SceneObject::FindWithTag("MainCamera"); }

bool MotorContext::IsGamePaused() { return GameManager::IsGamePaused(); }

} // namespace km
