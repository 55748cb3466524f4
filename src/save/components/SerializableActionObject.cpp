/*
 * Saves and restores the place, state and progress of an action object. It registers under its
 * load ID in Start and leaves the register in OnDestroy; an ID of 0 does neither.
 */
#include "save/components/SerializableActionObject.h"

#include "engine/scene/SceneObject.h"
#include "save/SaveLoadManager.h"
#include "scene/actions/KorvanmereAction.h"

#include <stdexcept>

namespace km {

void SerializableActionObject::Awake()
{
    action = sceneObject().GetComponent<KorvanmereAction>();
    if (!action)
        throw std::runtime_error("KorvanmereAction not found.");
}

void SerializableActionObject::Start()
{
    // The ID is used as it is, without a search for a free one as doors and enemies make in
    // dungeons.
    if (LoadID() != 0)
        SaveLoadManager::RegisterSerializableSceneObject(*this);
}

void SerializableActionObject::OnDestroy()
{
    if (LoadID() != 0)
        SaveLoadManager::DeregisterSerializableSceneObject(*this);
}

uint64_t SerializableActionObject::LoadID() const
{
    // Keeps the ID for OnDestroy, when the action may already be gone.
    if (action)
        lastLoadID = action->LoadID();
    return lastLoadID;
}

bool SerializableActionObject::ShouldSave() const { return action && action->CurrentState() != ActionState::Start; }

std::optional<ActionObjectData_v1> SerializableActionObject::GetSaveData() const
{
    if (!action)
        return std::nullopt;
    ActionObjectData_v1 data;
    data.loadID = action->LoadID();
    data.currentPosition = transform().position();
    data.currentRotation = transform().rotation();
    data.currentState = action->CurrentState();
    // Progress counts only during a move; at rest it is 0.
    data.actionPercentage = action->IsMoving() ? action->TweenCompletedFraction() : 0.0f;
    return data;
}

void SerializableActionObject::RestoreSaveData(const ActionObjectData_v1& data)
{
    if (!action || data.loadID != action->LoadID())
        return;
    transform().SetPositionAndRotation(data.currentPosition, data.currentRotation);
    action->SetCurrentState(data.currentState);
    // A move saved at 0.4 restarts with the remaining 0.6. The state is set first.
    action->RestartTween(1.0f - data.actionPercentage);
}

} // namespace km
