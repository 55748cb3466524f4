#pragma once

#include "magic/effects/Teleport.h"

namespace km {

// The teleport of the archaeologists' potion: the Teleport effect (set an
// anchor or go back to it) offered only by the potion maker, with a recipe
// of its own. Exists only when the extension registers it (never picked up
// when the broker enumerates effect classes).
class TeleportPotion : public Teleport
{
public:
    static constexpr const char* EffectKey = "Teleport-Potion";
    static constexpr int32_t recipePrice = 150;
    static constexpr int32_t recipeTextureRecord = 2;

    std::unique_ptr<BaseEntityEffect> NewInstance() const override { return BaseEntityEffect::Create<TeleportPotion>(); }

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

} // namespace km
