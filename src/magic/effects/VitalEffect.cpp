/*
 * Supplies the helpers the vital effects share: display texts looked up at run time, one call that
 * fills an effect's common properties, and the builder of a potion recipe that grows with level.
 * The text lookups go through singletons that may be absent, and then fall back to the bare key or
 * to an empty token list instead of failing.
 */
#include "magic/effects/VitalEffect.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "text/TextManager.h"

namespace km {

std::string LocalizedText(const char* key)
{
    TextManager* text = TextManager::Instance();
    // Without a text manager the key itself is returned, so key must not be null;
    // VitalEffect::SubGroupName tests for that before it calls.
    return text ? text->GetLocalizedText(key, TextCollections::Internal, false) : std::string(key);
}

std::vector<TextFile::Token> RSCTokens(int32_t id)
{
    if (id == 0)
        return {};
    KorvanmereCore* core = KorvanmereCore::Instance();
    // The mixed conditional yields a temporary shared_ptr, which the reference keeps alive until
    // the function ends, so the provider cannot vanish during the lookup.
    const std::shared_ptr<ITextProvider>& provider = core ? core->TextProvider() : nullptr;
    if (!provider)
        return {};
    std::optional<ITextProvider::Tokens> tokens = provider->GetRSCTokens(id);
    return tokens ? *tokens : std::vector<TextFile::Token>{};
}

void SetVitalProperties(EffectProperties& properties, const char* key, int32_t classicKey, bool duration, bool chance,
                        bool magnitude, int32_t targets, int32_t elements, MagicCraftingStations stations,
                        KMCareer::MagicSkills skill)
{
    properties.Key = key;
    properties.ClassicKey = classicKey;
    properties.ShowSpellIcon = true;
    properties.SupportDuration = duration;
    properties.SupportChance = chance;
    properties.SupportMagnitude = magnitude;
    properties.AllowedTargets = static_cast<TargetTypes>(targets);
    properties.AllowedElements = static_cast<ElementTypes>(elements);
    properties.AllowedCraftingStations = stations;
    properties.MagicSkill = skill;
}

const char* EntityTypeName(EntityTypes type)
{
    switch (type)
    {
    case EntityTypes::Player:
        return "Player";
    case EntityTypes::CivilianNPC:
        return "CivilianNPC";
    case EntityTypes::StaticNPC:
        return "StaticNPC";
    case EntityTypes::EnemyMonster:
        return "EnemyMonster";
    case EntityTypes::EnemyClass:
        return "EnemyClass";
    default:
        return "None";
    }
}

PotionRecipe Recipe(const char* nameKey, int32_t price, int32_t plus, std::vector<int32_t> ids, int32_t texture)
{
    PotionRecipe recipe(nameKey, price, BaseEntityEffect::SetEffectMagnitude(BaseEntityEffect::DefaultEffectSettings(), 5, 5, plus, plus, 1),
                        ids);
    recipe.TextureRecord = texture;
    return recipe;
}

} // namespace km
