// What a quest asks of a foe, carried out on each of its enemies.

#include "quests/QuestResourceBehaviour.h"

#include "creatures/enemies/EnemyMotor.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectBundle.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicRegistration.h"
#include "quests/resources/Foe.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "scene/loot/KorvanmereLoot.h"

#include <fmt/format.h>

#include <exception>

namespace km {

void QuestResourceBehaviour::UpdateFoe(Foe& foe, KorvanmereEntityBehaviour& behaviour)
{
    // A hidden foe's enemy is destroyed rather than switched off, so showing the foe again does
    // not bring this enemy back. Its pending spells and items are skipped.
    if (foe.IsHidden())
    {
        Object::Destroy(&sceneObject());
        return;
    }
    CastSpellQueue(foe, behaviour);
    AddItemQueue(foe, behaviour);
    // Done once per component, so hostility set again later by other code is not undone each
    // frame. The flag is set even if there is no motor.
    if (foe.IsRestrained() && !restraintApplied)
    {
        if (EnemyMotor* motor = sceneObject().GetComponent<EnemyMotor>())
            motor->SetIsHostile(false);
        restraintApplied = true;
    }

    KorvanmereEntity* entity = behaviour.Entity().get();
    if (!entity)
        return;
    // The injured trigger belongs to the foe, not to this enemy. With a maximum of 40, an enemy at
    // 40 passes and can still be killed by the death trigger; one at 25 passes only if the trigger
    // is set, and otherwise reports the injury below.
    if (entity->CurrentHealth() >= entity->MaxHealth() || foe.InjuredTrigger())
    {
        if (!isFoeDead && foe.DeathTrigger())
            entity->SetCurrentHealth(0);
        // Also catches the zero health set just above, so a quest's kill is counted in the same
        // frame. isFoeDead limits each enemy to one count, and being saved it holds after a load.
        if (entity->CurrentHealth() < 1 && !isFoeDead)
        {
            foe.IncrementKills();
            isFoeDead = true;
        }
    }
    else
    {
        // Hurt for the first time: the death, if any, is counted next frame.
        foe.SetInjured();
    }
}

void QuestResourceBehaviour::CastSpellQueue(Foe& foe, KorvanmereEntityBehaviour& behaviour)
{
    const auto& queue = foe.SpellQueue();
    // The queue is shared by the foe's enemies, and each remembers how far it has got. With 3
    // spells and a position of 1, this enemy receives those at index 1 and 2 and moves to 3.
    if (!queue || foeSpellQueuePosition >= static_cast<int32_t>(queue->size()))
        return;
    const KorvanmereEntity* entity = behaviour.Entity().get();
    EntityEffectManager* manager = behaviour.sceneObject().GetComponent<EntityEffectManager>();
    // Returning without moving the position leaves the spells waiting for a later frame.
    if (!entity || entity->CurrentHealth() == 0 || !manager)
        return;
    const EntityEffectBroker* broker = MagicRegistration::Broker();
    for (size_t i = static_cast<size_t>(foeSpellQueuePosition); i < queue->size(); ++i)
    {
        const SpellReference& spell = (*queue)[i];
        EffectBundleSettings settings;
        if (!spell.CustomKey.empty())
        {
            try
            {
                // Thrown so that a missing broker ends in the same log entry as a failed offer
                // lookup.
                if (!broker)
                    throw std::runtime_error("no effect broker");
                settings = broker->GetCustomSpellBundleOffer(spell.CustomKey).BundleSetttings;
            }
            catch (const std::exception& error)
            {
                Log::Error(fmt::format("QuestResourceBehaviour.CastSpellQueue() could not find custom spell offer "
                                       "with key: {0}, exception: {1}",
                                       spell.CustomKey, error.what()));
                continue;
            }
        }
        else
        {
            SpellRecordData record;
            if (!broker || !broker->GetClassicSpellRecord(spell.ClassicID, record) ||
                !broker->ClassicSpellRecordDataToEffectBundleSettings(record, BundleTypes::Spell, settings))
                continue;
        }
        manager->AssignBundle(EntityEffectBundle(settings, &behaviour), AssignBundleFlags::BypassSavingThrows);
    }
    // Skipped spells are passed over as well; otherwise a failing one would be tried, and a custom
    // one logged, every frame.
    foeSpellQueuePosition = static_cast<int32_t>(queue->size());
}

void QuestResourceBehaviour::AddItemQueue(Foe& foe, KorvanmereEntityBehaviour& behaviour)
{
    const int32_t count = foe.ItemQueueCount();
    // Tested before the queue is cloned, so frames with nothing new make no copies.
    if (count == 0 || foeItemQueuePosition >= count)
        return;
    const auto items = foe.GetClonedItemQueue();
    if (!items)
        return;
    ItemCollection* target = nullptr;
    if (SceneObject* corpse = behaviour.CorpseLootContainer())
        if (auto* loot = corpse->GetComponent<KorvanmereLoot>())
            target = dynamic_cast<ItemCollection*>(&loot->Items());
    // An enemy without a usable corpse container gets the items in its own collection. If neither
    // exists, the position stays put and the items are offered again next frame.
    if (!target && behaviour.Entity())
        target = &behaviour.Entity()->Items();
    if (!target)
        return;
    // The clone covers the whole queue, but only the part from this enemy's position is handed
    // over: with 2 items and a position of 1, just the second.
    for (size_t i = static_cast<size_t>(foeItemQueuePosition); i < items->size(); ++i)
        target->AddItem((*items)[i], ItemCollection::AddPosition::Back);
    foeItemQueuePosition = count;
}

} // namespace km
