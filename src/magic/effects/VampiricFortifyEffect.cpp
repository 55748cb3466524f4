/*
 * Lowers one attribute of the target and lends the same amount to the player who cast the effect.
 * BecomeIncumbent rolls the amount once and records both sides; each MagicRound then checks the
 * link and merges the caster's share into the caster's own effect manager. The link ends through
 * BreakLink, which leaves no rounds remaining and gives up the incumbency.
 */
#include "magic/effects/VampiricFortifyEffect.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/EffectRecords.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "save/EffectBundleSaveData_v1.h"

namespace km {

void VampiricFortifyEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    PlayerAggro();
}

void VampiricFortifyEffect::BreakLink()
{
    forcedRoundsRemaining = 0;
    ResignAsIncumbent();
}

void VampiricFortifyEffect::BecomeIncumbent()
{
    // fortifyStat becomes an array index below, so an effect whose subclass left it at None has to
    // leave here.
    if (!caster || caster->EntityType != EntityTypes::Player || fortifyStat == KMCareer::Stats::None)
    {
        BreakLink();
        return;
    }
    const int32_t amount = GetMagnitude(caster);
    // A roll of 15 puts -15 on the target and +15 in the caster's slot for the same attribute.
    SetStatMod(fortifyStat, -amount);
    casterStatMods[static_cast<size_t>(fortifyStat)] = amount;
}

void VampiricFortifyEffect::MagicRound()
{
    // Nothing counts down: the link lasts until it breaks.
    if (!CheckCasterDistance())
    {
        BreakLink();
        return;
    }
    // CheckCasterDistance has already ruled out a null caster, which is what allows this
    // dereference.
    if (EntityEffectManager* casterManager = EntityEffectManager::Of(*caster))
        casterManager->MergeDirectStatMods(casterStatMods);
}

bool VampiricFortifyEffect::CheckCasterDistance() const
{
    if (!caster || !manager)
        return false;
    const Vector3 offset = manager->transform().position() - caster->transform().position();
    // A caster exactly 25 units away still holds the link.
    return offset.magnitude() <= maxLinkDistance;
}

bool VampiricFortifyEffect::IsLikeKind(const IncumbentEffect& other) const
{
    const auto* vampiric = dynamic_cast<const VampiricFortifyEffect*>(&other);
    return vampiric && vampiric->fortifyStat == fortifyStat;
}

// A repeated cast on the same attribute adds nothing; the amount first rolled stands.
void VampiricFortifyEffect::AddState(IncumbentEffect& /*incumbent*/) {}

nlohmann::json VampiricFortifyEffect::GetSaveData() const
{
    return nlohmann::json{{"$type", EffectRecordTypes::VampiricFortify},
                          {"fortifyStat", static_cast<int32_t>(fortifyStat)},
                          {"casterStatMods", casterStatMods},
                          {"forcedRoundsRemaining", forcedRoundsRemaining}};
}

void VampiricFortifyEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    effectrecords::Read(dataIn, "fortifyStat", fortifyStat);
    effectrecords::Read(dataIn, "forcedRoundsRemaining", forcedRoundsRemaining);
    const auto mods = dataIn.find("casterStatMods");
    if (mods == dataIn.end() || !mods->is_array())
        return;
    // A short array fills only the first slots, extra entries are ignored, and a non-integer entry
    // leaves its slot as it was.
    for (size_t i = 0; i < casterStatMods.size() && i < mods->size(); ++i)
        if ((*mods)[i].is_number_integer())
            casterStatMods[i] = (*mods)[i].get<int32_t>();
}

} // namespace km
