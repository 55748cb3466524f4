/*
 * Resolves a stored quest uid and symbol to live pointers, and drops those pointers once the quest
 * machine no longer returns the same quest. Start, each frame, a click and a restore all go
 * through CacheTarget, so a quest that appears late is still found. Clicks mark the resource and,
 * for individual NPCs, the matching persons of the active quests. The frame step links the
 * component to its resource, switches off hidden or destroyed persons and passes foes to
 * UpdateFoe.
 */
#include "quests/QuestResourceBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/StaticNPC.h"

namespace km {

Quest* QuestResourceBehaviour::TargetQuest() const
{
    return targetQuest;
}

QuestResource* QuestResourceBehaviour::TargetResource() const
{
    return targetResource;
}

void QuestResourceBehaviour::AssignResource(QuestResource* resource)
{
    // A resource without a quest or symbol could not be found again later, so the previous link is
    // left untouched.
    if (!resource || !resource->ParentQuest() || !resource->GetSymbol())
        return;
    questUID = resource->ParentQuest()->UID();
    targetSymbol = resource->GetSymbol()->Clone();
}

void QuestResourceBehaviour::ValidateCache()
{
    if (!targetQuest)
        return;
    // A finished quest leaves the machine and takes its resources with it.
    QuestMachine* machine = QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr;
    // The cached pointer is only compared, not dereferenced, because the quest may already be
    // gone. All cached links are dropped together, since the resource belongs to that quest.
    if (!machine || machine->GetQuest(questUID) != targetQuest)
    {
        targetQuest = nullptr;
        targetResource = nullptr;
        enemyEntityBehaviour.Reset();
    }
}

bool QuestResourceBehaviour::CacheTarget()
{
    ValidateCache();
    if (targetQuest && targetResource)
        return true;
    // A uid of 0 or an empty symbol name means nothing has been assigned.
    if (questUID == 0 || targetSymbol.Name().empty())
        return false;
    QuestMachine* machine = QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr;
    targetQuest = machine ? machine->GetQuest(questUID) : nullptr;
    if (!targetQuest)
        return false;
    // If the quest is found but the symbol is not, targetQuest stays cached and the next call
    // tries the symbol again.
    targetResource = targetQuest->GetResource(targetSymbol);
    if (!targetResource)
        return false;
    // Only a foe fills this handle, and RunFrame needs it before it calls UpdateFoe.
    if (dynamic_cast<Foe*>(targetResource))
        enemyEntityBehaviour = sceneObject().GetComponent<KorvanmereEntityBehaviour>();
    return true;
}

bool QuestResourceBehaviour::DoClick()
{
    CacheTarget();
    bool clicked = false;
    if (targetResource)
    {
        targetResource->SetPlayerClicked();
        if (dynamic_cast<Item*>(targetResource))
            TransferWorldItemToPlayer();
        // The click counts as taken even when the transfer of an item did nothing, for example
        // without a player.
        clicked = true;
    }
    // For an individual NPC the result is whether some active quest had a matching person,
    // whatever the component's own target gave.
    if (const StaticNPC* npc = sceneObject().GetComponent<StaticNPC>())
        if (const int32_t factionID = npc->Data().factionID; QuestMachine::IsIndividualNPC(factionID))
            return ClickAllIndividualNPCs(factionID);
    return clicked;
}

void QuestResourceBehaviour::TransferWorldItemToPlayer()
{
    auto* item = dynamic_cast<Item*>(targetResource);
    PlayerEntity* player = PlayerEntity::Current();
    if (!item || !player || !item->KorvanmereCoreItem())
        return;
    player->Items().AddItem(item->KorvanmereCoreItem(), ItemCollection::AddPosition::Back);
    // Hiding is what takes the item out of the world; it is done only after the player has
    // received it.
    item->SetHidden(true);
}

bool QuestResourceBehaviour::ClickAllIndividualNPCs(int32_t factionID)
{
    QuestMachine* machine = QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr;
    if (!machine)
        return false;
    bool clicked = false;
    // Several quests can use the same individual, so the search goes on after the first match and
    // marks them all.
    for (const uint64_t uid : machine->GetAllActiveQuests())
        if (Quest* quest = machine->GetQuest(uid))
            for (QuestResource* resource : quest->GetAllResources())
                if (auto* person = dynamic_cast<Person*>(resource);
                    person && person->IsIndividualNPC() && person->FactionIndex() == factionID)
                {
                    person->SetPlayerClicked();
                    clicked = true;
                }
    return clicked;
}

QuestResourceBehaviour::QuestResourceSaveData_v1 QuestResourceBehaviour::GetSaveData() const
{
    // The values are positional and must follow the field order of QuestResourceSaveData_v1.
    // restraintApplied is not part of the record, so a newly created component restrains its enemy
    // again after loading.
    return {questUID,           targetSymbol,         isFoeDead,
            foeSpellQueuePosition, foeItemQueuePosition, isAttackableByAI};
}

void QuestResourceBehaviour::RestoreSaveData(const QuestResourceSaveData_v1& data)
{
    questUID = data.questUID;
    targetSymbol = data.targetSymbol;
    isFoeDead = data.isFoeDead;
    foeSpellQueuePosition = data.foeSpellQueuePosition;
    foeItemQueuePosition = data.foeItemQueuePosition;
    isAttackableByAI = data.isAttackableByAI;
    // Without this reset CacheTarget could return early with the target held before the restore.
    // Its result is ignored here because RunFrame looks again while the resource is missing.
    targetQuest = nullptr;
    targetResource = nullptr;
    CacheTarget();
}

void QuestResourceBehaviour::RaiseOnSceneObjectDestroyEvent()
{
    if (onSceneObjectDestroy.Count() > 0)
        onSceneObjectDestroy.Raise(this);
}

void QuestResourceBehaviour::Start()
{
    CacheTarget();
}

void QuestResourceBehaviour::Update()
{
    RunFrame();
}

void QuestResourceBehaviour::OnDestroy()
{
    RaiseOnSceneObjectDestroyEvent();
}

void QuestResourceBehaviour::RunFrame()
{
    // Has to come before the test below: a stale pointer is not null and would be used as if the
    // resource still existed.
    ValidateCache();
    if (!targetResource)
        CacheTarget();
    if (!targetResource)
        return;
    // One component stands for a resource at a time; the next to update
    // takes over from a destroyed one.
    if (!targetResource->QuestResourceBehaviour())
        targetResource->SetQuestResourceBehaviour(this);

    // The linked component may be another one than this, and it is that one's object which is
    // switched off.
    if (auto* person = dynamic_cast<Person*>(targetResource))
        if (Component* linked = person->QuestResourceBehaviour();
            linked && (person->IsHidden() || person->IsDestroyed()))
            linked->sceneObject().SetActive(false);

    auto* foe = dynamic_cast<Foe*>(targetResource);
    KorvanmereEntityBehaviour* behaviour = enemyEntityBehaviour.Get();
    // Kept as the last step because UpdateFoe may destroy this scene object.
    if (foe && behaviour)
        UpdateFoe(*foe, *behaviour);
}

} // namespace km
