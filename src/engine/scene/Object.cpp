/*
 * Gives objects their ids and records when they stop being alive, with both counters atomic and
 * built on first use.
 */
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

std::atomic<uint64_t>& Gone()
{
    static std::atomic<uint64_t> gone{0};
    return gone;
}

} // namespace

Object::Object() : lifetime_(std::make_shared<ObjectLifetime>()), instanceId_(NextInstanceId()) {}

Object::~Object() { MarkDestroyed(); }

// The destructor calls this too, and the early return makes an object count once. The release
// increment pairs with the acquire in GoneCount, so a reader that sees the new count also sees
// alive as false.
void Object::MarkDestroyed()
{
    if (!lifetime_->alive)
        return;
    lifetime_->alive = false;
    Gone().fetch_add(1, std::memory_order_release);
}

uint64_t Object::GoneCount() { return Gone().load(std::memory_order_acquire); }

void Object::ResetInstanceIds() { LastInstanceId() = 0; }

void Object::Destroy(Object* object, float delaySeconds) { SceneRegistry::Get().Destroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) { SceneRegistry::Get().DestroyImmediate(object); }

} // namespace km
