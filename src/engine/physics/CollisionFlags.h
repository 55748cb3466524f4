#pragma once

#include <cstdint>

namespace km {

// Where a character controller touched something during its last move
// (bits: sides 1, above 2, below 4).
enum class CollisionFlags : int32_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

// True when `flags` holds every bit of `flag`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (flags & flag) == flag && flag != CollisionFlags::None;
}

} // namespace km
