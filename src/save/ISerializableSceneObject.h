#pragma once

#include <cstdint>

namespace km {

// The kinds of registered stateful objects, in registry order.
enum class StatefulSceneObjectTypes : int32_t
{
    LootContainer = 0,
    ActionDoor = 1,
    ActionObject = 2,
    Enemy = 3,
};
inline constexpr int32_t numStatefulSceneObjectTypes = 4;

// A scene object whose player-made state outlives its scene. Each kind's
// save component gives and takes its own record type; a load ID of 0 means
// the object takes no part in saving.
class ISerializableSceneObject
{
public:
    virtual ~ISerializableSceneObject() = default;
    virtual uint64_t LoadID() const = 0;
    // The object's record is to be stored (each kind has its rule).
    virtual bool ShouldSave() const = 0;
};

} // namespace km
