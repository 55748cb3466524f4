// The world spells' part of magic's registration: the magic candle's
// template and the fight code's concealment break.
#include "magic/MagicRegistration.h"

#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicCandleBehaviour.h"
#include "rules/RulesServices.h"

namespace km {

namespace {

// The candle's warm light: a small point light.
constexpr float candleLightRange = 6.0f;
constexpr float candleLightIntensity = 1.0f;
constexpr float candleColliderRadius = 0.1f;

void BuildMagicCandle(SceneObject& root)
{
    auto* light = root.AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(Color(1.0f, 0.82f, 0.55f));
    light->SetRange(candleLightRange);
    light->SetIntensity(candleLightIntensity);
    root.AddComponent<SphereCollider>()->SetRadius(candleColliderRadius);
    root.AddComponent<MagicCandleBehaviour>();
}

} // namespace

void MagicRegistration::RegisterWorldSpells()
{
    Templates::Register(MagicCandleBehaviour::templateName, &BuildMagicCandle);
    RulesServices::BreakNormalPowerConcealmentEffects = &EntityEffectManager::BreakNormalPowerConcealmentEffects;
}

} // namespace km
