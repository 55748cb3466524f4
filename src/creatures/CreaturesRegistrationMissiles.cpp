// The missiles' part of the creatures' registration: the arrow and element
// missile templates, and the seams through which the player's bow and the
// enemy archers shoot.
#include "creatures/CreaturesRegistration.h"

#include "core/game/GameManager.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "player/weapons/WeaponServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "sound/KorvanmereAudioSource.h"
#include "utility/LayerMask.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

namespace {

// What tells one element's missile from another's: its light and the sound
// of its impact (a classic sound index).
struct MissileLook
{
    const char* templateName;
    Color lightColor;
    float lightRange;
    float lightIntensity;
    int32_t impactSound;
};

constexpr MissileLook elementLooks[] = {
    {KorvanmereMissile::fireTemplateName, Color(1.0f, 0.55f, 0.2f), 8.0f, 1.6f, 437},
    {KorvanmereMissile::coldTemplateName, Color(0.55f, 0.8f, 1.0f), 8.0f, 1.4f, 438},
    {KorvanmereMissile::poisonTemplateName, Color(0.45f, 1.0f, 0.35f), 8.0f, 1.4f, 439},
    {KorvanmereMissile::shockTemplateName, Color(0.85f, 0.85f, 1.0f), 8.0f, 1.8f, 440},
    {KorvanmereMissile::magicTemplateName, Color(0.8f, 0.45f, 1.0f), 8.0f, 1.5f, 441},
};

// The parts every missile has: the kinematic body with its sphere, the
// light, the sound source and the missile itself, on the missiles' layer.
KorvanmereMissile* AddMissileParts(SceneObject& root, const Color& color, float range, float intensity,
                                   bool lightOn)
{
    root.SetLayer(LayerMask::NameToLayer("SpellMissiles"));
    root.AddComponent<KinematicBody>();
    root.AddComponent<SphereCollider>();
    auto* light = root.AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(color);
    light->SetRange(range);
    light->SetIntensity(intensity);
    root.AddComponent<AudioSource>();
    root.AddComponent<KorvanmereAudioSource>();
    auto* missile = root.AddComponent<KorvanmereMissile>();
    missile->EnableLight = lightOn;
    return missile;
}

} // namespace

void CreaturesRegistration::RegisterMissiles()
{
    // Arrows carry no light and make no sound of their own at impact: the
    // blow they resolve sounds.
    Templates::Register(KorvanmereMissile::arrowTemplateName, [](SceneObject& root) {
        AddMissileParts(root, Color(1.0f, 1.0f, 1.0f), 0.0f, 0.0f, false);
    });
    for (const MissileLook& look : elementLooks)
        Templates::Register(look.templateName, [look](SceneObject& root) {
            KorvanmereMissile* missile =
                AddMissileParts(root, look.lightColor, look.lightRange, look.lightIntensity, true);
            missile->ImpactSound = static_cast<SoundClips>(look.impactSound);
        });

    EnemyAttack::LaunchArrow = [](EnemyAttack& archer) {
        if (KorvanmereEntityBehaviour* caster = archer.EntityBehaviour())
            KorvanmereMissile::LaunchArrow(*caster, false);
    };
    WeaponServices::LaunchArrow = [](bool summoned) {
        GameManager* manager = GameManager::Instance();
        if (KorvanmereEntityBehaviour* player = manager ? manager->PlayerEntityBehaviour() : nullptr)
            KorvanmereMissile::LaunchArrow(*player, summoned);
    };
    StreamingWorldServices::IsEnemyOrMissile = [](SceneObject& object) {
        return object.GetComponent<EnemyMotor>() != nullptr || object.GetComponent<KorvanmereMissile>() != nullptr;
    };
}

} // namespace km
