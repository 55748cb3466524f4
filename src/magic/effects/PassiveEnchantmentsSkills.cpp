// Enhances skill and improves talents.
#include "magic/effects/PassiveEnchantments.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "rules/player/PlayerEntity.h"

namespace km {

// Offers one choice per skill, with the skill's number as its param. Without a core or text
// provider the choices are still made, but their names are empty.
std::vector<EnchantmentSettings> EnhancesSkill::GetEnchantmentSettings()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    ITextProvider* text = core ? core->TextProvider().get() : nullptr;
    std::vector<EnchantmentSettings> choices;
    choices.reserve(BaseEntityEffect::skillCount);
    for (int16_t skill = 0; skill < BaseEntityEffect::skillCount; ++skill)
        choices.push_back(ItemEnchantment::Choice(EffectKey, enchantmentType, skill,
                                                  text ? text->GetSkillName(static_cast<KMCareer::Skills>(skill)) : "",
                                                  enchantCost));
    return choices;
}

// Sets the chosen skill's modifier once, after the base start, rather than on each round. If no
// valid skill param comes back, no modifier is set.
void EnhancesSkill::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    PassiveEnchantment::Start(newManager, newCaster);
    if (const std::optional<int32_t> skill = ItemEnchantment::ClassicParam(EnchantmentParam(), skillCount))
        SetSkillMod(static_cast<KMCareer::Skills>(*skill), modAmount);
}

// Turns on one talent for the player: param 0 is hearing, 1 is athleticism and any other value is
// adrenaline rush. It only sets flags to true and never clears one.
void ImprovesTalents::ConstantEffect()
{
    auto* player = dynamic_cast<PlayerEntity*>(ItemEnchantment::Wearer(*this));
    const std::optional<int32_t> param = Param();
    if (!player || !ItemEnchantment::WearerIsPlayer(*this) || !param)
        return;
    if (*param == 0)
        player->SetImprovedAcuteHearing(true);
    else if (*param == 1)
        player->SetImprovedAthleticism(true);
    else
        player->SetImprovedAdrenalineRush(true);
}

} // namespace km
