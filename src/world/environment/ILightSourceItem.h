#pragma once

#include <cstdint>
#include <string>

namespace km {

// A light source item of the player (a torch, a candle, a lantern...) as the
// player's torch uses it; the item system implements it.
class ILightSourceItem
{
public:
    virtual ~ILightSourceItem() = default;

    // The item's identity: two views of one item answer the same.
    virtual uint64_t UID() const = 0;
    // The name the player sees.
    virtual std::string ItemName() const = 0;
    // Fuel left, in points of condition.
    virtual int32_t currentCondition() const = 0;
    virtual void SetCurrentCondition(int32_t condition) = 0;
    // The template's capacityOrTarget: the light's range.
    virtual int32_t capacityOrTarget() const = 0;
    // Of the template Lantern (group UselessItems2): kept when its fuel is spent.
    virtual bool IsLantern() const = 0;
};

} // namespace km
