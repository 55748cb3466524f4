// Good and bad reputation with the social groups, bad reactions from a kind.
#include "magic/effects/PassiveEnchantments.h"

#include "rules/entity/KorvanmereEntity.h"
#include "rules/player/PlayerEntity.h"

namespace km {

namespace {

// Another reputation of that key excludes the candidate when either one is
// for every group.
bool SameKindClashes(std::span<const EnchantmentSettings> settings, const std::string& key,
                     const std::optional<EnchantmentParam>& candidate, int16_t all)
{
    // A candidate without a param doesn't count as all groups, so only an all-groups setting in
    // the list can then exclude it. Two single-group settings never clash through this test.
    const bool candidateAll = candidate && candidate->ClassicParam == all;
    return ItemEnchantment::ListHas(settings, key, [&](int16_t param) { return candidateAll || param == all; });
}

// The opposite reputation with the candidate's group excludes it.
bool OppositeClashes(std::span<const EnchantmentSettings> settings, const std::string& key,
                     const std::optional<EnchantmentParam>& candidate)
{
    // Only equal params match, and a candidate without a param is excluded by nothing.
    return candidate &&
           ItemEnchantment::ListHas(settings, key, [&](int16_t param) { return param == candidate->ClassicParam; });
}

} // namespace

// Shifts the reactions of the chosen groups on each round, for the player only. The amount comes
// from Derived, so the good and bad reputations share this body.
template <class Derived>
void ReputationEnchantment<Derived>::MagicRound()
{
    PassiveEnchantment<Derived>::MagicRound();
    auto* player = dynamic_cast<PlayerEntity*>(ItemEnchantment::Wearer(*this));
    // Param is inherited from a base that depends on Derived, so it needs this-> to be found.
    const std::optional<int32_t> param = this->Param();
    if (!player || !ItemEnchantment::WearerIsPlayer(*this) || !param)
        return;
    using Groups = FactionFile::SocialGroups;
    // The all-groups param gives each of the five groups the full amount, not a share. Any other
    // param is cast straight to a group, so its numbers must agree with the SocialGroups values.
    if (*param == allGroups)
        for (Groups group :
             {Groups::Commoners, Groups::Merchants, Groups::Scholars, Groups::Nobility, Groups::Underworld})
            player->ChangeReactionMod(group, Derived::adjustmentAmount);
    else
        player->ChangeReactionMod(static_cast<Groups>(*param), Derived::adjustmentAmount);
}

// Both reputations are instantiated here because the template's MagicRound body is visible only in
// this source file.
template class ReputationEnchantment<GoodRepWith>;
template class ReputationEnchantment<BadRepWith>;

// Tests the candidate against other good reputations first, then against bad ones for the same
// group. BadRepWith mirrors this with the keys swapped, so a change to one rule usually belongs in
// both.
bool GoodRepWith::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                           const std::optional<km::EnchantmentParam>& comparerParam)
{
    return SameKindClashes(settingsToTest, EffectKey, comparerParam, allGroups) ||
           OppositeClashes(settingsToTest, BadRepWith::EffectKey, comparerParam);
}

bool BadRepWith::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                          const std::optional<km::EnchantmentParam>& comparerParam)
{
    return SameKindClashes(settingsToTest, EffectKey, comparerParam, allGroups) ||
           OppositeClashes(settingsToTest, GoodRepWith::EffectKey, comparerParam);
}

// Looks for the disliked kind once per round and keeps the answer in isAffected for
// ConstantEffect. The flag is cleared first, so a missing param leaves the wearer unaffected.
void BadReactionsFrom::MagicRound()
{
    PassiveEnchantment::MagicRound();
    isAffected = false;
    using Flags = ItemEnchantment::NearbyFlags;
    static constexpr std::array<Flags, 3> kinds = {Flags::Humanoid, Flags::Animal, Flags::Vorai};
    // The param is an unchecked index into kinds, so it must be 0 to 2; 1 looks for animals.
    if (const std::optional<int32_t> param = Param())
        isAffected = ItemEnchantment::AnyNearby(kinds[static_cast<size_t>(*param)], nearbyRange);
}

// Applies the armor and hit chance changes on the strength of the last MagicRound's search,
// without searching again.
void BadReactionsFrom::ConstantEffect()
{
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    if (!wearer || !isAffected)
        return;
    wearer->SetDecreasedArmorValueModifier(decreaseArmorValue);
    wearer->ChangeChanceToHitModifier(decreaseHitChanceValue);
}

} // namespace km
