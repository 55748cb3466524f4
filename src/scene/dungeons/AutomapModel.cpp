/*
 * Prepares copied level geometry for display in the automap. A model subscribes to a shared static
 * event when it awakes; the first raise after that ends the subscription, removes the texture
 * animations below it and swaps the materials of its renderers. The subscription must end before
 * the model is gone, because the handler holds a bare pointer to it.
 */
#include "scene/dungeons/AutomapModel.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/AnimatedMaterial.h"

namespace km {

AutomapModel::InjectEvent& AutomapModel::OnInjectMeshAndMaterialProperties()
{
    static InjectEvent event;
    return event;
}

void AutomapModel::Awake()
{
    // The flag stays set after the injection, so another Awake does not subscribe a prepared model
    // again. A clone starts with it false, since the copy constructor copies just the base.
    if (subscribedToEvents)
        return;
    subscribedToEvents = true;
    subscription = OnInjectMeshAndMaterialProperties().Add(
        [this](bool inside, const Vector3& position, const std::shared_ptr<Material>& material, bool reset) {
            OnInject(inside, position, material, reset);
        });
}

void AutomapModel::OnDestroy()
{
    subscription = Connection{};
    subscribedToEvents = false;
}

void AutomapModel::UpdateMaterialsOfMeshRenderer(MeshRenderer& renderer, const std::shared_ptr<Material>& automapMaterial,
                                                 const Vector3& playerPosition, float eyeHeight, bool insideBuilding)
{
    // One new material per old one, in the same order, so each slot keeps its own textures. The
    // automap material is dereferenced unchecked and must not be null.
    std::vector<std::shared_ptr<Material>> replaced;
    for (const std::shared_ptr<Material>& old : renderer.sharedMaterials())
    {
        auto material = std::make_shared<Material>(*automapMaterial);
        material->SetName("AutomapBelowSclicePlane injected for: " + (old ? old->name() : std::string()));
        // An empty slot still gets a copy, with the automap material's own textures.
        if (old)
        {
            for (const char* texture : {"_MainTex", "_BumpMap", "_EmissionMap"})
                if (old->Has(texture))
                    if (auto value = old->Get<std::shared_ptr<Texture>>(texture))
                        material->Set(texture, std::move(value));
            if (old->Has("_EmissionColor"))
                material->Set("_EmissionColor", old->Get<Color>("_EmissionColor"));
        }
        // A player at y = 10 with an eye height of 0.75 gives 10.75.
        material->Set("_PlayerPosition", Vector4(playerPosition.x, playerPosition.y + eyeHeight, playerPosition.z, 0.0f));
        material->SetKeyword("RENDER_IN_GRAYSCALE", !insideBuilding);
        replaced.push_back(std::move(material));
    }
    renderer.SetSharedMaterials(std::move(replaced));
}

void AutomapModel::OnInject(bool insideBuilding, const Vector3& playerPosition,
                            const std::shared_ptr<Material>& material, bool resetDiscoveryState)
{
    // Each model is prepared once.
    subscription = Connection{};
    for (AnimatedMaterial* animation : AllInDescendants<AnimatedMaterial>(true))
        Object::Destroy(animation);
    // The main camera's local height serves as the eye height; without a camera it is 0.
    const float eyeHeight = Camera::main() ? Camera::main()->transform().localPosition().y : 0.0f;
    for (MeshRenderer* renderer : AllInDescendants<MeshRenderer>(true))
    {
        if (material)
            UpdateMaterialsOfMeshRenderer(*renderer, material, playerPosition, eyeHeight, insideBuilding);
        // Applies even when no material was passed. Interiors stay visible, whatever the reset
        // flag says.
        if (resetDiscoveryState && !insideBuilding)
            renderer->SetEnabled(false);
    }
}

} // namespace km
