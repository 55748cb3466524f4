#pragma once

#include <cstdint>
#include <memory>

namespace km {

// Shared between an object and the handles to it; `alive` turns false the
// moment the object is destroyed, before its memory goes.
struct ObjectLifetime
{
    bool alive = true;
};

// Base of scene objects and components: an instance id, a lifetime that
// handles observe, and destruction.
class Object
{
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return instanceId_; }
    // True from the moment Destroy was called on it (or on its owner).
    bool IsDestroyed() const { return !lifetime_->alive; }
    std::shared_ptr<const ObjectLifetime> Lifetime() const { return lifetime_; }

    // Destroys a scene object (with its components and children) or a
    // component. It counts as gone at once; its OnDisable and OnDestroy run
    // and its memory is freed at the end of the frame. With a delay, it is
    // destroyed once that much scaled time has passed.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys at once: OnDisable and OnDestroy run inside the call. Inside
    // a frame the memory is still freed at the end of the frame.
    static void DestroyImmediate(Object* object);

    // Instance ids count from 1 again (between tests, once no object is left).
    static void ResetInstanceIds();

    // How many objects have stopped being alive so far (destroyed, or freed
    // without it): while it stands still, no handle can have gone missing.
    static uint64_t GoneCount();

protected:
    // A copy (of a component, for cloning) is a new object: an id and a
    // lifetime of its own.
    Object(const Object&) : Object() {}

    void MarkDestroyed();

private:
    std::shared_ptr<ObjectLifetime> lifetime_;
    int32_t instanceId_;
};

} // namespace km
