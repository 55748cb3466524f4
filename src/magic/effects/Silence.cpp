#include "magic/effects/Silence.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/entity/KorvanmereEntity.h"

namespace km {

using namespace effectmasks;

void Silence::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(19, 255), true, true, false, allTargets, allElements,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.DurationCosts = MakeEffectCosts(20, 100);
    properties.ChanceCosts = MakeEffectCosts(20, 100);
}

void Silence::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    PlayerAggro();
}

void Silence::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                     KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    StartSilence();
}

void Silence::ConstantEffect()
{
    IncumbentEffect::ConstantEffect();
    StartSilence();
}

void Silence::StartSilence()
{
    KorvanmereEntity* entity = manager ? manager->Entity() : nullptr;
    if (!entity)
        return;
    entity->SetIsSilenced(true);
    PlayerAggro();
    if (awakeAlert && manager->IsPlayerEntity())
    {
        AfflictionSupport::ShowHUDText("youAreSilenced", 1.5f);
        awakeAlert = false;
    }
}

void Silence::End()
{
    IncumbentEffect::End();
    EndSilence();
}

void Silence::EndSilence()
{
    if (KorvanmereEntity* entity = manager ? manager->Entity() : nullptr)
        entity->SetIsSilenced(false);
}

bool Silence::IsLikeKind(const IncumbentEffect& other) const { return dynamic_cast<const Silence*>(&other) != nullptr; }

void Silence::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

} // namespace km
