#pragma once

#include "magic/DiseaseData.h"
#include "magic/IncumbentEffect.h"
#include "save/EffectBundleSaveData_v1.h"
#include "rules/records/Diseases.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// A disease the player caught: after the incubation (until the first
// midnight after infection) it drains the attributes and vitals of its
// classic table row once per game day, until its days run out (never for a
// permanent disease) or it is cured. One incumbent per disease kind: a
// second infection adds nothing. Enemies and level-1 players never fall
// ill. Its rounds count is 1 while it runs and 0 once it has ended, when
// the manager removes its bundle. Main thread only.
class DiseaseEffect : public IncumbentEffect
{
public:
    static constexpr uint8_t permanentDiseaseValue = 255;
    static constexpr int32_t completedDiseaseValue = 254;
    static constexpr int32_t minutesPerDay = 1440;
    static constexpr float hudTextDelay = 2.5f;
    static constexpr const char* youFeelSomewhatBadKey = "youFeelSomewhatBad";
    // The stable name of this effect's save record (GetSaveData).
    static constexpr const char* SaveDataTypeName = EffectRecordTypes::Disease;

    // --- state ---
    Diseases ClassicDiseaseType() const { return classicDiseaseType; }
    const DiseaseData& Data() const { return diseaseData; }
    bool IncubationOver() const { return incubationOver; }
    void SetIncubationOver(bool value) { incubationOver = value; }
    int32_t DaysOfSymptomsLeft() const { return daysOfSymptomsLeft; }
    void SetDaysOfSymptomsLeft(int32_t value) { daysOfSymptomsLeft = value; }
    uint32_t LastDay() const { return lastDay; }
    bool IsDiseasePermanent() const { return diseaseData.daysOfSymptomsMin == permanentDiseaseValue; }
    bool IsDiseaseCompleted() const { return daysOfSymptomsLeft == completedDiseaseValue; }

    // The text the player's health status shows for the disease.
    virtual std::vector<TextFile::Token> ContractedMessageTokens() const = 0;

    // --- lifecycle ---
    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void SetRoundsRemaining(int32_t value) override { forcedRoundsRemaining = value; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void MagicRound() override;
    // Ends the disease; the manager removes its bundle at the next round.
    virtual void CureDisease() { EndDisease(); }

    // --- incumbency: one disease of a kind, the first infection's days ---
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& /*incumbent*/) override {}

    // --- save record: rounds, incubation, day counter, days left ---
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;

    // "Disease-" and the disease's member name.
    static std::string GetClassicDiseaseEffectKey(Diseases diseaseType);
    // The classic table row; all zero for None.
    static DiseaseData GetClassicDiseaseData(Diseases diseaseType);

protected:
    // Classic text record 100 + the disease type; empty for None.
    static std::vector<TextFile::Token> GetClassicContractedMessageTokens(Diseases diseaseType);
    // The classic disease's key and table row (what every classic disease sets).
    void SetClassicDiseaseProperties(Diseases diseaseType);

    virtual void UpdateDisease();
    virtual void IncrementDailyDiseaseEffects();
    void EndDisease();
    // Extra state of subclasses for the save record (none here).
    virtual nlohmann::json GetCustomDiseaseSaveData() const { return nullptr; }
    virtual void RestoreCustomDiseaseSaveData(const nlohmann::json& /*dataIn*/) {}

    int32_t forcedRoundsRemaining = 1;
    Diseases classicDiseaseType = Diseases::None;
    DiseaseData diseaseData;
    bool incubationOver = false;
    uint32_t lastDay = 0;
    int32_t daysOfSymptomsLeft = 0;
};

// One classic disease: its type fixes the key, the table row and the text.
template <class Derived, Diseases Type>
class ClassicDisease : public EntityEffect<Derived, DiseaseEffect>
{
public:
    static constexpr Diseases diseaseType = Type;
    static inline const std::string EffectKey = DiseaseEffect::GetClassicDiseaseEffectKey(Type);
    std::vector<TextFile::Token> ContractedMessageTokens() const override
    {
        return DiseaseEffect::GetClassicContractedMessageTokens(Type);
    }

protected:
    void SetProperties() override { this->SetClassicDiseaseProperties(Type); }
};

class WitchesPox : public ClassicDisease<WitchesPox, Diseases::WitchesPox> {};
class Plague : public ClassicDisease<Plague, Diseases::Plague> {};
class YellowFever : public ClassicDisease<YellowFever, Diseases::YellowFever> {};
class StomachRot : public ClassicDisease<StomachRot, Diseases::StomachRot> {};
class Consumption : public ClassicDisease<Consumption, Diseases::Consumption> {};
class BrainFever : public ClassicDisease<BrainFever, Diseases::BrainFever> {};
class SwampRot : public ClassicDisease<SwampRot, Diseases::SwampRot> {};
class CalvaronsCurse : public ClassicDisease<CalvaronsCurse, Diseases::CalvaronsCurse> {};
class Cholera : public ClassicDisease<Cholera, Diseases::Cholera> {};
class Leprosy : public ClassicDisease<Leprosy, Diseases::Leprosy> {};
class WoundRot : public ClassicDisease<WoundRot, Diseases::WoundRot> {};
class RedDeath : public ClassicDisease<RedDeath, Diseases::RedDeath> {};
class BloodRot : public ClassicDisease<BloodRot, Diseases::BloodRot> {};
class TyphoidFever : public ClassicDisease<TyphoidFever, Diseases::TyphoidFever> {};
class Dementia : public ClassicDisease<Dementia, Diseases::Dementia> {};
class Chrondiasis : public ClassicDisease<Chrondiasis, Diseases::Chrondiasis> {};
class WizardFever : public ClassicDisease<WizardFever, Diseases::WizardFever> {};

} // namespace km
