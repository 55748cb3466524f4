#pragma once

#include <memory>

namespace km {

// A reference to a screen element that does not keep it alive and reads as
// nullptr once the element is destroyed (parent links, the focus element).
// T is BaseScreenComponent or a class derived from it.
template <typename T>
class ElementRef
{
public:
    ElementRef() = default;
    ElementRef(T* element) : element_(element)
    {
        if (element)
            lifetime_ = element->Lifetime();
    }

    T* Get() const { return lifetime_.expired() ? nullptr : element_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* element_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

} // namespace km
