#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>

namespace km {

class Material;
class MeshRenderer;

// Marks a model of the automap's geometry copy of a dungeon block or an
// interior. Once, when the automap raises the injection event after a
// build, the model drops its texture animations and every mesh renderer
// below it takes a copy of the automap material (keeping its textures);
// with a fresh discovery state a dungeon model is hidden until seen.
class AutomapModel : public Component
{
public:
    // (player inside a building, the player's position, the automap
    // material, reset the discovery state)
    using InjectEvent = Event<bool, const Vector3&, const std::shared_ptr<Material>&, bool>;
    static InjectEvent& OnInjectMeshAndMaterialProperties();

    AutomapModel() = default;
    AutomapModel(const AutomapModel& other) : Component(other) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AutomapModel>(*this); }

    bool subscribedToEvents = false;

    // The renderer's materials replaced by copies of the automap material
    // named "AutomapBelowSclicePlane injected for: {name}", with the replaced
    // ones' "_MainTex", "_BumpMap", "_EmissionMap" and "_EmissionColor", the
    // eye position as "_PlayerPosition" and grey unless inside a building.
    static void UpdateMaterialsOfMeshRenderer(MeshRenderer& renderer, const std::shared_ptr<Material>& automapMaterial,
                                              const Vector3& playerPosition, float eyeHeight, bool insideBuilding);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInject(bool insideBuilding, const Vector3& playerPosition, const std::shared_ptr<Material>& material,
                  bool resetDiscoveryState);

    Connection subscription;
};

} // namespace km
