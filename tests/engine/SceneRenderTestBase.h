/*
 * Builds small scenes of cameras, cubes and wind, and reads back what the recording device was
 * told to draw. A test creates its objects with the helpers, runs frames, then asks which object
 * ids were drawn for a given view. The ids line up because the helpers convert instance ids to the
 * unsigned form the recorded commands use.
 */
#pragma once

#include "EngineTestBase.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/WindZone.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

// Scenes run through the frame loop on the recording device.
class SceneRenderTest : public EngineTest
{
protected:
    static Camera* MakeCamera(const std::string& name, const Vector3& position, float depth = 0.0f)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }

    static std::shared_ptr<Material> MakeMaterial(const std::string& shader)
    {
        std::shared_ptr<Shader> found = Shader::Find(shader);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(found, nullptr) << shader;
        return std::make_shared<Material>(found);
    }

    // A unit cube at the position; its object's instance id is what draws record.
    static MeshRenderer* MakeCube(const std::string& name, const Vector3& position,
                                  std::shared_ptr<Material> material = nullptr)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        // Without a material each cube gets a new one of its own; pass the same pointer to several
        // cubes to make them share it.
        renderer->SetSharedMaterial(material ? std::move(material) : MakeMaterial("Korvanmere/Default"));
        return renderer;
    }

    // A steady wind of strength 1 blowing towards +x: no turbulence, no pulse.
    static WindZone* MakeSteadyWindTowardsX()
    {
        SceneObject* air = SceneObject::Create("Wind");
        // A yaw of 90 degrees turns forward from +z to +x.
        air->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        WindZone* wind = air->AddComponent<WindZone>();
        wind->windMain = 1.0f;
        wind->windTurbulence = 0.0f;
        wind->windPulseMagnitude = 0.0f;
        return wind;
    }

    static uint32_t Id(const Component& component)
    {
        return static_cast<uint32_t>(component.sceneObject().GetInstanceID());
    }
    // Uses the id of the camera component itself, not of its object as Id does, because
    // BeginCamera commands carry the component's id.
    static uint32_t CameraId(const Camera& camera) { return static_cast<uint32_t>(camera.GetInstanceID()); }

    // The objects drawn after the BeginCamera of a camera (or a light's
    // shadow map), up to the next BeginCamera.
    static std::vector<uint32_t> DrawnBy(const Component& view)
    {
        std::vector<uint32_t> drawn;
        bool inside = false;
        for (const DeviceCommand& command : Graphics::recorder().commands())
        {
            // Every BeginCamera sets the flag anew, so another view's draws are skipped. With
            // begin 7, draw 3, draw 4, begin 8, draw 5, view 7 yields 3 and 4. A view that begins
            // twice collects the draws of both passes, repeated ids included.
            if (auto* begin = std::get_if<BeginCameraCommand>(&command))
                inside = begin->camera == static_cast<uint32_t>(view.GetInstanceID());
            else if (auto* draw = std::get_if<DrawCommand>(&command); draw && inside)
                drawn.push_back(draw->object);
        }
        return drawn;
    }

    static std::vector<BeginCameraCommand> Cameras() { return Graphics::recorder().CommandsOf<BeginCameraCommand>(); }
};

} // namespace km
