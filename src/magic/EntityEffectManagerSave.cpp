// The manager's save record of its live bundles, and the healing of
// attribute damage spread over its effects.
#include "magic/EntityEffectManager.h"
#include "magic/effects/RacialOverrideEffect.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "magic/EntityEffectBroker.h"
#include "magic/IncumbentEffect.h"
#include "magic/MagicServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <fmt/format.h>

namespace km {

namespace {

std::vector<int32_t> ModsOf(std::span<const int32_t> mods) { return {mods.begin(), mods.end()}; }

// Turns a saved identifier back into an item of the given owner. It gives null for identifier 0,
// which stands for no item, and for an owner without an entity.
KorvanmereCoreItem* ItemOf(KorvanmereEntityBehaviour* owner, uint64_t uid)
{
    if (!owner || !owner->Entity() || uid == 0)
        return nullptr;
    return owner->Entity()->Items().GetItem(uid).get();
}

} // namespace

// Takes the state that RestoreInstancedBundleSaveData feeds back through Resume and
// RestoreSaveData, so a new field needs both sides. The modifier lists are copied, since the
// effect only lends views of them.
EntityEffectManager::EffectSaveData_v1 EntityEffectManager::GetEffectSaveData(const BaseEntityEffect& effect)
{
    EffectSaveData_v1 data;
    data.key = effect.Key();
    data.effectSettings = effect.Settings();
    data.enchantmentParam = effect.EnchantmentParam();
    data.roundsRemaining = effect.RoundsRemaining();
    data.chanceSuccess = effect.ChanceSuccess();
    data.statMods = ModsOf(effect.StatMods());
    data.statMaxMods = ModsOf(effect.StatMaxMods());
    data.skillMods = ModsOf(effect.SkillMods());
    const auto* incumbent = dynamic_cast<const IncumbentEffect*>(&effect);
    // An effect of another class, or one that never took the role, is saved as false.
    data.isIncumbent = incumbent && incumbent->IsIncumbent();
    data.variantCount = effect.VariantCount();
    data.currentVariant = effect.CurrentVariant();
    data.effectEnded = effect.HasEnded();
    data.effectSpecific = effect.GetSaveData();
    return data;
}

// Replaces pointers with values that outlast the session: items become their identifiers, with 0
// for none, and the caster becomes an entity type and load identifier. Effects that have ended are
// recorded too, with their flag.
std::vector<EntityEffectManager::EffectBundleSaveData_v1> EntityEffectManager::GetInstancedBundlesSaveData() const
{
    std::vector<EffectBundleSaveData_v1> records;
    records.reserve(instancedBundles.size());
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
    {
        EffectBundleSaveData_v1& record = records.emplace_back();
        record.version = bundle->version;
        record.bundleType = bundle->bundleType;
        record.targetType = bundle->targetType;
        record.elementType = bundle->elementType;
        record.runtimeFlags = bundle->runtimeFlags;
        record.name = bundle->name;
        record.iconIndex = bundle->iconIndex;
        record.icon = bundle->icon;
        record.casterEntityType = bundle->casterEntityType;
        record.casterLoadID = bundle->casterLoadID;
        record.fromEquippedItemID = bundle->fromEquippedItem ? bundle->fromEquippedItem->UID() : 0;
        record.castByItemID = bundle->castByItem ? bundle->castByItem->UID() : 0;
        record.fromPoison = false;
        record.liveEffects.reserve(bundle->liveEffects.size());
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            record.liveEffects.push_back(GetEffectSaveData(*effect));
    }
    return records;
}

// Finds the live caster for a saved type and identifier. Null is a normal answer, and the bundle
// is then restored without a caster.
KorvanmereEntityBehaviour* EntityEffectManager::GetCasterReference(EntityTypes casterEntityType, uint64_t loadID) const
{
    if (casterEntityType == EntityTypes::Player)
    {
        // The player's own manager answers with its own behaviour, so it needs no game manager.
        if (IsPlayerEntity())
            return entityBehaviour;
        return GameManager::HasInstance() ? GameManager::Instance()->PlayerEntityBehaviour() : nullptr;
    }
    const bool enemy = casterEntityType == EntityTypes::EnemyMonster || casterEntityType == EntityTypes::EnemyClass;
    // Only enemies are searched by identifier, and 0 means that none was saved.
    if (!enemy || loadID == 0)
        return nullptr;
    // Two kinds of absence come back: an empty optional means that no enemy has this identifier,
    // while an optional holding null means that the enemy exists but lacks its behaviour. Each has
    // its own warning.
    const std::optional<KorvanmereEntityBehaviour*> found =
        MagicServices::EnemyOfLoadID ? MagicServices::EnemyOfLoadID(loadID) : std::nullopt;
    if (!found)
    {
        Log::Warning(fmt::format(
            "EntityEffect.RestoreEffectSaveData() could not find SerializableEnemy for LoadID {0} in StateManager.",
            loadID));
        return nullptr;
    }
    // An enemy without its entity behaviour loses the caster, not the load.
    if (!*found)
        Log::Warning(fmt::format("EntityEffect.RestoreEffectSaveData() could not find KorvanmereEntityBehaviour for "
                                 "LoadID {0} in StateManager. Restoring the bundle without its caster.",
                                 loadID));
    return *found;
}

// Replaces the live bundles with the saved ones. They are put straight into the list and not
// through AssignBundle, so no saving throw or chance is rolled again and nothing is merged.
void EntityEffectManager::RestoreInstancedBundleSaveData(const std::vector<EffectBundleSaveData_v1>& data)
{
    // The wipe comes before the empty check, so a save without bundles also clears whatever the
    // entity had.
    WipeAllBundles();
    if (data.empty())
        return;
    EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    for (const EffectBundleSaveData_v1& record : data)
    {
        auto bundle = std::make_unique<LiveEffectBundle>();
        bundle->version = record.version;
        bundle->bundleType = record.bundleType;
        bundle->targetType = record.targetType;
        bundle->elementType = record.elementType;
        bundle->runtimeFlags = record.runtimeFlags;
        bundle->name = record.name;
        bundle->iconIndex = record.iconIndex;
        bundle->icon = record.icon;
        bundle->casterEntityType = record.casterEntityType;
        bundle->casterLoadID = record.casterLoadID;
        KorvanmereEntityBehaviour* caster = GetCasterReference(record.casterEntityType, record.casterLoadID);
        bundle->caster = caster;
        // Both items are looked up among the caster's belongings, not this entity's, so a missing
        // caster leaves both null.
        bundle->fromEquippedItem = ItemOf(caster, record.fromEquippedItemID);
        bundle->castByItem = ItemOf(caster, record.castByItemID);
        // A held-item bundle is tied to its item. Without it, DoMagicRound would treat the bundle
        // as a spell living by its rounds, so it is dropped.
        if (bundle->bundleType == BundleTypes::HeldMagicItem && !bundle->fromEquippedItem)
            continue;
        // Saves of older versions kept the icon in iconIndex alone.
        if (bundle->icon.key.empty() && bundle->icon.index == 0)
            bundle->icon.index = bundle->iconIndex;
        for (const EffectSaveData_v1& effectRecord : record.liveEffects)
        {
            // With no broker every effect fails here, each bundle ends up empty, and nothing is
            // restored.
            std::unique_ptr<BaseEntityEffect> effect =
                broker ? broker->InstantiateEffect(effectRecord.key, effectRecord.effectSettings) : nullptr;
            if (!effect)
            {
                Log::Warning(fmt::format("RestoreInstancedBundleSaveData() could not restore effect as key '{0}' was "
                                         "not found by broker.",
                                         effectRecord.key));
                continue;
            }
            // The parent bundle and the parameter are set before Resume, so they are in place when
            // an effect's own override runs. The effect's specific data comes last, on top of the
            // resumed common state.
            effect->SetParentBundle(bundle.get());
            effect->SetEnchantmentParam(effectRecord.enchantmentParam);
            effect->Resume(effectRecord, this, caster);
            effect->RestoreSaveData(effectRecord.effectSpecific);
            // The manager keeps a plain pointer to this effect, which the bundle owns. Moving the
            // unique pointer into the list leaves the effect at the same address.
            if (auto* curse = dynamic_cast<RacialOverrideEffect*>(effect.get()))
                racialOverrideEffect = curse;
            bundle->liveEffects.push_back(std::move(effect));
        }
        if (bundle->liveEffects.empty())
        {
            Log::Warning(fmt::format(
                "RestoreInstancedBundleSaveData() not restoring bundle {0} as it restored no live effects.",
                bundle->name));
            continue;
        }
        // Only ownership moves here, so the parent pointers given to the effects stay valid.
        instancedBundles.push_back(std::move(bundle));
    }
}

} // namespace km
