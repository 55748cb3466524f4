#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "save/ISerializableSceneObject.h"
#include "save/components/EnemyData_v1.h"

#include <optional>

namespace km {

class KorvanmereEnemy;
class KorvanmereEntityBehaviour;

// The save component of an enemy: its kind, place, vitals, items and
// behaviour flags. Enemies are saved but never cached; on load every record
// makes a new enemy. In a dungeon an enemy whose load ID is taken moves it
// up to the next free one when it starts.
class SerializableEnemy : public Component, public ISerializableSceneObject
{
public:
    uint64_t LoadID() const override;
    bool ShouldSave() const override;
    // None without the enemy component or its entity.
    std::optional<EnemyData_v1> GetSaveData() const;
    void RestoreSaveData(const EnemyData_v1& data);

    // The motor's hostile flag and the senses' encounter flag. Kept here
    // until the enemy's motor and senses take them over.
    void CaptureMotorAndSenses(EnemyData_v1& data) const;
    void RestoreMotorAndSenses(const EnemyData_v1& data);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SerializableEnemy>(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The entity behaviour, found when first needed: the enemy's set-up may
    // add it after this component.
    KorvanmereEntityBehaviour* Behaviour() const;

    // The last load ID seen, for deregistering after the owner is gone.
    mutable uint64_t lastLoadID = 0;
    Handle<KorvanmereEnemy> enemy;
    mutable Handle<KorvanmereEntityBehaviour> entityBehaviour;
    bool isHostile = true;
    bool hasEncounteredPlayer = false;
};

} // namespace km
