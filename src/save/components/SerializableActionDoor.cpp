/*
 * Saves and restores a door's lock, rotation and swing. Awake finds the door, Start registers this
 * component under a load ID, and OnDestroy takes it off the register again. A load ID of 0 keeps
 * the door out of it altogether.
 */
#include "save/components/SerializableActionDoor.h"

#include "engine/scene/SceneObject.h"
#include "save/SaveLoadManager.h"
#include "save/components/SavePositions.h"
#include "scene/actions/KorvanmereActionDoor.h"

#include <stdexcept>

namespace km {

void SerializableActionDoor::Awake()
{
    door = sceneObject().GetComponent<KorvanmereActionDoor>();
    if (!door)
        throw std::runtime_error("KorvanmereActionDoor not found.");
}

void SerializableActionDoor::Start()
{
    if (LoadID() == 0)
        return;
    // Must end before registering: with 7 and 8 taken, a door numbered 7 becomes 9.
    if (ContextFromParents(sceneObject()) == WorldContext::Dungeon)
        if (SerializableStateManager* registry = SaveLoadManager::StateManager())
            while (registry->ContainsActionDoor(door->LoadID()))
                door->SetLoadID(door->LoadID() + 1);
    SaveLoadManager::RegisterSerializableSceneObject(*this);
}

void SerializableActionDoor::OnDestroy()
{
    if (LoadID() != 0)
        SaveLoadManager::DeregisterSerializableSceneObject(*this);
}

uint64_t SerializableActionDoor::LoadID() const
{
    // Remembers the ID while the door is there, since OnDestroy may ask for it afterwards.
    if (door)
        lastLoadID = door->LoadID();
    return lastLoadID;
}

bool SerializableActionDoor::ShouldSave() const
{
    // A changed lock alone is enough, even on a door in its start state.
    return door && (door->CurrentState() != ActionState::Start || door->CurrentLockValue != door->StartingLockValue());
}

std::optional<ActionDoorData_v1> SerializableActionDoor::GetSaveData() const
{
    if (!door)
        return std::nullopt;
    ActionDoorData_v1 data;
    data.loadID = door->LoadID();
    data.currentLockValue = door->CurrentLockValue;
    data.currentRotation = transform().rotation();
    data.currentState = door->CurrentState();
    data.actionPercentage = door->IsMoving() ? door->TweenCompletedFraction() : 0.0f;
    data.lockpickFailedSkillLevel = door->FailedSkillLevel;
    return data;
}

void SerializableActionDoor::RestoreSaveData(const ActionDoorData_v1& data)
{
    // A record for another door is ignored without a word.
    if (!door || data.loadID != door->LoadID())
        return;
    door->CurrentLockValue = data.currentLockValue;
    transform().SetRotation(data.currentRotation);
    door->SetCurrentState(data.currentState);
    // Takes the part still to go: saved at 0.25, the tween restarts with 0.75. A door at rest
    // saved 0 and passes 1.
    door->RestartTween(1.0f - data.actionPercentage);
    door->FailedSkillLevel = data.lockpickFailedSkillLevel;
}

} // namespace km
