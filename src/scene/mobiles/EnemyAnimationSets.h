#pragma once

#include "scene/mobiles/MobileAnimation.h"

#include <cstdint>

namespace km {

// The animation sets of the creature tables, one per kind of state. The
// creature rules fill them at start-up; until then every set is empty and
// an enemy falls back to its idle state (and draws nothing).
struct EnemyAnimationSets
{
    static constexpr int32_t FlyAnimSpeed = 10;

    static MobileAnimationSet MoveAnims;
    static MobileAnimationSet PrimaryAttackAnims;
    static MobileAnimationSet HurtAnims;
    static MobileAnimationSet IdleAnims;
    static MobileAnimationSet RangedAttack1Anims;
    static MobileAnimationSet RangedAttack2Anims;
    static MobileAnimationSet FemaleThiefIdleAnims;
    static MobileAnimationSet RatIdleAnims;
    static MobileAnimationSet GhostWraithMoveAnims;
    static MobileAnimationSet GhostWraithAttackAnims;
    static MobileAnimationSet SeducerTransform1Anims;
    static MobileAnimationSet SeducerTransform2Anims;
    static MobileAnimationSet SeducerIdleMoveAnims;
    static MobileAnimationSet SeducerAttackAnims;
    static MobileAnimationSet RazorfinMoveAnims;

    // A set in the standard layout: the five records from `firstRecord`
    // as entries 0 to 4, then entries 3, 2 and 1 mirrored.
    static MobileAnimationSet StandardSet(int32_t firstRecord, int32_t framesPerSecond, bool bounce = false);
    // One record in every direction.
    static MobileAnimationSet SingleRecordSet(int32_t record, int32_t framesPerSecond);

    // The packed corpse texture of an archive and record, and back.
    static int32_t CorpseTexture(int32_t archive, int32_t record) { return archive * 65536 + record; }
    static void ReverseCorpseTexture(int32_t packed, int32_t& archive, int32_t& record)
    {
        archive = packed >> 16;
        record = packed & 0xFFFF;
    }

    // Empties every set (used between tests).
    static void Reset();
};

} // namespace km
