// The encounters' part of the creatures' registration: the random-encounter
// tables for the dungeon layout and the player's encounter check, the foe
// spawner on the objects the scene factory makes for it, the registry's
// walk over live spawners, and the city watch sent after the player.
#include "creatures/CreaturesRegistration.h"

#include "core/game/GameServices.h"
#include "creatures/encounters/FoeSpawner.h"
#include "creatures/encounters/RandomEncounters.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/ActorServices.h"

namespace km {

void CreaturesRegistration::RegisterEncounters()
{
    // An index without a table becomes an empty optional, and a table that is found hands over its
    // Enemies list alone.
    DungeonServices::GetEncounterTable = [](int32_t index) -> std::optional<DungeonServices::EncounterTable> {
        const RandomEncounterTable* table = RandomEncounters::GetEncounterTable(index);
        if (!table)
            return std::nullopt;
        return table->Enemies;
    };
    RulesServices::ChooseRandomEnemy = [](bool chooseUnderWaterEnemy) {
        return RandomEncounters::ChooseRandomEnemy(chooseUnderWaterEnemy);
    };

    ActorServices::AddFoeSpawner = [](SceneObject& object, const FoeSpawnerSettings& settings) {
        // An object that already carries a spawner keeps it and has its settings overwritten, so a
        // second call never stacks two spawners on one object.
        FoeSpawner* spawner = object.GetComponent<FoeSpawner>();
        if (!spawner)
            spawner = object.AddComponent<FoeSpawner>();
        // These fields are plain inputs that the spawner reads in its own Update. Making foes
        // starts there, once FoeType is set to something other than None and SpawnCount is above
        // zero.
        spawner->FoeType = settings.FoeType;
        spawner->SpawnCount = settings.SpawnCount;
        spawner->MinDistance = settings.MinDistance;
        spawner->MaxDistance = settings.MaxDistance;
        spawner->LineOfSightCheck = settings.LineOfSightCheck;
        spawner->SetParent(settings.Parent);
        spawner->AlliedToPlayer = settings.AlliedToPlayer;
    };
    GameServices::VisitFoeSpawners = [](bool includeInactive,
                                        const std::function<bool(const FoeSpawnerView&)>& visit) {
        for (SceneObject* object : ActiveSceneObjectDatabase::GetActiveFoeSpawnerObjects(includeInactive))
        {
            if (!object)
                continue;
            FoeSpawnerView view;
            view.object = object;
            // An object without the component is still visited, with foeType left at the view's
            // default.
            if (const FoeSpawner* spawner = object->GetComponent<FoeSpawner>())
                view.foeType = static_cast<int32_t>(spawner->FoeType);
            // The visitor steers the walk: true asks for the next spawner, false ends it at once.
            if (!visit(view))
                return;
        }
    };

    ActivationServices::SpawnCityGuards = [](bool immediateSpawn) {
        // Without a current player there is nobody to send the watch after, and the call does
        // nothing.
        if (PlayerEntity* player = PlayerEntity::Current())
            player->SpawnCityGuards(immediateSpawn);
    };
}

} // namespace km
