#pragma once

#include "engine/scene/Component.h"

namespace km {

class KorvanmereEntityBehaviour;
class MeshRenderer;

// Hides the object's mesh in every frame in which its entity is magically
// concealed, and shows it in every other.
class EntityConcealmentBehaviour : public Component
{
public:
    // Finds the entity behaviour on the object and the first mesh renderer
    // on it or its children.
    void CacheReferences();
    // The mesh is drawn exactly when not concealed.
    virtual void MakeConcealed(bool concealed);

    KorvanmereEntityBehaviour* EntityBehaviour() const { return entityBehaviour; }
    km::MeshRenderer* MeshRenderer() const { return meshRenderer; }

protected:
    void Awake() override { CacheReferences(); }
    void Update() override;

private:
    KorvanmereEntityBehaviour* entityBehaviour = nullptr;
    km::MeshRenderer* meshRenderer = nullptr;
};

} // namespace km
