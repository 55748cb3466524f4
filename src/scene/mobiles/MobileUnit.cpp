/*
 * Holds the enemy logic that does not depend on how the sprite is drawn, built on the virtual
 * accessors and the two Apply methods of the derived class. SetEnemy has to run before state
 * changes make sense, since it supplies the record they play from.
 */
#include "scene/mobiles/MobileUnit.h"

#include "scene/mobiles/EnemyAnimationSets.h"

namespace km {

namespace {
constexpr int32_t voraiSeducerId = 29;
constexpr int32_t transformedCorpseArchive = 400;
constexpr int32_t transformedCorpseRecord = 5;
} // namespace

void MobileUnit::SetEnemy(KorvanmereCore& kmCore, MobileEnemy enemy, MobileReactions reaction,
                          uint8_t classicSpawnDistanceType)
{
    enemy.Reactions = static_cast<int32_t>(reaction);
    // Record, state and spawn class are stored before ApplyEnemy, which receives just the core and
    // has to find the rest on the object. The setup flag comes last, so it is not raised while the
    // enemy is half applied.
    SetEnemy(enemy);
    SetEnemyState(MobileStates::Move);
    SetClassicSpawnDistanceType(classicSpawnDistanceType);
    ApplyEnemy(kmCore);
    SetIsSetup(true);
}

void MobileUnit::ChangeEnemyState(MobileStates newState)
{
    if (FreezeAnims() || newState == EnemyState())
        return;
    // The old state is saved before the setter overwrites it, as ApplyEnemyStateChange takes both.
    const MobileStates old = EnemyState();
    SetEnemyState(newState);
    ApplyEnemyStateChange(old, newState);
}

bool MobileUnit::IsPlayingOneShot() const
{
    return EnemyState() != MobileStates::Move && EnemyState() != MobileStates::Idle;
}

bool MobileUnit::OneShotPauseActionsWhilePlaying() const
{
    return EnemyState() == MobileStates::SeducerTransform1 || EnemyState() == MobileStates::SeducerTransform2;
}

bool MobileUnit::IsAttacking() const
{
    const MobileStates state = EnemyState();
    return state == MobileStates::PrimaryAttack || state == MobileStates::RangedAttack1 ||
           state == MobileStates::RangedAttack2;
}

void MobileUnit::SetSpecialTransformationCompleted()
{
    if (Enemy().ID == voraiSeducerId)
    {
        // Enemy() gives read-only access, so a copy is changed and stored back.
        MobileEnemy enemy = Enemy();
        enemy.Behaviour = MobileEnemy::MobileBehaviour::Flying;
        enemy.CorpseTexture = EnemyAnimationSets::CorpseTexture(transformedCorpseArchive, transformedCorpseRecord);
        enemy.HasIdle = false;
        enemy.HasSpellAnimation = true;
        enemy.SpellAnimFrames = {0, 1, 2, 3};
        SetEnemy(enemy);
    }
    // The bool argument selects the virtual setter, so this is not a recursive call.
    SetSpecialTransformationCompleted(true);
}

} // namespace km
