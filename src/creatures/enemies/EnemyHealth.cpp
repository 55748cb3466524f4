/*
 * Takes a blow in a fixed order: health falls, death is announced, the motor turns on the sender,
 * and the sprite bleeds, with the last two skipped when their components are absent.
 */
#include "creatures/enemies/EnemyHealth.h"

#include "creatures/enemies/EnemyBlood.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/mobiles/MobileUnit.h"

namespace km {

void EnemyHealth::Start()
{
    motor = GetComponent<EnemyMotor>();
    mobile = GetComponentInChildren<MobileUnit>();
}

void EnemyHealth::RemoveHealth(SceneObject* sendingPlayer, float amount, const Vector3& hitPosition)
{
    // A blow may land before Start has run.
    if (!motor)
        Start();
    Health -= amount;
    // Exactly 0 still lives: 50 less 50 sends nothing.
    if (Health < 0.0f)
        sceneObject().SendMessage("Die");
    if (motor && sendingPlayer)
        motor->MakeEnemyHostileToAttacker(sendingPlayer->GetComponent<KorvanmereEntityBehaviour>());
    if (mobile)
        if (EnemyBlood* blood = GetComponent<EnemyBlood>())
            blood->ShowBloodSplash(mobile->Enemy().BloodIndex, hitPosition);
}

} // namespace km
