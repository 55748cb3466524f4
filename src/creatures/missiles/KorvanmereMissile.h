#pragma once

#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/records/EffectBundleSettings.h"
#include "sound/SoundClips.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace km {

class Collider;
class EnemySenses;
class KorvanmereAudioSource;
class KorvanmereEntity;
class KorvanmereEntityBehaviour;
class Light;
class SceneObject;
class SphereCollider;

// A spell's effect bundle on its way: the settings the magic system hands
// to each target, and who cast it.
struct MissilePayload
{
    EffectBundleSettings settings;
    Handle<KorvanmereEntityBehaviour> caster;
};

// Delivers a spell or an arrow. Made from a missile template (kinematic
// body, sphere collider, light, sound source) by whoever casts or shoots,
// it finds its targets by a short sphere cast (touch), by flying until it
// meets something (ranged spells and arrows) or by an overlap sphere (area
// spells); then it plays its impact sound, raises OnComplete once, hands
// the payload to every target or resolves the arrow's damage, lingers for
// the impact animation and removes itself. Main thread only.
class KorvanmereMissile : public Component, public ContactListener
{
public:
    static constexpr int32_t fireMissileArchive = 375;
    static constexpr int32_t coldMissileArchive = 376;
    static constexpr int32_t poisonMissileArchive = 377;
    static constexpr int32_t shockMissileArchive = 378;
    static constexpr int32_t magicMissileArchive = 379;
    static constexpr float SphereCastRadius = 0.25f;
    static constexpr float TouchRange = 3.0f;
    static constexpr uint32_t arrowModelID = 99800;
    static float ArmLength;
    // The templates the missiles are made from.
    static constexpr const char* arrowTemplateName = "ArrowMissileTemplate";
    static constexpr const char* fireTemplateName = "FireMissileTemplate";
    static constexpr const char* coldTemplateName = "ColdMissileTemplate";
    static constexpr const char* poisonTemplateName = "PoisonMissileTemplate";
    static constexpr const char* shockTemplateName = "ShockMissileTemplate";
    static constexpr const char* magicTemplateName = "MagicMissileTemplate";
    // The template of an element's missile; none for anything but a single element.
    static const char* TemplateNameOf(ElementTypes element);
    // A new arrow of the caster (flying at range, no element), made from
    // the arrow template at the caster; nullptr without the template.
    static KorvanmereMissile* LaunchArrow(KorvanmereEntityBehaviour& caster, bool summoned);
    // An arrow that struck (and was not conjured) stays with whoever it
    // struck: one new plain arrow joins the back of the target's items.
    static void LeaveArrowIn(KorvanmereEntity& target);

    // --- template values ---
    float MovementSpeed = 25.0f;
    float ColliderRadius = 0.45f;
    float ExplosionRadius = 4.0f;
    bool EnableLight = true;
    bool EnableShadows = true;
    int32_t BillboardFramesPerSecond = 5;
    int32_t ImpactBillboardFramesPerSecond = 15;
    float LifespanInSeconds = 8.0f;
    float PostImpactLifespanInSeconds = 0.6f;
    float PostImpactLightMultiplier = 1.0f;
    SoundClips ImpactSound = SoundClips::None;

    KorvanmereMissile() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereMissile>(*this); }
    ~KorvanmereMissile() override = default;

    // Raised once by every missile at its first impact, before the payload
    // is handed out.
    static Event<>& OnComplete();

    // --- set by the creator before the first frame ---
    const std::optional<MissilePayload>& Payload() const { return payload; }
    void SetPayload(MissilePayload value) { payload = std::move(value); }
    TargetTypes TargetType() const { return targetType; }
    void SetTargetType(TargetTypes value) { targetType = value; }
    ElementTypes ElementType() const { return elementType; }
    void SetElementType(ElementTypes value) { elementType = value; }
    KorvanmereEntityBehaviour* Caster() const { return caster.Get(); }
    void SetCaster(KorvanmereEntityBehaviour* value) { caster = value; }
    bool IsArrow() const { return isArrow; }
    void SetIsArrow(bool value) { isArrow = value; }
    bool IsArrowSummoned() const { return isArrowSummoned; }
    void SetIsArrowSummoned(bool value) { isArrowSummoned = value; }
    Vector3 CustomAimPosition;
    Vector3 CustomAimDirection;

    // The entities reached (live ones only).
    std::vector<KorvanmereEntityBehaviour*> Targets() const;
    bool ImpactDetected() const { return impactDetected; }
    const Vector3& Direction() const { return direction; }

    // The texture archive of the element's sprites (376 for anything but a
    // single element).
    int32_t GetMissileTextureArchive() const;
    static int32_t MissileTextureArchive(ElementTypes element);
    // The entity a touch reaches: a 0.25 sphere cast over 3 units along the
    // direction against corporeal objects; none when nothing is hit.
    static KorvanmereEntityBehaviour* GetEntityTargetInTouchRange(const Vector3& aimPosition, Vector3 aimDirection);

    // The caster's colliders and the missile's ignore each other (done at
    // start; a creator may do it at once, before the first physics step).
    void IgnoreCaster();

    // The aim the missile flies by (overrides, camera, or the caster's senses).
    Vector3 AimPosition() const;
    Vector3 AimDirection() const;

    // One frame's work (what the engine runs).
    void FrameStep();

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    virtual void RaiseOnCompleteEvent();

private:
    bool CasterIsPlayer() const;
    void DoCollision(Collider* contactCollider, Collider* triggerCollider);
    void DoAreaOfEffect(const Vector3& position, bool ignoreCaster);
    void AddTarget(KorvanmereEntityBehaviour* target);
    void AssignPayloadToTargets();
    void AssignBowDamageToTarget(Collider& arrowHitCollider);
    void PlayImpactSound();
    void UseSpellBillboardAnims(int32_t record, bool oneShot, int32_t framesPerSecond);
    void MakeArrowModel();
    void ReleaseMissile();

    Vector3 direction;
    Handle<Light> light;
    Handle<SphereCollider> sphere;
    Handle<KorvanmereAudioSource> audioSource;
    SceneObject* sprite = nullptr;
    SceneObject* arrowModel = nullptr;
    bool forceDisableSpellLighting = false;
    bool noSpellsSpatialBlend = false;
    float lifespan = 0.0f;
    float postImpactLifespan = 0.0f;
    TargetTypes targetType = TargetTypes::None;
    ElementTypes elementType = ElementTypes::None;
    Handle<KorvanmereEntityBehaviour> caster;
    bool missileReleased = false;
    bool impactDetected = false;
    bool impactAssigned = false;
    float initialRange = 0.0f;
    float initialIntensity = 0.0f;
    std::optional<MissilePayload> payload;
    bool isArrow = false;
    bool isArrowSummoned = false;
    Handle<EnemySenses> enemySenses;
    std::vector<Handle<KorvanmereEntityBehaviour>> targetEntities;
    bool removed = false;
};

} // namespace km
