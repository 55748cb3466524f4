#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "save/ISerializableSceneObject.h"
#include "save/components/ActionDoorData_v1.h"

#include <optional>

namespace km {

class KorvanmereActionDoor;

// The save component of an openable door: saved once it is not closed or
// its lock changed; a door saved mid-swing finishes the swing after a load.
// In a dungeon a door whose load ID is taken moves it up to the next free one.
class SerializableActionDoor : public Component, public ISerializableSceneObject
{
public:
    uint64_t LoadID() const override;
    bool ShouldSave() const override;
    std::optional<ActionDoorData_v1> GetSaveData() const;
    void RestoreSaveData(const ActionDoorData_v1& data);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SerializableActionDoor>(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The last load ID seen, for deregistering after the owner is gone.
    mutable uint64_t lastLoadID = 0;
    Handle<KorvanmereActionDoor> door;
};

} // namespace km
