/*
 * Holds the shared animation sets and builds the two layouts used to fill them, each with eight
 * entries, one per facing direction. The sets start empty, and Reset returns them to that state.
 */
#include "scene/mobiles/EnemyAnimationSets.h"

namespace km {

MobileAnimationSet EnemyAnimationSets::MoveAnims;
MobileAnimationSet EnemyAnimationSets::PrimaryAttackAnims;
MobileAnimationSet EnemyAnimationSets::HurtAnims;
MobileAnimationSet EnemyAnimationSets::IdleAnims;
MobileAnimationSet EnemyAnimationSets::RangedAttack1Anims;
MobileAnimationSet EnemyAnimationSets::RangedAttack2Anims;
MobileAnimationSet EnemyAnimationSets::FemaleThiefIdleAnims;
MobileAnimationSet EnemyAnimationSets::RatIdleAnims;
MobileAnimationSet EnemyAnimationSets::GhostWraithMoveAnims;
MobileAnimationSet EnemyAnimationSets::GhostWraithAttackAnims;
MobileAnimationSet EnemyAnimationSets::SeducerTransform1Anims;
MobileAnimationSet EnemyAnimationSets::SeducerTransform2Anims;
MobileAnimationSet EnemyAnimationSets::SeducerIdleMoveAnims;
MobileAnimationSet EnemyAnimationSets::SeducerAttackAnims;
MobileAnimationSet EnemyAnimationSets::RazorfinMoveAnims;

// With firstRecord 20 the entries use records 20, 21, 22, 23, 24, 23, 22, 21.
MobileAnimationSet EnemyAnimationSets::StandardSet(int32_t firstRecord, int32_t framesPerSecond, bool bounce)
{
    MobileAnimationSet set;
    for (int32_t i = 0; i < 5; ++i)
        set.push_back({firstRecord + i, 0, framesPerSecond, false, bounce});
    // Counts down from 3 to 1 because the first and fifth records have no mirrored partner; the
    // other three are reused flipped.
    for (int32_t i = 3; i >= 1; --i)
        set.push_back({firstRecord + i, 0, framesPerSecond, true, bounce});
    return set;
}

MobileAnimationSet EnemyAnimationSets::SingleRecordSet(int32_t record, int32_t framesPerSecond)
{
    return MobileAnimationSet(8, MobileAnimation{record, 0, framesPerSecond, false, false});
}

// The loop takes pointers because an initializer list of sets would hold copies, and clearing
// those would leave the real ones filled. A new set must be added to this list.
void EnemyAnimationSets::Reset()
{
    for (MobileAnimationSet* set :
         {&MoveAnims, &PrimaryAttackAnims, &HurtAnims, &IdleAnims, &RangedAttack1Anims, &RangedAttack2Anims,
          &FemaleThiefIdleAnims, &RatIdleAnims, &GhostWraithMoveAnims, &GhostWraithAttackAnims,
          &SeducerTransform1Anims, &SeducerTransform2Anims, &SeducerIdleMoveAnims, &SeducerAttackAnims,
          &RazorfinMoveAnims})
        set->clear();
}

} // namespace km
