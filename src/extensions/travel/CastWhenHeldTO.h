#pragma once

#include "magic/effects/CastingEnchantments.h"

namespace km {

// The held-spell enchantment of the travel extension: no wear while the
// travel overlay shows (accelerated time would otherwise wear items out in
// minutes). Registered in place of the classic one under its key; never
// picked up when the broker enumerates effect classes.
class CastWhenHeldTO : public CastWhenHeld
{
public:
    std::unique_ptr<BaseEntityEffect> NewInstance() const override { return BaseEntityEffect::Create<CastWhenHeldTO>(); }
    void ApplyDurabilityLoss(KorvanmereCoreItem* item, KorvanmereEntityBehaviour* entity) override;

protected:
    void SetProperties() override;
};

} // namespace km
