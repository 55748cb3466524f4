// Extra weight, feather weight and increased weight allowance.
#include "magic/effects/PassiveEnchantments.h"

#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/KorvanmereCoreItem.h"

namespace km {

namespace {

constexpr float quarterAllowance = 0.25f;
constexpr float halfAllowance = 0.5f;

} // namespace

// Scales the item's weight when it is enchanted. The change is made on the item itself, so the
// result is always empty; each further Enchanted call would multiply the weight again.
std::optional<PayloadCallbackResults> ExtraWeight::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    if (context == EnchantmentPayloadFlags::Enchanted && sourceItem)
        sourceItem->weightInKg *= weightMultiplier;
    return std::nullopt;
}

// Extra and feather weight exclude each other, since one scales the weight and the other
// overwrites it, and the outcome would depend on their order.
bool ExtraWeight::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                           const std::optional<km::EnchantmentParam>&)
{
    return ItemEnchantment::ListHas(settingsToTest, FeatherWeight::EffectKey);
}

// Overwrites the weight with a fixed value, so a repeated call changes nothing more, and the
// former weight isn't kept.
std::optional<PayloadCallbackResults> FeatherWeight::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    if (context == EnchantmentPayloadFlags::Enchanted && sourceItem)
        sourceItem->weightInKg = weightValue;
    return std::nullopt;
}

bool FeatherWeight::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                             const std::optional<km::EnchantmentParam>&)
{
    return ItemEnchantment::ListHas(settingsToTest, ExtraWeight::EffectKey);
}

// Param 0 raises the allowance multiplier to a quarter and any other value to a half; without a
// param the wearer's multiplier is left alone.
void IncreasedWeightAllowance::ConstantEffect()
{
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    if (wearer && param)
        wearer->SetIncreasedWeightAllowanceMultiplier(*param == 0 ? quarterAllowance : halfAllowance);
}

} // namespace km
