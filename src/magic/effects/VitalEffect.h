#pragma once

#include "magic/BaseEntityEffect.h"
#include "magic/PotionRecipe.h"
#include "rules/entity/EntityTypes.h"

#include <string>
#include <vector>

namespace km {

// What the vital effects (on health, fatigue and spell points) share: their
// texts, their properties, their recipes and the target and element masks
// they allow.

namespace vital {
inline constexpr int32_t allButCaster = 30;
inline constexpr int32_t allTargets = 31;
inline constexpr int32_t casterOnly = 1;
inline constexpr int32_t allElements = 31;
inline constexpr int32_t magicOnly = 16;
inline constexpr MagicCraftingStations spellMaker = MagicCraftingStations::SpellMaker;
inline constexpr MagicCraftingStations bothMakers = MagicCraftingStations::SpellMaker | MagicCraftingStations::PotionMaker;
} // namespace vital

// What one vital effect shows and costs.
struct VitalEffectTexts
{
    const char* groupKey = "";
    const char* subGroupKey = nullptr; // none: the group alone
    int32_t spellMakerId = 0;          // classic text records; 0: none
    int32_t spellBookId = 0;
};

std::string LocalizedText(const char* key);
std::vector<TextFile::Token> RSCTokens(int32_t id);

// Group and subgroup names from the Internal texts, descriptions from the
// classic text records; Derived::Texts() names them.
template <class Derived, class Base>
class VitalEffect : public EntityEffect<Derived, Base>
{
public:
    std::string GroupName() const override { return LocalizedText(Derived::Texts().groupKey); }
    std::string SubGroupName() const override
    {
        return Derived::Texts().subGroupKey ? LocalizedText(Derived::Texts().subGroupKey) : std::string();
    }
    std::vector<TextFile::Token> SpellMakerDescription() const override { return RSCTokens(Derived::Texts().spellMakerId); }
    std::vector<TextFile::Token> SpellBookDescription() const override { return RSCTokens(Derived::Texts().spellBookId); }
};

// Sets the fields common to every vital effect.
void SetVitalProperties(EffectProperties& properties, const char* key, int32_t classicKey, bool duration, bool chance,
                        bool magnitude, int32_t targets, int32_t elements, MagicCraftingStations stations,
                        KMCareer::MagicSkills skill);

// The name of an entity type, for the effects' logs.
const char* EntityTypeName(EntityTypes type);

// A potion recipe of magnitude 5 to 5, plus `plus` each level.
PotionRecipe Recipe(const char* nameKey, int32_t price, int32_t plus, std::vector<int32_t> ids, int32_t texture);

} // namespace km
