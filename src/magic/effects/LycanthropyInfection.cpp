/*
 * Carries a bite from infection to curse in steps driven by UpdateDisease. Start notes the day,
 * ProgressDisease plays the dream once a day has passed, and the movie's callback marks it as
 * seen. Only then can the later step give the spell, end the disease and hand over to the curse.
 * BecomeIncumbent and AddState end an infection that has no place beside an existing one or a
 * racial override.
 */
#include "magic/effects/LycanthropyInfection.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/CurseSupport.h"
#include "magic/effects/LycanthropyEffect.h"
#include "rules/player/PlayerEntity.h"

namespace km {

namespace {

void GiveCurse(EntityEffectManager* manager, LycanthropyTypes type)
{
    if (!manager)
        return;
    // The curse has to be assigned before its kind can be set, because the effect to set it on is
    // looked up among the manager's incumbents.
    manager->AssignBundle(manager->CreateLycanthropyCurse(), AssignBundleFlags::BypassSavingThrows);
    if (auto* curse = manager->FindIncumbentEffect<LycanthropyEffect>())
        curse->SetInfectionType(type);
}

} // namespace

void LycanthropyInfection::SetInfectionProperties(const char* key, LycanthropyTypes type)
{
    properties.Key = key;
    properties.ShowSpellIcon = false;
    classicDiseaseType = Diseases::None;
    diseaseData = DiseaseData();
    diseaseData.daysOfSymptomsMin = permanentDiseaseValue;
    diseaseData.daysOfSymptomsMax = permanentDiseaseValue;
    bypassSavingThrows = true;
    infectionType = type;
}

void LycanthropyInfection::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    DiseaseEffect::Start(newManager, newCaster);
    // Set only on a new infection; a loaded one gets its day from the save, so loading does not
    // restart the count.
    startingDay = CurseSupport::Today();
}

void LycanthropyInfection::BecomeIncumbent()
{
    DiseaseEffect::BecomeIncumbent();
    // Any racial override blocks the infection, not just this curse.
    if (!manager || infectionType == LycanthropyTypes::None || manager->GetRacialOverrideEffect())
    {
        EndDisease();
        return;
    }
    // The first lycanthropy infection wins over one of the other kind.
    for (const LycanthropyInfection* other : manager->FindIncumbentEffects<LycanthropyInfection>())
        if (other != this && other->InfectionType() != infectionType && other->RoundsRemaining() > 0)
        {
            EndDisease();
            return;
        }
}

// A repeated bite of the same kind ends itself and leaves the running infection's starting day
// alone.
void LycanthropyInfection::AddState(IncumbentEffect& /*incumbent*/) { EndDisease(); }

void LycanthropyInfection::ProgressDisease()
{
    if (!IsIncumbent() || forcedRoundsRemaining == 0 || IsDiseaseCompleted())
        return;
    // Bitten on day 100, the player gets the dream from day 101 and the curse from day 104,
    // provided the dream has been closed by then.
    if (CurseSupport::DaysSince(startingDay) < 1)
        return;
    if (!warningDreamVideoScheduled && !warningDreamVideoPlayed)
    {
        // Set before playing, so updates that arrive during the movie do not start it again.
        warningDreamVideoScheduled = true;
        // The callback keeps the manager and the key instead of this effect, which may be gone
        // when the movie closes, and looks up the live infection then. The manager itself must
        // outlive the movie.
        EntityEffectManager* owner = manager;
        const std::string key = Key();
        if (const auto& play = CurseSupport::Current().PlayMovie)
            play(warningDreamVideo, [owner, key] {
                if (!owner)
                    return;
                for (LycanthropyInfection* live : owner->FindIncumbentEffects<LycanthropyInfection>())
                    if (live->Key() == key && live->IsIncumbent())
                        live->WarningDreamVideoCompleted();
            });
    }
    else if (CurseSupport::DaysSince(startingDay) >= 4 && warningDreamVideoPlayed && !deployedFullBlownLycanthropy)
    {
        if (auto* player = manager ? dynamic_cast<PlayerEntity*>(manager->Entity()) : nullptr)
            player->AssignPlayerLycanthropySpell();
        deployedFullBlownLycanthropy = true;
        EndDisease();
        // Last: the curse's start cures every disease, this one among them.
        DeployFullBlownLycanthropy();
    }
}

void WerewolfInfection::DeployFullBlownLycanthropy() { GiveCurse(manager, LycanthropyTypes::Werewolf); }

void WereboarInfection::DeployFullBlownLycanthropy() { GiveCurse(manager, LycanthropyTypes::Wereboar); }

nlohmann::json LycanthropyInfection::GetCustomDiseaseSaveData() const
{
    // The scheduled flag is not saved, so a game loaded before the dream was closed plays it
    // again.
    return nlohmann::json{{"infectionType", static_cast<int32_t>(infectionType)},
                          {"warningDreamVideoPlayed", warningDreamVideoPlayed},
                          {"deployedFullBlownLycanthropy", deployedFullBlownLycanthropy},
                          {"startingDay", startingDay}};
}

void LycanthropyInfection::RestoreCustomDiseaseSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    infectionType = static_cast<LycanthropyTypes>(dataIn.value("infectionType", static_cast<int32_t>(infectionType)));
    warningDreamVideoPlayed = dataIn.value("warningDreamVideoPlayed", warningDreamVideoPlayed);
    deployedFullBlownLycanthropy = dataIn.value("deployedFullBlownLycanthropy", deployedFullBlownLycanthropy);
    startingDay = dataIn.value("startingDay", startingDay);
}

} // namespace km
