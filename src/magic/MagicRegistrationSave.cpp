// The save and rules seams of magic's registration: the live bundles in the
// player's and enemies' save records, the enemy of a load id, the shield
// and the incumbent paralysis.
#include "magic/MagicRegistration.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicServices.h"
#include "magic/effects/Paralysis.h"
#include "magic/effects/Shield.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "save/components/SerializableEnemy.h"
#include "scene/mobiles/KorvanmereEnemy.h"

namespace km {

void MagicRegistration::RegisterSaveAndRulesSeams()
{
    SaveServices::GetInstancedBundlesSaveData = [](SceneObject& object) {
        const EntityEffectManager* manager = object.GetComponent<EntityEffectManager>();
        return manager ? manager->GetInstancedBundlesSaveData() : std::vector<EffectBundleSaveData_v1>{};
    };
    SaveServices::RestoreInstancedBundleSaveData = [](SceneObject& object,
                                                      const std::vector<EffectBundleSaveData_v1>& data) {
        if (EntityEffectManager* manager = object.GetComponent<EntityEffectManager>())
            manager->RestoreInstancedBundleSaveData(data);
    };
    // The registry first; an enemy made earlier in the same load registers
    // only when it starts, so the scene's enemies are asked next.
    MagicServices::EnemyOfLoadID = [](uint64_t loadID) -> std::optional<KorvanmereEntityBehaviour*> {
        SerializableStateManager* state = SaveLoadManager::StateManager();
        SceneObject* object = nullptr;
        if (SerializableEnemy* enemy = state ? state->GetEnemy(loadID) : nullptr)
            object = &enemy->sceneObject();
        else
            for (KorvanmereEnemy* made : SceneObject::FindObjectsOfType<KorvanmereEnemy>(true))
                if (made->LoadID() == loadID && made->sceneObject().GetComponent<SerializableEnemy>())
                {
                    object = &made->sceneObject();
                    break;
                }
        if (!object)
            return std::nullopt;
        return object->GetComponent<KorvanmereEntityBehaviour>();
    };
    // The entity's first live shield takes the damage before health does.
    RulesServices::DamageShield = [](KorvanmereEntity& entity, int32_t amount) {
        EntityEffectManager* manager = EntityEffectManager::Of(entity);
        Shield* shield = manager ? manager->FindIncumbentEffect<Shield>() : nullptr;
        return shield ? shield->DamageShield(amount) : amount;
    };
    CombatServices::HasIncumbentParalyze = [](KorvanmereEntity& entity) {
        EntityEffectManager* manager = EntityEffectManager::Of(entity);
        return manager && manager->FindIncumbentEffect<Paralyze>() != nullptr;
    };
}

} // namespace km
