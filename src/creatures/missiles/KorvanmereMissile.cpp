/*
 * Carries an arrow or a spell from its caster to its targets. Start takes the payload's caster,
 * target type and element and prepares light, sprite and arrow model; the first FrameStep releases
 * the missile by target type. Contacts, a touch or an area gather entities in targetEntities and
 * set impactDetected, which is the switch from flying to finishing. An arrow deals its damage
 * within the contact itself, while a spell hands its payload to the gathered targets in the next
 * FrameStep that sees the impact. The object then lingers until its time is up and its sound has
 * ended.
 */
#include "creatures/missiles/KorvanmereMissile.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "creatures/CreatureServices.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemySenses.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Sphere.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "player/motor/PlayerMotor.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/WeaponManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/Billboard.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "sound/KorvanmereAudioSource.h"
#include "utility/KMCLayerMasks.h"

#include <algorithm>
#include <exception>
#include <string>

namespace km {

namespace {

// Compared with a squared length, so a vector counts as set from a length of 0.00001 upwards.
constexpr float unsetSquaredLength = 1e-10f;
constexpr float minTouchDirectionLength = 1e-5f;
constexpr float crouchAimDrop = 0.05f;

bool IsSet(const Vector3& v) { return v.sqrMagnitude() >= unsetSquaredLength; }

bool LoggedNoBundleSeam = false;
bool LoggedNoArrowModel = false;
bool LoggedNoSprite = false;

KorvanmereEntityBehaviour* PlayerBehaviour()
{
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerEntityBehaviour() : nullptr;
}

Camera* MainCamera()
{
    GameManager* manager = GameManager::Instance();
    return manager ? manager->MainCamera() : nullptr;
}

} // namespace

float KorvanmereMissile::ArmLength = 0.9f;

// The event lives inside the function, so it is constructed on first use and is shared by all
// missiles.
Event<>& KorvanmereMissile::OnComplete()
{
    static Event<> event;
    return event;
}

void KorvanmereMissile::ResetStatics()
{
    OnComplete().Clear();
    ArmLength = 0.9f;
    LoggedNoBundleSeam = false;
    LoggedNoArrowModel = false;
    LoggedNoSprite = false;
}

// Handles that have gone empty since the contact are left out, so callers get only pointers that
// are not null.
std::vector<KorvanmereEntityBehaviour*> KorvanmereMissile::Targets() const
{
    std::vector<KorvanmereEntityBehaviour*> targets;
    for (const Handle<KorvanmereEntityBehaviour>& target : targetEntities)
        if (target)
            targets.push_back(target.Get());
    return targets;
}

int32_t KorvanmereMissile::MissileTextureArchive(ElementTypes element)
{
    switch (element)
    {
    case ElementTypes::Fire:
        return fireMissileArchive;
    case ElementTypes::Cold:
        return coldMissileArchive;
    case ElementTypes::Poison:
        return poisonMissileArchive;
    case ElementTypes::Shock:
        return shockMissileArchive;
    case ElementTypes::Magic:
        return magicMissileArchive;
    // An element without its own archive borrows the cold one, whereas TemplateNameOf answers null
    // for it.
    default:
        return coldMissileArchive;
    }
}

const char* KorvanmereMissile::TemplateNameOf(ElementTypes element)
{
    switch (element)
    {
    case ElementTypes::Fire:
        return fireTemplateName;
    case ElementTypes::Cold:
        return coldTemplateName;
    case ElementTypes::Poison:
        return poisonTemplateName;
    case ElementTypes::Shock:
        return shockTemplateName;
    case ElementTypes::Magic:
        return magicTemplateName;
    default:
        return nullptr;
    }
}

// Returns null if the template is absent or has no missile component. The caster and the arrow
// flag have to be set before Start, which uses them to find the archer's senses and to build the
// model. With the element None, a contact does not take the spell branch of DoCollision.
KorvanmereMissile* KorvanmereMissile::LaunchArrow(KorvanmereEntityBehaviour& caster, bool summoned)
{
    SceneObject* object = Templates::Instantiate(arrowTemplateName, nullptr, caster.transform().position());
    KorvanmereMissile* missile = object ? object->GetComponent<KorvanmereMissile>() : nullptr;
    if (!missile)
        return nullptr;
    missile->SetCaster(&caster);
    missile->SetIsArrow(true);
    missile->SetIsArrowSummoned(summoned);
    missile->SetTargetType(TargetTypes::SingleTargetAtRange);
    missile->SetElementType(ElementTypes::None);
    missile->IgnoreCaster();
    return missile;
}

void KorvanmereMissile::LeaveArrowIn(KorvanmereEntity& target)
{
    if (ItemPtr arrow = ItemBuilder::CreateWeapon(Weapons::Arrow, static_cast<WeaponMaterialTypes>(-1)))
    {
        // Sets the count to a single arrow, whatever count the builder gave it.
        arrow->stackCount = 1;
        target.Items().AddItem(arrow);
    }
}

int32_t KorvanmereMissile::GetMissileTextureArchive() const { return MissileTextureArchive(elementType); }

KorvanmereEntityBehaviour* KorvanmereMissile::GetEntityTargetInTouchRange(const Vector3& aimPosition,
                                                                          Vector3 aimDirection)
{
    // Normalised so that the 0.1 and TouchRange below are true distances; a direction too short to
    // normalise becomes zero.
    aimDirection = aimDirection.magnitude() > minTouchDirectionLength ? aimDirection.normalized() : Vector3::zero();
    // The sweep starts 0.1 behind the aim point, so the centre of the sphere ends TouchRange - 0.1
    // in front of it.
    const Sphere probe{aimPosition - aimDirection * 0.1f, SphereCastRadius};
    const std::optional<RaycastHit> hit =
        Physics::SweepHit(probe, aimDirection, TouchRange, KMCLayerMasks::CorporealMask());
    if (!hit || !hit->collider)
        return nullptr;
    // Null also when the first thing hit has no entity, so a wall in front of a creature shields
    // it from the touch.
    return hit->collider->sceneObject().GetComponent<KorvanmereEntityBehaviour>();
}

bool KorvanmereMissile::CasterIsPlayer() const
{
    KorvanmereEntityBehaviour* owner = caster.Get();
    // The test for an owner comes first because a missing caster and a missing player are both
    // null and would otherwise compare equal.
    return owner && owner == PlayerBehaviour();
}

// Falls back step by step: the custom position, the camera for the player, the caster's position,
// and last the missile's own. A zero custom position means that none was given.
Vector3 KorvanmereMissile::AimPosition() const
{
    if (IsSet(CustomAimPosition))
        return CustomAimPosition;
    if (CasterIsPlayer())
        if (Camera* camera = MainCamera())
            return camera->transform().position();
    if (KorvanmereEntityBehaviour* owner = caster.Get())
        return owner->transform().position();
    return transform().position();
}

Vector3 KorvanmereMissile::AimDirection() const
{
    if (IsSet(CustomAimDirection))
        return CustomAimDirection;
    if (CasterIsPlayer())
        if (Camera* camera = MainCamera())
            return camera->transform().forward();
    // Enemies aim through their senses. A missile with neither a custom direction, a player's
    // camera nor both senses and caster gets zero, and then stays in place until its lifespan
    // ends.
    EnemySenses* senses = enemySenses.Get();
    KorvanmereEntityBehaviour* owner = caster.Get();
    if (!senses || !owner)
        return Vector3::zero();
    // The prediction is given the missile's speed, so it can lead a moving target; without the
    // setting the shot goes to where the target was last known to be.
    const Vector3 targetPos = KorvanmereCore::Settings().EnhancedCombatAI()
                                  ? senses->PredictNextTargetPos(MovementSpeed)
                                  : senses->LastKnownTargetPos();
    // With no known target position the shot goes straight ahead of the caster.
    Vector3 aim = EnemySenses::IsSet(targetPos) ? (targetPos - owner->transform().position()).normalized()
                                                : owner->transform().forward();
    if (isArrow && senses->TargetIsPlayer())
        if (const PlayerMotor* motor = senses->Target()->GetComponent<PlayerMotor>(); motor && motor->IsCrouching())
            aim += Vector3::down() * crouchAimDrop;
    return aim;
}

void KorvanmereMissile::Awake() { audioSource = GetComponent<KorvanmereAudioSource>(); }

void KorvanmereMissile::Start()
{
    light = GetComponent<Light>();
    if (Light* own = light.Get())
    {
        own->SetEnabled(EnableLight);
        if (!KorvanmereCore::Settings().EnableSpellLighting())
        {
            // Remembered as well as applied, because FrameStep consults the flag when it brightens
            // the light at impact.
            forceDisableSpellLighting = true;
            own->SetEnabled(false);
        }
        if (!KorvanmereCore::Settings().EnableSpellShadows())
            own->SetShadows(LightShadows::None);
        // The starting values are kept so that the impact light can be worked out from them.
        initialRange = own->range();
        initialIntensity = own->intensity();
    }

    sphere = GetComponent<SphereCollider>();
    if (SphereCollider* collider = sphere.Get())
        collider->SetRadius(ColliderRadius);

    // The payload overrides what the setters gave. This must come before the sprite, which is
    // chosen by element, and before the senses, which are looked up on the caster.
    if (payload)
    {
        caster = payload->caster;
        targetType = payload->settings.TargetType;
        elementType = payload->settings.ElementType;
        if (targetType == TargetTypes::SingleTargetAtRange || targetType == TargetTypes::AreaAtRange)
            UseSpellBillboardAnims(0, false, BillboardFramesPerSecond);
    }

    if (KorvanmereEntityBehaviour* owner = caster.Get(); owner && !CasterIsPlayer())
        enemySenses = owner->GetComponent<EnemySenses>();

    // Needs the caster and senses from above, since the model is turned along AimDirection.
    if (isArrow)
        MakeArrowModel();

    // Run again although LaunchArrow has already called it: the caster may have come from the
    // payload, and the arrow model's collider did not exist until now.
    IgnoreCaster();
}

// Pairs each collider of the caster with the missile's sphere and arrow model. The sphere is
// looked up afresh rather than through its handle, because LaunchArrow calls this before Start has
// filled the handle.
void KorvanmereMissile::IgnoreCaster()
{
    KorvanmereEntityBehaviour* owner = caster.Get();
    if (!owner)
        return;
    std::vector<Collider*> own;
    if (SphereCollider* collider = GetComponent<SphereCollider>())
        own.push_back(collider);
    if (arrowModel)
        if (MeshCollider* model = arrowModel->GetComponent<MeshCollider>())
            own.push_back(model);
    for (Collider* casterCollider : owner->sceneObject().GetComponents<Collider>())
        for (Collider* collider : own)
            Physics::IgnorePair(*casterCollider, *collider);
}

void KorvanmereMissile::MakeArrowModel()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (!core)
        return;
    // Without the model the arrow strikes with its sphere.
    std::shared_ptr<const CollisionMesh> mesh = core->MeshReader().GetSharedCollisionMesh(arrowModelID);
    // Checked before the model object is created, so a failure leaves nothing half made and
    // arrowModel stays null, which DoCollision reads as permission to strike with the sphere.
    if (!mesh)
    {
        if (!LoggedNoArrowModel)
            Log::Warning("KorvanmereMissile: no arrow model " + std::to_string(arrowModelID) +
                         "; arrows strike with their sphere");
        LoggedNoArrowModel = true;
        return;
    }
    arrowModel = SceneObjectHelper::CreateKorvanmereMeshSceneObject(arrowModelID, &transform(), false, nullptr, true);
    auto* collider = arrowModel->AddComponent<MeshCollider>();
    collider->SetSharedMesh(std::move(mesh));
    collider->SetConvex(true);
    collider->SetIsTrigger(true);

    KorvanmereEntityBehaviour* owner = caster.Get();
    Vector3 local;
    if (CasterIsPlayer())
    {
        if (Camera* camera = MainCamera())
        {
            const Transform& view = camera->transform();
            const Vector3 down = owner ? -owner->transform().up() : Vector3::down();
            WeaponManager* weapons = WeaponManager::Current();
            const bool mirrored = weapons && weapons->ScreenWeapon && weapons->ScreenWeapon->FlipHorizontal;
            // Places the arrow 0.6 in front of the eye, 0.11 below it and 0.15 to the right, or to
            // the left when the weapon on screen is mirrored.
            local = (view.rotation() * down) * 0.11f + view.forward() * 0.6f +
                    view.right() * (mirrored ? -0.15f : 0.15f);
        }
    }
    else if (owner)
    {
        const CharacterController* controller = owner->GetComponent<CharacterController>();
        const float height = controller ? controller->height() : 0.0f;
        // Starts at a third of the capsule's height above the archer's origin: 0.6 for a capsule
        // 1.8 high.
        local = owner->transform().forward() * 0.6f + Vector3::up() * (height / 3.0f);
    }
    arrowModel->transform().SetLocalPosition(local);
    const Vector3 aim = AimDirection();
    // A zero aim has no direction to look along, so the model then keeps its rotation.
    if (IsSet(aim))
        arrowModel->transform().SetRotation(Quaternion::LookRotation(aim));
    arrowModel->SetLayer(sceneObject().layer());
}

// Replaces the current sprite. Start shows record 0, looping, for the flight, and DoCollision
// shows record 1 once for the impact. The archive follows elementType, so the element has to be
// settled first.
void KorvanmereMissile::UseSpellBillboardAnims(int32_t record, bool oneShot, int32_t framesPerSecond)
{
    if (sprite)
    {
        Object::Destroy(sprite);
        sprite = nullptr;
    }
    if (!KorvanmereCore::Instance())
        return;
    try
    {
        sprite = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(GetMissileTextureArchive(), record,
                                                                        &transform());
    }
    catch (const std::exception& error)
    {
        // A sprite that cannot be made costs only the picture; the missile still flies and
        // strikes.
        if (!LoggedNoSprite)
            Log::Warning(std::string("KorvanmereMissile: no missile sprite (") + error.what() + ")");
        LoggedNoSprite = true;
        sprite = nullptr;
    }
    if (!sprite)
        return;
    sprite->transform().SetLocalPosition(Vector3::zero());
    sprite->SetLayer(sceneObject().layer());
    if (Billboard* billboard = sprite->GetComponent<Billboard>())
    {
        billboard->SetFramesPerSecond(framesPerSecond);
        billboard->SetFaceY(true);
        billboard->SetOneShot(oneShot);
    }
}

void KorvanmereMissile::Update() { FrameStep(); }

void KorvanmereMissile::ReleaseMissile()
{
    missileReleased = true;
    switch (targetType)
    {
    case TargetTypes::ByTouch:
    {
        KorvanmereEntityBehaviour* owner = caster.Get();
        if (owner)
            transform().SetPosition(owner->transform().position());
        // The touch is settled by the sweep below, so the sphere is switched off to keep it from
        // adding contacts of its own.
        if (SphereCollider* collider = sphere.Get())
            collider->SetEnabled(false);
        KorvanmereEntityBehaviour* touched = GetEntityTargetInTouchRange(AimPosition(), AimDirection());
        if (touched && touched != owner)
            AddTarget(touched);
        // Set even when nobody was touched, so that a miss also completes and is cleaned up.
        impactDetected = true;
        break;
    }
    case TargetTypes::SingleTargetAtRange:
    case TargetTypes::AreaAtRange:
        // Fixed once at release: the missile flies straight on and does not follow a target that
        // moves. It begins ArmLength ahead of the aim point.
        direction = AimDirection();
        transform().SetPosition(AimPosition() + direction * ArmLength);
        break;
    case TargetTypes::AreaAroundCaster:
        // Without its caster the spell still completes, reaching no one.
        if (KorvanmereEntityBehaviour* owner = caster.Get())
            DoAreaOfEffect(owner->transform().position(), true);
        else
            impactDetected = true;
        break;
    default:
        break;
    }
}

void KorvanmereMissile::FrameStep()
{
    // Set together with the request to destroy the object; nothing more may happen to the missile
    // after that.
    if (removed)
        return;
    // The code below runs in the same frame, so a touch or an area around the caster is released,
    // completed and handed out within one step.
    if (!missileReleased)
        ReleaseMissile();

    const float dt = Time::deltaTime();
    if (impactDetected)
    {
        // Keeps the sound, the event and the payload to one time each, though this branch runs
        // every frame after the impact.
        if (!impactAssigned)
        {
            impactAssigned = true;
            PlayImpactSound();
            // Listeners are called before the targets receive the payload.
            RaiseOnCompleteEvent();
            if (!isArrow)
                AssignPayloadToTargets();
        }
        postImpactLifespan += dt;
        if (postImpactLifespan > PostImpactLifespanInSeconds)
        {
            if (Light* own = light.Get())
                own->SetEnabled(false);
            KorvanmereAudioSource* source = audioSource.Get();
            // A sound that is still playing holds back the removal beyond the lifespan, with the
            // light already off.
            if (!source || !source->IsPlaying())
            {
                removed = true;
                Object::Destroy(&sceneObject());
                return;
            }
        }
    }
    else
    {
        // Scaled by the frame time: a speed of 25 over 0.02 seconds moves the missile 0.5.
        transform().SetPosition(transform().position() + direction * (MovementSpeed * dt));
        lifespan += dt;
        if (lifespan > LifespanInSeconds)
        {
            removed = true;
            Object::Destroy(&sceneObject());
            return;
        }
    }

    if (Light* own = light.Get(); own && EnableLight && !forceDisableSpellLighting && impactDetected)
    {
        // Computed from the starting values, so repeating it each frame does not make the light
        // grow.
        own->SetRange(initialRange * PostImpactLightMultiplier);
        own->SetIntensity(initialIntensity * PostImpactLightMultiplier);
    }
}

void KorvanmereMissile::RaiseOnCompleteEvent() { OnComplete().Raise(); }

void KorvanmereMissile::OnCollisionEnter(const Collision& collision) { DoCollision(collision.collider, nullptr); }

void KorvanmereMissile::OnTriggerEnter(Collider& other) { DoCollision(nullptr, &other); }

void KorvanmereMissile::DoCollision(Collider* contactCollider, Collider* triggerCollider)
{
    // The first impact settles the missile; later contacts can add neither targets nor damage.
    if (impactDetected || removed)
        return;
    Collider* touched = contactCollider ? contactCollider : triggerCollider;
    // The caster is never a target of its own missile's contacts.
    if (touched && caster && &touched->sceneObject() == &caster->sceneObject())
        return;
    if (SphereCollider* collider = sphere.Get())
        collider->SetIsTrigger(true);

    if (payload && elementType != ElementTypes::None && targetType != TargetTypes::ByTouch)
    {
        // A spell bursts on whatever it meets, walls included. The missile stops here, and the
        // next FrameStep hands out the payload.
        UseSpellBillboardAnims(1, true, ImpactBillboardFramesPerSecond);
        impactDetected = true;
    }

    // Scenery has no entity, which AddTarget ignores. The target must be known before the bow
    // damage below, which does nothing with an empty list.
    if (touched)
        AddTarget(touched->sceneObject().GetComponent<KorvanmereEntityBehaviour>());

    // An arrow strikes through its model's trigger; one whose model could
    // not be made strikes with its sphere.
    if (isArrow && touched && (triggerCollider || !arrowModel))
    {
        // Must come before the model is destroyed, because the direction of the blow is read from
        // it.
        AssignBowDamageToTarget(*touched);
        if (arrowModel)
        {
            Object::Destroy(arrowModel);
            arrowModel = nullptr;
        }
        impactDetected = true;
    }

    // Also gathers those around the point of impact; the creature struck directly is already
    // listed and is not added twice.
    if (targetType == TargetTypes::AreaAtRange)
        DoAreaOfEffect(transform().position(), false);
}

// Gathers the entities in the sphere without handing anything out. The caster is spared in a spell
// around itself, but an area spell at range can catch its own caster.
void KorvanmereMissile::DoAreaOfEffect(const Vector3& position, bool ignoreCaster)
{
    transform().SetPosition(position);
    for (Collider* collider : Physics::OverlapAll(Sphere{position, ExplosionRadius}))
    {
        if (!collider)
            continue;
        KorvanmereEntityBehaviour* entity = collider->sceneObject().GetComponent<KorvanmereEntityBehaviour>();
        if (!entity || (ignoreCaster && entity == caster.Get()))
            continue;
        AddTarget(entity);
    }
    // A missile that strikes before its first FrameStep must not be released afterwards, as that
    // would move it away from the impact.
    missileReleased = true;
    impactDetected = true;
}

// Keeps each entity once, so one with several colliders in the blast gets the payload a single
// time.
void KorvanmereMissile::AddTarget(KorvanmereEntityBehaviour* target)
{
    if (!target)
        return;
    for (const Handle<KorvanmereEntityBehaviour>& known : targetEntities)
        if (known == target)
            return;
    targetEntities.emplace_back(target);
}

void KorvanmereMissile::AssignPayloadToTargets()
{
    if (!payload)
        return;
    const std::vector<KorvanmereEntityBehaviour*> targets = Targets();
    if (targets.empty())
        return;
    // The hook may be unset; the impact then still runs its course, with one message in the log.
    if (!CreatureServices::AssignBundle)
    {
        if (!LoggedNoBundleSeam)
            Log::Message("KorvanmereMissile: no magic system registered; the spell reaches its targets and gives nothing");
        LoggedNoBundleSeam = true;
        return;
    }
    for (KorvanmereEntityBehaviour* target : targets)
        CreatureServices::AssignBundle(*target, payload->settings, payload->caster.Get());
}

void KorvanmereMissile::AssignBowDamageToTarget(Collider& arrowHitCollider)
{
    const std::vector<KorvanmereEntityBehaviour*> targets = Targets();
    if (!isArrow || targets.empty())
        return;
    // Without a model the line of flight stands in for the direction of the blow.
    const Vector3 arrowDirection = arrowModel ? arrowModel->transform().forward() : direction;
    if (CasterIsPlayer())
    {
        if (WeaponManager* weapons = WeaponManager::Current())
            weapons->WeaponDamage(weapons->LastBowUsed(), true, isArrowSummoned, &arrowHitCollider.sceneObject(),
                                  arrowHitCollider.transform().position(), arrowDirection);
        return;
    }
    // An enemy's arrow counts only against its archer's target; without the
    // archer it deals nothing.
    KorvanmereEntityBehaviour* owner = caster.Get();
    EnemySenses* senses = enemySenses.Get();
    // Compares the first entity the arrow met, so one that runs into another creature on the way
    // does no harm to it or to the target behind.
    if (!owner || !senses || targets.front() != senses->Target())
        return;
    if (EnemyAttack* attack = owner->GetComponent<EnemyAttack>())
        attack->BowDamage(arrowDirection);
}

void KorvanmereMissile::PlayImpactSound()
{
    KorvanmereAudioSource* source = audioSource.Get();
    if (!source || ImpactSound == SoundClips::None)
        return;
    // Arrows are always placed in space; a spell is played flat when noSpellsSpatialBlend is set.
    const float spatialBlend = isArrow || !noSpellsSpatialBlend ? 1.0f : 0.0f;
    source->PlayOneShot(ImpactSound, spatialBlend, 1.0f);
}

} // namespace km
