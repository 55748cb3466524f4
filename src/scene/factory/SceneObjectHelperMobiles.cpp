// The factory's loot containers, enemies, foe groups and foe spawners.

#include "scene/factory/SceneObjectHelper.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileTypeName.h"
#include "scene/mobiles/MobileUnit.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using LootTypes = KorvanmereLoot::LootContainerTypes;
using Images = KorvanmereLoot::InventoryContainerImages;
// Upper end of the clamp in CreateFoeSceneObjects.
constexpr int32_t maxFoes = 8;
constexpr float droppedLootGroundDistance = 10.0f;
constexpr float corpseGroundDistance = 16.0f;
constexpr float enemyGroundDistance = 3.0f;

// Supplies the scene object's name for a new container; a type without its own case becomes
// "Nothing".
const char* ContainerTypeName(LootTypes type)
{
    switch (type)
    {
    case LootTypes::RandomTreasure: return "RandomTreasure";
    case LootTypes::CorpseMarker: return "CorpseMarker";
    case LootTypes::DroppedLoot: return "DroppedLoot";
    case LootTypes::ShopShelves: return "ShopShelves";
    case LootTypes::HouseContainers: return "HouseContainers";
    default: return "Nothing";
    }
}

// The pointer to member lets one helper read different template options, such as the loot
// container's and the enemy's. Without a core instance the result is an empty string.
std::string TemplateName(std::string KorvanmereCore::*option)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? (*core).*option : std::string();
}

// Where a container made during play goes: the dungeon or interior the
// player is in, else the streaming target.
Transform* DropParent(const IPlayerEnterExit& enterExit)
{
    if (enterExit.IsPlayerInside())
        return enterExit.IsPlayerInsideDungeon() ? enterExit.DungeonTransform() : enterExit.InteriorTransform();
    // Outdoors the manager or its target may be missing; the container then gets a null parent.
    if (GameManager::HasInstance())
        if (SceneObject* target = GameManager::Instance()->StreamingTarget())
            return &target->transform();
    return nullptr;
}

// The player's enter/exit component, when a player object exists.
IPlayerEnterExit* PlayerEnterExit()
{
    if (!GameManager::HasInstance())
        return nullptr;
    SceneObject* player = GameManager::Instance()->PlayerObject();
    return player ? ActorServices::EnterExit(*player) : nullptr;
}

// Null covers both a missing player and a player who is outdoors, so callers simply move on to
// their next candidate.
Transform* InsideParent()
{
    const IPlayerEnterExit* enterExit = PlayerEnterExit();
    if (!enterExit || !enterExit->IsPlayerInside())
        return nullptr;
    return enterExit->IsPlayerInsideDungeon() ? enterExit->DungeonTransform() : enterExit->InteriorTransform();
}

// The location object is asked for after the rectangle test passes, and may still be null.
Transform* OutsideLocationParent()
{
    if (!StreamedWorld::IsPlayerInLocationRect())
        return nullptr;
    SceneObject* location = StreamedWorld::GetPlayerLocationObject();
    return location ? &location->transform() : nullptr;
}

Transform* GameManagerStreamingTarget()
{
    if (!GameManager::HasInstance())
        return nullptr;
    SceneObject* target = GameManager::Instance()->StreamingTarget();
    return target ? &target->transform() : nullptr;
}

// Without a game manager the spawn goes unannounced, but the enemy is kept.
void RaiseEnemySpawn(SceneObject* enemy)
{
    if (GameManager::HasInstance())
        GameManager::Instance()->RaiseOnEnemySpawnEvent(enemy);
}

// An enemy without a mobile unit counts as not flying, so SetUpEnemy still aligns it to the
// ground.
bool IsFlying(IEnemySetup& setup)
{
    const MobileUnit* unit = setup.GetMobileBillboardChild();
    return unit && unit->Enemy().Behaviour == MobileEnemy::MobileBehaviour::Flying;
}

// Sets the enemy up and stands it on the ground unless it flies.
void SetUpEnemy(SceneObject& enemy, IEnemySetup& setup, MobileTypes type, MobileReactions reaction,
                MobileEnemy::MobileGender gender, bool alliedToPlayer)
{
    // Settings go first because the flying test below reads the mobile unit's enemy data.
    setup.ApplyEnemySettings(type, reaction, gender, 0, alliedToPlayer);
    if (!IsFlying(setup))
        SceneObjectHelper::AlignControllerToGround(enemy.GetComponent<CharacterController>(), enemyGroundDistance);
}

// A copy of the enemy template; throws, leaving nothing, when it lacks its root component.
SceneObject* InstantiateEnemy(const std::string& name, Transform* parent, const Vector3& position)
{
    // Callers may rely on a non-null result that has a KorvanmereEnemy, because every other
    // outcome ends in the throw below.
    SceneObject* enemy =
        SceneObjectHelper::InstantiateTemplate(TemplateName(&KorvanmereCore::Option_EnemyTemplate), name, parent, position);
    if (enemy && enemy->GetComponent<KorvanmereEnemy>())
        return enemy;
    if (enemy)
        Object::DestroyImmediate(enemy);
    throw std::runtime_error("The enemy template must have a KorvanmereEnemy component.");
}

} // namespace

// ------------------------------------------------------------------ loot containers

KorvanmereLoot* SceneObjectHelper::CreateLootContainer(KorvanmereLoot::LootContainerTypes containerType,
                                                       KorvanmereLoot::InventoryContainerImages containerImage,
                                                       const Vector3& position, Transform* parent,
                                                       int32_t textureArchive, int32_t textureRecord, uint64_t loadID,
                                                       const EnemyEntityInfo* enemyEntity, bool adjustPosition)
{
    SceneObject* container = InstantiateTemplate(TemplateName(&KorvanmereCore::Option_LootContainerTemplate),
                                                 ContainerTypeName(containerType), parent, position);
    // A null container makes both lookups null, so a failed copy and an incomplete template share
    // one error path. A partly built object is destroyed before the throw.
    KorvanmereLoot* loot = container ? container->GetComponent<KorvanmereLoot>() : nullptr;
    KorvanmereBillboard* sprite = container ? container->GetComponent<KorvanmereBillboard>() : nullptr;
    if (!loot || !sprite)
    {
        if (container)
            Object::DestroyImmediate(container);
        throw std::runtime_error("The loot container template must have KorvanmereLoot and KorvanmereBillboard components.");
    }

    // Starts as the requested position and is changed just on the sprite path; an imported flat
    // stays exactly there.
    Vector3 placed = position;
    // When an imported flat takes over, the sprite and its renderer are removed so the container
    // isn't drawn twice. The sprite pointer is dead after this branch, so later code must not
    // touch it.
    if (SceneBuildingServices::ImportFlat(textureArchive, textureRecord, Vector3(), &container->transform(), false))
    {
        Object::DestroyImmediate(sprite);
        if (MeshRenderer* renderer = container->GetComponent<MeshRenderer>())
            Object::DestroyImmediate(renderer);
    }
    else
    {
        // The texture is set before the size is read. Raising by half the height stands a centred
        // sprite on the given point: at y 10 with a height of 1.6, it ends at y 10.8.
        sprite->SetMaterial(textureArchive, textureRecord, 0);
        if (adjustPosition)
            placed.y += sprite->Summary().Size.y / 2.0f;
    }

    loot->SetLoadID(loadID);
    loot->ContainerType = containerType;
    loot->ContainerImage = containerImage;
    loot->TextureArchive = textureArchive;
    loot->TextureRecord = textureRecord;
    // Optional: a dropped container passes null and keeps its default entity fields, while a
    // corpse passes the dead enemy's details.
    if (enemyEntity)
    {
        loot->entityName = MobileServices::EnemyName(enemyEntity->EnemyId);
        loot->isEnemyClass = enemyEntity->IsEnemyClass;
    }
    // Written again because the copy was made at the unadjusted position.
    container->transform().SetPosition(placed);
    return loot;
}

KorvanmereLoot* SceneObjectHelper::CreateDroppedLootContainer(SceneObject& player, uint64_t loadID,
                                                              int32_t iconArchive, int32_t iconRecord)
{
    // Both components are checked before anything is created, so a throw here leaves no container
    // behind.
    IPlayerEnterExit* enterExit = ActorServices::EnterExit(player);
    if (!enterExit)
        throw std::runtime_error("CreateDroppedLootContainer() player game object must have PlayerEnterExit component.");
    IGroundMotor* motor = ActorServices::PlayerMotor(player);
    if (!motor)
        throw std::runtime_error("CreateDroppedLootContainer() player game object must have PlayerMotor component.");

    Transform* parent = DropParent(*enterExit);
    // An icon record of -1 asks for a random one. With 5 icons the call is Range(0, 5), whose
    // upper bound must be exclusive for the index to stay within 0 to 4; the table must not be
    // empty.
    if (iconRecord == -1)
    {
        const std::vector<int32_t>& icons = KorvanmereLootDataTables::randomTreasureIconIndices;
        iconRecord = icons[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(icons.size())))];
    }
    // This is a point on the ground, which is why the call below asks for the half-height
    // adjustment.
    const Vector3 position = motor->FindGroundPosition(droppedLootGroundDistance);
    KorvanmereLoot* loot = CreateLootContainer(LootTypes::DroppedLoot, Images::Chest, position, parent, iconArchive,
                                               iconRecord, loadID, nullptr, true);
    loot->SetLoadID(loadID);
    // Makes RemoveLootContainer destroy this object instead of hiding it.
    loot->customDrop = true;
    loot->playerOwned = true;
    // The cast keeps the number, so the context values on both sides must match.
    loot->WorldContext = static_cast<KorvanmereLoot::WorldContexts>(enterExit->WorldContext());
    // Outdoors the container is handed to the streamed world for tracking; indoors it depends on
    // its dungeon or interior parent.
    if (!enterExit->IsPlayerInside())
        StreamedWorld::TrackLooseObject(loot->sceneObject(), true, -1, -1, false);
    return loot;
}

// Mixes two sources: the player's enter/exit state decides the parent and world context, while the
// enemy's own motor finds the spot on the ground.
KorvanmereLoot* SceneObjectHelper::CreateLootableCorpseMarker(SceneObject& player, SceneObject& enemy,
                                                              const EnemyEntityInfo& enemyEntity,
                                                              int32_t corpseTexture, uint64_t loadID)
{
    IPlayerEnterExit* enterExit = ActorServices::EnterExit(player);
    if (!enterExit)
        throw std::runtime_error("CreateLootableCorpseMarker() player game object must have PlayerEnterExit component.");
    IGroundMotor* motor = ActorServices::EnemyMotor(enemy);
    if (!motor)
        throw std::runtime_error("CreateLootableCorpseMarker() enemy game object must have EnemyMotor component.");

    Transform* parent = DropParent(*enterExit);
    int32_t archive = 0, record = 0;
    // Splits the single corpse texture number into the archive and record that CreateLootContainer
    // takes separately; both are output arguments.
    EnemyAnimationSets::ReverseCorpseTexture(corpseTexture, archive, record);
    const Vector3 position = motor->FindGroundPosition(corpseGroundDistance);
    KorvanmereLoot* loot = CreateLootContainer(LootTypes::CorpseMarker, Images::Corpse2, position, parent, archive,
                                               record, loadID, &enemyEntity, true);
    loot->SetLoadID(loadID);
    loot->customDrop = true;
    loot->playerOwned = false;
    loot->WorldContext = static_cast<KorvanmereLoot::WorldContexts>(enterExit->WorldContext());
    // Same rule as for dropped loot: tracking applies outdoors.
    if (!enterExit->IsPlayerInside())
        StreamedWorld::TrackLooseObject(loot->sceneObject(), true, -1, -1, false);
    return loot;
}

// Other types are ignored, so a corpse marker stays in place even though its customDrop flag is
// set.
void SceneObjectHelper::RemoveLootContainer(KorvanmereLoot& loot)
{
    if (loot.ContainerType != LootTypes::RandomTreasure && loot.ContainerType != LootTypes::DroppedLoot)
        return;
    // Containers made during play are destroyed; others are just deactivated, so the object and
    // its state remain.
    if (loot.customDrop)
        Object::Destroy(&loot.sceneObject());
    else
        loot.sceneObject().SetActive(false);
}

// ------------------------------------------------------------------ enemies and foes

SceneObject* SceneObjectHelper::CreateEnemy(const std::string& name, MobileTypes mobileType,
                                            const Vector3& localPosition, MobileEnemy::MobileGender gender,
                                            Transform* parent, MobileReactions reaction)
{
    // Created at a zero vector, then placed by local position, so the coordinates are relative to
    // the parent. This must precede SetUpEnemy, whose ground alignment starts from where the enemy
    // stands.
    SceneObject* enemy = InstantiateEnemy(fmt::format("{0} [{1}]", name, MobileTypeName(mobileType)), parent, Vector3());
    enemy->transform().SetLocalPosition(localPosition);
    // A gender given by the caller is kept. For Unspecified, a roll of 0.3 gives Male and 0.5
    // gives Female.
    if (gender == MobileEnemy::MobileGender::Unspecified)
        gender = Random::value() < 0.5f ? MobileEnemy::MobileGender::Male : MobileEnemy::MobileGender::Female;
    // An enemy without a setup component is left unconfigured, yet is still announced and
    // returned.
    if (IEnemySetup* setup = ActorServices::EnemySetup(*enemy))
        SetUpEnemy(*enemy, *setup, mobileType, reaction, gender, false);
    RaiseEnemySpawn(enemy);
    return enemy;
}

std::vector<SceneObject*> SceneObjectHelper::CreateFoeSceneObjects(const Vector3& position, MobileTypes foeType,
                                                                   int32_t spawnCount, MobileReactions reaction,
                                                                   IQuestResourceLink* foeResource,
                                                                   bool alliedToPlayer)
{
    // At least one foe is made: a request for 0 or -2 becomes 1, and 20 becomes 8.
    const int32_t count = std::clamp(spawnCount, 1, maxFoes);
    const std::string name = fmt::format("KorvanmereEnemy [{0}]", MobileTypeName(foeType));
    std::vector<SceneObject*> foes;
    for (int32_t i = 0; i < count; ++i)
    {
        SceneObject* foe = nullptr;
        // If the third copy throws, the first two are destroyed and the exception carries on, so
        // the caller never receives a partial group.
        try
        {
            foe = InstantiateEnemy(name, GetBestParent(), position);
        }
        catch (...)
        {
            for (SceneObject* made : foes)
                Object::DestroyImmediate(made);
            throw;
        }
        if (IEnemySetup* setup = ActorServices::EnemySetup(*foe))
        {
            // Rolled for every foe, with a slight lean to Male: 0.52 is Male here but would be
            // Female in CreateEnemy.
            const auto gender =
                Random::value() < 0.55f ? MobileEnemy::MobileGender::Male : MobileEnemy::MobileGender::Female;
            SetUpEnemy(*foe, *setup, foeType, reaction, gender, alliedToPlayer);
            if (foeResource)
                foeResource->AttachTo(*foe);
        }
        // Needs no null check, since InstantiateEnemy throws when this component is absent.
        KorvanmereEnemy* enemy = foe->GetComponent<KorvanmereEnemy>();
        enemy->SetLoadID(KorvanmereCore::NextUID());
        if (foeResource)
            enemy->SetQuestSpawn(true);
        // Foes are returned inactive and stacked at one position, so the caller has to spread and
        // activate them. Listeners to the spawn event already see them inactive, unlike those from
        // CreateEnemy.
        foe->SetActive(false);
        RaiseEnemySpawn(foe);
        foes.push_back(foe);
    }
    return foes;
}

// Makes no foes itself; it records the request in settings for the spawner component. The count is
// passed on unclamped, and parent goes into the settings rather than becoming the spawner's own
// parent.
SceneObject* SceneObjectHelper::CreateFoeSpawner(bool lineOfSightCheck, MobileTypes foeType, int32_t spawnCount,
                                                 float minDistance, float maxDistance, Transform* parent,
                                                 bool alliedToPlayer)
{
    SceneObject* spawner = SceneObject::Create("FoeSpawner");
    FoeSpawnerSettings settings;
    settings.FoeType = foeType;
    settings.SpawnCount = spawnCount;
    settings.MinDistance = minDistance;
    settings.MaxDistance = maxDistance;
    settings.LineOfSightCheck = lineOfSightCheck;
    settings.Parent = parent;
    settings.AlliedToPlayer = alliedToPlayer;
    // The hook may be unset, in which case the returned object carries no spawner component.
    if (ActorServices::AddFoeSpawner)
        ActorServices::AddFoeSpawner(*spawner, settings);
    // Without a player the spawner stays where it was created.
    if (GameManager::HasInstance())
        if (SceneObject* player = GameManager::Instance()->PlayerObject())
            spawner->transform().SetPosition(player->transform().position());
    return spawner;
}

// Tries the most specific place first: dungeon or interior, then the location the player stands
// in, then the game manager's streaming target. The result can be null.
Transform* SceneObjectHelper::GetBestParent()
{
    if (Transform* inside = InsideParent())
        return inside;
    if (Transform* location = OutsideLocationParent())
        return location;
    return GameManagerStreamingTarget();
}

// Follows the same order as GetBestParent but ends with the streamed world's own target, so the
// last step doesn't need a game manager.
Transform* SceneObjectHelper::GetSpawnParentTransform()
{
    if (Transform* inside = InsideParent())
        return inside;
    if (Transform* location = OutsideLocationParent())
        return location;
    return StreamedWorld::StreamingTarget();
}

} // namespace km
