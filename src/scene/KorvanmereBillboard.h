#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "scene/Billboard.h"

#include <cstdint>
#include <memory>

namespace km {

class Camera;
class KorvanmereCore;
class Mesh;
class MeshFilter;
class MeshRenderer;

// The standard sprite: one textured quad of its own, animated through the
// frames of its texture record and turned about the vertical axis (or
// fully, with FaceY) towards the main camera. Frames of atlased sprites
// change the quad's four UVs; frames of replaced sprites change the textures
// of the renderer's own material. It registers with the registry of live
// sprites on its first frame; editor markers are hidden then unless the
// start-up option to show them is set. The object gets a MeshFilter and a
// MeshRenderer when it has none.
class KorvanmereBillboard : public Billboard
{
public:
    static constexpr int32_t animalFps = 5;
    static constexpr int32_t lightFps = 12;
    static constexpr int32_t editorArchive = 199;
    static constexpr int32_t animalArchive = 201;
    static constexpr int32_t lightArchive = 210;
    static constexpr const char* notReadyMessage =
        "KorvanmereBillboard: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

    KorvanmereBillboard() = default;
    // A copy (of a sprite template) takes the summary and the settings.
    KorvanmereBillboard(const KorvanmereBillboard& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereBillboard>(*this); }

    int32_t FramesPerSecond() const override { return framesPerSecond; }
    void SetFramesPerSecond(int32_t value) override { framesPerSecond = value; }
    bool OneShot() const override { return oneShot; }
    void SetOneShot(bool value) override { oneShot = value; }
    bool FaceY() const override { return faceY; }
    void SetFaceY(bool value) override { faceY = value; }

    void SetRMBPeopleData(const KMBlock::RmbBlockPeopleRecord& person) override;
    void SetRMBPeopleData(int32_t factionID, int32_t flags, int64_t position = 0) override;
    void SetRDBResourceData(const KMBlock::RdbFlatResource& resource) override;

    std::shared_ptr<Material> SetMaterial(int32_t archive, int32_t record, int32_t frame = 0) override;
    std::shared_ptr<Material> SetMaterial(const std::shared_ptr<Texture2D>& texture, const Vector2& size,
                                          bool isLightArchive = false) override;

    void AlignToBase() override;

    // True while the frame animation runs.
    bool IsAnimating() const { return static_cast<bool>(animation); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool ReadyCheck();
    // The seconds one frame shows: fixed for animals and lights.
    float FrameTime() const;
    // The record's frames lie inside the atlas rectangles.
    bool RecordInAtlas(int32_t record) const;
    // Puts the new quad into the mesh filter (the old one goes) and the
    // material into the renderer.
    void UseQuad(std::unique_ptr<Mesh> quad, const std::shared_ptr<Material>& material);
    void SetShadows(bool castShadows);
    void FaceCamera();
    // Shows the current frame and moves on to the next; false when a
    // one-shot sprite has ended.
    bool StepFrame();
    Routine AnimateBillboard();

    Handle<KorvanmereCore> kmCore;
    Handle<Camera> mainCamera;
    Handle<MeshFilter> meshFilter;
    bool restartAnims = true;
    Handle<MeshRenderer> meshRenderer;
    int32_t framesPerSecond = 5;
    bool oneShot = false;
    bool faceY = false;
    RunningRoutine animation;
};

} // namespace km
