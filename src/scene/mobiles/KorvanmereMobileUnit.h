#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "scene/mobiles/MobileUnit.h"

#include <memory>
#include <optional>
#include <string>

namespace km {

class Camera;
class Material;
class MeshFilter;
class MeshRenderer;

// The standard enemy sprite: a camera-facing quad showing the frame of the
// enemy's state in one of eight view directions, animated by a routine at
// the state's rate. The object gets a MeshFilter and a MeshRenderer when it
// has none.
class KorvanmereMobileUnit : public MobileUnit
{
public:
    static constexpr const char* notReadyMessage =
        "KorvanmereMobileUnit: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
    static constexpr int32_t numberOrientations = 8;
    static constexpr float anglePerOrientation = 45.0f;

    KorvanmereMobileUnit() = default;
    // A copy (of an enemy template) is a fresh sprite, set up anew.
    KorvanmereMobileUnit(const KorvanmereMobileUnit&) : MobileUnit() {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereMobileUnit>(*this); }

    using MobileUnit::SetEnemy;
    using MobileUnit::SetSpecialTransformationCompleted;

    bool IsSetup() const override { return summary.IsSetup; }
    void SetIsSetup(bool value) override { summary.IsSetup = value; }
    const MobileEnemy& Enemy() const override { return summary.Enemy; }
    void SetEnemy(const MobileEnemy& value) override { summary.Enemy = value; }
    uint8_t ClassicSpawnDistanceType() const override { return summary.ClassicSpawnDistanceType; }
    void SetClassicSpawnDistanceType(uint8_t value) override { summary.ClassicSpawnDistanceType = value; }
    MobileStates EnemyState() const override { return summary.EnemyState; }
    void SetEnemyState(MobileStates value) override { summary.EnemyState = value; }
    bool SpecialTransformationCompleted() const override { return summary.specialTransformationCompleted; }
    void SetSpecialTransformationCompleted(bool value) override { summary.specialTransformationCompleted = value; }
    bool FreezeAnims() const override { return freezeAnims; }
    void SetFreezeAnims(bool value) override { freezeAnims = value; }
    bool IsBackFacing() const override { return summary.AnimStateRecord % 5 > 2; }
    bool DoMeleeDamage() const override { return doMeleeDamage; }
    void SetDoMeleeDamage(bool value) override { doMeleeDamage = value; }
    bool ShootArrow() const override { return shootArrow; }
    void SetShootArrow(bool value) override { shootArrow = value; }
    int32_t FrameSpeedDivisor() const override { return frameSpeedDivisor; }
    void SetFrameSpeedDivisor(int32_t value) override { frameSpeedDivisor = value < 2 ? 1 : value; }
    Vector3 GetSize() const override;
    void ApplyEnemy(KorvanmereCore& kmCore) override;
    void ApplyEnemyStateChange(MobileStates currentState, MobileStates newState) override;

    int32_t CurrentFrame() const { return currentFrame; }
    int32_t LastOrientation() const { return lastOrientation; }
    // The frames per second the routine waits between steps.
    int32_t CurrentFramesPerSecond() const { return framesPerSecond; }
    // One step of the animation routine (drawing, then the next frame);
    // the routine calls it each 1 / fps seconds.
    void StepAnimation();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    MobileAnimationSet GetStateAnims(MobileStates state);
    void ApplyEnemyState();
    // Takes a frame list of an attack, spell or transformation.
    void TakeFrames(const std::vector<int32_t>& frames);
    void UpdateOrientation();
    void OrientEnemy(int32_t orientation);
    void LogError(const std::string& message) const;
    Routine AnimateEnemy();

    Handle<Camera> mainCamera;
    Handle<MeshFilter> meshFilter;
    Handle<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> material;
    Vector3 cameraPosition;
    int32_t lastOrientation = -1;
    int32_t currentFrame = 0;
    int32_t frameIterator = 0;
    bool doMeleeDamage = false;
    bool shootArrow = false;
    bool restartAnims = true;
    bool freezeAnims = false;
    bool animReversed = false;
    int32_t frameSpeedDivisor = 1;
    int32_t framesPerSecond = 10;
    RunningRoutine animation;
};

} // namespace km
