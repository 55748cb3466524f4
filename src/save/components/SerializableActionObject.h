#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "save/ISerializableSceneObject.h"
#include "save/components/ActionObjectData_v1.h"

#include <optional>

namespace km {

class KorvanmereAction;

// The save component of a dungeon action object: saved once it moved; one
// saved mid-move resumes the move from the same point after a load.
class SerializableActionObject : public Component, public ISerializableSceneObject
{
public:
    uint64_t LoadID() const override;
    bool ShouldSave() const override;
    std::optional<ActionObjectData_v1> GetSaveData() const;
    void RestoreSaveData(const ActionObjectData_v1& data);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SerializableActionObject>(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The last load ID seen, for deregistering after the owner is gone.
    mutable uint64_t lastLoadID = 0;
    Handle<KorvanmereAction> action;
};

} // namespace km
