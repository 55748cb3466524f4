#pragma once

#include "classic_data/character/LycanthropyTypes.h"
#include "magic/effects/DiseaseEffect.h"

#include <cstdint>
#include <string>

namespace km {

// The infection a werewolf's or wereboar's bite passes on to the player:
// from the first day after the bite a warning dream ("ANIM0002.VID"); from
// the fourth day, once the dream has been closed, the shape-change spell
// and the curse of its kind, with no movie. The first lycanthropy
// infection wins; a player who already carries a curse ends it at once.
// Main thread only.
class LycanthropyInfection : public DiseaseEffect
{
public:
    static constexpr const char* warningDreamVideo = "ANIM0002.VID";

    LycanthropyTypes InfectionType() const { return infectionType; }
    void SetInfectionType(LycanthropyTypes value) { infectionType = value; }
    uint32_t StartingDay() const { return startingDay; }
    bool WarningDreamVideoPlayed() const { return warningDreamVideoPlayed; }
    bool DeployedFullBlownLycanthropy() const { return deployedFullBlownLycanthropy; }
    std::vector<TextFile::Token> ContractedMessageTokens() const override { return {}; }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void AddState(IncumbentEffect& incumbent) override;
    void WarningDreamVideoCompleted() { warningDreamVideoPlayed = true; }

protected:
    // The properties both kinds share, under the kind's key.
    void SetInfectionProperties(const char* key, LycanthropyTypes type);
    void BecomeIncumbent() override;
    void UpdateDisease() override { ProgressDisease(); }
    nlohmann::json GetCustomDiseaseSaveData() const override;
    void RestoreCustomDiseaseSaveData(const nlohmann::json& dataIn) override;
    // Gives the player the curse of this infection's kind.
    virtual void DeployFullBlownLycanthropy() = 0;

private:
    void ProgressDisease();

    uint32_t startingDay = 0;
    bool warningDreamVideoScheduled = false;
    bool warningDreamVideoPlayed = false;
    bool deployedFullBlownLycanthropy = false;
    LycanthropyTypes infectionType = LycanthropyTypes::None;
};

class WerewolfInfection : public EntityEffect<WerewolfInfection, LycanthropyInfection>
{
public:
    static constexpr const char* WerewolfInfectionKey = "Werewolf-Infection";
    static inline const std::string EffectKey = WerewolfInfectionKey;

protected:
    void SetProperties() override { SetInfectionProperties(WerewolfInfectionKey, LycanthropyTypes::Werewolf); }
    void DeployFullBlownLycanthropy() override;
};

class WereboarInfection : public EntityEffect<WereboarInfection, LycanthropyInfection>
{
public:
    static constexpr const char* WereboarInfectionKey = "Wereboar-Infection";
    static inline const std::string EffectKey = WereboarInfectionKey;

protected:
    void SetProperties() override { SetInfectionProperties(WereboarInfectionKey, LycanthropyTypes::Wereboar); }
    void DeployFullBlownLycanthropy() override;
};

} // namespace km
