#include "engine/scene/Object.h"

#include "engine/scene/SceneRegistry.h"

#include <atomic>

namespace km {

namespace {

std::atomic<int32_t>& LastInstanceId()
{
    static std::atomic<int32_t> last{0};
    return last;
}

int32_t NextInstanceId() { return ++LastInstanceId(); }

} // namespace

Object::Object() : lifetime_(std::make_shared<ObjectLifetime>()), instanceId_(NextInstanceId()) {}

Object::~Object() { lifetime_->alive = false; }

void Object::ResetInstanceIds() { LastInstanceId() = 0; }

void Object::Destroy(Object* object, float delaySeconds) { SceneRegistry::Get().Destroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) { SceneRegistry::Get().DestroyImmediate(object); }

} // namespace km
