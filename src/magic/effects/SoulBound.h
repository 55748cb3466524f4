#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "magic/BaseEntityEffect.h"

#include <array>
#include <cstdint>

namespace km {

class ItemCollection;

// A trapped creature's soul bound into an item: the choices are the kinds
// of soul the player carries in filled soul gems and Derur's Star, binding
// uses one of them up and may force enchantments onto the item, and the
// item's breaking releases the creature as a hostile foe.
class SoulBound : public EntityEffect<SoulBound>
{
public:
    static constexpr const char* EffectKey = "SoulBound";
    static constexpr int32_t monsterIDCount = 43;
    static constexpr int32_t soulGemTemplate = 274;
    static constexpr int32_t derursStarTemplate = 133;
    static constexpr int16_t derursStarParam = 9;
    static constexpr float releaseMinDistance = 4.0f;
    static constexpr float releaseMaxDistance = 20.0f;
    static const std::array<int16_t, monsterIDCount> classicParamCosts;
    static const std::array<ForcedEnchantmentSet, 9>& MobileForcedEnchantmentSets();

    std::string GroupName() const override;
    std::vector<EnchantmentSettings> GetEnchantmentSettings() override;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    std::optional<ForcedEnchantmentSet> GetForcedEnchantments(
        const std::optional<km::EnchantmentParam>& param) override;

    // Counts the player's filled traps per creature kind: soul gems and
    // Derur's Star holding a creature (not a class) soul.
    void EnumerateFilledTraps();
    // The count of filled traps per creature kind found by the last enumeration.
    const std::array<int32_t, monsterIDCount>& EnumeratedTraps() const { return enumeratedTraps; }
    static bool IsSoulGem(const KorvanmereCoreItem& item);
    static bool IsDerursStar(const KorvanmereCoreItem& item);

protected:
    void SetProperties() override;

private:
    // Uses up one soul of the kind: the first soul gem holding it leaves the
    // collection; without one, the first Derur's Star holding it is emptied.
    static void RemoveFilledTrap(ItemCollection& items, MobileTypes soul);

    std::array<int32_t, monsterIDCount> enumeratedTraps{};
};

} // namespace km
