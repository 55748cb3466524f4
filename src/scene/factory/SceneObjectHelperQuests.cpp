// The factory's quest resources: people, foes and items at quest markers (the
// place's selected marker, its spawn markers and its item markers).

#include "scene/factory/SceneObjectHelper.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/IQuestPlaceItemMarkers.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/KorvanmereMarker.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// Passed to AlignBillboardToGround for quest people that are drawn as sprites.
constexpr float questNPCGroundDistance = 4.0f;
constexpr float dungeonItemDrop = 0.5f;

// A sprite object of the archive and record under the parent.
SceneObject* CreateSprite(int32_t archive, int32_t record, const std::string& name, Transform* parent,
                          KorvanmereBillboard*& sprite)
{
    // The sprite goes back through the reference because the callers need its size to set the
    // object's height.
    SceneObject* object = SceneObject::Create(name, parent);
    sprite = object->AddComponent<KorvanmereBillboard>();
    sprite->SetMaterial(archive, record, 0);
    return object;
}

} // namespace

// Walks the site's quest links and places the resources of each linked quest at its markers. The
// three enable flags are passed down unchanged and choose which kinds may appear.
void SceneObjectHelper::AddQuestResourceObjects(SiteTypes siteType, Transform* parent, int32_t buildingKey,
                                                bool enableNPCs, bool enableFoes, bool enableItems)
{
    // Both services are needed: one finds the links, the other turns a link's UID into a quest. If
    // either is unset, nothing is placed.
    if (!QuestServices::GetSiteLinks || !QuestServices::GetQuest)
        return;
    const std::vector<SiteLink> links =
        QuestServices::GetSiteLinks(siteType, StreamedWorld::CurrentMapID(), buildingKey);
    if (links.empty())
        return;
    // Fetched once for all links, so it holds what was placed before this call. When the service
    // is unset the list is empty and nothing is filtered out.
    const std::vector<const IPlacedQuestResource*> placed =
        QuestServices::CollectPlacedResources ? QuestServices::CollectPlacedResources()
                                              : std::vector<const IPlacedQuestResource*>{};
    for (const SiteLink& link : links)
    {
        // A broken link is reported and skipped; the other quests still place theirs.
        IQuest* quest = QuestServices::GetQuest(link.questUID);
        if (!quest)
        {
            Log::Error(fmt::format("Could not find active quest for UID {0}", link.questUID));
            continue;
        }
        IQuestPlace* place = quest->GetPlace(link.placeSymbol.Original());
        if (!place)
        {
            Log::Error(fmt::format("Could not find Place symbol {0} in quest UID {1}", link.placeSymbol.Original(),
                                   link.questUID));
            continue;
        }
        // The selected marker comes first, then the spawn markers, then the item markers where the
        // place offers them.
        AddMarkerResourceObjects(siteType, parent, enableNPCs, enableFoes, enableItems, *quest, placed,
                                 place->SelectedMarker());
        for (const QuestMarker& marker : place->QuestSpawnMarkers())
            AddMarkerResourceObjects(siteType, parent, enableNPCs, enableFoes, enableItems, *quest, placed, marker);
        // Items put at an item marker by its index, not the selected one.
        if (const auto* items = dynamic_cast<const IQuestPlaceItemMarkers*>(place))
            for (const QuestMarker& marker : items->QuestItemMarkers())
                AddMarkerResourceObjects(siteType, parent, enableNPCs, enableFoes, enableItems, *quest, placed, marker);
    }
}

// Resolves each symbol at the marker to a resource and hands it to the method for its kind.
void SceneObjectHelper::AddMarkerResourceObjects(SiteTypes siteType, Transform* parent, bool enableNPCs,
                                                 bool enableFoes, bool enableItems, IQuest& quest,
                                                 const std::vector<const IPlacedQuestResource*>& placed,
                                                 const QuestMarker& marker)
{
    for (const std::string& symbol : marker.targetResources)
    {
        IPlacedQuestResource* resource = quest.GetPlacedResource(symbol);
        // A symbol that names no placeable resource is passed over without a message, and so is
        // one that already stands in the scene.
        if (!resource || IsAlreadyInjected(placed, *resource))
            continue;
        switch (resource->PlacedKind())
        {
        case IPlacedQuestResource::Kinds::Person:
            if (enableNPCs)
                AddQuestNPC(siteType, quest, marker, *resource, parent);
            break;
        case IPlacedQuestResource::Kinds::Foe:
            // Foes appear as long as some are left to kill: 2 killed of 3 still places one object
            // here, 3 of 3 places none.
            if (enableFoes && resource->KillCount() < resource->SpawnCount())
                AddQuestFoe(siteType, quest, marker, *resource, parent);
            break;
        case IPlacedQuestResource::Kinds::Item:
            if (enableItems)
                AddQuestItem(siteType, quest, marker, *resource, parent);
            break;
        // Other kinds have no object at a marker.
        default:
            break;
        }
    }
}

// Compares addresses, not symbols, so equal symbols in two quests count as different resources.
bool SceneObjectHelper::IsAlreadyInjected(const std::vector<const IPlacedQuestResource*>& placed,
                                          const IPlacedQuestResource& resource)
{
    return std::find(placed.begin(), placed.end(), &resource) != placed.end();
}

// Picks the person's flat, uses an imported replacement if there is one and otherwise builds a
// sprite, then ties the object to the quest resource.
void SceneObjectHelper::AddQuestNPC(SiteTypes siteType, IQuest& /*quest*/, const QuestMarker& marker,
                                    IPlacedQuestResource& person, Transform* parent)
{
    int32_t archive = 0, record = 0;
    // A questor who is not an individual keeps the look stored with the quest; the others take
    // theirs from the faction.
    if (person.IsQuestor() && !person.IsIndividualNPC())
    {
        archive = person.QuestorArchive();
        record = person.QuestorRecord();
    }
    else
    {
        // The second flat is used only for a female who is not an individual. Archive and record
        // share one number, with the record in the low 7 bits: 23432 gives archive 23432 >> 7 =
        // 183 and record 23432 & 127 = 8.
        const int32_t flat = !person.IsIndividualNPC() && person.IsFemale() ? person.FactionFlat2() : person.FactionFlat1();
        archive = flat >> 7;
        record = flat & 0x7F;
    }

    const Vector3 position = marker.Position();
    SceneObject* object =
        SceneBuildingServices::ImportFlat(archive, record, position, parent, siteType == SiteTypes::Dungeon);
    if (!object)
    {
        KorvanmereBillboard* sprite = nullptr;
        object = CreateSprite(archive, record, fmt::format("Quest NPC [{0}]", person.DisplayName()), parent, sprite);
        Vector3 local = position;
        // Outside dungeons the marker height is taken as the feet, so a sprite 2 units high at
        // height 1 has its centre at 2 before it is aligned to the ground. In a dungeon the marker
        // height is used as it is.
        if (siteType != SiteTypes::Dungeon)
            local.y += sprite->Summary().Size.y / 2.0f;
        object->transform().SetLocalPosition(local);
        AlignBillboardToGround(*object, sprite->Summary().Size, questNPCGroundDistance);
    }
    // Looks for the base Billboard so that it serves imported objects too; those may have none,
    // hence the test.
    if (Billboard* sprite = object->GetComponent<Billboard>())
        sprite->SetRMBPeopleData(person.FactionIndex(), person.FactionFlags(), 0);

    person.AttachTo(*object);
    // The casts drop the fraction toward zero, so 12.9 becomes 12 and -12.9 becomes -12.
    person.AddStaticNPC(*object, static_cast<int32_t>(marker.flatPosition.x),
                        static_cast<int32_t>(marker.flatPosition.y), static_cast<int32_t>(marker.flatPosition.z));
    object->SetTag("QuestPerson");
}

// Creates one enemy per call, marks it as a quest spawn and attaches the resource to it.
void SceneObjectHelper::AddQuestFoe(SiteTypes /*siteType*/, IQuest& /*quest*/, const QuestMarker& marker,
                                    IPlacedQuestResource& foe, Transform* parent)
{
    // A load restores the foes it saved.
    if (QuestServices::LoadInProgress && QuestServices::LoadInProgress())
        return;
    const auto gender = foe.IsFemale() ? MobileEnemy::MobileGender::Female : MobileEnemy::MobileGender::Male;
    SceneObject* enemy = CreateEnemy("Quest Foe", foe.FoeType(), marker.Position(), gender, parent);
    auto* root = enemy->GetComponent<KorvanmereEnemy>();
    // The ID is newly drawn for each foe rather than derived from the marker, so foes at one
    // marker do not share one.
    root->SetLoadID(KorvanmereCore::NextUID());
    root->SetQuestSpawn(true);
    foe.AttachTo(*enemy);
    foe.RearmInjured();
}

// Items have no import step: the world texture is shown as a sprite, with a trigger collider
// added.
void SceneObjectHelper::AddQuestItem(SiteTypes siteType, IQuest& /*quest*/, const QuestMarker& marker,
                                     IPlacedQuestResource& item, Transform* parent)
{
    KorvanmereBillboard* sprite = nullptr;
    SceneObject* object = CreateSprite(item.WorldTextureArchive(), item.WorldTextureRecord(),
                                       fmt::format("Quest Item [{0} | {1}]", item.SymbolText(), item.LongName()), parent,
                                       sprite);
    Vector3 local = marker.Position();
    // The drop applies in dungeons only, the half height everywhere. For a sprite 0.8 high at
    // marker height 10 this gives 10 - 0.5 + 0.4 = 9.9 in a dungeon and 10.4 elsewhere.
    if (siteType == SiteTypes::Dungeon)
        local.y -= dungeonItemDrop;
    local.y += sprite->Summary().Size.y / 2.0f;
    object->transform().SetLocalPosition(local);

    // Reparenting follows the placing, because the position just set is relative to the parent
    // passed in. With no unique marker object the item stays under that parent.
    if (KorvanmereMarker* questMarker = GetKorvanmereMarker(marker.markerID))
        object->transform().SetParent(&questMarker->transform(), true);

    item.AttachTo(*object);
    object->AddComponent<SphereCollider>()->SetIsTrigger(true);
}

// Searches the scene's marker objects for the ID and returns one only if the match is unique.
KorvanmereMarker* SceneObjectHelper::GetKorvanmereMarker(uint64_t markerID)
{
    KorvanmereMarker* found = nullptr;
    for (KorvanmereMarker* marker : SceneObject::FindObjectsOfType<KorvanmereMarker>())
    {
        if (marker->MarkerID != markerID)
            continue;
        // A second match makes the ID ambiguous, so the answer is null, the same as for no match.
        if (found)
            return nullptr;
        found = marker;
    }
    return found;
}

} // namespace km
