#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "scene/mobiles/MobileAnimation.h"
#include "scene/mobiles/MobileBillboardImportedTextures.h"
#include "scene/mobiles/MobilePersonAsset.h"
#include "scene/readers/RecordIndex.h"

#include <array>
#include <memory>
#include <vector>

namespace km {

class Camera;
class KorvanmereCore;
class Material;
class MeshFilter;
class MeshRenderer;

// The standard townsperson visual: a camera-facing sprite from the people
// archive of the person's race, gender and outfit (guards have their own),
// walking in eight view directions and standing with one front view. The
// object gets a MeshFilter and a MeshRenderer when it has none.
class MobilePersonBillboard : public MobilePersonAsset
{
public:
    enum class AnimStates : int32_t
    {
        Idle = 0,
        Move = 1,
    };

    static constexpr const char* notReadyMessage =
        "MobilePersonBillboard: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
    static constexpr int32_t numberOrientations = 8;
    static constexpr float anglePerOrientation = 45.0f;
    static constexpr int32_t IdleAnimSpeed = 1;
    static constexpr int32_t MoveAnimSpeed = 4;

    static const MobileAnimationSet IdleAnims;
    static const MobileAnimationSet IdleAnimsGuard;
    static const MobileAnimationSet MoveAnims;

    static constexpr std::array<int32_t, 4> maleQasirinTextures = {381, 382, 383, 384};
    static constexpr std::array<int32_t, 4> femaleQasirinTextures = {395, 396, 397, 398};
    static constexpr std::array<int32_t, 4> maleVardanTextures = {387, 388, 389, 390};
    static constexpr std::array<int32_t, 4> femaleVardanTextures = {392, 393, 451, 452};
    static constexpr std::array<int32_t, 4> maleZizaruTextures = {385, 386, 391, 394};
    static constexpr std::array<int32_t, 4> femaleZizaruTextures = {453, 454, 455, 456};
    static constexpr std::array<int32_t, 1> guardTextures = {399};

    MobilePersonBillboard() = default;
    // A copy (of a townsperson template) is a fresh visual, set up anew.
    MobilePersonBillboard(const MobilePersonBillboard&) : MobilePersonAsset() {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MobilePersonBillboard>(*this); }

    bool IsIdle() const override { return currentAnimState == AnimStates::Idle; }
    void SetIsIdle(bool value) override { SetIdle(value); }
    void SetPerson(Races race, Genders gender, int32_t personVariant, bool isGuard, int32_t personFaceVariant,
                   int32_t personFaceRecordId) override;
    Vector3 GetSize() const override;

    // The archive a person is drawn from (variants outside 0-3 as 0).
    static int32_t PersonArchive(Races race, Genders gender, int32_t personVariant, bool isGuard);

    int32_t Archive() const { return archive; }
    int32_t CurrentFrame() const { return currentFrame; }
    int32_t LastOrientation() const { return lastOrientation; }
    bool IsUsingGuardTexture() const { return isUsingGuardTexture; }
    // The record drawn last (-1 before any).
    int32_t LastRecord() const { return lastRecord; }
    bool LastMirrored() const { return lastMirrored; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetIdle(bool idle);
    void UpdateOrientation();
    void UpdatePerson(int32_t orientation);
    MobileAnimationSet WithFrames(const MobileAnimationSet& set) const;

    Handle<KorvanmereCore> kmCore;
    Vector3 cameraPosition;
    Handle<Camera> mainCamera;
    Handle<MeshFilter> meshFilter;
    Handle<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> material;
    int32_t lastOrientation = -1;
    AnimStates currentAnimState = AnimStates::Idle;
    std::vector<Vector2> recordSizes;
    std::vector<int32_t> recordFrames;
    std::vector<Rect> atlasRects;
    std::vector<RecordIndex> atlasIndices;
    MobileAnimationSet stateAnims;
    MobileAnimationSet moveAnims;
    MobileAnimationSet idleAnims;
    MobileBillboardImportedTextures importedTextures;
    int32_t currentFrame = 0;
    float animSpeed = 0.0f;
    float animTimer = 0.0f;
    bool isUsingGuardTexture = false;
    int32_t archive = -1;
    int32_t lastRecord = -1;
    bool lastMirrored = false;
};

} // namespace km
