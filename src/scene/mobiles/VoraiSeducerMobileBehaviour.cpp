/*
 * Decides when the seducer transforms: as soon as she is hurt, or after she has targeted the
 * player for long enough. Update finds the sprite and the combat state once, then runs the
 * countdown, requests the change and finally suppresses in-fighting.
 */
#include "scene/mobiles/VoraiSeducerMobileBehaviour.h"

#include "engine/time/Time.h"
#include "engine/scene/SceneObject.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"

namespace km {

void VoraiSeducerMobileBehaviour::Update()
{
    // The search runs a single time, so a combat state registered later is not picked up.
    if (!searched)
    {
        searched = true;
        enemyMobile = GetComponent<MobileUnit>();
        // The enemy's state lives on its root: the sprite's parent.
        for (Transform* t = &transform(); t && !enemyEntity; t = t->parent())
            enemyEntity = MobileServices::CombatState(t->sceneObject());
    }
    MobileUnit* mobile = enemyMobile.Get();
    if (!mobile || !enemyEntity)
        return;

    if (mobile->SpecialTransformationCompleted())
    {
        enemyEntity->SetSuppressInfighting(true);
        return;
    }
    const MobileStates state = mobile->EnemyState();
    const bool transforming = state == MobileStates::SeducerTransform1 || state == MobileStates::SeducerTransform2;
    if (transformStarted)
    {
        // ChangeEnemyState ignores requests while animations are frozen, so the request is
        // repeated until a transform state shows.
        if (!transforming)
            StartTransformation();
        return;
    }
    // The countdown pauses, without resetting, while the target is someone else.
    if (enemyEntity->TargetIsPlayer() && transformCountdown > 0.0f)
        transformCountdown -= Time::deltaTime();
    if (enemyEntity->CurrentHealth() < enemyEntity->MaxHealth() || transformCountdown <= 0.0f)
        StartTransformation();
}

void VoraiSeducerMobileBehaviour::StartTransformation()
{
    transformCountdown = 0.0f;
    if (MobileUnit* mobile = enemyMobile.Get())
        mobile->ChangeEnemyState(MobileStates::SeducerTransform1);
    transformStarted = true;
}

} // namespace km
