#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "scene/mobiles/MobileAnimation.h"
#include "scene/mobiles/MobileBillboardImportedTextures.h"
#include "scene/factory/MobileEnemy.h"
#include "scene/mobiles/MobileReactions.h"
#include "scene/mobiles/MobileStates.h"
#include "scene/readers/RecordIndex.h"

#include <cstdint>
#include <vector>

namespace km {

class KorvanmereCore;

// The animated sprite of an enemy, a child of the enemy's root object. The
// creature code sets it up with SetEnemy and changes its state; it tells
// combat when a blow lands (DoMeleeDamage) and an arrow leaves (ShootArrow).
class MobileUnit : public Component
{
public:
    struct MobileUnitSummary
    {
        bool IsSetup = false;
        std::vector<Rect> AtlasRects;
        std::vector<RecordIndex> AtlasIndices;
        std::vector<Vector2> RecordSizes;
        std::vector<int32_t> RecordFrames;
        MobileEnemy Enemy;
        MobileStates EnemyState = MobileStates::Move;
        MobileAnimationSet StateAnims;
        MobileBillboardImportedTextures ImportedTextures;
        int32_t AnimStateRecord = 0;
        std::vector<int32_t> StateAnimFrames;
        uint8_t ClassicSpawnDistanceType = 0;
        bool specialTransformationCompleted = false;
    };

    virtual bool IsSetup() const = 0;
    virtual void SetIsSetup(bool value) = 0;
    virtual const MobileEnemy& Enemy() const = 0;
    virtual void SetEnemy(const MobileEnemy& value) = 0;
    virtual uint8_t ClassicSpawnDistanceType() const = 0;
    virtual void SetClassicSpawnDistanceType(uint8_t value) = 0;
    virtual MobileStates EnemyState() const = 0;
    virtual void SetEnemyState(MobileStates value) = 0;
    virtual bool SpecialTransformationCompleted() const = 0;
    virtual void SetSpecialTransformationCompleted(bool value) = 0;
    virtual bool FreezeAnims() const = 0;
    virtual void SetFreezeAnims(bool value) = 0;
    virtual bool IsBackFacing() const = 0;
    virtual bool DoMeleeDamage() const = 0;
    virtual void SetDoMeleeDamage(bool value) = 0;
    virtual bool ShootArrow() const = 0;
    virtual void SetShootArrow(bool value) = 0;
    virtual int32_t FrameSpeedDivisor() const = 0;
    virtual void SetFrameSpeedDivisor(int32_t value) = 0;
    virtual Vector3 GetSize() const = 0;
    virtual void ApplyEnemy(KorvanmereCore& kmCore) = 0;
    virtual void ApplyEnemyStateChange(MobileStates currentState, MobileStates newState) = 0;

    MobileUnitSummary Summary() const { return summary; }

    // Applies a monster record with its reaction and spawn-distance class.
    void SetEnemy(KorvanmereCore& kmCore, MobileEnemy enemy, MobileReactions reaction,
                  uint8_t classicSpawnDistanceType);
    // Nothing while frozen or when the state is the current one.
    void ChangeEnemyState(MobileStates newState);
    // Every state but Move and Idle plays once.
    bool IsPlayingOneShot() const;
    // The enemy must not act while it transforms.
    bool OneShotPauseActionsWhilePlaying() const;
    bool IsAttacking() const;
    // Turns the vorai seducer's record into the transformed one; marks the
    // transformation completed for any enemy.
    void SetSpecialTransformationCompleted();

protected:
    MobileUnitSummary summary;
};

} // namespace km
