#include "engine/scene/Object.h"

#include "engine/scene/SceneRegistry.h"

#include <atomic>

namespace km {

namespace {

int32_t NextInstanceId()
{
    static std::atomic<int32_t> next{0};
    return ++next;
}

} // namespace

Object::Object() : lifetime_(std::make_shared<ObjectLifetime>()), instanceId_(NextInstanceId()) {}

Object::~Object() { lifetime_->alive = false; }

void Object::Destroy(Object* object, float delaySeconds) { SceneRegistry::Get().Destroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) { SceneRegistry::Get().DestroyImmediate(object); }

} // namespace km
