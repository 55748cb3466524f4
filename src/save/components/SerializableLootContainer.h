#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "save/ISerializableSceneObject.h"
#include "save/components/LootContainerData_v1.h"

#include <optional>

namespace km {

// The save component of a world container: treasure, corpse markers,
// dropped loot, shop shelves and house containers. Shelves and house
// containers that were never stocked are not saved, so they stock afresh.
// Registers when it starts and deregisters when destroyed (load ID 0 never).
class SerializableLootContainer : public Component, public ISerializableSceneObject
{
public:
    uint64_t LoadID() const override;
    bool ShouldSave() const override;
    // None without the container component.
    std::optional<LootContainerData_v1> GetSaveData() const;
    // Nothing without the container or for another load ID.
    void RestoreSaveData(LootContainerData_v1 data);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SerializableLootContainer>(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The classic sprite of the saved picture, lifted for its height scale
    // (0 is taken as 1 and written back).
    void RestoreSprite(LootContainerData_v1& data);

    // The last load ID seen, for deregistering after the owner is gone.
    mutable uint64_t lastLoadID = 0;
    Handle<KorvanmereLoot> loot;
};

} // namespace km
