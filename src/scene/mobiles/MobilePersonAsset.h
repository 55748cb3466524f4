#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "engine/math/Vector3.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {



// The visual of a townsperson walking the streets. The person's identity
// sets it up; its motor switches it between walking and standing.
class MobilePersonAsset : public Component
{
public:
    CapsuleCollider* Trigger() const { return trigger.Get(); }
    void SetTrigger(CapsuleCollider* value) { trigger = value; }

    virtual bool IsIdle() const = 0;
    virtual void SetIsIdle(bool value) = 0;
    virtual void SetPerson(Races race, Genders gender, int32_t personVariant, bool isGuard,
                           int32_t personFaceVariant, int32_t personFaceRecordId) = 0;
    virtual Vector3 GetSize() const = 0;
    // One bit: the layer of this object.
    virtual uint32_t GetLayerMask() const;

private:
    Handle<CapsuleCollider> trigger;
};

} // namespace km
