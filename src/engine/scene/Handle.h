#pragma once

#include "engine/scene/Object.h"

#include <memory>

namespace km {

// A weak reference to a scene object or component: it reports the object
// as missing as soon as it has been destroyed.
template <typename T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object), lifetime_(object ? object->Lifetime() : nullptr) {}

    T* Get() const { return lifetime_ && lifetime_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const ObjectLifetime> lifetime_;
};

} // namespace km
