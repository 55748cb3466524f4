#pragma once

#include "GLTestBase.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

// Scenes drawn by the render pipeline on the GL device, read back from the
// camera's target.
class GLSceneTest : public GLTest
{
public:
    // A camera drawing into a target of its own.
    static Camera* MakeCamera(const Vector3& position, const Vector3& euler, int32_t width, int32_t height)
    {
        SceneObject* object = SceneObject::Create("Camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetTargetTexture(std::make_shared<RenderTexture>(width, height, 24));
        camera->SetBackgroundColor(Color::black());
        return camera;
    }

    static std::shared_ptr<Material> MakeMaterial(const std::string& shader)
    {
        std::shared_ptr<Shader> found = Shader::Find(shader);
        EXPECT_NE(found, nullptr) << shader;
        return found ? std::make_shared<Material>(found) : nullptr;
    }

    static MeshRenderer* MakeRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                      const Vector3& position, const Vector3& euler = Vector3::zero(),
                                      const Vector3& scale = Vector3::one())
    {
        SceneObject* object = SceneObject::Create(mesh->name());
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        object->transform().SetLocalScale(scale);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Removes every object and the pipeline's settings, keeping the shaders
    // (and the device's compiled programs) for the next case of a table.
    static void ClearScene()
    {
        SceneRegistry::Get().Reset();
        RenderPipeline::Reset();
    }

    // Every pixel of the camera's target, rows from the bottom.
    static std::vector<Color32> Picture(const Camera& camera)
    {
        RenderTexture& target = *camera.targetTexture();
        Graphics::SetRenderTarget(&target);
        return Graphics::ReadBack({0, 0, target.width(), target.height()});
    }

    static Color32 Pixel(const Camera& camera, int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(camera.targetTexture().get());
        return Graphics::ReadBack({x, y, 1, 1}).at(0);
    }

    // The pixel under a world position.
    static Color32 PixelAt(const Camera& camera, const Vector3& world)
    {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return Pixel(camera, static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y));
    }
};

} // namespace km
