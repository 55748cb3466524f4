#pragma once

#include <cstdint>
#include <typeinfo>

namespace km {

// The order in which components run their Update, FixedUpdate and
// LateUpdate, set per component type: lower orders run first, components of
// equal order in the order they were created. A type without an order runs
// at 0. The order belongs to the exact type (a derived type has its own).
// Set it at start-up or in the type's Awake: an engine reset clears every order.
//
//     UpdateOrder::Set<GameManager>(-1000);
class UpdateOrder
{
public:
    template <typename T>
    static void Set(int32_t order)
    {
        Set(typeid(T), order);
    }
    template <typename T>
    static int32_t Get()
    {
        return Get(typeid(T));
    }

    static void Set(const std::type_info& type, int32_t order);
    static int32_t Get(const std::type_info& type);
    // Changes whenever an order changes, so that the frame passes sort again.
    static uint64_t Version();
    // Forgets every order (used between tests).
    static void Reset();
};

} // namespace km
