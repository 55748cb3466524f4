// The manager's item payloads: an item's enchantments run for the occasion
// (equipped, held, unequipped, used, strikes, breaks, magic round, reroll)
// through their effect templates, and a held enchantment becomes a bundle
// that lives while the item stays equipped.
#include "magic/EntityEffectManager.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// Runs an item's enchantments for one or more occasions and returns the strike damage after their
// changes. DoItemEnchantmentPayloads looks up each enchantment's template in the broker and calls
// it for the occasions that both the caller and the template name. Held enchantments go to
// StartHeldItem, which assigns a bundle tied to the item; the unequip branch later finds that
// bundle by the item's UID and removes it.
bool Has(EnchantmentPayloadFlags flags, EnchantmentPayloadFlags flag) { return (flags & flag) == flag; }

} // namespace

int32_t EntityEffectManager::DoItemEnchantmentPayloads(EnchantmentPayloadFlags flags, KorvanmereCoreItem* sourceItem,
                                                       ItemCollection* sourceCollection,
                                                       KorvanmereEntityBehaviour* targetEntity, int32_t damageIn)
{
    // With no item or no enchantments the damage goes back just as it came, without the floor at
    // zero used further down.
    if (!sourceItem)
        return damageIn;
    const std::optional<std::vector<EnchantmentSettings>> enchantments = sourceItem->GetCombinedEnchantmentSettings();
    if (!enchantments || enchantments->empty())
        return damageIn;
    const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    KorvanmereEntity* entity = Entity();
    // A payload may use the item up or break it out of its collection: the
    // walk keeps it alive to the end.
    ItemPtr keepAlive = sourceCollection ? sourceCollection->GetItem(sourceItem->UID()) : nullptr;
    if (!keepAlive && entity)
        keepAlive = entity->Items().GetItem(sourceItem->UID());
    int32_t damage = damageIn;

    for (const EnchantmentSettings& enchantment : *enchantments)
    {
        BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(enchantment.EffectKey) : nullptr;
        if (!effect)
        {
            // An unknown key ends the whole walk, so the enchantments after it are not run for
            // this occasion.
            Log::Warning(fmt::format("DoItemEnchantmentPayloads() effect key {0} not found in broker.",
                                     enchantment.EffectKey));
            // The damage so far, floored like the rest: a strike never heals.
            return std::max(0, damage);
        }
        const km::EnchantmentParam param{enchantment.ClassicParam, enchantment.CustomParam};
        // Both sides must agree: the caller asks for the occasion and the template declares a
        // payload for it.
        const auto runs = [&](EnchantmentPayloadFlags flag) {
            return Has(flags, flag) && effect->HasEnchantmentPayloadFlags(flag);
        };
        const auto lowerCondition = [&](const std::optional<PayloadCallbackResults>& result, KorvanmereEntity* owner,
                                        ItemCollection* collection) {
            // A missing result or a loss of zero or less leaves the item's condition alone.
            if (result && result->durabilityLoss > 0)
                sourceItem->LowerCondition(result->durabilityLoss, owner, collection);
        };

        if (runs(EnchantmentPayloadFlags::Equipped))
            lowerCondition(effect->EnchantmentPayloadCallback(EnchantmentPayloadFlags::Equipped, param,
                                                              entityBehaviour, entityBehaviour, sourceItem, 0),
                           entity, entity ? &entity->Items() : nullptr);
        if (runs(EnchantmentPayloadFlags::Held))
            StartHeldItem(sourceItem, enchantment, param);
        // Tests the caller's flag alone instead of runs(), because held powers must stop even when
        // the effect has no unequip payload of its own.
        if (Has(flags, EnchantmentPayloadFlags::Unequipped))
        {
            if (effect->HasEnchantmentPayloadFlags(EnchantmentPayloadFlags::Unequipped))
                effect->EnchantmentPayloadCallback(EnchantmentPayloadFlags::Unequipped, param, entityBehaviour,
                                                   entityBehaviour, sourceItem, 0);
            // The held powers stop in this same frame.
            for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
                if (bundle->fromEquippedItem && bundle->fromEquippedItem->UID() == sourceItem->UID())
                    QueueRemoval(bundle.get());
            // Bundles are queued in the loop and removed only here, since removing them there
            // would change instancedBundles under its own walk. The constant effects are then run
            // again without them.
            RemovePendingBundles();
            DoConstantEffects();
        }
        if (runs(EnchantmentPayloadFlags::Used))
        {
            const std::optional<PayloadCallbackResults> result = effect->EnchantmentPayloadCallback(
                EnchantmentPayloadFlags::Used, param, entityBehaviour, entityBehaviour, sourceItem, 0);
            // An item that is used up takes no wear; the two outcomes exclude each other. Later
            // lines still read sourceItem after the removal, which is why keepAlive is held.
            if (result && result->removeItem)
            {
                if (sourceCollection)
                    sourceCollection->RemoveItem(sourceItem);
            }
            else
            {
                lowerCondition(result, PlayerEntity::Current(), sourceCollection);
            }
        }
        if (runs(EnchantmentPayloadFlags::Strikes))
        {
            // Every strike payload sees the incoming damage, not the running total.
            const std::optional<PayloadCallbackResults> result = effect->EnchantmentPayloadCallback(
                EnchantmentPayloadFlags::Strikes, param, entityBehaviour, targetEntity, sourceItem, damageIn);
            if (result)
            {
                lowerCondition(result, entity, entity ? &entity->Items() : nullptr);
                // Changes add up and are floored only on return. With 10 coming in and changes of
                // +3 and -20, both payloads are given 10, the sum is -7 and the caller gets 0.
                damage += result->strikesModulateDamage;
            }
        }
        if (runs(EnchantmentPayloadFlags::Breaks))
            effect->EnchantmentPayloadCallback(EnchantmentPayloadFlags::Breaks, param, entityBehaviour, entityBehaviour,
                                               sourceItem, 0);
        // A broken item's round and reroll powers are silent.
        if (sourceItem->currentCondition <= 0)
            continue;
        // The condition test above comes after the wear from this pass, so an item broken by its
        // own strike falls silent at once. It skips only these last two occasions; the next
        // enchantment still gets its turn.
        if (runs(EnchantmentPayloadFlags::MagicRound))
            effect->EnchantmentPayloadCallback(EnchantmentPayloadFlags::MagicRound, param, entityBehaviour,
                                               entityBehaviour, sourceItem, 0);
        if (runs(EnchantmentPayloadFlags::RerollEffect))
            effect->EnchantmentPayloadCallback(EnchantmentPayloadFlags::RerollEffect, param, entityBehaviour,
                                               entityBehaviour, sourceItem, 0);
    }
    return std::max(0, damage);
}

// Called once per held enchantment, so an item with two of them gets two separate bundles.
void EntityEffectManager::StartHeldItem(KorvanmereCoreItem* sourceItem, const EnchantmentSettings& enchantment,
                                        const km::EnchantmentParam& param)
{
    const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    const BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(enchantment.EffectKey) : nullptr;
    if (!effect)
        return;
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::HeldMagicItem;
    settings.TargetType = TargetTypes::None;
    settings.ElementType = ElementTypes::None;
    settings.Name = enchantment.EffectKey;
    // The effect settings stay at their defaults; what sets this enchantment apart travels in the
    // param, with its classic and custom values.
    settings.Effects.push_back(EffectEntry{effect->Key(), EffectSettings{}, param});
    EntityEffectBundle bundle(settings, entityBehaviour);
    // This link ties the bundle to the item; without it the unequip branch would not find the
    // bundle and the power would outlast the wearing.
    bundle.FromEquippedItem = sourceItem;
    // The wearer gets no saving throw against the power of their own item.
    AssignBundle(bundle, AssignBundleFlags::BypassSavingThrows);
    // Run at once so that the power works in the frame the item is put on, just as unequipping
    // stops it in the same frame.
    DoConstantEffects();
}

} // namespace km
