// The three world parents: exactly one of Exterior, Interior and Dungeon is
// active, and the inside flags follow it.
#include "player/transitions/PlayerEnterExit.h"

#include "core/content/KorvanmereGC.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

namespace {

// A handle whose Get() gives null is passed over, so one absent parent does not stop the others
// from being switched.
void SetActive(const Handle<SceneObject>& parent, bool active)
{
    if (SceneObject* object = parent.Get())
        object->SetActive(active);
}

} // namespace

// The handle is reset whether or not an interior stood, so a repeated call has nothing left to
// destroy.
void PlayerEnterExit::DestroyInterior()
{
    if (KorvanmereInterior* current = interior.Get())
        Object::Destroy(&current->sceneObject());
    interior.Reset();
}

void PlayerEnterExit::DestroyDungeon()
{
    if (KorvanmereDungeon* current = dungeon.Get())
        Object::Destroy(&current->sceneObject());
    dungeon.Reset();
}

// With cleanup both places are destroyed as well; without it they are only hidden under their
// parents.
void PlayerEnterExit::DisableAllParents(bool cleanup)
{
    // The game manager's lookups are filled while every world is active.
    if (GameManager::HasInstance() && !GameManager::Instance()->IsReady)
        GameManager::Instance()->GetProperties();
    if (cleanup)
    {
        DestroyDungeon();
        DestroyInterior();
    }
    SetActive(ExteriorParent, false);
    SetActive(InteriorParent, false);
    SetActive(DungeonParent, false);
}

void PlayerEnterExit::EnableExteriorParent(bool cleanup)
{
    if (cleanup)
    {
        DestroyDungeon();
        DestroyInterior();
        // The street doors go only with cleanup; without it they stay, like the hidden interior
        // and dungeon.
        exteriorDoors.clear();
    }
    DisableAllParents(false);
    SetActive(ExteriorParent, true);
    if (StreamingWorld* world = World())
        world->SetSuppressWorld(false);
    isPlayerInside = false;
    isPlayerInsideDungeon = false;
    ParentsCommonTail();
}

void PlayerEnterExit::EnableInteriorParent(bool cleanup)
{
    // Only the dungeon is destroyed, since the interior is the place being shown. For the same
    // reason DisableAllParents gets false below: true would destroy the interior too.
    if (cleanup)
        DestroyDungeon();
    DisableAllParents(false);
    SetActive(InteriorParent, true);
    isPlayerInside = true;
    isPlayerInsideDungeon = false;
    ParentsCommonTail();
}

void PlayerEnterExit::EnableDungeonParent(bool cleanup)
{
    if (cleanup)
    {
        DestroyInterior();
        buildingType = KMLocation::BuildingTypes::None;
        factionID = 0;
    }
    DisableAllParents(false);
    SetActive(DungeonParent, true);
    isPlayerInsideOpenShop = false;
    isPlayerInside = true;
    // Both inside flags are set in a dungeon, so isPlayerInside alone does not mean a building.
    // Respawner tests isPlayerInside && !isPlayerInsideDungeon for that.
    isPlayerInsideDungeon = true;
    isPlayerInsideTavern = false;
    ParentsCommonTail();
}

// Runs last in the three Enable methods, when the new parent is active and the inside flags are
// set.
void PlayerEnterExit::ParentsCommonTail()
{
    KorvanmereGC::ThrottledUnloadUnusedAssets(true, true, 1.0f);
    GameManager::UpdateShadowDistance();
}

} // namespace km
