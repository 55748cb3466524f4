/*
 * Ties a collider's life to the collision world: enabling adds it, disabling removes it, and
 * setting changes are passed on only while it holds a proxy.
 */
#include "engine/physics/colliders/Collider.h"

#include "engine/physics/KinematicBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace km {

Collider::~Collider()
{
    // Normally gone with OnDisable already.
    if (proxy_)
        PhysicsWorld::Get().Remove(*this);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    ShapeChanged(); // a mesh becomes its convex hull as a trigger
}

Bounds Collider::bounds() const
{
    // Syncing first lets the box follow a transform moved since the last query.
    if (proxy_)
        PhysicsWorld::Get().Sync();
    Bounds result(transform().position(), Vector3::zero());
    // Holding a proxy is not enough: one that is not in the world leaves the zero-size box as the
    // answer.
    if (proxy_ && proxy_->inWorld)
    {
        btVector3 min;
        btVector3 max;
        proxy_->shape->shape->getAabb(proxy_->pose(), min, max);
        result.SetMinMax(FromBullet(min), FromBullet(max));
    }
    return result;
}

KinematicBody* Collider::attachedBody() const
{
    // The nearest active body wins; a disabled one is passed over and the search goes on to the
    // parents.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->sceneObject().GetComponent<KinematicBody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void Collider::ShapeChanged()
{
    if (proxy_)
        PhysicsWorld::Get().ShapeChanged(*this);
}

} // namespace km
