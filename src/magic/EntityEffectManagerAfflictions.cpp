// The manager's afflictions: the bundles of poisons, diseases and the two
// curses, their cures, and the healing of attribute and skill damage.
#include "magic/EntityEffectManager.h"

#include "engine/Log.h"
#include "magic/effects/DiseaseEffect.h"
#include "magic/effects/PoisonEffect.h"
#include "rules/entity/KorvanmereEntity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

// Builds one-effect bundles for poisons, diseases, curses and simple spells, and heals or removes
// afflictions already live on the entity. The Create methods all go through SingleEffectBundle and
// only return a bundle; nothing takes hold until a caller assigns it. The cures work on live
// bundles instead, either asking effects to heal themselves or dropping whole bundles. While
// walkingRound is set, a dropped bundle is queued rather than removed on the spot.
EntityEffectBundle EntityEffectManager::SingleEffectBundle(BundleTypes type, const std::string& key,
                                                           const EffectSettings& settings) const
{
    EffectBundleSettings bundle;
    bundle.Version = 1;
    bundle.BundleType = type;
    bundle.TargetType = TargetTypes::None;
    bundle.ElementType = ElementTypes::None;
    // The last field is the enchantment param, which StartHeldItem fills for worn items; a bundle
    // made here has none.
    bundle.Effects.push_back(EffectEntry{key, settings, std::nullopt});
    return EntityEffectBundle(bundle, entityBehaviour);
}

EntityEffectBundle EntityEffectManager::CreatePoison(Poisons poisonType) const
{
    return SingleEffectBundle(BundleTypes::Poison, PoisonEffect::GetClassicPoisonEffectKey(poisonType));
}

EntityEffectBundle EntityEffectManager::CreateDisease(Diseases diseaseType) const
{
    return CreateDisease(DiseaseEffect::GetClassicDiseaseEffectKey(diseaseType));
}

EntityEffectBundle EntityEffectManager::CreateDisease(const std::string& key) const
{
    return SingleEffectBundle(BundleTypes::Disease, key);
}

EntityEffectBundle EntityEffectManager::CreateVampirismDisease() const
{
    return SingleEffectBundle(BundleTypes::Disease, "Vampirism-Infection");
}

EntityEffectBundle EntityEffectManager::CreateLycanthropyDisease(LycanthropyTypes infectionType) const
{
    // None must be refused here, because the choice below gives the wereboar key to anything that
    // is not Werewolf.
    if (infectionType == LycanthropyTypes::None)
        throw std::runtime_error("CreateLycanthropyInfection() infectionType cannot be LycanthropyTypes.None");
    return SingleEffectBundle(BundleTypes::Disease, infectionType == LycanthropyTypes::Werewolf
                                                        ? "Werewolf-Infection"
                                                        : "Wereboar-Infection");
}

EntityEffectBundle EntityEffectManager::CreateVampirismCurse() const
{
    // The curse has bundle type None while its infection is a Disease; a live curse is ended
    // through EndVampirism.
    return SingleEffectBundle(BundleTypes::None, "Vampirism-Curse");
}

EntityEffectBundle EntityEffectManager::CreateLycanthropyCurse() const
{
    return SingleEffectBundle(BundleTypes::None, "Lycanthropy-Curse");
}

EntityEffectBundle EntityEffectManager::CreateSpellBundle(const std::string& effectKey, ElementTypes element,
                                                          const std::optional<EffectSettings>& effectSettings) const
{
    EntityEffectBundle bundle = SingleEffectBundle(BundleTypes::Spell, effectKey,
                                                   effectSettings.value_or(BaseEntityEffect::DefaultEffectSettings()));
    // SingleEffectBundle sets the element to None, so the wanted one is written afterwards. The
    // target type stays None, and a caller who needs another must set it.
    bundle.Settings.ElementType = element;
    return bundle;
}

void EntityEffectManager::CureDisease(Diseases disease)
{
    for (LiveEffectBundle* bundle : DiseaseBundles())
    {
        // front() on an empty list is undefined, so a bundle without live effects is passed over.
        if (bundle->liveEffects.empty())
            continue;
        // Only the first effect identifies the bundle, which fits bundles made by
        // SingleEffectBundle. The cast gives null for an effect of another class.
        auto* effect = dynamic_cast<DiseaseEffect*>(bundle->liveEffects.front().get());
        if (!effect || effect->ClassicDiseaseType() != disease)
            continue;
        // The walk goes on after a match, so if the same disease is carried in two bundles, both
        // are cured and logged. The bundle itself is not removed here.
        effect->CureDisease();
        Log::Message(fmt::format("Cured disease {0}", DiseaseName(disease)));
    }
}

void EntityEffectManager::CureAllDiseases()
{
    for (LiveEffectBundle* bundle : DiseaseBundles())
    {
        Log::Message(fmt::format("Removing disease bundle {0}", reinterpret_cast<uintptr_t>(bundle)));
        // During a round the bundle is only queued, so that it is not destroyed under the walk
        // that is using it; outside a round it goes at once.
        if (walkingRound)
            QueueRemoval(bundle);
        else
            RemoveBundle(bundle);
    }
}

void EntityEffectManager::CureAllPoisons()
{
    for (LiveEffectBundle* bundle : PoisonBundles())
    {
        Log::Message(fmt::format("Removing poison bundle {0}", reinterpret_cast<uintptr_t>(bundle)));
        if (walkingRound)
            QueueRemoval(bundle);
        else
            RemoveBundle(bundle);
    }
}

void EntityEffectManager::CureAll()
{
    // Without an entity only the refill of health, fatigue and magicka is skipped; the cures below
    // still run.
    if (KorvanmereEntity* entity = Entity())
    {
        entity->SetHealth(entity->MaxHealth());
        entity->SetFatigue(entity->MaxFatigue());
        entity->SetMagicka(entity->MaxMagicka());
    }
    CureAllPoisons();
    CureAllDiseases();
    CureAllAttributes();
    CureAllSkills();
}

void EntityEffectManager::HealAttribute(KMCareer::Stats stat, int32_t amount)
{
    // A negative amount would count as covered by the first damaged effect and be passed on as
    // negative healing, so it stops here.
    if (amount < 0)
    {
        Log::Warning("EntityEffectManager.HealDamagedAttribute() received a negative value for amount - ignoring.");
        return;
    }
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
        {
            // A negative modifier is damage; zero or a bonus is skipped and uses up none of the
            // amount.
            const int32_t mod = effect->GetAttributeMod(stat);
            if (mod >= 0)
                continue;
            const int32_t damage = -mod;
            // The amount is a budget spent in bundle order. With 10 to heal and modifiers of -4
            // and -8, the first effect takes 4, leaving 6; the second has 8 to heal, takes the 6
            // and ends the walk.
            if (damage >= amount)
            {
                effect->HealAttributeDamage(stat, amount);
                return;
            }
            effect->HealAttributeDamage(stat, damage);
            amount -= damage;
        }
}

void EntityEffectManager::CureAllAttributes()
{
    // Unlike HealAttribute there is no budget: each live effect is told to clear its attribute
    // damage, and the bundles stay in place.
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            effect->CureAttributeDamage();
}

void EntityEffectManager::CureAllSkills()
{
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            effect->CureSkillDamage();
}

bool EntityEffectManager::HasDamagedAttributes() const
{
    // One unhealed effect settles the answer; with no live effects the result is false.
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            if (!effect->AllAttributesHealed())
                return true;
    return false;
}

bool EntityEffectManager::HasDamagedSkills() const
{
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            if (!effect->AllSkillsHealed())
                return true;
    return false;
}

} // namespace km
