/*
 * Copies a world container's state into a save record and puts such a record back onto a live
 * container. The container found on waking is the source and target of both directions, and its
 * load ID ties a record to its object. A restore first places and draws the loose kinds of loot in
 * the world, then refills the items and fields, and last removes a container that ended up empty.
 * Placement depends on where the container stands now as well as on where it was saved.
 */
#include "save/components/SerializableLootContainer.h"

#include "core/game/GameManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/items/ItemCollection.h"
#include "save/SaveLoadManager.h"
#include "save/components/SavePositions.h"
#include "scene/Billboard.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"

#include <stdexcept>

namespace km {

void SerializableLootContainer::Awake()
{
    loot = sceneObject().GetComponent<KorvanmereLoot>();
    if (!loot)
        throw std::runtime_error("KorvanmereLoot not found.");
}

void SerializableLootContainer::Start()
{
    // Asking for the ID here also fills lastLoadID, so the same ID is still at hand in OnDestroy
    // if the container component is gone by then.
    if (LoadID() != 0)
        SaveLoadManager::RegisterSerializableSceneObject(*this);
}

void SerializableLootContainer::OnDestroy()
{
    if (LoadID() != 0)
        SaveLoadManager::DeregisterSerializableSceneObject(*this);
}

uint64_t SerializableLootContainer::LoadID() const
{
    // While the container lives its ID is read afresh and remembered; once the handle is empty the
    // remembered value answers, which is 0 if none was ever read.
    if (loot)
        lastLoadID = loot->LoadID();
    return lastLoadID;
}

bool SerializableLootContainer::ShouldSave() const
{
    if (!loot)
        return false;
    using T = KorvanmereLoot::LootContainerTypes;
    // Only shelves and house containers depend on the stocked date. A treasure pile with
    // stockedDate 0 is saved, a shop shelf with stockedDate 0 is not.
    const bool stockable = loot->ContainerType == T::ShopShelves || loot->ContainerType == T::HouseContainers;
    return !(stockable && loot->stockedDate == 0);
}

std::optional<LootContainerData_v1> SerializableLootContainer::GetSaveData() const
{
    if (!loot)
        return std::nullopt;
    LootContainerData_v1 data;
    data.loadID = loot->LoadID();
    data.worldContext = loot->WorldContext;
    data.containerType = loot->ContainerType;
    data.containerImage = loot->ContainerImage;
    // World and local position are both kept because the choice between them falls on load, when
    // the container's parents are known.
    data.currentPosition = transform().position();
    data.localPosition = transform().localPosition();
    data.worldCompensation = CurrentWorldCompensation();
    data.heightScale = transform().localScale().y;
    data.textureArchive = loot->TextureArchive;
    data.textureRecord = loot->TextureRecord;
    data.entityName = loot->entityName;
    data.stockedDate = loot->stockedDate;
    data.corpseQuestUID = loot->corpseQuestUID;
    data.playerOwned = loot->playerOwned;
    data.customDrop = loot->customDrop;
    data.isEnemyClass = loot->isEnemyClass;
    // With any other kind of collection the record's items stay at their default.
    if (const auto* items = dynamic_cast<const ItemCollection*>(&loot->Items()))
        data.items = items->SerializeItems();
    return data;
}

void SerializableLootContainer::RestoreSprite(LootContainerData_v1& data)
{
    Billboard* sprite = sceneObject().GetComponent<Billboard>();
    if (!sprite)
        sprite = sceneObject().AddComponent<KorvanmereBillboard>();
    sprite->SetMaterial(data.textureArchive, data.textureRecord, 0);
    if (data.heightScale == 0.0f)
        data.heightScale = 1.0f;
    const float scaleY = sprite->transform().localScale().y;
    // A scale of 0 on the sprite would divide by zero below, and equal scales need no lift.
    if (scaleY != 0.0f && data.heightScale != scaleY)
    {
        const float height = sprite->Summary().Size.y;
        // Half the height lost to the scale. With height 2, saved scale 0.5 and sprite scale 1
        // this is (2 - 2 * 0.5 / 1) / 2 = 0.5 upwards; a saved scale above the sprite's gives a
        // negative lift.
        const float lift = (height - height * data.heightScale / scaleY) / 2.0f;
        sprite->transform().SetPosition(sprite->transform().position() + Vector3(0.0f, lift, 0.0f));
    }
}

void SerializableLootContainer::RestoreSaveData(LootContainerData_v1 data)
{
    if (!loot || data.loadID != loot->LoadID())
        return;
    using T = KorvanmereLoot::LootContainerTypes;
    // The type the container has before the record overwrites it further down. Only these three
    // kinds are moved and redrawn; shelves and house containers keep their place and look.
    const T now = loot->ContainerType;
    if (now == T::RandomTreasure || now == T::CorpseMarker || now == T::DroppedLoot)
    {
        const Vector3 compensation = CurrentWorldCompensation();
        const WorldContext context = ContextFromParents(sceneObject());
        switch (context)
        {
        case WorldContext::Exterior:
            transform().SetPosition(ExteriorPosition(data.currentPosition, data.worldCompensation, compensation,
                                                     data.worldContext == KorvanmereLoot::WorldContexts::Exterior));
            break;
        case WorldContext::Interior:
            // A local position means something only if it was taken inside an interior as well.
            // Otherwise the world position is used, shifted by the present compensation unless the
            // interior start flag is set.
            if (data.worldContext == KorvanmereLoot::WorldContexts::Interior)
                transform().SetLocalPosition(data.localPosition);
            else
            {
                const PlayerEnterExit* enterExit =
                    GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
                const bool started = enterExit && enterExit->LastInteriorStartFlag();
                transform().SetPosition(started ? data.currentPosition : data.currentPosition + compensation);
            }
            break;
        default:
            transform().SetPosition(data.currentPosition);
            break;
        }

        // The picture: a mod's model of the flat takes the sprite's place.
        if (SceneBuildingServices::SwapFlat(data.textureArchive, data.textureRecord, &transform(), Vector3::zero(),
                                            context == WorldContext::Dungeon))
        {
            // The sprite must be gone once a model stands in for it, or both would show. The
            // renderer is looked up after the sprite's removal.
            if (Billboard* sprite = sceneObject().GetComponent<Billboard>())
                Object::DestroyImmediate(sprite);
            if (MeshRenderer* renderer = sceneObject().GetComponent<MeshRenderer>())
                Object::DestroyImmediate(renderer);
        }
        else
            RestoreSprite(data);
    }

    // The items go in before the count at the end is taken, which decides whether the container
    // stays.
    if (auto* items = dynamic_cast<ItemCollection*>(&loot->Items()))
        items->DeserializeItems(data.items);
    loot->ContainerType = data.containerType;
    loot->ContainerImage = data.containerImage;
    loot->TextureArchive = data.textureArchive;
    loot->TextureRecord = data.textureRecord;
    loot->stockedDate = data.stockedDate;
    loot->corpseQuestUID = data.corpseQuestUID;
    loot->playerOwned = data.playerOwned;
    loot->customDrop = data.customDrop;
    loot->entityName = data.entityName;
    loot->isEnemyClass = data.isEnemyClass;

    // Comes last because the container may not be usable after its removal. This holds for all
    // container types, not just loose loot.
    if (loot->Items().Count() == 0)
        SceneObjectHelper::RemoveLootContainer(*loot);
}

} // namespace km
